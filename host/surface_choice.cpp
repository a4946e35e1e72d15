/*
 * Turns a user's comma-separated choice of surfaces into names and filters a package's file list
 * by them. ParseSurfaceList checks only the form of the list; whether the package holds a name is
 * settled in ChosenPackageFiles, which first collects the folders found in the file paths. Both
 * return nothing on failure and leave the reason with the caller, in a string or on a stream.
 */
#include "host/surface_choice.h"

#include <algorithm>
#include <set>

#include "platform/text/utf16.h"

namespace {

// What a user who chooses nothing gets.
const std::vector<std::string> kDefaultSurfaces = {"english", "german", "french", "spanish"};

// The surface folder a file lies in below the surfaces folder, or nothing for any other file.
std::optional<std::string> SurfaceFolderOf(std::u16string_view file, std::u16string_view surfacesFolder) {
  if (!file.starts_with(surfacesFolder)) return std::nullopt;
  const std::u16string_view below = file.substr(surfacesFolder.size());
  // A file directly in the surfaces folder, such as `Lorimbe.dll`, has no further separator and so
  // belongs to no surface; `english\surface.data` gives "english".
  const std::size_t separator = below.find(u'\\');
  if (separator == std::u16string_view::npos) return std::nullopt;
  return Utf16ToUtf8(below.substr(0, separator));
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<std::vector<std::string>> ParseSurfaceList(std::string_view list, std::string* error) {
  std::vector<std::string> names;
  // The body runs at least once and again after each comma, so both "" and the end of "english,"
  // yield an empty name and are refused.
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string name(list.substr(0, comma));
    if (name.empty()) {
      *error = "--surfaces takes folder names separated by commas, with none empty";
      return std::nullopt;
    }
    if (Contains(names, name)) {
      *error = "--surfaces names \"" + name + "\" twice";
      return std::nullopt;
    }
    names.push_back(name);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  // Counted after the loop so that the message can give the full number, such as "not 5".
  if (names.size() > kMaxChosenSurfaces) {
    *error = "--surfaces takes at most " + std::to_string(kMaxChosenSurfaces) +
             " surfaces (the keyboard shows no more), not " + std::to_string(names.size());
    return std::nullopt;
  }
  return names;
}

std::optional<std::vector<std::u16string>> ChosenPackageFiles(const std::vector<std::u16string>& files,
                                                              const std::u16string& installFolder,
                                                              const SurfaceChoice& choice,
                                                              std::ostream& report) {
  const std::u16string surfacesFolder = installFolder + u"\\Surfaces\\";
  // A set, since a folder usually holds several files; it also sorts the names for the message.
  std::set<std::string> held;
  for (const std::u16string& file : files) {
    if (const std::optional<std::string> folder = SurfaceFolderOf(file, surfacesFolder)) held.insert(*folder);
  }
  // A named surface must go on even when no folder is held, so that the loop below reports it.
  if (held.empty() && !choice.names) return files;
  std::vector<std::string> chosen;
  if (choice.names) {
    for (const std::string& name : *choice.names) {
      if (!held.contains(name)) {
        std::string offered;
        for (const std::string& folder : held) offered += (offered.empty() ? "" : ", ") + folder;
        report << "the package has no surface \"" << name << "\"; it has "
               << (held.empty() ? "none" : offered) << "\n";
        return std::nullopt;
      }
    }
    chosen = *choice.names;
  } else {
    // Unlike a named surface, a default the package lacks is dropped silently: of chinese,
    // english, french and russian, english and french remain.
    std::copy_if(kDefaultSurfaces.begin(), kDefaultSurfaces.end(), std::back_inserter(chosen),
                 [&](const std::string& name) { return held.contains(name); });
  }
  std::vector<std::u16string> kept;
  // Walking the files, not the choice, keeps the package's own order.
  for (const std::u16string& file : files) {
    const std::optional<std::string> folder = SurfaceFolderOf(file, surfacesFolder);
    if (!folder || Contains(chosen, *folder)) kept.push_back(file);
  }
  return kept;
}
