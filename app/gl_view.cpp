/*
 * Both public methods draw the director's scene through `drawInto`, which paints into whichever
 * framebuffer is bound, so each binds its own target first. The GL context the renderer was made
 * on must be current for all of it.
 */
#include "app/gl_view.hpp"

#include <GLES2/gl2.h>

#include "engine/core/director.hpp"
#include "engine/platform/gl_render_target.hpp"
#include "engine/platform/png_writer.hpp"

namespace cradle::app {
namespace {
constexpr Color4B kClearColour{0, 0, 0, 255};
}  // namespace

std::unique_ptr<GlRenderer> createRenderer(std::ostream& err) {
    std::string error;
    auto renderer = GlRenderer::create(&error);
    if (!renderer) err << "cradle: the renderer could not start: " << error << "\n";
    return renderer;
}

void GlView::drawInto(Size points, int pixelWidth, int pixelHeight) {
    renderer_->beginFrame(points, pixelWidth, pixelHeight, kClearColour);
    Director::instance().draw(*renderer_);
    renderer_->endFrame();
}

void GlView::drawWindow(Size points, int pixelWidth, int pixelHeight) {
    // Framebuffer 0 is the window's own; without this the frame would land in whatever was bound
    // last.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawInto(points, pixelWidth, pixelHeight);
}

std::optional<std::string> GlView::writeShot(Size points, int pixelWidth, int pixelHeight,
                                             const std::filesystem::path& file) {
    std::string error;
    auto target = GlRenderTarget::create(pixelWidth, pixelHeight, &error);
    if (!target) return "no picture to draw into: " + error;
    target->bind();
    drawInto(points, pixelWidth, pixelHeight);
    Image image = target->readPixels();
    // The pixels are already in `image`, so the target can go. Binding the window again before the
    // PNG is written means a failed write leaves it bound too.
    target.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!writePng(file, image, &error)) return error;
    return {};
}

}  // namespace cradle::app
