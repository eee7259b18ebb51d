#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/cinematics/Cinematic.h"

namespace moravels {

class FrameClip;
class MultiTextureAtlas;

// A scene class whose images and chains come from its package's scene table.
// A scene whose table is missing or bad (logged once, naming the file) shows
// nothing and ends on the next advance of the clock.
class TableScene : public Cinematic {
 public:
  // levelId: the package's level id ("Pack0Level0"), which names the atlas
  // and the table; className: the scene's class in that package ("Scene1").
  TableScene(std::string levelId, std::string className, std::function<void()> completeCallBack);

  void init() override;
  void restart() override;
  void stop() override;
  void dispose() override;

  const std::string& levelId() const { return levelId_; }
  const std::string& className() const { return className_; }
  bool hasContent() const { return content_.has_value(); }

  std::shared_ptr<MultiTextureAtlas> atlas;
  // One clip per scene image, in declaration order.
  std::vector<std::shared_ptr<FrameClip>> images;
  const double scale;

 private:
  void endAtOnce();
  void dropEmptyEnd();

  std::string levelId_, className_;
  std::optional<SceneContent> content_;
  std::shared_ptr<platform::Tween> emptyEnd_;
};

}  // namespace moravels
