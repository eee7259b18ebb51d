/*
 * Turns files of the application folder into registered textures, atlas pages, texts and sounds
 * through loader queues that report back by callback. Each load replaces its own earlier queue; on
 * completion the callback registers what arrived and then sends an event on the dispatcher. Atlas
 * pages take two queues, pictures and XML, joined by item name once both have finished. All but
 * the sound queue are named by the generation number, and a callback whose number is out of date
 * registers nothing. Sounds are counted down one by one instead, and their settings are applied
 * after the last.
 */
#include "assets/AssetsManager.h"

#include <pugixml.hpp>

#include <cstdint>
#include <exception>
#include <utility>

#include "assets/AssetNames.h"
#include "platform/core/Log.h"
#include "platform/display/Texture.h"
#include "platform/loader/LoaderQueue.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/sound/Mixer.h"
#include "texture/AtlasDescription.h"
#include "utils/MultilangString.h"
#include "utils/SequenceManager.h"
#include "utils/SoundManager.h"
#include "utils/TextureManager.h"

namespace moravels {

// Static, so it outlives the manager object: stopAll raises it and resetInstance sets it back to
// 0.
int AssetsManager::version = 0;

namespace {

std::unique_ptr<AssetsManager>& slot() {
  static std::unique_ptr<AssetsManager> manager;
  return manager;
}

std::vector<std::uint8_t> toBytes(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

// Adds a slash only where one is lacking: "a" and "a/" both give "a/b.png" for "b.png". An empty
// folder gives the bare file name, so the path stays relative.
std::string joinPath(const std::string& folder, const std::string& file) {
  if (folder.empty()) return file;
  return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// Delays (ms) of the creature and effect sounds; every other sound keeps 0.
struct SoundSetting {
  const char* name;
  int delay;
  bool loop;
};
// Looked up by registered sound name, which is the file name up to its first point; a row whose
// sound was not loaded is passed over.
constexpr SoundSetting kSoundTable[] = {
    {"dieGurdok", 100, false},
    {"dieTolbo", 100, false},
    {"dieBrixo", 100, false},
    {"dieYelba", 100, false},
    {"fallInitGurdok", 50, false},
    {"fallInitTolbo", 50, false},
    {"fallInitBrixo", 50, false},
    {"fallInitYelba", 50, false},
    {"fallEndGurdok", 100, false},
    {"fallEndTolbo", 150, false},
    {"fallEndBrixo", 100, false},
    {"fallEndYelba", 50, false},
    {"selectGurdok", 100, false},
    {"selectTolbo", 100, false},
    {"selectBrixo", 100, false},
    {"selectYelba", 100, false},
    {"winGurdok", 100, false},
    {"winTolbo", 100, false},
    {"winBrixo", 100, false},
    {"winYelba", 100, false},
    {"digInitGurdok", 550, false},
    {"dig1Gurdok", 300, false},
    {"digUnableGurdok", 550, false},
    {"digUnableSGurdok", 150, false},
    {"climbInitTolbo", 100, false},
    {"climbInitBrixo", 100, false},
    {"switchTolbo", 100, false},
    {"actionUnableTolbo", 200, false},
    {"bridgeInitBrixo", 200, false},
    {"bridgeInitYelba", 100, false},
    {"bridgeEndBrixo", 80, false},
    {"bridgeEndYelba", 100, false},
    {"bridgeUnableBrixo", 100, false},
    {"jumpYelba", 100, false},
    {"jumpUnableYelba", 430, false},
    {"ObjectHit", 100, false},
    {"ObjectWin", 100, false},
    {"Switch", 100, false},
    {"Button", 100, false},
    {"MainTheme", 0, true},
    {"interior_sobrelasolas_comprimido", 0, true},
    {"interior_noches_comprimido", 0, true},
    {"interior_cielitolindo_comprimido", 0, true},
};

}  // namespace

AssetsManager& AssetsManager::instance() {
  // The constructor is private, so std::make_unique could not reach it.
  if (!slot()) slot().reset(new AssetsManager());
  return *slot();
}

// stopAll leaves the sound queue running, so it is dropped separately. The generation is zeroed
// last because stopAll has just raised it.
void AssetsManager::resetInstance() {
  if (slot()) {
    slot()->stopAll();
    drop(slot()->sounds_);
  }
  slot().reset();
  version = 0;
}

// The queues' callbacks hold a bare pointer to this object, so each queue is disposed here, not
// merely released.
AssetsManager::~AssetsManager() {
  drop(interface_.textures), drop(interface_.descriptions);
  drop(entities_.textures), drop(entities_.descriptions);
  drop(texts_), drop(working_), drop(sounds_);
}

// --- Naming rules --------------------------------------------------------------

std::string AssetsManager::fileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Without a point find gives npos and the whole name is kept; "hero_1.v2.png" gives "hero_1".
std::string AssetsManager::baseName(const std::string& name) { return name.substr(0, name.find('.')); }

std::string AssetsManager::extensionOf(const std::string& name) {
  auto dot = name.find_last_of('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// Pages of one atlas share all but the last part of their name: "hero_idle_2" and "hero_idle_3"
// both belong to "hero_idle".
std::string AssetsManager::atlasNameOf(const std::string& pageName) {
  auto underscore = pageName.find_last_of('_');
  return underscore == std::string::npos ? "" : pageName.substr(0, underscore);
}

std::string AssetsManager::descriptionPathOf(const std::string& texturePath) {
  // Cut the file name, not the whole path: folders may hold points too.
  auto slash = texturePath.find_last_of('/');
  // The slash is kept, so "img.v2/hero_1.png" splits into "img.v2/" and "hero_1.png" and ends as
  // "img.v2/hero_1.xml".
  std::string folder = slash == std::string::npos ? "" : texturePath.substr(0, slash + 1);
  return folder + baseName(fileName(texturePath)) + ".xml";
}

bool AssetsManager::isSequenceDescription(const pugi::xml_document& description) {
  // pugixml returns an empty string for a missing root or attribute, so such a file counts as a
  // plain atlas. Only the exact text "true" matches.
  return std::string(description.document_element().attribute("isSequence").value()) == "true";
}

// --- Folders -------------------------------------------------------------------

std::string AssetsManager::getURLFromFile(const std::string& path) const {
  // The result is ignored; the call is made for the exception it raises, and the caller gets the
  // path back unresolved.
  platform::applicationFolder().resolve(path);  // refuses paths that leave the folder
  return path;
}

std::vector<AssetsManager::FileRecord> AssetsManager::listFolder(const std::string& folder,
                                                                 const std::string& extension) const {
  std::vector<FileRecord> records;
  for (const auto& entry : platform::applicationFolder().listDirectory(folder)) {
    // Compared exactly, so case matters and the extension is given without its point.
    if (extensionOf(entry) != extension) continue;
    records.push_back({baseName(entry), joinPath(folder, entry), extensionOf(entry)});
  }
  return records;
}

std::vector<AssetsManager::FileRecord> AssetsManager::getURLsWithPattern(const std::string& folder,
                                                                         const std::string& pattern) const {
  std::vector<FileRecord> records;
  for (const auto& entry : platform::applicationFolder().listDirectory(folder)) {
    // A plain substring test on the file name with its extension, not a wildcard match; an empty
    // pattern takes every entry.
    if (entry.find(pattern) == std::string::npos) continue;
    records.push_back({baseName(entry), joinPath(folder, entry), extensionOf(entry)});
  }
  return records;
}

// --- Queues --------------------------------------------------------------------

std::shared_ptr<platform::LoaderQueue> AssetsManager::newQueue() const {
  return platform::LoaderQueue::create(std::to_string(version));
}

// Reads back the number newQueue wrote: a queue named "3" is stale once version is 4. A name that
// is no number makes stoi throw and counts as stale too.
bool AssetsManager::isCurrent(const platform::LoaderQueue& queue) const {
  try {
    return std::stoi(queue.name()) == version;
  } catch (const std::exception&) {
    return false;
  }
}

void AssetsManager::drop(std::shared_ptr<platform::LoaderQueue>& queue) {
  // Disposed before the reference is given up, since a callback may still hold the queue through
  // its own shared pointer.
  if (queue) queue->dispose();
  queue.reset();
}

// Sounds go on loading, but with the listeners removed nobody hears SOUNDS_COMPLETE unless a new
// listener is added. Raising the generation makes any late callback of an older queue fail
// isCurrent.
void AssetsManager::stopAll() {
  drop(interface_.textures), drop(interface_.descriptions);
  drop(entities_.textures), drop(entities_.descriptions);
  drop(texts_), drop(working_);
  dispatcher.removeAllEventListeners();
  ++version;
}

// --- Spinner and texts -----------------------------------------------------------

void AssetsManager::loadWorking() {
  drop(working_);
  working_ = newQueue();
  std::string path = joinPath(std::string(AssetNames::INTERFACE_DIR), std::string(AssetNames::TEXTURE_WORKING) + "." +
                                                                          std::string(AssetNames::TEXTURE_EXTENSION));
  working_->appendRaw(path, std::string(AssetNames::TEXTURE_WORKING));
  // A shared pointer captured by the queue's own listener would form a cycle and keep the queue
  // alive for good.
  std::weak_ptr<platform::LoaderQueue> weak = working_;
  working_->addEventListener(platform::LoaderQueue::COMPLETE, [this, weak](platform::Event&) {
    // The locked pointer also keeps the queue alive until this callback returns, although working_
    // is dropped below.
    auto queue = weak.lock();
    if (!queue || !isCurrent(*queue)) return;
    // Exactly one file was appended, so there is a front item even when its loading failed.
    auto item = queue->items().front();
    if (item->loaded()) {
      try {
        auto texture = platform::Texture::fromEncoded(item->bytes.data(), item->bytes.size(), item->path);
        TextureManager::createTextureFromTexture(std::string(AssetNames::TEXTURE_WORKING), texture);
      } catch (const std::exception& e) {
        platform::log::error(std::string("spinner texture not loaded: ") + e.what());
      }
    }
    // A missing spinner only leaves the screen empty while loading.
    drop(working_);
    // Sent last, with working_ already empty, so a listener may start the next load from here.
    dispatcher.dispatchEventWith(WORKING_COMPLETE);
  });
  working_->start();
}

void AssetsManager::loadXMLTexts() {
  drop(texts_);
  texts_ = newQueue();
  texts_->appendRaw(std::string(AssetNames::TEXTS_FILE), "texts");
  std::weak_ptr<platform::LoaderQueue> weak = texts_;
  texts_->addEventListener(platform::LoaderQueue::COMPLETE, [this, weak](platform::Event&) {
    auto queue = weak.lock();
    if (!queue || !isCurrent(*queue)) return;
    auto item = queue->items().front();
    if (item->loaded()) {
      try {
        // If parse throws, the assignment never happens and the earlier texts stay in place; the
        // event below is sent all the same.
        MultilangString::CONTENT = MultilangString::parse(item->bytes, item->path);
      } catch (const std::exception& e) {
        platform::log::error(std::string("texts not loaded: ") + e.what());
      }
    }
    drop(texts_);
    dispatcher.dispatchEventWith(TEXTS_COMPLETE);
  });
  texts_->start();
}

// --- Atlas pages -----------------------------------------------------------------

void AssetsManager::loadInterface() {
  // The spinner picture lies in the same folder and is registered by loadWorking, so it is skipped
  // here.
  loadPages(interface_, std::string(AssetNames::INTERFACE_DIR), std::string(AssetNames::TEXTURE_WORKING),
            INTERFACE_COMPLETE);
}

void AssetsManager::loadEntities() {
  // Stays false until onPagesQueueComplete has registered the new pages.
  entitiesReady = false;
  loadPages(entities_, std::string(AssetNames::ENTITIES_DIR), "", ENTITIES_COMPLETE);
}

void AssetsManager::loadPages(PagePair& pair, const std::string& folder, const std::string& skip,
                              const std::string& eventName) {
  std::vector<FileRecord> files;
  try {
    // A failed listing leaves the list empty; both queues then run empty and the completion event
    // still comes.
    files = listFolder(folder, std::string(AssetNames::TEXTURE_EXTENSION));
  } catch (const std::exception& e) {
    platform::log::error(std::string("atlas folder not listed: ") + e.what());
  }
  drop(pair.textures), drop(pair.descriptions);
  pair.textures = newQueue();
  pair.descriptions = newQueue();
  // The address of the pair tells an entity load from an interface load. IDLE_COMPLETE is sent
  // before any page is queued.
  if (&pair == &entities_) dispatcher.dispatchEventWith(IDLE_COMPLETE);
  for (const auto& file : files) {
    if (!skip.empty() && file.name == skip) continue;
    // Decoded off the game thread and uploaded in bands, so the spinner keeps turning.
    pair.textures->appendTexture(file.url, file.name);
    // Both items carry the same name, which is how processCompressedAtlases finds the XML of a
    // picture: "hero_1.png" and "hero_1.xml" are both "hero_1".
    pair.descriptions->appendXml(descriptionPathOf(file.url), file.name);
  }
  for (auto* queue : {&pair.textures, &pair.descriptions}) {
    // The pair is captured by reference, which holds because it is a member of this manager; the
    // event name is copied since the argument is gone by the time the callback runs.
    std::weak_ptr<platform::LoaderQueue> weak = *queue;
    (*queue)->addEventListener(platform::LoaderQueue::COMPLETE, [this, &pair, weak, eventName](platform::Event&) {
      if (auto q = weak.lock()) onPagesQueueComplete(pair, q, eventName);
    });
  }
  // Both may be started only now: an empty queue completes on its first pump.
  pair.textures->start();
  pair.descriptions->start();
}

// Runs once for each queue of the pair. The first to finish returns at the completeness test, and
// the second does the work for both.
void AssetsManager::onPagesQueueComplete(PagePair& pair, const std::shared_ptr<platform::LoaderQueue>& queue,
                                         const std::string& eventName) {
  if (!isCurrent(*queue)) {
    queue->dispose();
    return;
  }
  // Empty pointers mean that the pair has been dropped or its pages already taken.
  if (!pair.textures || !pair.descriptions) return;
  if (!pair.textures->isComplete() || !pair.descriptions->isComplete()) return;
  // Moved into locals so that the pair is empty before any event goes out; a listener can then
  // start a new load without disturbing these queues.
  auto textures = std::move(pair.textures);
  auto descriptions = std::move(pair.descriptions);
  pair.textures.reset(), pair.descriptions.reset();
  // processCompressedAtlases would send the event before returning, too early for entitiesReady,
  // so entities pass it an empty name and announce the end here.
  if (&pair == &entities_) {
    // Ready before anyone hears of it.
    processCompressedAtlases(textures, descriptions, "");
    entitiesReady = true;
    dispatcher.dispatchEventWith(eventName);
  } else {
    processCompressedAtlases(textures, descriptions, eventName);
  }
}

void AssetsManager::processCompressedAtlases(const std::shared_ptr<platform::LoaderQueue>& textures,
                                             const std::shared_ptr<platform::LoaderQueue>& descriptions,
                                             const std::string& eventName) {
  // The pictures lead: an XML item without a picture is never looked at, and a picture without
  // usable XML is skipped.
  for (const auto& texture : textures->items()) {
    auto description = descriptions->getItem(texture->name);
    // The queue has already logged the file that failed; the page is left out.
    if (!texture->loaded() || !description || !description->loaded() || !description->xml) {
      platform::log::warning("atlas page skipped: " + texture->path);
      continue;
    }
    // A page name without an underscore gives an empty atlas name and is passed on as such.
    std::string atlas = atlasNameOf(texture->name);
    try {
      const bool sequence = isSequenceDescription(*description->xml);
      // Set when the queue has already decoded the picture; otherwise the item holds only encoded
      // bytes.
      if (texture->texture) {
        if (sequence)
          SequenceManager::addPage(atlas, texture->texture, description->xml, description->path);
        else
          TextureManager::appendPage(atlas, texture->texture, description->xml, description->path);
      } else {  // loaded raw (the cutscenes): decoded here
        auto bytes = toBytes(texture->bytes);
        // toBytes has made its own copy, so emptying the item leaves bytes intact.
        texture->bytes.clear();
        if (sequence)
          SequenceManager::registerCompressedAtlas(atlas, bytes, description->xml, description->path);
        else
          TextureManager::registerCompressedAtlas(atlas, bytes, description->xml, description->path);
      }
    } catch (const std::exception& e) {
      // The try block covers a single page, so one bad page does not stop the rest.
      platform::log::error("atlas page skipped: " + texture->path + ": " + e.what());
    }
  }
  descriptions->dispose();
  textures->dispose();
  // Comes after every page has been handled and both queues are disposed.
  if (!eventName.empty()) dispatcher.dispatchEventWith(eventName);
}

// --- Sounds ----------------------------------------------------------------------

void AssetsManager::loadSounds_FX() {
  std::vector<FileRecord> files;
  try {
    files = listFolder(std::string(AssetNames::SOUNDS_DIR), std::string(AssetNames::SOUND_EXTENSION));
  } catch (const std::exception& e) {
    platform::log::error(std::string("sound folder not listed: ") + e.what());
  }
  drop(sounds_);
  soundNames_.clear();
  soundCompleted_.clear();
  // Set before the queue starts, because each finished item lowers it by one.
  soundsLoading_ = int(files.size());
  // Without items no callback would ever bring the count to zero, so the load is finished on the
  // spot.
  if (files.empty()) {
    applySoundTable();
    dispatcher.dispatchEventWith(SOUNDS_COMPLETE);
    return;
  }
  // Decoding is the heavy part: the queue's time budget keeps the spinner turning, and the short
  // effects go several to a frame.
  sounds_ = platform::LoaderQueue::create("sounds");
  sounds_->maxItemsPerPump = 16;
  for (const auto& file : files) {
    // Keyed by path, since "a.b" and "a.c" files in one folder would share the name "a".
    soundNames_[file.url] = file.name;
    soundCompleted_[file.url] = false;
    sounds_->appendRaw(file.url, file.name, [this](platform::LoadItem& item) { onSoundLoaded(item); });
  }
  sounds_->start();
}

// Called for failed items as well, which must be counted too or the load would never end.
void AssetsManager::onSoundLoaded(platform::LoadItem& item) {
  soundCompleted_[item.path] = true;
  if (item.loaded()) {
    try {
      // Long songs stay compressed until they are played.
      auto sound = platform::Mixer::instance()->load(toBytes(item.bytes), item.path);
      SoundManager::addSound(sound, soundNames_[item.path]);
    } catch (const std::exception& e) {
      platform::log::error(std::string("sound not loaded: ") + e.what());
    }
  }
  item.release();
  // With three files the count goes 2, 1, 0 and only the third call passes. The table needs this,
  // as it can set only sounds already registered.
  if (--soundsLoading_ > 0) return;
  applySoundTable();
  dispatcher.dispatchEventWith(SOUNDS_COMPLETE);
}

// Needs the sounds registered first; for an empty folder every lookup may fail and nothing is
// changed.
void AssetsManager::applySoundTable() {
  for (const auto& setting : kSoundTable) {
    if (auto sound = SoundManager::getSoundByName(setting.name)) {
      sound->delay = setting.delay;
      sound->isLoop = setting.loop;
    }
  }
  // Second names of existing sounds; nothing is made for a missing original.
  if (auto unable = SoundManager::getSoundByName("actionUnableTolbo"))
    SoundManager::addCreatedSound(unable, "climbUnableTolbo");
  // The second name gets a delay of 320, while the table gives "bridgeUnableBrixo" 100. The
  // existence test keeps a repeated load, or a file of that name, from being added over.
  if (auto bridge = SoundManager::getSoundByName("bridgeUnableBrixo");
      bridge && !SoundManager::existSound("climbUnableBrixo")) {
    if (auto climb = SoundManager::addSound(bridge->sound(), "climbUnableBrixo")) climb->delay = 320;
  }
}

}  // namespace moravels
