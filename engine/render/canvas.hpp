// What nodes draw onto. The scene graph walks itself (`Node::visit`) and hands the
// canvas textured quads in world coordinates (points, origin bottom-left); a renderer
// turns them into GPU draws. Drawing never changes game state.
#pragma once

#include <functional>

#include "engine/core/math.hpp"

namespace cradle {

class Texture;

enum class BlendMode {
    Normal,    // source over, straight alpha
    Additive,  // source alpha added onto the destination
};

// Corners of a quad in world points, in the order bottom-left, bottom-right, top-left,
// top-right; texture coordinates are given for the same corners (0..1, v = 0 at the top
// row of the picture).
struct Quad {
    Vec2 corners[4];
    Vec2 uv[4];
    Color4B color;  // tint and opacity, multiplied with the picture
};

// The quad that shows a whole picture over the rectangle (0, 0, size) of a node, mapped to
// the world by `toWorld`, optionally mirrored.
inline Quad pictureQuad(const Affine& toWorld, Size size, Color4B color, bool flipX = false,
                        bool flipY = false) {
    Quad quad;
    quad.corners[0] = toWorld.apply({0, 0});
    quad.corners[1] = toWorld.apply({size.width, 0});
    quad.corners[2] = toWorld.apply({0, size.height});
    quad.corners[3] = toWorld.apply({size.width, size.height});
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vBottom = flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
    quad.uv[0] = {u0, vBottom};
    quad.uv[1] = {u1, vBottom};
    quad.uv[2] = {u0, vTop};
    quad.uv[3] = {u1, vTop};
    quad.color = color;
    return quad;
}

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void drawQuad(const Texture& texture, const Quad& quad, BlendMode blend) = 0;

    // Draws only inside `worldRect` until the matching pop; clips nest by intersection.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // Draws whatever `drawContent` draws into an offscreen picture of the window's size,
    // then draws that picture through a grid mesh: `columns` x `rows` tiles whose vertex
    // (i, j) (0 <= i <= columns, 0 <= j <= rows) is moved by `offset(i, j)`, x and y in
    // points and z in points towards the viewer, seen through a perspective projection.
    // A canvas that cannot do offscreen drawing draws the content directly.
    struct Vertex3 {
        float x, y, z;
    };
    virtual void drawGrid(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                          const std::function<void()>& drawContent) = 0;
};

// A canvas that draws nothing; for runs without a renderer.
class NullCanvas : public Canvas {
public:
    void drawQuad(const Texture&, const Quad&, BlendMode) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void drawGrid(int, int, const std::function<Vertex3(int, int)>&,
                  const std::function<void()>& drawContent) override {
        drawContent();
    }
};

}  // namespace cradle
