#pragma once
// The skin tree of the installation: every file ships in a VGA (".vga") and a QVGA (".qvga") form,
// and the files of the five size folders carry the folder's name as a further suffix. At
// installation the size suffixes are stripped and one resolution is kept; at removal the tree goes.
// Folders are device paths. A failed rename or deletion while preparing throws std::runtime_error
// naming the operation and the paths, and stops the preparation at that file.

#include <string_view>

// Strips the suffix from every file of the folder whose name ends with it; other files and
// subfolders stay. A missing folder is left alone.
void StripSizeSuffix(std::u16string_view folder, std::u16string_view suffix);

// In the folder and every folder below it: deletes the files of the other resolution and strips
// the kept resolution's suffix, replacing a file of the stripped name (from an earlier
// installation). Files with neither suffix stay as they are.
void KeepVgaResources(std::u16string_view folder);
void KeepQvgaResources(std::u16string_view folder);

// Deletes the folder with everything in it, as far as it can: a file that cannot be deleted
// stays, and so do the folders holding it.
void DeleteFolderTree(std::u16string_view folder);
