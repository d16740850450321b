// A canvas for tests: it draws nothing and records every call — quads with the clip in
// force when they were drawn, clip pushes and pops, and grid draws with the offsets of
// every vertex — so tests can assert on what a node tree would put on screen.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/canvas.hpp"
#include "engine/resources/texture.hpp"

namespace cradle::testing {

class RecordingCanvas : public Canvas {
  public:
    struct DrawnQuad {
        const Texture* texture;
        Quad quad;
        BlendMode blend;
        std::optional<Rect> clip;  // the effective clip (intersection of the stack), if any
        int gridDepth;             // how many grid draws it was drawn inside
    };
    struct DrawnGrid {
        int columns, rows;
        // offsets[i][j] for vertex (i, j), 0 <= i <= columns, 0 <= j <= rows.
        std::vector<std::vector<Vertex3>> offsets;
        size_t firstQuad, quadCount;  // the quads drawn as its content
    };

    std::vector<DrawnQuad> quads;
    std::vector<Rect> pushedClips;
    int pops = 0;
    std::vector<DrawnGrid> grids;

    void drawQuad(const Texture& texture, const Quad& quad, BlendMode blend) override {
        quads.push_back({&texture, quad, blend, currentClip(), gridDepth_});
    }
    void pushClip(const Rect& worldRect) override {
        pushedClips.push_back(worldRect);
        stack_.push_back(worldRect);
    }
    void popClip() override {
        ++pops;
        if (!stack_.empty()) stack_.pop_back();
    }
    void drawGrid(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                  const std::function<void()>& drawContent) override {
        DrawnGrid grid{columns, rows, {}, quads.size(), 0};
        for (int i = 0; i <= columns; ++i) {
            grid.offsets.emplace_back();
            for (int j = 0; j <= rows; ++j) grid.offsets.back().push_back(offset(i, j));
        }
        ++gridDepth_;
        drawContent();
        --gridDepth_;
        grid.quadCount = quads.size() - grid.firstQuad;
        grids.push_back(std::move(grid));
    }

    int openClips() const { return static_cast<int>(stack_.size()); }

  private:
    std::optional<Rect> currentClip() const {
        if (stack_.empty()) return std::nullopt;
        Rect clip = stack_.front();
        for (const Rect& r : stack_) {
            float x0 = std::max(clip.minX(), r.minX()), y0 = std::max(clip.minY(), r.minY());
            float x1 = std::min(clip.maxX(), r.maxX()), y1 = std::min(clip.maxY(), r.maxY());
            clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        return clip;
    }
    std::vector<Rect> stack_;
    int gridDepth_ = 0;
};

}  // namespace cradle::testing
