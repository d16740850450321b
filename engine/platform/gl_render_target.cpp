// Framebuffer object with an RGBA texture, OpenGL ES 2.0 / WebGL 1 calls only.
// Implemented: colour only, readback. Missing: depth, stencil, multisampling.
// Needs: libGLESv2 and a current context.
#include "engine/platform/gl_render_target.hpp"

#include <GLES2/gl2.h>

#include <cstring>

namespace cradle {
namespace {
// Restores the framebuffer and texture bindings a caller had, so creating a target in the
// middle of a frame does not redirect the frame.
struct BindingGuard {
    GLint framebuffer = 0, texture = 0;
    BindingGuard() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    }
    // Runs on each way out of the scope. The viewport is not among what it restores.
    ~BindingGuard() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
};
}  // namespace

std::unique_ptr<GlRenderTarget> GlRenderTarget::create(int pixelWidth, int pixelHeight,
                                                       std::string* error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // `maxSize` starts at 0, so if the query writes nothing, every size is refused.
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > maxSize || pixelHeight > maxSize) {
        if (error) {
            *error = "render target of " + std::to_string(pixelWidth) + " x " +
                     std::to_string(pixelHeight) + " pixels refused (the driver allows 1 to " +
                     std::to_string(maxSize) + ")";
        }
        return nullptr;
    }
    // Declared before `target` so that it is destroyed after it. On failure the target's
    // destructor deletes the bound objects, which resets those bindings to 0, and only then does
    // the guard put the caller's back.
    BindingGuard guard;
    auto target = std::unique_ptr<GlRenderTarget>(new GlRenderTarget());
    target->width_ = pixelWidth;
    target->height_ = pixelHeight;

    glGenTextures(1, &target->texture_);
    glBindTexture(GL_TEXTURE_2D, target->texture_);
    // The default minifying filter expects mipmaps; with only level 0 defined, the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null pointer allocates storage without filling it: the pixels are undefined until
    // something clears or draws the target.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth, pixelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);

    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_,
                           0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "the driver cannot draw into an RGBA texture (framebuffer status " +
                     std::to_string(status) + ")";
        return nullptr;  // the destructor deletes what was made
    }
    return target;
}

// Names still at 0 were never generated and are skipped, so a target abandoned halfway through
// `create` is cleaned up here too.
GlRenderTarget::~GlRenderTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

// Unlike `create` and `readPixels`, this leaves the target bound; a caller who needs the former
// framebuffer and viewport must set them again.
void GlRenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Image GlRenderTarget::readPixels() const {
    BindingGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Image image;
    image.width = width_;
    image.height = height_;
    // Widened before multiplying, so the byte counts are not computed in int.
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<size_t>(height_));
    // Rows must be packed tightly to match `rowBytes`. With an alignment of 8, a row 3 pixels wide
    // would take 16 bytes instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // With a height of 3, picture rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(image.rgba.data() + static_cast<size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(height_ - 1 - row) * rowBytes, rowBytes);
    }
    return image;
}

}  // namespace cradle
