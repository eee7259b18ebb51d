#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace platform {

class Bitmap;
class Texture;

// What a load makes of its file.
enum class LoadKind {
  Raw,      // the bytes as they are
  Xml,      // a parsed pugixml document
  Texture,  // an image file as a texture (made on the game thread)
  Bitmap,   // an image file decoded into a CPU bitmap
};

// One file of a LoaderQueue and, once done, what was made of it or why not.
struct LoadItem {
  enum class Status { Pending, Loaded, Failed };

  std::string name;  // the caller's key (the path when none is given)
  std::string path;  // relative to the application folder
  LoadKind kind = LoadKind::Raw;
  Status status = Status::Pending;
  std::string error;  // names the file and what is wrong

  std::string bytes;                           // Raw
  std::shared_ptr<pugi::xml_document> xml;     // Xml
  std::shared_ptr<platform::Texture> texture;  // Texture
  std::shared_ptr<platform::Bitmap> bitmap;    // Bitmap

  // Called once the item is done, loaded or failed.
  std::function<void(LoadItem&)> onComplete;

  bool loaded() const { return status == Status::Loaded; }
  bool failed() const { return status == Status::Failed; }
  // Drops what was loaded (the queue's owner keeps what it needs).
  void release();
};

}  // namespace platform
