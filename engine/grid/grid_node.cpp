#include "engine/grid/grid_node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/director.hpp"
#include "engine/core/log.hpp"

namespace cradle {
namespace {

// The share of a pass over which a wave effect fades in, and again out.
constexpr float kFadeShare = 0.1f;
// Radians of phase per point across the window, so the ripple travels over the picture
// rather than lifting it all at once.
constexpr float kPhasePerPoint = 0.01f;

float smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

}  // namespace

// --- GridEffect ---------------------------------------------------------------------------

GridEffect::GridEffect(double seconds, GridSize grid)
    : IntervalAction(seconds), grid_{std::max(1, grid.columns), std::max(1, grid.rows)} {}

void GridEffect::onStart() {
    IntervalAction::onStart();
    active_ = true;
    if (auto* node = dynamic_cast<GridNode*>(target())) {
        node->effect_ = weak_from_this();
    } else {
        log::warn("a grid effect runs only on a grid node; this one changes nothing");
    }
}

double GridEffect::onStep(double dt) {
    double leftover = IntervalAction::onStep(dt);
    if (isDone()) active_ = false;
    return leftover;
}

void GridEffect::stop() {
    IntervalAction::stop();
    active_ = false;
}

// --- GridNode -----------------------------------------------------------------------------

Ref<GridNode> GridNode::create() {
    return make<GridNode>();
}

Ref<GridEffect> GridNode::activeEffect() const {
    auto effect = effect_.lock();
    if (!effect || !effect->isActive() || effect->target() != this) return nullptr;
    return effect;
}

void GridNode::visit(Canvas& canvas, const Affine& parentToWorld) const {
    if (!isVisible()) return;
    auto effect = activeEffect();
    if (!effect) {
        Node::visit(canvas, parentToWorld);
        return;
    }
    // The offscreen picture covers the window, so the mesh is laid over the window too.
    Size area = Director::instance().winSize();
    GridSize grid = effect->gridSize();
    canvas.drawGrid(
        grid.columns, grid.rows,
        [&](int column, int row) { return effect->vertexOffset(column, row, area); },
        [&] { Node::visit(canvas, parentToWorld); });
}

// --- Waves3D ------------------------------------------------------------------------------

Ref<Waves3D> Waves3D::create(double seconds, GridSize grid, int waves, float amplitude) {
    return make<Waves3D>(seconds, grid, waves, amplitude);
}

Waves3D::Waves3D(double seconds, GridSize grid, int waves, float amplitude)
    : GridEffect(seconds, grid), waves_(waves), amplitude_(amplitude) {}

void Waves3D::update(float t) {
    progress_ = std::clamp(t, 0.0f, 1.0f);
}

float Waves3D::amplitudeRate() const {
    return smoothstep(progress_ / kFadeShare) * smoothstep((1 - progress_) / kFadeShare);
}

Canvas::Vertex3 Waves3D::vertexOffset(int column, int row, Size area) const {
    GridSize grid = gridSize();
    float x = column * area.width / grid.columns;
    float y = row * area.height / grid.rows;
    float phase = progress_ * 2 * kPi * static_cast<float>(waves_) + (x + y) * kPhasePerPoint;
    return {0, 0, std::sin(phase) * amplitude_ * amplitudeRate()};
}

}  // namespace cradle
