/*
 * Loads the skin's images, colours and brushes once, makes fonts and off-screen buffers on demand,
 * and draws labels with them. Each image passes from LoadSkinBitmap to KeepImage, which selects it
 * into a memory context and records the pair in images_; the handles kept elsewhere only borrow
 * from that list, and the destructor releases through it. Load has to run before the brushes and
 * the strips are of use, and the skin's module must already be in the process by then. After a
 * change of orientation or keyboard size, LoadSizeImages must run again before the size images of
 * the new size can be had.
 */
#include "ime/core/skin/skin_cache.h"

#include <algorithm>

#include "ime/core/config/module_path.h"
#include "ime/core/config/toolbar_metrics.h"
#include "ime/core/words/word_utilities.h"
#include "platform/graphics/text.h"
#include "platform/images/bitmap_resources.h"
#include "platform/images/shell_images.h"
#include "platform/modules/modules.h"
#include "platform/screen/screen.h"
#include "platform/screen/screen_dc.h"

namespace {

constexpr char16_t kModuleName[] = u"skarlund.dll";
constexpr WORD kCompletionMarkResource = 210;

// The colours a skin without a usable "indics.png" paints with: a dark panel and light text.
constexpr COLORREF kFallbackBackground = RGB(28, 31, 36);
constexpr COLORREF kFallbackText = RGB(233, 236, 241);
constexpr COLORREF kFallbackHighlightedText = RGB(99, 164, 255);
constexpr COLORREF kFallbackCandidateA = RGB(38, 42, 49);
constexpr COLORREF kFallbackCandidateB = RGB(48, 54, 65);
constexpr COLORREF kFallbackButton = RGB(58, 111, 216);
constexpr COLORREF kFallbackNextWordText = RGB(138, 180, 255);
constexpr COLORREF kFallbackDemotedText = RGB(255, 138, 128);
// "indics.png" holds its colours in its first 4 x 2 pixels.
constexpr int kColourImageWidth = 4;
constexpr int kColourImageHeight = 2;

// Size folders by index: landscape, then portrait keyboard sizes -2..1.
constexpr std::u16string_view kSizeFolders[] = {u"landscape\\", u"xsmall\\", u"small\\", u"normal\\",
                                                u"large\\"};
constexpr int kLandscapeSizeIndex = 0;
// File of each SizeImage, in the order they are loaded.
constexpr std::u16string_view kSizeImageFiles[] = {u"btn1.png", u"btn2.png", u"effect.png", u"effect2.png",
                                                   u"space.png"};
// The file names above are indexed by the enum's value, not by the position in this list:
// kWholeKey comes first here but has value 1, so "btn2.png" is loaded before "btn1.png".
constexpr SizeImage kSizeImageLoadOrder[] = {SizeImage::kWholeKey, SizeImage::kHalfKey,
                                             SizeImage::kPressEffect, SizeImage::kOtherPressEffect,
                                             SizeImage::kSpaceControl};

constexpr int kFirstSpecialGlyph = 0xF000;
int CellIndex(int index) { return index >= kFirstSpecialGlyph ? index - kFirstSpecialGlyph : index; }
// A strip is a single row of equal cells, so the top is 0 and only the left edge depends on the
// index. For GlyphCellRect(0xF003) at unit 2 the index becomes 3 and the cell {90, 0, 120, 40}.
RECT Cell(int index, int width, int height, int unit) {
  return {width * unit * index, 0, width * unit * (index + 1), height * unit};
}

// Paint buffer: 170u high with the toolbar's height (plus 2u) on top unless it is hidden.
constexpr int kPaintBufferBaseUnits = 170;
constexpr int kToolbarMarginUnits = 2;
constexpr int kKeyBufferWidthUnits = 80;
constexpr int kKeyBufferHeightUnits = 44;
constexpr int kWideLandscapeLabelUnits = 64;

// Labels cut to this many units (then ".." follows) in fonts 0 and 1.
constexpr int kShortLabelUnits[] = {12, 5};
constexpr char16_t kCutMark[] = u"..";
constexpr int kCutMarkUnits = 2;

// The context goes first, because GDI does not delete a bitmap that is still selected into one.
void DeleteContextAndBitmap(HDC dc, HBITMAP bitmap) {
  if (dc != nullptr) DeleteDC(dc);
  if (bitmap != nullptr) DeleteObject(bitmap);
}

}  // namespace

SkinCache* SkinCache::Instance() {
  static SkinCache* const cache = new SkinCache(*ConfigStore::Instance());  // never freed
  return cache;
}

SkinCache::SkinCache(ConfigStore& config) : config_(config) {
  // In the order of the Colour enum, which indexes this array. The colours are usable before Load,
  // while the brushes are still null.
  colours_ = {kFallbackBackground, kFallbackText,   kFallbackHighlightedText, kFallbackCandidateA,
              kFallbackCandidateB, kFallbackButton, kFallbackNextWordText,    kFallbackDemotedText};
}

SkinCache::~SkinCache() {
  for (const auto& [dc, image] : images_) DeleteContextAndBitmap(dc, image);
  for (HBRUSH brush :
       {backgroundBrush1_, backgroundBrush2_, buttonBrush_, candidateBrushA_, candidateBrushB_})
    if (brush != nullptr) DeleteObject(brush);
  for (HFONT font : fonts_)
    if (font != nullptr) DeleteObject(font);
  for (const Buffer* buffer : {&paint_, &transition_, &key_})
    DeleteContextAndBitmap(buffer->dc, buffer->bitmap);
}

void SkinCache::Load() {
  if (loaded_) return;
  // Set before the work, so a skin with missing files is not searched for again by later calls.
  loaded_ = true;
  LoadColours();
  // GetModuleHandleW finds only a module that is already loaded. Without it the completion mark
  // stays null for good, since Load does not run twice.
  HMODULE module = GetModuleHandleW(kModuleName);
  completionMark_ =
      KeepImage(module ? LoadBitmapW(module, MAKEINTRESOURCEW(kCompletionMarkResource)) : nullptr);
  glyphStrip_ = LoadImageDC(u"Resources\\style1.png");
  smallGlyphStrip_ = LoadImageDC(u"Resources\\style2.png");
  topElement_ = LoadImageDC(u"Resources\\topelem.png");
  topStrip_ = LoadImageDC(u"Resources\\toph.png");
  background_ = LoadImageDC(u"Resources\\bk_bk.png");
  topButtonNormal_ = LoadImageDC(u"Resources\\top_normal.png");
  topButtonHighlighted_ = LoadImageDC(u"Resources\\top_highlight.png");
  elements_ = LoadImageDC(u"Resources\\elements.png");
  LoadSizeImages();
}

void SkinCache::LoadColours() {
  // The colours image is read and released at once. One too small (or missing) keeps the
  // fallback colours rather than brushes of colours GetPixel could not read.
  if (HBITMAP bitmap = LoadSkinBitmap(u"Resources\\indics.png")) {
    BITMAP size{};
    if (GetObjectW(AsGdiObject(bitmap), sizeof size, &size) != 0 && size.bmWidth >= kColourImageWidth &&
        size.bmHeight >= kColourImageHeight) {
      HDC image = CreateCompatibleDC(nullptr);
      HGDIOBJ placeholder = SelectObject(image, AsGdiObject(bitmap));
      // The order is again that of the Colour enum, and each of the 4 x 2 pixels is used once. The
      // background, for example, is the first pixel of the second row.
      colours_ = {GetPixel(image, 0, 1), GetPixel(image, 1, 0), GetPixel(image, 2, 1), GetPixel(image, 3, 0),
                  GetPixel(image, 3, 1), GetPixel(image, 1, 1), GetPixel(image, 2, 0), GetPixel(image, 0, 0)};
      // The bitmap has to leave the context before DeleteObject can free it below.
      SelectObject(image, placeholder);
      DeleteDC(image);
    }
    DeleteObject(bitmap);
  }
  // Reached with either the image's colours or the fallback ones, so the brushes exist in both
  // cases. They are stored without releasing earlier ones, which is why this may run only once per
  // cache.
  backgroundBrush1_ = CreateSolidBrush(colours_[kBackground]);
  backgroundBrush2_ = CreateSolidBrush(colours_[kBackground]);
  buttonBrush_ = CreateSolidBrush(colours_[kButton]);
  candidateBrushA_ = CreateSolidBrush(colours_[kCandidateA]);
  candidateBrushB_ = CreateSolidBrush(colours_[kCandidateB]);
}

// The caller owns the bitmap returned: LoadColours deletes it, and the other callers hand it to
// KeepImage.
HBITMAP SkinCache::LoadSkinBitmap(std::u16string_view relativePath) {
  char16_t path[MAX_PATH];
  const std::u16string name(relativePath);
  return GetModuleRelativePath(kModuleName, name.c_str(), path) ? SHLoadImageFile(path) : nullptr;
}

// Takes ownership of image, which stays selected in its context until the destructor. A null image
// records nothing.
HDC SkinCache::KeepImage(HBITMAP image) {
  if (image == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, AsGdiObject(image));
  images_.emplace_back(dc, image);
  return dc;
}

HDC SkinCache::LoadImageDC(std::u16string_view relativePath) {
  return KeepImage(LoadSkinBitmap(relativePath));
}

HDC SkinCache::SharedImageDC(std::u16string_view relativePath) {
  const auto found = sharedImages_.find(relativePath);
  if (found != sharedImages_.end()) return found->second;
  // A null result is stored as well, so a missing image is looked for only once.
  return sharedImages_.emplace(relativePath, LoadImageDC(relativePath)).first->second;
}

HDC SkinCache::LazyImage(std::optional<HDC>& image, std::u16string_view relativePath) {
  // An empty optional means not tried yet, while one that holds null means tried and missing.
  if (!image) image = LoadImageDC(relativePath);
  return *image;
}

HDC SkinCache::LanguageIcons() { return LazyImage(languageIcons_, u"Resources\\lang.png"); }
HDC SkinCache::ToolbarIcons() { return LazyImage(toolbarIcons_, u"Resources\\tl_itms.png"); }
HDC SkinCache::SymbolIcons() { return LazyImage(symbolIcons_, u"Resources\\sym_special.png"); }
HDC SkinCache::UndoButtonImage() { return LazyImage(undoButtonImage_, u"Resources\\modi.png"); }
HDC SkinCache::MoreButtonImage() { return LazyImage(moreButtonImage_, u"Resources\\more.png"); }

int SkinCache::CurrentSizeIndex() const {
  if (ConfigStore::IsLandscape()) return kLandscapeSizeIndex;
  // Setting 28 comes from the registry: a stored value out of range takes the nearest size.
  return std::clamp(config_.Settings.KeyboardSize, kMinKeyboardSize, kMaxKeyboardSize) - kMinKeyboardSize + 1;
}

void SkinCache::LoadSizeImages() {
  const int index = CurrentSizeIndex();
  for (SizeImage image : kSizeImageLoadOrder) {
    const auto kind = static_cast<std::size_t>(image);
    HDC& slot = sizeImages_[kind][static_cast<std::size_t>(index)];
    // An image that failed to load leaves null here, so unlike the lazy images it is tried again
    // at the next call.
    if (slot != nullptr) continue;
    slot = LoadImageDC(u"Resources\\" + std::u16string(kSizeFolders[index]) +
                       std::u16string(kSizeImageFiles[kind]));
  }
}

// Also null for a size whose images LoadSizeImages has not loaded yet.
HDC SkinCache::SizeImageDC(SizeImage image, int sizeIndex) const {
  if (sizeIndex < 0 || sizeIndex >= kSizeFolderCount) return nullptr;
  return sizeImages_[static_cast<std::size_t>(image)][static_cast<std::size_t>(sizeIndex)];
}

HDC SkinCache::KeyboardBitmap() const { return SizeImageDC(SizeImage::kSpaceControl, CurrentSizeIndex()); }
HDC SkinCache::KeyFaceBitmap() const { return SizeImageDC(SizeImage::kWholeKey, CurrentSizeIndex()); }

SIZE SkinCache::PaintBufferSize() const {
  const int u = Unit();
  // The screen's sides, as HORZRES and VERTRES of any context would give them.
  const int longer = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  int toolbar = 0;
  if (config_.Settings.ToolbarHidden == 0) toolbar = ToolbarBarHeight(config_) + kToolbarMarginUnits * u;
  return {u * longer, (toolbar + kPaintBufferBaseUnits) * u};
}

HDC SkinCache::EnsureBuffer(Buffer& buffer, HWND window, int width, int height) {
  if (buffer.dc != nullptr && buffer.rect.right >= width && buffer.rect.bottom >= height) return buffer.dc;
  // Neither side ever shrinks: a buffer of 800 x 400 asked for 600 x 500 becomes 800 x 500. The
  // old picture is not copied, so the caller has to paint a grown buffer anew.
  width = std::max<int>(width, buffer.rect.right);
  height = std::max<int>(height, buffer.rect.bottom);
  HDC windowDc = GetDC(window);
  // The bitmap is made from the window's context because a fresh memory context would give a
  // monochrome one. If this fails, the old bitmap and rect stay, and the context returned may be
  // smaller than asked for, or null at the first request.
  HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
  if (bitmap != nullptr) {
    if (buffer.dc == nullptr) {
      buffer.dc = CreateCompatibleDC(windowDc);
      DeleteObject(SelectObject(buffer.dc, bitmap));  // the context's own first bitmap
    } else {
      // The new bitmap is selected before the old one is deleted, since the old one cannot be
      // freed while the context holds it.
      SelectObject(buffer.dc, bitmap);
      DeleteObject(buffer.bitmap);
    }
    buffer.bitmap = bitmap;
    buffer.rect = {0, 0, width, height};
  }
  ReleaseDC(window, windowDc);
  return buffer.dc;
}

HDC SkinCache::PaintBuffer(HWND window) {
  const SIZE size = PaintBufferSize();
  return EnsureBuffer(paint_, window, size.cx, size.cy);
}

HDC SkinCache::TransitionBuffer(HWND window) {
  const SIZE size = PaintBufferSize();
  return EnsureBuffer(transition_, window, 2 * size.cx, size.cy);
}

HDC SkinCache::KeyBuffer(HWND window) {
  return EnsureBuffer(key_, window, kKeyBufferWidthUnits * Unit(), kKeyBufferHeightUnits * Unit());
}

// A font is made with the unit in force at its first request and kept, so a later change of the
// unit does not resize it. A failed creation leaves null and is tried again.
HFONT SkinCache::Font(int index) {
  if (index < 0 || index >= static_cast<int>(fonts_.size())) return nullptr;
  HFONT& font = fonts_[static_cast<std::size_t>(index)];
  if (font != nullptr) return font;
  const int u = Unit();
  LOGFONTW logFont{};
  logFont.lfQuality = NONANTIALIASED_QUALITY;
  if (index == 0) {
    logFont.lfWeight = FW_BOLD;
    logFont.lfHeight = 12 * u;
    logFont.lfWidth = 6 * u;
    logFont.lfPitchAndFamily = 0x20;  // swiss
    logFont.lfCharSet = 0;
  } else {
    logFont.lfWeight = 500;
    // At unit 2 this gives 36 x 16. Below that, zero leaves the height and width to the system's
    // defaults.
    logFont.lfHeight = u >= 2 ? 18 * u : 0;
    logFont.lfWidth = u >= 2 ? 8 * u : 0;
    logFont.lfPitchAndFamily = 2;  // variable pitch
    logFont.lfCharSet = 1;         // default
  }
  font = CreateFontIndirectW(&logFont);
  return font;
}

RECT SkinCache::ButtonCellRect(int index) const { return Cell(CellIndex(index), 40, 22, Unit()); }
RECT SkinCache::GlyphCellRect(int index) const { return Cell(CellIndex(index), 15, 20, Unit()); }
RECT SkinCache::SmallGlyphCellRect(int index) const { return Cell(CellIndex(index), 8, 12, Unit()); }
RECT SkinCache::IconCellRect(int index) const { return Cell(index, 40, 24, Unit()); }

void SkinCache::DrawLabel(HDC dc, const RECT& rect, bool useFont, int fontIndex, bool shorten, bool fill,
                          bool setTextColour, const char16_t* text, int length, bool highlighted) {
  // The font, text colour and background colour that are changed here are put back before
  // returning. ownFont is true only while the cache's font is in the context and still has to be
  // taken out.
  HFONT previousFont = nullptr;
  bool ownFont = false;
  if (useFont) {
    if (HFONT font = Font(fontIndex)) {
      previousFont = SelectObject(dc, font);
      ownFont = previousFont != nullptr;
    }
  }
  const COLORREF previousText =
      setTextColour ? SetTextColor(dc, highlighted ? HighlightedTextColour() : TextColour()) : CLR_INVALID;
  const COLORREF previousBackground = fill ? SetBkColor(dc, BackgroundColour()) : CLR_INVALID;
  if (fill) FillRect(dc, &rect, backgroundBrush2_);

  // The label is kept in a buffer of fixed size: never more than the text holds, nor than fits.
  std::array<char16_t, kLabelBufferUnits> label{};
  const std::size_t available = text == nullptr ? 0 : std::u16string_view(text).size();
  // A negative length counts as 0, and the last unit of the buffer is left for the terminator: a
  // length of 50 with a text of 40 units shows 35. The text must be terminated, since its size is
  // measured.
  int shown = static_cast<int>(
      std::min<std::size_t>({static_cast<std::size_t>(std::max(length, 0)), available, label.size() - 1}));
  // With a null text shown is 0, and the empty literal gives the copy a valid source.
  std::copy_n(text == nullptr ? u"" : text, shown, label.begin());

  if (shorten) {
    const std::u16string_view whole(label.data(), static_cast<std::size_t>(shown));
    const int width = rect.right - rect.left;
    // The first remedy for a label that is too wide is the context's own font. The width is then
    // measured again below, so the text is cut only if that font does not fit either.
    if (width <= PaddedTextWidth(whole, dc) && ownFont) {
      SelectObject(dc, previousFont);
      ownFont = false;
    }
    const int kept = kShortLabelUnits[fontIndex == 1 ? 1 : 0];
    if (width <= PaddedTextWidth(whole, dc) && shown > kept) {
      // In font 0 "international" and anything after it becomes "internationa..", 12 + 2 = 14
      // units, well inside the buffer. A text of no more than the kept units is left whole even if
      // it is too wide.
      std::copy_n(kCutMark, kCutMarkUnits, label.begin() + kept);
      shown = kept + kCutMarkUnits;
      label[static_cast<std::size_t>(shown)] = u'\0';
    }
  }
  RECT box = rect;
  DrawTextW(dc, label.data(), shown, &box, DT_CENTER | DT_VCENTER | DT_NOPREFIX);

  if (setTextColour) SetTextColor(dc, previousText);
  if (fill) SetBkColor(dc, previousBackground);
  if (ownFont) SelectObject(dc, previousFont);
}

int SkinCache::LabelColumnWidth(bool half) const {
  // At unit 2 the wide landscape column is 128 wide and its half 64; an odd width is rounded down
  // when halved.
  const int width = ConfigStore::IsLandscape() && config_.WideScreen ? kWideLandscapeLabelUnits * Unit()
                                                                     : config_.ColumnWidth();
  return half ? width / 2 : width;
}
