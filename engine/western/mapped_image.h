#pragma once
// The dictionary image file mapped read-write, shared with other processes, for as long as this
// object lives. Lookups read the view in place and learning writes levels into it.

#include <string>
#include <string_view>

#include "engine/western/image_view.h"

class MappedImage {
 public:
  MappedImage() = default;
  ~MappedImage();
  MappedImage(const MappedImage&) = delete;
  MappedImage& operator=(const MappedImage&) = delete;

  // Opens an existing image. When the file cannot be opened the user is told in a message box
  // ("Failed to open dictionary file!\n" and the path, the error number as the caption); a file
  // that cannot be mapped (an empty one, say) fails silently, and one whose tables do not add up
  // (cut short, or other bytes) is refused with the message. The message comes once for each
  // image in a run. Either way no image is held; an image opened before is let go first.
  bool Open(std::u16string_view path);

  const ImageView& View() const { return view_; }
  // Writes changed pages back to the file, so other processes see them.
  bool Flush() const;

 private:
  ImageView view_;
};
