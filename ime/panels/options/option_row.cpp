/*
 * Draws one row of the options view and carries out a click on it, looking everything up by the
 * row's option index. The option's kind of click decides the path: a menu row opens a list or a
 * message box, predictive input goes to the host, and the rest goes to FlipOption. A list is
 * answered later: ShowMenu names the row as listener, and the choice comes back through
 * OnItemChosen. The row keeps no copy of its setting, so Paint asks OptionChecked afresh each
 * time.
 */
#include "ime/panels/options/option_row.h"

#include <array>
#include <string>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/config/module_path.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/options/option_table.h"
#include "ime/panels/options/update_address.h"
#include "platform/base/kernel_objects.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"
#include "platform/services/message_box.h"
#include "platform/services/process_launch.h"

namespace {

constexpr char16_t kCaption[] = u"Halvex Skarlund";
constexpr char16_t kBrowser[] = u"\\windows\\iexplore.exe";
// The box ends where the label starts: 5 + 17 = 22 units. If one of the three changes, the others
// must follow, or the label's background covers part of the box.
constexpr int kBoxUnits = 17;
constexpr int kBoxLeftUnits = 5;
constexpr int kLabelLeftUnits = 22;
constexpr UINT kCheckLabelFormat = DT_NOPREFIX | DT_VCENTER;
constexpr UINT kMenuLabelFormat = DT_NOPREFIX | DT_VCENTER | DT_CENTER;

enum HelpEntry { kHelpDocument = 0, kUpdates = 1, kTutorial = 2 };

// Numbers the entries from 0 in the order given; the handlers rely on those ids, so reordering a
// menu means changing its handler too. The entry whose id equals current gets value 1, and -1
// marks none.
std::vector<ListItem> MenuOf(std::initializer_list<std::u16string_view> entries, int current) {
  std::vector<ListItem> items;
  int id = 0;
  for (const std::u16string_view words : entries) {
    items.emplace_back(words, words, id, id == current ? 1 : 0, ListItemKind::kPlain);
    ++id;
  }
  return items;
}

// The size menu's entries from "Large" down, as keyboard sizes.
constexpr std::array<int, 4> kSizes = {1, 0, -1, -2};

// PhonePad is tested first, so it wins if both settings are on; with both off the third entry is
// current.
int CurrentLayoutEntry(const HeldSettings& settings) {
  if (settings.PhonePad != 0) return 1;
  return settings.FullQwerty != 0 ? 0 : 2;
}

// A page of the device as the browser takes it: file:///Program%20Files/... for
// \Program Files\...
std::u16string FileAddress(std::u16string_view devicePath) {
  std::u16string address = u"file://";
  std::size_t start = 0;
  while (start <= devicePath.size()) {
    const std::size_t end = std::min(devicePath.find(u'\\', start), devicePath.size());
    if (start > 0) address += u'/';
    address += PercentEncode(devicePath.substr(start, end - start));
    start = end + 1;
  }
  return address;
}

std::u16string HelpPageAddress(const char16_t* fileName) {
  std::array<char16_t, MAX_PATH> path{};
  if (!GetModuleRelativePath(u"skarlund.dll", fileName, path)) return {};
  return FileAddress(path.data());
}

}  // namespace

OptionRow::OptionRow(KeyboardHost* host, int index) : UiElement(host), index_(index) {
  // The indexes sharing a page must differ mod 4, or two rows would cover the same place: 16, 6, 7
  // and 5 give 0, 2, 3 and 1.
  SetPosition(index % 4);
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0);
}

void OptionRow::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int row = config.RowHeight();
  // Four rows share the height of three: with a row height of 40 each is 30 high, and position 2
  // spans 100 to 130. The division rounds down, so at 41 the last row ends at 161, 3 pixels above
  // the view's lower edge.
  const int height = row * 3 / 4;
  RECT rect{0, row + position_ * height, 5 * config.ColumnWidth(), row + (position_ + 1) * height};
  if (ConfigStore::IsLandscape()) OffsetRect(&rect, config.LandscapeOffset(), 0);
  SetRect(rect.left, rect.top, rect.right, rect.bottom, false);
}

void OptionRow::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  SkinCache& skin = *SkinCache::Instance();
  const int u = ConfigStore::Instance()->Unit();
  const int box = kBoxUnits * u;
  const RECT boxRect{rect_.left + kBoxLeftUnits * u, rect_.top + (rect_.bottom - rect_.top - box) / 2,
                     rect_.left + kBoxLeftUnits * u + box,
                     rect_.top + (rect_.bottom - rect_.top - box) / 2 + box};
  // The label starts right of the box and ends with the row, not 22u beyond it.
  RECT label = rect_;
  label.left += kLabelLeftUnits * u;
  const bool checkRow = index_ >= kFirstCheckOption;
  if (checkRow) {
    HDC image = skin.SharedImageDC(OptionChecked(index_) ? u"Resources\\Option_checked.png"
                                                         : u"Resources\\Option_unchecked.png");
    // The image is copied unscaled, and the colour of its pixel (1, 1) is left out as the
    // transparent one.
    TransparentImage(dc, boxRect.left, boxRect.top, box, box, image, 0, 0, box, box, GetPixel(image, 1, 1));
  }
  HFONT previousFont = nullptr;
  if (HFONT font = skin.Font(0)) previousFont = SelectObject(dc, font);
  const COLORREF previousText = SetTextColor(dc, skin.TextColour());
  const COLORREF previousBack = SetBkColor(dc, skin.BackgroundColour());
  FillRect(dc, &label, skin.BackgroundBrush1());
  const std::u16string text(OptionLabel(index_).substr(0, 260));
  if (checkRow) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, kCheckLabelFormat);
  } else {
    // A menu row has no box, so its text is centred over the full width instead of the label part.
    RECT whole = rect_;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &whole, kMenuLabelFormat);
    DrawEdge(dc, &whole, BDR_RAISEDOUTER, BF_RECT);
  }
  SetBkColor(dc, previousBack);
  SetTextColor(dc, previousText);
  if (previousFont) SelectObject(dc, previousFont);
}

KeyObject* OptionRow::OnAction(int result, int /*argument*/) {
  if (result != 0) return nullptr;
  const OptionSpec& option = OptionAt(index_);
  const HWND owner = host_->Window();
  switch (option.click) {
    case OptionClick::kSizeMenu: {
      const int size = ConfigStore::Instance()->KeyboardSize();
      int current = 0;
      while (current < 3 && kSizes[static_cast<std::size_t>(current)] != size) ++current;
      ShowMenu(MenuOf({u"Large", u"Standard", u"Small", u"X Small"}, current));
      break;
    }
    case OptionClick::kLayoutMenu:
      if (host_->IsStrokeSurface()) {
        MessageBoxW(owner, u"The current language doesn't support layout switching!", kCaption, MB_OK);
      } else {
        ShowMenu(MenuOf({u"Full QWERTY", u"Phone Pad", u"Halvex Vexa"},
                        CurrentLayoutEntry(ConfigStore::Instance()->Settings)));
      }
      break;
    case OptionClick::kVersion:
      MessageBoxW(owner, u"Halvex Skarlund v4.0 Orvane Edition!", kCaption, MB_ICONINFORMATION);
      break;
    case OptionClick::kHelpMenu:
      ShowMenu(MenuOf({u"Open help document", u"Check updates online", u"Open learning tutorial"}, -1));
      break;
    case OptionClick::kPrediction:
      // FlipOption does nothing for this kind. The host gets the opposite of the held value: 1 for
      // 0, and 0 for anything else.
      host_->SetPrediction(ConfigStore::Instance()->Settings.PredictiveInput == 0 ? 1 : 0);
      break;
    default:
      FlipOption(index_);
      if (option.relayout) host_->Relayout();
      break;
  }
  if (option.appliesAfterRestart)
    MessageBoxW(owner, u"This option only applies after rebooting!", kCaption, MB_OK);
  host_->InvalidateKeyboard();
  return nullptr;
}

void OptionRow::ShowMenu(std::vector<ListItem> items) { host_->ShowListPopup(items, this, 1, 0, 0); }

void OptionRow::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  // The id alone is ambiguous: 0 is Large, Full QWERTY or the help document, depending on the row.
  switch (OptionAt(index_).click) {
    case OptionClick::kSizeMenu:
      ChooseSize(item);
      break;
    case OptionClick::kLayoutMenu:
      ChooseLayout(item);
      break;
    case OptionClick::kHelpMenu:
      OpenHelp(item.id);
      break;
    default:
      break;
  }
}

void OptionRow::ChooseSize(const ListItem& item) {
  // A marked entry counts as the size in use, so choosing it changes nothing and leaves the panel
  // as it is.
  if (item.value != 0 || item.id < 0 || item.id >= static_cast<int>(kSizes.size())) return;
  ConfigStore::Instance()->SetKeyboardSize(kSizes[static_cast<std::size_t>(item.id)]);
  host_->Relayout();
  host_->ShowPanel(PanelKind::kSurfaceHost);
}

void OptionRow::ChooseLayout(const ListItem& item) {
  if (item.value != 0 || item.id < 0 || item.id > 2) return;
  ConfigStore& config = *ConfigStore::Instance();
  // Entry 0 gives 1 and 0, entry 1 gives 0 and 1, entry 2 gives 0 and 0, so a choice never leaves
  // both on. Both are set and saved before the host selects key sets again.
  config.Settings.FullQwerty = item.id == 0 ? 1 : 0;
  config.Settings.PhonePad = item.id == 1 ? 1 : 0;
  config.SaveSetting(kSettingFullQwerty, &config.Settings.FullQwerty);
  config.SaveSetting(kSettingPhonePad, &config.Settings.PhonePad);
  host_->ReselectKeySets();
  host_->ShowPanel(PanelKind::kSurfaceHost);
}

void OptionRow::OpenHelp(int id) {
  std::u16string address;
  switch (id) {
    case kHelpDocument:
      address = HelpPageAddress(u"Skarlund4Help.htm");
      break;
    case kUpdates:
      address = BuildUpdateServiceUrl();
      break;
    case kTutorial:
      address = HelpPageAddress(u"wizard1.htm");
      break;
    default:
      return;
  }
  // The page travels as one argument, whatever it holds.
  const std::u16string commandLine = QuoteCommandLineArgument(address);
  PROCESS_INFORMATION process{};
  // An empty address, as from a help page whose path was not found, skips the start and ends in
  // the same message as a failed one.
  if (!address.empty() && CreateProcessW(kBrowser, commandLine.c_str(), nullptr, nullptr, FALSE, 0, nullptr,
                                         nullptr, nullptr, &process)) {
    CloseHandle(process.hProcess);
    return;
  }
  MessageBoxW(host_->Window(), u"Failed to open Internet Explorer!", kCaption, MB_ICONERROR);
}
