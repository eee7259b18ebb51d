/*
 * Serves the art of levels, one folder each under root_ with a JSON file and its pictures.
 * levelIds() lists the folders once; clip() checks the id against that list, has read() build an
 * ArtClip through ArtReader, and keeps the latest one. read() loads no picture: it gives the clip
 * a readPicture function that fetches and decodes one when called. Faults in a level's art are
 * thrown as ArtLibraryError, which tryClip() turns into a log line and null.
 */
#include "platform/movie/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/runtime/FolderPath.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads one art.json, throwing an ArtLibraryError that names it at the first fault.
class ArtReader {
 public:
  explicit ArtReader(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(const std::string& problem) const { throw ArtLibraryError(file_, problem); }

  float number(const json& object, const char* key, const std::string& where,
               std::optional<float> fallback = {}) const {
    auto it = object.find(key);
    if (it == object.end()) {
      // The fallback covers a missing key; a key that is present with the wrong type still fails.
      if (fallback) return *fallback;
      fail(where + " has no " + key);
    }
    if (!it->is_number()) fail(where + " " + key + " is not a number");
    return bounded(*it, where + " " + key);
  }

  float bounded(const json& value, const std::string& what) const {
    const double v = value.get<double>();
    if (!std::isfinite(v)) fail(what + " is not a finite number");
    // Checked as a double, before narrowing to float. The limit itself passes, with either sign.
    if (std::fabs(v) > ArtLibrary::MAX_ART_VALUE) {
      fail(what + " " + value.dump() + " is out of range (at most " +
           std::to_string(static_cast<long>(ArtLibrary::MAX_ART_VALUE)) + " either way)");
    }
    return float(v);
  }

  std::vector<float> numbers(const json& object, const char* key, std::size_t count, const std::string& where) const {
    auto it = object.find(key);
    // The count must match exactly, since piece() indexes the result without further checks.
    if (it == object.end() || !it->is_array() || it->size() != count)
      fail(where + " " + key + " must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const json& v : *it) {
      if (!v.is_number()) fail(where + " " + key + " holds a value that is not a finite number");
      out.push_back(bounded(v, where + " " + key + " value"));
    }
    return out;
  }

  std::string text(const json& object, const char* key, const std::string& where) const {
    auto it = object.find(key);
    // Accepts an empty string; piece() rejects an empty className itself.
    if (it == object.end() || !it->is_string()) fail(where + " has no text " + key);
    return it->get<std::string>();
  }

  ArtPiece piece(const json& node, const std::string& where) const {
    if (!node.is_object()) fail(where + " is not an object");
    ArtPiece piece;
    piece.className = text(node, "className", where);
    if (piece.className.empty()) fail(where + " has an empty className");
    const std::string kind = text(node, "kind", where);
    if (kind != "art" && kind != "marker") fail(where + " kind \"" + kind + "\" is neither \"art\" nor \"marker\"");
    piece.isArt = kind == "art";
    piece.scaleX = number(node, "scaleX", where, 1.0f);
    piece.scaleY = number(node, "scaleY", where, 1.0f);
    piece.rotation = number(node, "rotation", where, 0.0f);
    // Bounds and transform have no fallback, so markers must give them as well.
    auto b = numbers(node, "bounds", 4, where);
    piece.bounds = {b[0], b[1], b[2], b[3]};
    auto m = numbers(node, "transform", 6, where);
    piece.transform = {m[0], m[1], m[2], m[3], m[4], m[5]};
    // May be left out, which keeps ArtPiece's default. Once the key is there it needs 8 numbers,
    // and even null fails.
    if (node.contains("colorTransform")) {
      auto c = numbers(node, "colorTransform", 8, where);
      piece.colorTransform = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
    }
    if (piece.isArt) piece.imageFile = text(node, "image", where);
    return piece;
  }

 private:
  // Held by reference, so the string must outlive the reader; in read() both are locals and the
  // string is declared first.
  const std::string& file_;
};

std::string readBytes(const ApplicationFolder& folder, const std::string& path, int& filesRead) {
  try {
    // Counted before the read, so failed attempts count too.
    ++filesRead;
    return folder.readFile(path);
  } catch (const FileError&) {
    throw ArtLibraryError(path, "cannot be read");
  }
}

std::shared_ptr<const Bitmap> decode(const std::string& path, const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  // IMG_LoadPNG_RW leaves its source open, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!loaded) throw ArtLibraryError(path, "is not a readable PNG image");
  if (loaded->w > ArtLibrary::MAX_PICTURE_SIDE || loaded->h > ArtLibrary::MAX_PICTURE_SIDE) {
    // The text is built before the surface is freed, because it reads the sizes from it. A side of
    // exactly MAX_PICTURE_SIDE passes.
    const std::string size = std::to_string(loaded->w) + " x " + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    throw ArtLibraryError(
        path, "is " + size + " pixels, more than " + std::to_string(ArtLibrary::MAX_PICTURE_SIDE) + " a side");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw ArtLibraryError(path, "cannot be converted to RGBA");
  auto bitmap = std::make_shared<Bitmap>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Source rows are pitch bytes apart and may be padded; the bitmap's rows follow each other at
    // 4 bytes a pixel.
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                std::size_t(rgba->w) * 4, bitmap->data() + std::size_t(row) * std::size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

bool isPlainName(const std::string& name) {
  // Keeps a level id to a single folder name: "a/b" and ".." are refused, "a..b" is accepted.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

ArtLibrary::ArtLibrary(ApplicationFolder folder, std::string root)
    : folder_(std::move(folder)), root_(std::move(root)) {}

std::string ArtLibrary::artFilePath(const std::string& levelId) const { return root_ + "/" + levelId + "/" + ART_FILE; }

const std::vector<std::string>& ArtLibrary::levelIds() {
  if (!index_) {
    // The list exists before the folder is read, so a failure leaves it empty or partly filled and
    // is not tried again at the next call. A missing library is thus logged once, not at each
    // lookup.
    index_.emplace();
    ++*filesRead_;
    try {
      if (folder_.isDirectory(root_)) {
        for (const std::string& name : folder_.listDirectory(root_)) {
          if (isPlainName(name) && folder_.exists(root_ + "/" + name + "/" + ART_FILE)) index_->push_back(name);
        }
      } else {
        log::error(root_ + ": the level art library is missing");
      }
    } catch (const FileError& e) {
      log::error(std::string("level art library: ") + e.what());
    }
  }
  return *index_;
}

bool ArtLibrary::hasLevel(const std::string& levelId) {
  const auto& ids = levelIds();
  // binary_search needs ascending ids. levelIds() keeps the order listDirectory gives and does not
  // sort, so this relies on that order.
  return std::binary_search(ids.begin(), ids.end(), levelId);
}

std::shared_ptr<const ArtClip> ArtLibrary::clip(const std::string& levelId, Pictures pictures) {
  std::shared_ptr<const ArtClip> clip;
  if (auto it = clips_.find(levelId); it != clips_.end()) {
    clip = it->second;
  } else {
    // Comes before hasLevel(), so a malformed id gets its own message and never becomes part of a
    // path.
    if (!isPlainName(levelId)) throw ArtLibraryError(root_, "\"" + levelId + "\" is not a level id");
    if (!hasLevel(levelId)) throw ArtLibraryError(artFilePath(levelId), "the level has no art");
    clip = read(levelId);
    // Cleared after read() has succeeded, so a level that fails to load leaves the previous clip
    // cached. One clip is kept here; callers holding an older one keep it alive themselves.
    clips_.clear();
    clips_[levelId] = clip;
  }
  if (pictures == Pictures::Now) {
    // Also runs for a cached clip, which may have been loaded earlier without its pictures.
    for (std::size_t i = 0; i < clip->groups.size(); ++i) clip->group(i);
  }
  return clip;
}

std::shared_ptr<const ArtClip> ArtLibrary::tryClip(const std::string& levelId) {
  try {
    // Other exception types pass through to the caller.
    return clip(levelId);
  } catch (const ArtLibraryError& e) {
    log::error(e.what());
    return nullptr;
  }
}

std::shared_ptr<ArtClip> ArtLibrary::read(const std::string& levelId) {
  const std::string file = artFilePath(levelId);
  std::string contents;
  try {
    ++*filesRead_;
    contents = folder_.readFile(file);
  } catch (const FileError& e) {
    throw ArtLibraryError(file, "cannot be read");
  }
  bool tooDeep = false;
  json document = parseBoundedJson<json>(contents, &tooDeep);
  ArtReader reader(file);
  // Asked first, so a file nested too deeply gets this message and not the general one about
  // invalid JSON.
  if (tooDeep) reader.fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
  if (document.is_discarded()) reader.fail("not valid JSON");
  // The checks run left to right: indexing a document that is no object would throw the JSON
  // library's own exception and not an ArtLibraryError.
  if (!document.is_object() || !document.contains("groups") || !document["groups"].is_array())
    reader.fail("has no list \"groups\"");

  auto clip = std::make_shared<ArtClip>();
  clip->levelId = levelId;
  const std::string folder = root_ + "/" + levelId;
  int groupIndex = 0;
  for (const json& groupNode : document["groups"]) {
    // Positions in messages count from 0: "group 0 piece 2" is the third piece of the first group.
    const std::string groupWhere = "group " + std::to_string(groupIndex++);
    if (!groupNode.is_object() || !groupNode.contains("pieces") || !groupNode["pieces"].is_array())
      reader.fail(groupWhere + " has no list \"pieces\"");
    ArtGroup group;
    // The name is optional, and one that is not text is ignored, unlike the fields of a piece.
    if (groupNode.contains("name") && groupNode["name"].is_string()) group.name = groupNode["name"].get<std::string>();
    int pieceIndex = 0;
    for (const json& pieceNode : groupNode["pieces"]) {
      ArtPiece piece = reader.piece(pieceNode, groupWhere + " piece " + std::to_string(pieceIndex++));
      if (piece.isArt) {
        try {
          // Checked now; the picture is read later.
          resolveInside(folder, piece.imageFile);
        } catch (const FileError&) {
          reader.fail("image \"" + piece.imageFile + "\" leaves the level's art folder");
        }
        // Marks a picture still to be fetched. readPicture fills in the picture and does not touch
        // this flag.
        piece.picturePending = true;
      }
      group.pieces.push_back(std::move(piece));
    }
    clip->groups.push_back(std::move(group));
  }
  // A picture that several pieces show is decoded once while a piece holds it. The files' bytes
  // stay, so that pictures released after a load decode again for a restart without reading a file.
  struct Store {
    std::map<std::string, std::string> bytes;
    std::map<std::string, std::weak_ptr<const Bitmap>> decoded;
  };
  auto store = std::make_shared<Store>();
  // Captures copies and the shared store but not the library itself, so a clip can still fetch
  // pictures after another level has replaced it in clips_. Copies of this function share one
  // store.
  clip->readPicture = [files = folder_, folder, store, filesRead = filesRead_](ArtPiece& piece) {
    const std::string path = resolveInside(folder, piece.imageFile).generic_string();
    // A path not seen before gets an empty weak_ptr here, so new and released pictures both arrive
    // as null and take the branch below.
    std::shared_ptr<const Bitmap> picture = store->decoded[path].lock();
    if (!picture) {
      auto known = store->bytes.find(path);
      // If the read throws, nothing is stored and a later call tries the file again. When two
      // pieces show one image, the file is read once and the counter rises by 1.
      if (known == store->bytes.end()) known = store->bytes.emplace(path, readBytes(files, path, *filesRead)).first;
      picture = decode(path, known->second);
      // Stored as a weak reference, so the pieces alone decide how long the pixels live.
      store->decoded[path] = picture;
    }
    piece.picture = std::move(picture);
  };
  return clip;
}

}  // namespace platform
