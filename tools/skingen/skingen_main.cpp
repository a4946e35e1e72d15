// skingen: paints the keyboard's skin and its feedback sounds.
//   skingen install <skin folder> <glyphs.txt> <install folder>
//       the VGA skin as an installed device keeps it
//   skingen package <skin folder> <glyphs.txt> <install folder>
//       both resolutions under the names the package ships them by
//   skingen sheet <skin folder> <glyphs.txt> <unit> <sheet.png>
//       one picture of the whole skin at unit 1 or 2
// Below the install folder: the skin in "Resources", the sounds in "Surfaces" and the DLL's
// bitmaps in "skarlund.dll.res".

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/images/png.h"
#include "tools/skingen/click_sounds.h"
#include "tools/skingen/contact_sheet.h"
#include "tools/skingen/module_pictures.h"
#include "tools/skingen/skin_set.h"

namespace {

int Usage() {
  std::cerr
      << "usage: skingen install|package <skin folder> <glyphs.txt> <Resources folder> <sounds folder>\n"
         "       skingen sheet <skin folder> <glyphs.txt> <unit 1|2> <sheet.png>\n";
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << "skingen: " << message << '\n';
  return 1;
}

int WriteSkins(const SkinInputs& inputs, const std::vector<std::pair<int, std::string>>& resolutions,
               const std::filesystem::path& installFolder) {
  std::string error;
  for (const auto& [unit, suffix] : resolutions) {
    const std::optional<std::vector<PaintedImage>> images = PaintSkin(inputs, unit, &error);
    if (!images || !WriteSkin(*images, installFolder / "Resources", suffix, &error)) return Fail(error);
  }
  const std::filesystem::path sounds = installFolder / "Surfaces";
  std::error_code made;
  std::filesystem::create_directories(sounds, made);
  if (!WriteClickSounds(sounds, &error) ||
      !WriteModulePictures(inputs.palette, installFolder / "skarlund.dll.res", &error))
    return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const bool writesSkin = command == "install" || command == "package";
  if (!(writesSkin && argc == 5) && !(command == "sheet" && argc == 6)) return Usage();
  std::string error;
  const std::optional<SkinInputs> inputs = LoadSkinInputs(argv[2], argv[3], &error);
  if (!inputs) return Fail(error);
  if (command == "install") return WriteSkins(*inputs, {{kVgaUnit, ""}}, argv[4]);
  if (command == "package") return WriteSkins(*inputs, {{kVgaUnit, ".vga"}, {kQvgaUnit, ".qvga"}}, argv[4]);
  const std::string unitText = argv[4];
  if (unitText != "1" && unitText != "2") return Usage();
  const int unit = unitText == "1" ? kQvgaUnit : kVgaUnit;
  const std::optional<std::vector<PaintedImage>> images = PaintSkin(*inputs, unit, &error);
  if (!images) return Fail(error);
  const std::unique_ptr<Canvas> sheet = PaintContactSheet(*images, {unit, inputs->palette, inputs->glyphs});
  if (!SaveBitmapAsPng(sheet->Bitmap(), argv[5]))
    return Fail(std::string(argv[5]) + ": cannot write the sheet");
  return 0;
}
