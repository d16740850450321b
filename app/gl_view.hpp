// Drawing the running scene with the GL renderer, for the runners that show a window (the
// desktop window and the browser page): each frame onto the window's framebuffer, and a
// screenshot into a picture of the same size that is written as a PNG.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/gl_renderer.hpp"

namespace cradle::app {

// The renderer on the context current now; nothing, with the reason written to `err`.
std::unique_ptr<GlRenderer> createRenderer(std::ostream& err);

class GlView {
public:
    explicit GlView(std::unique_ptr<GlRenderer> renderer) : renderer_(std::move(renderer)) {}

    // The scene in `points` (the game's window) onto `pixelWidth` x `pixelHeight` pixels of
    // the window's own framebuffer.
    void drawWindow(Size points, int pixelWidth, int pixelHeight);
    // The same frame drawn into a picture and written to `file`; an error message when it
    // cannot be. The window's framebuffer is bound again afterwards.
    std::optional<std::string> writeShot(Size points, int pixelWidth, int pixelHeight,
                                         const std::filesystem::path& file);

private:
    void drawInto(Size points, int pixelWidth, int pixelHeight);
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace cradle::app
