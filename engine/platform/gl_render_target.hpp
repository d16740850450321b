// A picture to draw into: an OpenGL ES 2.0 framebuffer object with an RGBA texture of a
// given size in pixels. The renderer draws the waves grid's content into one; screenshots
// draw the whole frame into one and read it back.
//
// Implemented: 8-bit RGBA colour, no depth or stencil (the renderer needs neither), any
// size up to GL_MAX_TEXTURE_SIZE (non-power-of-two: clamp to edge, no mipmaps, as GLES2
// and WebGL 1 allow). Needs: a current GLES2 context that outlives the target.
#pragma once

#include <memory>
#include <string>

#include "engine/resources/image.hpp"

namespace cradle {

class GlRenderTarget {
public:
    // Nothing, with `error` filled in, when the size is refused or the driver cannot
    // draw into such a texture.
    static std::unique_ptr<GlRenderTarget> create(int pixelWidth, int pixelHeight,
                                                  std::string* error);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The GL names, for binding (GLuint).
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }

    // Makes later draws go into this target, and sets the viewport to all of it.
    void bind() const;
    // The pixels, rows from the top of the picture down (GL reads bottom-up; the rows are
    // flipped so the picture is upright). Values are as drawn (the renderer's colours are
    // premultiplied by alpha; over an opaque clear colour that is the plain colour).
    Image readPixels() const;

private:
    GlRenderTarget() = default;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
};

}  // namespace cradle
