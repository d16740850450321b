// GridNode and grid effects: ripples drawn over a node's children, such as the bath water.
//
// A GridNode draws its children as usual until a grid effect runs on it. While one runs,
// the children are drawn into a picture of the window's size that is shown through a mesh
// of columns x rows tiles whose vertices the effect lifts towards the viewer
// (Canvas::drawGrid, which adds the perspective that makes the lift visible). The effect
// changes only how the children look: their positions, boxes and hit tests are untouched.
// When the effect ends or is stopped, plain drawing comes back.
//
// Waves3D is such an effect: an action of one pass of `seconds` in which every vertex rises
// and falls `waves` times, with a phase that shifts across the window so the ripple
// travels; the height is up to `amplitude` points. It fades in over the first tenth of a
// pass and out over the last, so a pass starts and ends at rest and a repeated pass
// (act::repeatForever) joins the next without a jump.
//
// Ownership: the node runs the action and holds it; the node only watches the effect (a weak
// reference), so neither keeps the other alive.
#pragma once

#include "engine/actions/action.hpp"
#include "engine/core/node.hpp"
#include "engine/render/canvas.hpp"

namespace cradle {

struct GridSize {
    int columns = 1;
    int rows = 1;
};

// The base of effects that move a GridNode's mesh.
class GridEffect : public IntervalAction, public std::enable_shared_from_this<GridEffect> {
  public:
    GridSize gridSize() const { return grid_; }
    // The offset of vertex (column, row) at the current moment, for a mesh laid over
    // `area` (window points): x and y in points, z in points towards the viewer.
    virtual Canvas::Vertex3 vertexOffset(int column, int row, Size area) const = 0;
    // True while the effect is running (started, not finished, not stopped).
    bool isActive() const { return active_; }
    void stop() override;

  protected:
    GridEffect(double seconds, GridSize grid);
    void onStart() override;
    double onStep(double dt) override;

  private:
    GridSize grid_;
    bool active_ = false;
};

class GridNode : public Node {
  public:
    static Ref<GridNode> create();

    // The effect now shaping the children, or null.
    Ref<GridEffect> activeEffect() const;

    void visit(Canvas& canvas, const Affine& parentToWorld) const override;

  protected:
    GridNode() = default;

  private:
    friend class GridEffect;
    WeakRef<GridEffect> effect_;
};

class Waves3D : public GridEffect {
  public:
    // One pass of `seconds`; `grid` tiles (at least 1 x 1); `waves` rises per pass;
    // `amplitude` in points.
    static Ref<Waves3D> create(double seconds, GridSize grid, int waves, float amplitude);

    int waves() const { return waves_; }
    float amplitude() const { return amplitude_; }
    // How far through the pass the effect is (0..1).
    float progress() const { return progress_; }
    // The share of the amplitude in use now: 0 at the two ends of a pass, 1 in between.
    float amplitudeRate() const;

    void update(float t) override;
    Canvas::Vertex3 vertexOffset(int column, int row, Size area) const override;

  protected:
    Waves3D(double seconds, GridSize grid, int waves, float amplitude);

  private:
    int waves_;
    float amplitude_;
    float progress_ = 0;
};

}  // namespace cradle
