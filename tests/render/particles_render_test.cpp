// Particles drawn through the GL renderer: additive bursts add their colours onto what is
// below, normal ones cover it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/png_writer.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using ParticlesRenderTest = RenderTest;

constexpr Color4B kGrey{40, 40, 40, 255};

// A burst of particles that all stay on the emitter, in one colour (0..255 values).
ParticleConfig burst(int count, Color4B colour, int blendSource, int blendDestination) {
    ParticleConfig config;
    config.maxParticles = count;
    config.particleLifespan = 10;
    config.duration = -1;
    config.startParticleSize = config.finishParticleSize = 40;
    config.startColor = config.finishColor = {colour.r / 255.0f, colour.g / 255.0f,
                                              colour.b / 255.0f, colour.a / 255.0f};
    config.blendFuncSource = blendSource;
    config.blendFuncDestination = blendDestination;
    config.textureFileName = "white.png";
    return config;
}

// The particles' picture: plain white, so each particle shows its colour.
void writeWhitePicture(const TempResources& folder) {
    Image white;
    white.width = white.height = 8;
    white.rgba.assign(8 * 8 * 4, 255);
    std::string error;
    ASSERT_TRUE(writePng(folder / "white.png", white, &error)) << error;
}

std::uint8_t added(int below, int each, int count) {
    return static_cast<std::uint8_t>(std::min(255, below + each * count));
}

TEST_F(ParticlesRenderTest, AnAdditiveBurstAddsEveryParticleOntoTheBackground) {
    TempResources folder;
    ASSERT_NO_FATAL_FAILURE(writeWhitePicture(folder));

    constexpr Color4B kEach{50, 30, 10, 255};
    struct BlendCase {
        const char* name;
        int source, destination;  // as a particle file writes them
    };
    const BlendCase cases[] = {{"source alpha, one", 770, 1}, {"one, one", 1, 1}};
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = ParticleSystem::createWithConfig(burst(20, kEach, c.source, c.destination));
        system->setPosition(100, 100);
        // 20 particles over 10 s of life: one leaves every 0.5 s.
        system->advance(1.6);
        int count = system->particleCount();
        ASSERT_GE(count, 3);
        ASSERT_EQ(system->blendMode(), BlendMode::Additive);

        Image image = renderNode(system, {200, 200}, kGrey);
        Color4B expected{added(kGrey.r, kEach.r, count), added(kGrey.g, kEach.g, count),
                         added(kGrey.b, kEach.b, count), 255};
        EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), expected, 3));
        EXPECT_TRUE(colorNear(pixelAt(image, 100, 125), kGrey)) << "outside the particles";
    }
}

TEST_F(ParticlesRenderTest, ANormalBurstCoversTheBackground) {
    TempResources folder;
    ASSERT_NO_FATAL_FAILURE(writeWhitePicture(folder));

    constexpr Color4B kEach{50, 30, 10, 255};
    auto system = ParticleSystem::createWithConfig(burst(20, kEach, 770, 771));
    system->setPosition(100, 100);
    system->advance(1.6);
    ASSERT_GE(system->particleCount(), 3);
    Image image = renderNode(system, {200, 200}, kGrey);
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), kEach, 3));
}

}  // namespace
}  // namespace cradle::testing
