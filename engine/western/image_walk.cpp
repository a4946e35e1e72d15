/*
 * Walks the tables depth first from the root, with one path string and one entry budget shared by
 * the whole recursion. An image without a root table counts as a finished walk.
 */
#include "engine/western/image_walk.h"

#include <string>

#include "engine/western/image_format.h"

namespace {

class ImageWalk {
 public:
  ImageWalk(const ImageView& image, const ImageWordVisitor& visit)
      : image_(image), visit_(visit), budget_(image.Size() / image_format::kEntrySize) {}

  bool Table(const ChildTable& table) {
    if (path_.size() >= image_format::kMaxWordLength) return true;
    for (int i = 0; i < table.count; ++i) {
      // One budget covers all tables: with room for 3 entries, the fourth read ends the walk, and
      // false unwinds every level.
      if (budget_-- == 0) return false;
      const ImageEntry entry = ReadEntry(image_, table, i);
      path_.push_back(static_cast<char>(entry.key));
      if (const std::optional<WordNode> node = WordNodeOf(image_, entry)) {
        const std::size_t pathLength = path_.size();
        path_.append(node->Tail());
        visit_(path_, *node);
        // The tail belongs to this word alone; entries below extend the path by letters only.
        path_.resize(pathLength);
      }
      if (const std::optional<ChildTable> children = ChildTableOf(image_, entry)) {
        if (!Table(*children)) return false;
      }
      path_.pop_back();
    }
    return true;
  }

 private:
  const ImageView& image_;
  const ImageWordVisitor& visit_;
  std::size_t budget_;
  std::string path_;
};

}  // namespace

bool ForEachImageWord(const ImageView& image, const ImageWordVisitor& visit) {
  const std::optional<ChildTable> root = RootTable(image);
  if (!root) return true;
  return ImageWalk(image, visit).Table(*root);
}
