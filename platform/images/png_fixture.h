#pragma once
// Tests' PNG files, built chunk by chunk so that every colour type, depth and fault can be made.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

inline void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void AppendChunk(std::vector<std::uint8_t>& out, const PngChunk& chunk) {
  AppendBigEndian(out, static_cast<std::uint32_t>(chunk.data.size()));
  std::vector<std::uint8_t> typed(chunk.type.begin(), chunk.type.end());
  typed.insert(typed.end(), chunk.data.begin(), chunk.data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG of the given header and raw scanlines (each starting with its filter byte), with extra
// chunks (PLTE, tRNS) before the image data.
inline std::vector<std::uint8_t> BuildPng(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                          std::uint8_t colourType, const std::vector<std::uint8_t>& scanlines,
                                          const std::vector<PngChunk>& extra = {}) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
  AppendChunk(png, {"IHDR", header});
  for (const PngChunk& chunk : extra) AppendChunk(png, chunk);
  uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
  std::vector<std::uint8_t> compressed(size);
  compress(compressed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
  compressed.resize(size);
  AppendChunk(png, {"IDAT", compressed});
  AppendChunk(png, {"IEND", {}});
  return png;
}
