// skingen: paints the keyboard's skin and its feedback sounds.
//   skingen install <skin folder> <glyphs.txt> <Resources folder> <sounds folder>
//       the VGA skin as an installed device keeps it, and the sounds
//   skingen package <skin folder> <glyphs.txt> <Resources folder> <sounds folder>
//       both resolutions under the names the package ships them by, and the sounds
//   skingen sheet <skin folder> <glyphs.txt> <unit> <sheet.png>
//       one picture of the whole skin at unit 1 or 2

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/images/png.h"
#include "tools/skingen/click_sounds.h"
#include "tools/skingen/contact_sheet.h"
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
               const std::string& resources, const std::string& sounds) {
  std::string error;
  for (const auto& [unit, suffix] : resolutions) {
    const std::optional<std::vector<PaintedImage>> images = PaintSkin(inputs, unit, &error);
    if (!images || !WriteSkin(*images, resources, suffix, &error)) return Fail(error);
  }
  std::error_code made;
  std::filesystem::create_directories(sounds, made);
  return WriteClickSounds(sounds, &error) ? 0 : Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Usage();
  const std::string command = argv[1];
  std::string error;
  const std::optional<SkinInputs> inputs = LoadSkinInputs(argv[2], argv[3], &error);
  if (!inputs) return Fail(error);
  if (command == "install") return WriteSkins(*inputs, {{kVgaUnit, ""}}, argv[4], argv[5]);
  if (command == "package")
    return WriteSkins(*inputs, {{kVgaUnit, ".vga"}, {kQvgaUnit, ".qvga"}}, argv[4], argv[5]);
  if (command != "sheet") return Usage();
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
