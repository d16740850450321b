// What the rendering tests share: one offscreen GL context per test process, small
// solid-colour pictures, and pixel look-ups in window coordinates (origin bottom-left).
//
// Tests derive from `RenderTest`; where no EGL device exists at all they skip, naming
// what was tried. Any other failure to make a context or a renderer fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/sprite.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/platform/screenshotter.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
// For readable failures: "(r, g, b, a)".
inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace cradle

namespace cradle::testing {

struct SharedContext {
    std::unique_ptr<Screenshotter> shooter;
    EglOffscreen::Failure failure;
};

inline SharedContext& sharedContext() {
    static SharedContext context = [] {
        SharedContext made;
        made.shooter = Screenshotter::create(&made.failure);
        return made;
    }();
    return context;
}

// A picture of one colour (straight alpha).
inline Ref<Texture> solidTexture(int width, int height, Color4B color) {
    Image image;
    image.width = width;
    image.height = height;
    for (int p = 0; p < width * height; ++p) {
        for (std::uint8_t channel : {color.r, color.g, color.b, color.a})
            image.rgba.push_back(channel);
    }
    return Texture::fromImage("solid", std::move(image));
}

// A picture whose pixel at (column, row from the top) is `colorAt(column, row)`.
inline Ref<Texture> patternTexture(int width, int height,
                                   const std::function<Color4B(int, int)>& colorAt) {
    Image image;
    image.width = width;
    image.height = height;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            Color4B c = colorAt(column, row);
            for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) image.rgba.push_back(channel);
        }
    }
    return Texture::fromImage("pattern", std::move(image));
}

// The pixel at column x, row y counted from the bottom of the picture.
inline Color4B pixelAt(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    size_t at = (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = 2) {
    auto off = [&](std::uint8_t a, std::uint8_t e) {
        return std::abs(int(a) - int(e)) > tolerance;
    };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
               << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
               << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr Color4B kBlack{0, 0, 0, 255};

    void SetUp() override {
        SharedContext& context = sharedContext();
        if (!context.shooter) {
            if (context.failure.noDevice) GTEST_SKIP() << context.failure.message;
            FAIL() << "offscreen rendering is broken: " << context.failure.message;
        }
    }

    Screenshotter& shooter() { return *sharedContext().shooter; }
    GlRenderer& renderer() { return shooter().renderer(); }

    // Draws `draw` onto a window of `window` points and as many pixels.
    Image render(const std::function<void(Canvas&)>& draw, Size window = {200, 200},
                 Color4B clear = kBlack) {
        return renderAt(draw, window, static_cast<int>(window.width),
                        static_cast<int>(window.height), clear);
    }
    Image renderAt(const std::function<void(Canvas&)>& draw, Size window, int pixelWidth,
                   int pixelHeight, Color4B clear = kBlack) {
        std::string error;
        Image image = shooter().render(window, pixelWidth, pixelHeight, clear, draw, &error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }
    // Draws a node tree as the director draws a scene.
    Image renderNode(const Ref<Node>& root, Size window = {200, 200}, Color4B clear = kBlack) {
        return render([&](Canvas& canvas) { root->visit(canvas, Affine::identity()); }, window,
                      clear);
    }
};

}  // namespace cradle::testing
