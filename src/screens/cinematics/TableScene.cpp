/*
 * Plays one scene from its table by giving each image a clip and a chain of tweens on the shared
 * clock. The clips come from the atlas during init, which therefore has to be available by then;
 * each restart puts the same clips back in their initial state and builds new tweens. The end of
 * the last image's chain reports the scene as finished. A scene with nothing to time it reports
 * through an empty tween instead.
 */
#include "screens/cinematics/TableScene.h"

#include "animation/FrameClip.h"
#include "platform/core/Log.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "screens/cinematics/CinematicScreen.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/SequenceManager.h"

namespace moravels {

namespace {
// A run of whole frames ends on the advance of its last frame, not one later
// through the rounding of summed 1/60 s steps.
constexpr double kFrameSlack = 1e-7;
}  // namespace

TableScene::TableScene(std::string levelId, std::string className, std::function<void()> completeCallBack)
    : Cinematic(std::move(completeCallBack)),
      scale(CinematicScreen::assetsScale),
      levelId_(std::move(levelId)),
      className_(std::move(className)) {
  // On failure content_ stays empty and restart ends the scene at once, so an unusable table
  // doesn't hold up the cutscene.
  try {
    content_ = SceneTable::read(levelId_, className_);
  } catch (const SceneTableError& e) {
    platform::log::error(std::string("cutscene scene left empty: ") + e.what());
  }
}

void TableScene::init() {
  atlas = SequenceManager::getAtlas(levelId_);
  images.clear();
  if (content_)
    for (const auto& image : content_->images)
      images.push_back(SequenceManager::getClipFromAtlas(atlas.get(), image.sequence, 60, true));
  // Undoes the atlas scale of 0.92. A stage x of 400 becomes 368 in restart, and the enlargement
  // by 1 / 0.92 brings it back to 400, while the art grows to stage size.
  scaleX = scaleY = float(1 / scale);
  restart();
}

void TableScene::restart() {
  auto& clock = animationClock();
  // The last image's chain carries the end callback, so without one the scene would never report
  // its end.
  if (!content_ || images.empty() || content_->images.back().chain.empty()) {
    endAtOnce();
    return;
  }
  for (std::size_t i = 0; i < images.size(); ++i)
    if (content_->images[i].plays) clock.add(images[i]);

  auto scaled = [this](ImageState s) {
    s.x *= scale;
    s.y *= scale;
    return s;
  };
  std::vector<std::shared_ptr<platform::Tween>> firsts, lasts;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto& clip = images[i];
    const SceneImageContent& image = content_->images[i];
    onStartTween(*clip, scaled(image.initial));
    std::shared_ptr<platform::Tween> first, previous;
    for (const SceneSegment& segment : image.chain) {
      auto tween = std::make_shared<platform::Tween>(clip, segment.frames / 60.0 - kFrameSlack, segment.ease);
      std::weak_ptr<FrameClip> weak = clip;
      // Each segment sets its own start state when its turn comes, since that may differ from
      // where the previous one ended.
      tween->onStart = [weak, start = scaled(segment.start)] {
        if (auto target = weak.lock()) onStartTween(*target, start);
      };
      const ImageState end = scaled(segment.end);
      tween->moveTo(end.x, end.y);
      tween->animate("scaleX", end.scaleX);
      tween->animate("scaleY", end.scaleY);
      tween->fadeTo(end.alpha);
      tween->rotateTo(end.rotation);
      // Only the first tween of a chain is put on the clock below; each later one follows through
      // nextTween.
      if (previous)
        previous->nextTween = tween;
      else
        first = tween;
      previous = tween;
    }
    firsts.push_back(first);
    lasts.push_back(previous);
  }
  // Later children are drawn over earlier ones, so adding in reverse puts the first image on top.
  for (auto it = images.rbegin(); it != images.rend(); ++it) addChild(*it);
  // The token is checked before any member is touched, as the tween may outlive the scene. The
  // callback is copied so that it survives being replaced or destroyed during its own call.
  lasts.back()->onComplete = [this, alive = std::weak_ptr<bool>(aliveToken())] {
    if (!alive.expired() && onCompleteCallBack) {
      auto done = onCompleteCallBack;
      done();
    }
  };
  for (const auto& first : firsts)
    if (first) clock.add(first);
}

void TableScene::endAtOnce() {
  // An empty tween on the scene itself: it completes on the next advance.
  emptyEnd_ = std::make_shared<platform::Tween>(std::static_pointer_cast<platform::Tweenable>(shared_from_this()), 0);
  emptyEnd_->onComplete = [this, alive = std::weak_ptr<bool>(aliveToken())] {
    if (alive.expired()) return;
    // Cleared before the callback, so that a restart made from within it can store a new tween
    // here without losing it.
    emptyEnd_.reset();
    if (onCompleteCallBack) {
      auto done = onCompleteCallBack;
      done();
    }
  };
  animationClock().add(emptyEnd_);
}

void TableScene::stop() {
  Cinematic::stop();
  // This tween's target is the scene itself, so clearing the children's tweens does not reach it.
  dropEmptyEnd();
}

void TableScene::dispose() {
  dropEmptyEnd();
  Cinematic::dispose();
}

void TableScene::dropEmptyEnd() {
  if (emptyEnd_) animationClock().remove(emptyEnd_.get());
  emptyEnd_.reset();
}

}  // namespace moravels
