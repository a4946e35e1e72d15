#pragma once
// Everything the keyboard paints with, made once per process and kept: the skin images beside
// skarlund.dll (each in a memory device context of its own), the skin's colours and brushes, two
// fonts, the off-screen buffers, the cells of the image strips, and a painter that fits a label
// into a rectangle.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ime/core/config/config_store.h"
#include "platform/graphics/gdi.h"

// The per-size images, each kept for every size folder.
enum class SizeImage { kHalfKey, kWholeKey, kPressEffect, kOtherPressEffect, kSpaceControl };

class SkinCache {
 public:
  // The process's cache over the process's settings; created on first use, never freed.
  static SkinCache* Instance();

  explicit SkinCache(ConfigStore& config);
  // Releases what it made (the process's cache never ends; tests make their own).
  ~SkinCache();
  SkinCache(const SkinCache&) = delete;
  SkinCache& operator=(const SkinCache&) = delete;

  // Reads the colours and loads the images of "Resources" and those of the current size. Runs
  // once; later calls do nothing.
  void Load();
  // The size folder's images of the current orientation and keyboard size, each loaded the first
  // time its size is used and then kept.
  void LoadSizeImages();
  // A new memory device context holding the image at a path relative to skarlund.dll's folder.
  // A missing or unreadable image gives null, from which every copy fails and draws nothing.
  HDC LoadImageDC(std::u16string_view relativePath);
  // The same image for every caller: loaded on its first request, kept with the cache.
  HDC SharedImageDC(std::u16string_view relativePath);

  // "landscape\" in landscape, else the folder of the keyboard size, and its index 0..4.
  int CurrentSizeIndex() const;
  HDC SizeImageDC(SizeImage image, int sizeIndex) const;
  HDC KeyboardBitmap() const;  // the space control of the current size
  HDC KeyFaceBitmap() const;   // the whole-key background of the current size

  HDC LanguageIcons();
  HDC ToolbarIcons();
  HDC SymbolIcons();
  // The undo and more buttons' pictures, loaded at their first paint and kept.
  HDC UndoButtonImage();
  HDC MoreButtonImage();
  HDC GlyphStrip() const { return glyphStrip_; }
  HDC SmallGlyphStrip() const { return smallGlyphStrip_; }
  HDC TopElement() const { return topElement_; }
  HDC TopStrip() const { return topStrip_; }
  HDC Background() const { return background_; }
  HDC TopButtonNormal() const { return topButtonNormal_; }
  HDC TopButtonHighlighted() const { return topButtonHighlighted_; }
  HDC Elements() const { return elements_; }
  HDC CompletionMark() const { return completionMark_; }  // bitmap resource 210

  COLORREF BackgroundColour() const { return colours_[kBackground]; }
  COLORREF TextColour() const { return colours_[kText]; }
  COLORREF HighlightedTextColour() const { return colours_[kHighlightedText]; }
  COLORREF CandidateColourA() const { return colours_[kCandidateA]; }
  COLORREF CandidateColourB() const { return colours_[kCandidateB]; }
  COLORREF ButtonColour() const { return colours_[kButton]; }
  // The text of next-word candidates after a commit, and of candidates the engine demoted.
  COLORREF NextWordTextColour() const { return colours_[kNextWordText]; }
  COLORREF DemotedTextColour() const { return colours_[kDemotedText]; }
  HBRUSH BackgroundBrush1() const { return backgroundBrush1_; }
  HBRUSH BackgroundBrush2() const { return backgroundBrush2_; }
  HBRUSH ButtonBrush() const { return buttonBrush_; }
  HBRUSH CandidateBrushA() const { return candidateBrushA_; }
  HBRUSH CandidateBrushB() const { return candidateBrushB_; }

  // Buffers, made at the first request from the window's device context. The paint and
  // transition buffers grow when the keyboard needs more than they hold (a rotation, or the
  // toolbar shown or enlarged since); their device contexts stay the same.
  HDC PaintBuffer(HWND window);
  HDC TransitionBuffer(HWND window);
  HDC KeyBuffer(HWND window);
  RECT PaintBufferRect() const { return paint_.rect; }
  RECT TransitionBufferRect() const { return transition_.rect; }
  RECT KeyBufferRect() const { return key_.rect; }

  // 0: bold 12u x 6u; 1: the large font of Chinese candidates.
  HFONT Font(int index);

  // Cells of the strips; indexes from 0xF000 on count from there, except for icon cells.
  RECT ButtonCellRect(int index) const;      // "sym_special.png", 40u x 22u
  RECT GlyphCellRect(int index) const;       // "style1.png", 15u x 20u
  RECT SmallGlyphCellRect(int index) const;  // "style2.png", 8u x 12u
  RECT IconCellRect(int index) const;        // "elements.png", "topelem.png", "toph.png", 40u x 24u

  // Draws length units of text centred in rect, optionally in font fontIndex, on the background
  // colour (fill), in the text colour or the highlighted one (setTextColour). With shorten, a text
  // too wide for rect is tried in the context's own font and then cut to its first 12 (font 0)
  // or 5 (font 1) units and "..".
  void DrawLabel(HDC dc, const RECT& rect, bool useFont, int fontIndex, bool shorten, bool fill,
                 bool setTextColour, const char16_t* text, int length, bool highlighted);
  // The width of a label column: ColumnWidth, 64u in landscape on a wide screen; half of it.
  int LabelColumnWidth(bool half) const;

  // Labels are copied into a buffer of this many units, a terminator included.
  static constexpr int kLabelBufferUnits = 36;

 private:
  enum Colour {
    kBackground,
    kText,
    kHighlightedText,
    kCandidateA,
    kCandidateB,
    kButton,
    kNextWordText,
    kDemotedText,
    kColourCount
  };
  struct Buffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    RECT rect{};
  };

  void LoadColours();
  static HBITMAP LoadSkinBitmap(std::u16string_view relativePath);
  // A memory device context holding image (none when null), released with the cache.
  HDC KeepImage(HBITMAP image);
  // Loads the image at the first request, and tries no more when it is missing.
  HDC LazyImage(std::optional<HDC>& image, std::u16string_view relativePath);
  // Makes the buffer at its first request and grows it to at least width x height.
  HDC EnsureBuffer(Buffer& buffer, HWND window, int width, int height);
  SIZE PaintBufferSize() const;
  int Unit() const { return config_.Unit(); }

  ConfigStore& config_;
  bool loaded_ = false;
  std::array<COLORREF, kColourCount> colours_{};
  HBRUSH backgroundBrush1_ = nullptr;
  HBRUSH backgroundBrush2_ = nullptr;
  HBRUSH buttonBrush_ = nullptr;
  HBRUSH candidateBrushA_ = nullptr;
  HBRUSH candidateBrushB_ = nullptr;
  HDC completionMark_ = nullptr;
  HDC glyphStrip_ = nullptr;
  HDC smallGlyphStrip_ = nullptr;
  HDC topElement_ = nullptr;
  HDC topStrip_ = nullptr;
  HDC background_ = nullptr;
  HDC topButtonNormal_ = nullptr;
  HDC topButtonHighlighted_ = nullptr;
  HDC elements_ = nullptr;
  std::optional<HDC> languageIcons_;
  std::optional<HDC> toolbarIcons_;
  std::optional<HDC> symbolIcons_;
  std::optional<HDC> undoButtonImage_;
  std::optional<HDC> moreButtonImage_;
  static constexpr int kSizeFolderCount = 5;
  static constexpr int kSizeImageCount = 5;
  std::array<std::array<HDC, kSizeFolderCount>, kSizeImageCount> sizeImages_{};
  std::map<std::u16string, HDC, std::less<>> sharedImages_;
  std::array<HFONT, 2> fonts_{};
  Buffer paint_;
  Buffer transition_;
  Buffer key_;
  std::vector<std::pair<HDC, HBITMAP>> images_;
};
