/*
 * Keeps a list of every live dim quad and, before the stage's pass, works out where each will land
 * and how strongly it darkens. announceOn replays the state chain from the stage down to the quad
 * and passes rectangle and brightness to RenderSupport. In the pass itself render asks that same
 * support whether the quad was announced, and draws it as a plain quad if not.
 */
#include "platform/display/DimQuad.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/display/RenderSupport.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
// Every dim quad alive; a stage's pass picks its own.
std::vector<DimQuad*>& live() {
  static std::vector<DimQuad*> all;
  return all;
}

// The state the stage's pass reaches `object` with, as DisplayObjectContainer::render builds it; none when the
// pass does not reach it child by child.
std::optional<RenderState> stateOnStage(const DisplayObject& object, const Stage& stage) {
  std::vector<const DisplayObject*> chain{&object};
  // Parents are handed out as temporary shared pointers; these copies keep the raw pointers in
  // chain valid until the walk back down is done.
  std::vector<std::shared_ptr<const DisplayObject>> held;
  for (auto up = object.parent(); up.get() != &stage; up = up->parent()) {
    if (!up) return std::nullopt;
    chain.push_back(up.get());
    held.push_back(up);
  }
  RenderState s;
  // Outermost ancestor first, since each state is built on its parent's; the stage itself is not
  // in the chain.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject& o = **it;
    if (!o.visible) return std::nullopt;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o); sprite && sprite->isFlattened()) return std::nullopt;
    s = RenderSupport::childState(s, o);
    if (!RenderSupport::canDraw(s)) return std::nullopt;
  }
  return s;
}
}  // namespace

DimQuad::DimQuad(float width, float height) : Quad(width, height, 0x000000) { live().push_back(this); }

DimQuad::~DimQuad() { std::erase(live(), this); }

void DimQuad::render(RenderSupport& support, const RenderState& state) {
  // Announced: what lies under it was drawn darkened already.
  if (support.reachDimmer(this)) return;
  Quad::render(support, state);
}

void DimQuad::announceOn(Stage& stage, RenderSupport& support) {
  for (const DimQuad* dim : live()) {
    const auto state = stateOnStage(*dim, stage);
    if (!state || state->blendMode != BlendMode::Normal) continue;
    std::array<Vertex, 4> v;
    dim->buildVertices(state->matrix, state->alpha, v);
    const bool upright = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x;
    const bool evenBlack = std::all_of(
        v.begin(), v.end(), [&](const Vertex& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == v[0].a; });
    if (!upright || !evenBlack || v[0].a == 0) continue;
    const float left = std::min(v[0].x, v[1].x), top = std::min(v[0].y, v[2].y);
    // The last argument is the share of light left: a vertex alpha of 102 gives 255 - 102 = 153.
    support.announceDimmer(dim, {left, top, std::max(v[0].x, v[1].x) - left, std::max(v[0].y, v[2].y) - top},
                           std::uint8_t(255 - v[0].a));
  }
}

}  // namespace platform
