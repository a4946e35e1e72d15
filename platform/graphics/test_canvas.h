#pragma once
// Tests' drawing surface: a memory device context on its own bitmap, and its pixels as text.

#include <map>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"

class TestCanvas {
 public:
  TestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
      : width_(width),
        height_(height),
        dc_(CreateCompatibleDC(nullptr)),
        bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
    previous_ = SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~TestCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

  // Paints rows of letters, each letter a colour of the legend.
  void Paint(const std::vector<std::string>& rows, const std::map<char, COLORREF>& legend) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) SetPixel(dc_, x, y, legend.at(rows[y][x]));
    }
  }

  // The pixels as rows of letters of the legend; '?' for a colour outside it.
  std::vector<std::string> Rows(const std::map<char, COLORREF>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        char letter = '?';
        for (const auto& [key, colour] : legend) {
          if (colour == At(x, y)) letter = key;
        }
        row += letter;
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HBITMAP previous_ = nullptr;
};

// The colours tests paint with, by letter.
inline const std::map<char, COLORREF> kTestColours = {{'.', RGB(255, 255, 255)}, {'#', RGB(0, 0, 0)},
                                                      {'r', RGB(255, 0, 0)},     {'g', RGB(0, 255, 0)},
                                                      {'b', RGB(0, 0, 255)},     {'k', RGB(255, 0, 255)}};
