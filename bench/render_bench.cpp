// Drawing cost of a busy screen: 200 rotated 128 x 128 sprites over a full-window
// background at 640 x 1136, drawn by the GL renderer through the scene graph, against a
// bare OpenGL ES 2.0 loop that draws the same quads in the same context with nothing in
// between (its own minimal shader, one buffer, one draw per picture).
//
//   BM_RendererFrame       the renderer: scene walk, batching, submission, glFinish
//   BM_BareGlesFrame       the bare loop: the same quads, glFinish
//   BM_RendererVsBare      both, frame by frame in turn; `ratio` is renderer / bare
//   BM_SceneWalk           CPU time of the scene walk alone (into a canvas that draws
//                          nothing): the engine's share of the submission
//   BM_UpdateAndSubmit     CPU time of the game thread per frame: the director advancing
//                          one frame with every sprite running an action, plus the draw
//                          submission (no glFinish), split into `update_us` and `submit_us`
//   BM_SubmitVsBare        CPU time of the game thread to submit one frame, renderer against
//                          the bare loop (with llvmpipe much of it is the driver's own
//                          vertex work, which runs on the submitting thread)
//
// Each of the comparisons runs twice: /SharedPicture, every sprite showing one picture (the
// best case for batching), and /PicturePerSprite, every sprite its own picture, as on the
// game's screens, where the bare loop binds each picture and draws each quad on its own.
//
// Frames go into an offscreen render target; with Mesa's llvmpipe the "GPU" is the CPU,
// so the frame times are mostly rasterisation and the ratio is what matters.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/egl_offscreen.hpp"
#include "engine/platform/gl_program.hpp"
#include "engine/platform/gl_render_target.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/render/projection.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
namespace {

constexpr int kWidth = 640, kHeight = 1136;
constexpr int kSprites = 200;
constexpr int kSpriteSize = 128;

// Where sprite i sits and how far it is turned (the same for both loops).
Vec2 spriteCentre(int i) {
    return {static_cast<float>(64 + (i * 97) % (kWidth - 128)),
            static_cast<float>(64 + (i * 181) % (kHeight - 128))};
}
float spriteDegrees(int i) {
    return static_cast<float>((i * 37) % 360);
}

// A round badge with soft, transparent corners, like most of the game's pictures.
// `tint` tells the pictures of a picture-per-sprite scene apart.
Image badgePicture(int tint = 0) {
    Image image;
    image.width = image.height = kSpriteSize;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float dx = x - 63.5f, dy = y - 63.5f;
            float alpha = std::clamp(64 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2),
                               static_cast<std::uint8_t>(200 - tint % 200),
                               static_cast<std::uint8_t>(alpha * 255)});
        }
    }
    return image;
}

Image backgroundPicture() {
    Image image;
    image.width = kWidth;
    image.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 255 / kWidth),
                               static_cast<std::uint8_t>(y * 255 / kHeight), 120, 255});
        }
    }
    return image;
}

// --- the bare loop ----------------------------------------------------------------------

const char* const kBareVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform vec2 u_scale;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";
const char* const kBareFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

class BareLoop {
public:
    bool start(const Image& background, const Image& badge, const std::vector<Image>& badges,
               std::string* error) {
        program_ = GlProgram::create(kBareVertex, kBareFragment,
                                     {{0, "a_position"}, {1, "a_texCoord"}}, error);
        if (!program_) return false;
        backgroundTexture_ = upload(background);
        badgeTexture_ = upload(badge);
        for (const Image& each : badges) badgeTextures_.push_back(upload(each));
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        std::vector<GLushort> indices;
        for (int q = 0; q < kSprites + 1; ++q) {
            for (int corner : {0, 1, 2, 2, 1, 3})
                indices.push_back(static_cast<GLushort>(q * 4 + corner));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                     indices.data(), GL_STATIC_DRAW);
        return true;
    }
    ~BareLoop() {
        glDeleteTextures(1, &backgroundTexture_);
        glDeleteTextures(1, &badgeTexture_);
        glDeleteTextures(static_cast<GLsizei>(badgeTextures_.size()), badgeTextures_.data());
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }

    // With `picturePerSprite`, sprite i shows picture i: one bind and one draw each.
    void drawFrame(bool picturePerSprite = false) {
        vertices_.clear();
        corner(0, 0, 0, 1);
        corner(kWidth, 0, 1, 1);
        corner(0, kHeight, 0, 0);
        corner(kWidth, kHeight, 1, 0);
        for (int i = 0; i < kSprites; ++i) {
            Vec2 centre = spriteCentre(i);
            float radians = degreesToRadians(spriteDegrees(i));
            float cosine = std::cos(radians), sine = std::sin(radians);
            const float half = kSpriteSize / 2.0f;
            for (auto [x, y, u, v] : {std::array{-half, -half, 0.0f, 1.0f},
                                      {half, -half, 1.0f, 1.0f},
                                      {-half, half, 0.0f, 0.0f},
                                      {half, half, 1.0f, 0.0f}}) {
                // Clockwise, as the engine turns nodes.
                corner(centre.x + x * cosine + y * sine, centre.y - x * sine + y * cosine, u, v);
            }
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_->name());
        glUniform2f(program_->uniform("u_scale"), 2.0f / kWidth, 2.0f / kHeight);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBindTexture(GL_TEXTURE_2D, backgroundTexture_);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        if (!picturePerSprite) {
            glBindTexture(GL_TEXTURE_2D, badgeTexture_);
            glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(6 * sizeof(GLushort)));
            return;
        }
        for (int i = 0; i < kSprites; ++i) {
            glBindTexture(GL_TEXTURE_2D, badgeTextures_[static_cast<size_t>(i)]);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>((i + 1) * 6 * sizeof(GLushort)));
        }
    }

private:
    void corner(float x, float y, float u, float v) {
        vertices_.insert(vertices_.end(), {x, y, u, v});
    }
    static GLuint upload(const Image& image) {
        // Premultiplied, as the renderer uploads them (the badge's colours scaled by alpha).
        PixelBytes rgba = image.rgba;
        for (size_t p = 0; p < rgba.size(); p += 4) {
            for (size_t c = 0; c < 3; ++c)
                rgba[p + c] = static_cast<std::uint8_t>(rgba[p + c] * rgba[p + 3] / 255);
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
        return name;
    }

    std::unique_ptr<GlProgram> program_;
    GLuint backgroundTexture_ = 0, badgeTexture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<GLuint> badgeTextures_;
    std::vector<float> vertices_;
};

// --- the shared setting -------------------------------------------------------------------

struct Setting {
    std::unique_ptr<EglOffscreen> context;
    std::unique_ptr<GlRenderTarget> target;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<BareLoop> bare;
    Ref<Scene> scene;
    // The same sprites, each with a picture of its own; drawn directly, never run.
    Ref<Scene> picturePerSpriteScene;
    std::vector<Ref<Sprite>> sprites;
    std::string error;

    Setting() {
        EglOffscreen::Failure failure;
        context = EglOffscreen::create(&failure);
        if (!context) {
            error = failure.message;
            return;
        }
        target = GlRenderTarget::create(kWidth, kHeight, &error);
        if (!target) return;
        renderer = GlRenderer::create(&error);
        if (!renderer) return;
        Image background = backgroundPicture(), badge = badgePicture();
        std::vector<Image> badges;
        for (int i = 0; i < kSprites; ++i) badges.push_back(badgePicture(i));
        bare = std::make_unique<BareLoop>();
        if (!bare->start(background, badge, badges, &error)) return;

        Director& director = Director::instance();
        director.reset();
        director.setWinSize({kWidth, kHeight});
        scene = Scene::create();
        auto backgroundSprite =
            Sprite::createWithTexture(Texture::fromImage("background", std::move(background)));
        backgroundSprite->setAnchorPoint({0, 0});
        scene->addChild(backgroundSprite);
        auto badgeTexture = Texture::fromImage("badge", std::move(badge));
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = Sprite::createWithTexture(badgeTexture);
            sprite->setPosition(spriteCentre(i));
            sprite->setRotation(spriteDegrees(i));
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        director.runWithScene(scene);

        picturePerSpriteScene = Scene::create();
        auto sharedBackground = Sprite::createWithTexture(backgroundSprite->texture());
        sharedBackground->setAnchorPoint({0, 0});
        picturePerSpriteScene->addChild(sharedBackground);
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = Sprite::createWithTexture(Texture::fromImage(
                "badge " + std::to_string(i), std::move(badges[static_cast<size_t>(i)])));
            sprite->setPosition(spriteCentre(i));
            sprite->setRotation(spriteDegrees(i));
            picturePerSpriteScene->addChild(sprite);
        }
        std::printf("render_bench: %s, %d x %d, %d sprites of %d x %d\n",
                    context->description().c_str(), kWidth, kHeight, kSprites, kSpriteSize,
                    kSpriteSize);
    }
    ~Setting() {
        Director::instance().reset();
        sprites.clear();
        scene.reset();
        picturePerSpriteScene.reset();
        bare.reset();
        renderer.reset();
        target.reset();
    }
    bool ready(benchmark::State& state) {
        if (!bare || !error.empty()) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return false;
        }
        target->bind();
        return true;
    }
    void submitRendererFrame(bool picturePerSprite = false) {
        renderer->beginFrame({kWidth, kHeight}, kWidth, kHeight, {0, 0, 0, 255});
        if (picturePerSprite)
            picturePerSpriteScene->visit(*renderer, Affine::identity());
        else
            Director::instance().draw(*renderer);
        renderer->endFrame();
    }
};

Setting& setting() {
    static Setting shared;
    return shared;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_RendererFrame(benchmark::State& state) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    for (auto _ : state) {
        s.submitRendererFrame();
        glFinish();
    }
    state.counters["draw_calls"] = s.renderer->frameStats().drawCalls;
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareGlesFrame(benchmark::State& state) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    for (auto _ : state) {
        s.bare->drawFrame();
        glFinish();
    }
}
BENCHMARK(BM_BareGlesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RendererVsBare(benchmark::State& state, bool picturePerSprite) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    double rendererTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.submitRendererFrame(picturePerSprite);
        glFinish();
        auto middle = std::chrono::steady_clock::now();
        s.bare->drawFrame(picturePerSprite);
        glFinish();
        auto end = std::chrono::steady_clock::now();
        rendererTotal += seconds(middle - start);
        bareTotal += seconds(end - middle);
        state.SetIterationTime(seconds(end - start));
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = rendererTotal / frames * 1e3;
    state.counters["bare_ms"] = bareTotal / frames * 1e3;
    state.counters["ratio"] = rendererTotal / bareTotal;
    state.counters["draw_calls"] = s.renderer->frameStats().drawCalls;
}
BENCHMARK_CAPTURE(BM_RendererVsBare, SharedPicture, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_RendererVsBare, PicturePerSprite, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

void BM_SceneWalk(benchmark::State& state) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    NullCanvas canvas;
    for (auto _ : state) Director::instance().draw(canvas);
}
BENCHMARK(BM_SceneWalk)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndSubmit(benchmark::State& state) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    for (const auto& sprite : s.sprites) {
        sprite->runAction(act::repeatForever(act::rotateBy(2.0, 360)));
    }
    double update = 0, submit = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        Director::instance().stepFrame();
        double middle = threadCpuSeconds();
        s.submitRendererFrame();
        double end = threadCpuSeconds();
        update += middle - start;
        submit += end - middle;
        state.SetIterationTime(end - start);
        // The GPU's work is not the game thread's; wait for it outside the measurement so
        // frames do not pile up.
        glFinish();
    }
    for (const auto& sprite : s.sprites) sprite->stopAllActions();
    auto frames = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / frames * 1e6;
    state.counters["submit_us"] = submit / frames * 1e6;
}
BENCHMARK(BM_UpdateAndSubmit)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_SubmitVsBare(benchmark::State& state, bool picturePerSprite) {
    Setting& s = setting();
    if (!s.ready(state)) return;
    double renderer = 0, bare = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        s.submitRendererFrame(picturePerSprite);
        double rendererFrame = threadCpuSeconds() - start;
        glFinish();
        start = threadCpuSeconds();
        s.bare->drawFrame(picturePerSprite);
        double bareFrame = threadCpuSeconds() - start;
        glFinish();
        renderer += rendererFrame;
        bare += bareFrame;
        state.SetIterationTime(rendererFrame + bareFrame);
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["renderer_us"] = renderer / frames * 1e6;
    state.counters["bare_us"] = bare / frames * 1e6;
    state.counters["ratio"] = renderer / bare;
    state.counters["draw_calls"] = s.renderer->frameStats().drawCalls;
}
BENCHMARK_CAPTURE(BM_SubmitVsBare, SharedPicture, false)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_SubmitVsBare, PicturePerSprite, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace
}  // namespace cradle

BENCHMARK_MAIN();
