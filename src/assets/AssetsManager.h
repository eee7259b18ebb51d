#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace pugi {
class xml_document;
}

namespace platform {
class DisplayObject;
class LoaderQueue;
struct LoadItem;
}  // namespace platform

namespace moravels {

// Loads the application folder into the media registries: the spinner
// texture, the texts, the interface atlases, the sounds and the entity
// atlases. Each load ends with one event on `dispatcher`. A file that cannot
// be read is logged with its name and counted as done, so every load
// completes; a load with nothing to do completes at once.
class AssetsManager {
 public:
  static constexpr const char* WORKING_COMPLETE = "working_complete";
  static constexpr const char* TEXTS_COMPLETE = "texts_complete";
  static constexpr const char* INTERFACE_COMPLETE = "interface_complete";
  static constexpr const char* SOUNDS_COMPLETE = "sounds_complete";
  static constexpr const char* IDLE_COMPLETE = "idle_complete";
  static constexpr const char* ENTITIES_COMPLETE = "entities_complete";
  static constexpr const char* INTERFACE_PROGRESS = "interface_progress";
  static constexpr const char* ENTITIES_PROGRESS = "entities_progress";

  // The generation; every queue is named by the generation it was made in.
  static int version;

  static AssetsManager& instance();
  // Cancels what runs and forgets the loader (tests start clean).
  static void resetInstance();

  AssetsManager(const AssetsManager&) = delete;
  AssetsManager& operator=(const AssetsManager&) = delete;
  ~AssetsManager();

  platform::EventDispatcher dispatcher;
  bool entitiesReady = false;
  std::map<std::string, std::shared_ptr<platform::DisplayObject>> idleSymbols;

  void loadWorking();
  void loadXMLTexts();
  void loadInterface();
  void loadSounds_FX();
  void loadEntities();

  // Registers every page of two finished queues (pictures loaded as textures, descriptions as
  // XML), disposes both and announces `eventName` (nothing for an empty name).
  void processCompressedAtlases(const std::shared_ptr<platform::LoaderQueue>& textures,
                                const std::shared_ptr<platform::LoaderQueue>& descriptions,
                                const std::string& eventName);

  // The path for the platform's loaders; an absolute path or one with ".."
  // raises platform::FileError.
  std::string getURLFromFile(const std::string& path) const;

  struct FileRecord {
    std::string name;       // file name up to its first "."
    std::string url;        // path within the application folder
    std::string extension;  // after the last "."
  };
  // Every entry of the folder whose file name contains the pattern, by name.
  std::vector<FileRecord> getURLsWithPattern(const std::string& folder, const std::string& pattern) const;
  // Entries of the folder with that extension, by name.
  std::vector<FileRecord> listFolder(const std::string& folder, const std::string& extension) const;

  // Cancels every load but the sounds, drops every listener, advances the generation.
  void stopAll();

  // --- Naming rules ----------------------------------------------------------
  static std::string fileName(const std::string& path);         // after the last "/"
  static std::string baseName(const std::string& fileName);     // up to the first "."
  static std::string extensionOf(const std::string& fileName);  // after the last "."
  static std::string atlasNameOf(const std::string& pageName);  // up to the last "_", or ""
  static std::string descriptionPathOf(const std::string& texturePath);
  static bool isSequenceDescription(const pugi::xml_document& description);

  // Sounds still to load (0 when none is loading).
  int soundsLoading() const { return soundsLoading_; }

 private:
  AssetsManager() = default;
  struct PagePair {
    std::shared_ptr<platform::LoaderQueue> textures, descriptions;
  };
  void loadPages(PagePair& pair, const std::string& folder, const std::string& skip, const std::string& eventName);
  void onPagesQueueComplete(PagePair& pair, const std::shared_ptr<platform::LoaderQueue>& queue,
                            const std::string& eventName);
  void onSoundLoaded(platform::LoadItem& item);
  void applySoundTable();
  bool isCurrent(const platform::LoaderQueue& queue) const;
  std::shared_ptr<platform::LoaderQueue> newQueue() const;
  static void drop(std::shared_ptr<platform::LoaderQueue>& queue);

  PagePair interface_, entities_;
  std::shared_ptr<platform::LoaderQueue> texts_, working_, sounds_;
  int soundsLoading_ = 0;
  std::map<std::string, std::string> soundNames_;  // location -> name
  std::map<std::string, bool> soundCompleted_;     // location -> done
};

}  // namespace moravels
