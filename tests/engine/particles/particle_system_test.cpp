/*
 * Runs particle systems through the harness clock and checks how many particles live, where they
 * go, how they look and what is drawn. A typical test adjusts simpleEffect, writes it as a file,
 * creates a system in the running scene, lets time pass and then reads the system or a recording
 * canvas. Emission follows from two numbers, the most particles allowed divided by the lifespan,
 * and many expected counts come from that rate. Later tests cover pictures, broken files and
 * extreme values, using the warnings and harness events collected along the way.
 */
#include "engine/particles/particle_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/image.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "tests/engine/particles/particle_fixtures.hpp"
#include "tests/support/recording_canvas.hpp"

namespace cradle {
namespace {

namespace fixtures = particle_fixtures;
using fixtures::PlistValues;
using fixtures::simpleEffect;

// Gives each test its own resources folder, scene and warning list, and puts the global texture
// cache and log sink in a known state around it.
class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cache outlives a test and the same picture names are used again with other contents,
        // so textures left from an earlier test must go first.
        TextureCache::instance().purgeAll();
        files.write("dot.png", fixtures::makePng(4, 4, {255, 255, 255, 255}));
        // The sink holds a pointer to this fixture, so TearDown has to put the old one back before
        // the fixture is destroyed.
        previousSink = log::setSink([this](std::string_view m) { warnings.emplace_back(m); });
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        log::setSink(previousSink);
        TextureCache::instance().purgeAll();
    }

    // Writes `values` as "effect.plist", makes a system of it and puts it in the scene.
    Ref<ParticleSystem> start(const PlistValues& values, const std::string& name = "effect.plist") {
        // Tests that loop over cases write the same name again and again, and rely on create
        // reading the file anew each time.
        files.write(name, values.xml());
        auto system = ParticleSystem::create(name);
        scene->addChild(system);
        return system;
    }

    double frame() const { return Director::instance().animationInterval(); }

    // Declared first, so the folder is in place before the harness and scene are built and is
    // removed only after they are gone.
    fixtures::ParticleResources files;
    Harness h;
    Ref<Scene> scene = Scene::create();
    std::vector<std::string> warnings;
    log::Sink previousSink;
};

TEST_F(ParticleSystemTest, CreatingFromAFileRecordsAParticleEventNamingIt) {
    // Remembers the place in the event log, so that only events recorded after it are counted.
    size_t mark = h.mark();
    start(simpleEffect(), "sparkle.plist");
    auto events = h.eventsOf("particle", mark);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text("file"), "sparkle.plist");
    EXPECT_TRUE(h.eventsOf("missing", mark).empty());
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0]);
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespanEachSecondAndNeverHoldsMore) {
    struct Case {
        int maxParticles;
        double lifespan;  // seconds
    };
    // For 60 particles of 3 s the rate is 20 a second: about 30 are alive after 1.5 s, and the
    // count settles at 60 from 3 s on.
    for (Case c : {Case{30, 1.0}, Case{60, 3.0}, Case{12, 0.5}}) {
        SCOPED_TRACE(c.maxParticles);
        auto system = start(simpleEffect(c.maxParticles).set("particleLifespan", c.lifespan));
        double rate = c.maxParticles / c.lifespan;
        EXPECT_DOUBLE_EQ(system->emissionRate(), rate);
        // Before any particle has died, the count is the number fallen due.
        double early = c.lifespan / 2;
        h.wait(early);
        EXPECT_NEAR(system->particleCount(), rate * early, 1.0);
        // Later, births and deaths balance at the ceiling.
        for (int i = 0; i < 5; ++i) {
            h.wait(c.lifespan / 2);
            EXPECT_LE(system->particleCount(), c.maxParticles);
            // One fewer is allowed, because a particle may die a moment before the next one is
            // due.
            EXPECT_GE(system->particleCount(), c.maxParticles - 1);
        }
        // Takes the system out of the scene so it does not keep running beside the next case.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheFirstParticleLeavesInTheFirstFrame) {
    // 2 particles over 4 s: one every 2 s, the first one at once.
    auto system = start(simpleEffect(2).set("particleLifespan", 4));
    // The waits end just after 1.9 s and then just after 2.1 s, on either side of the second birth
    // at 2 s.
    h.frame();
    EXPECT_EQ(system->particleCount(), 1);
    h.wait(1.9);
    EXPECT_EQ(system->particleCount(), 1);
    h.wait(0.2);
    EXPECT_EQ(system->particleCount(), 2);
}

TEST_F(ParticleSystemTest, AHeadStartGivesTheSameParticlesAsTheFramesItStandsFor) {
    // The rate is 1000 a second, so a minute means 60000 births for 500 places. The long step has
    // to end with the right survivors, not with the first 500 births.
    auto values = simpleEffect(500).set("particleLifespan", 0.5).set("speed", 40);
    auto stepped = start(values);
    auto headStart =
        ParticleSystem::createWithConfig(particle_fixtures::parsedConfig(values), "head start");
    // A minute of frames against one long step: the same live particles at the end.
    for (int i = 0; i < 3600; ++i) stepped->advance(frame());
    headStart->advance(60);
    EXPECT_NEAR(headStart->particleCount(), stepped->particleCount(), 1);
    EXPECT_LE(headStart->particleCount(), 500);
    // Without this, two empty systems would pass the comparison above.
    EXPECT_GT(headStart->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AHeadStartIsNotCrowdedOutByParticlesThatDieWithinIt) {
    // Lives of 0.5 to 1.5 s: in a long step, the early births of its last 1.5 s are already
    // dead by its end and must not take the places of the later ones.
    auto values = simpleEffect(10).set("particleLifespanVariance", 0.5);
    // At 10 births a second, the last 1.5 s bring about 15 births for 10 places, so which of them
    // still live decides the count.
    auto stepped = start(values);
    auto headStart =
        ParticleSystem::createWithConfig(particle_fixtures::parsedConfig(values), "head start");
    for (int i = 0; i < 300; ++i) stepped->advance(frame());
    headStart->advance(5);
    // The margin is wider than in the test before because the lives vary in length.
    EXPECT_NEAR(headStart->particleCount(), stepped->particleCount(), 2);
    EXPECT_LE(headStart->particleCount(), 10);
}

TEST_F(ParticleSystemTest, EmitsForTheDurationThenStopsWhileParticlesLiveOn) {
    auto system = start(simpleEffect(30).set("duration", 0.5));
    EXPECT_TRUE(system->isActive());
    h.wait(0.5);
    EXPECT_FALSE(system->isActive());
    // At 30 a second, half a second gives about 15. By 0.9 s the oldest of them is still short of
    // its 1 s life, and by 1.6 s even one born at 0.5 s is gone.
    int emitted = system->particleCount();
    EXPECT_NEAR(emitted, 30 * 0.5, 1.0);
    h.wait(0.4);
    EXPECT_EQ(system->particleCount(), emitted);  // nothing new, nothing dead yet
    h.wait(0.7);                                  // past the last one's 1 s life
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANegativeDurationEmitsForever) {
    auto system = start(simpleEffect(30).set("duration", -1));
    h.wait(20);
    EXPECT_TRUE(system->isActive());
    // Twenty lifespans have passed, so the count has long been at its ceiling of 30, give or take
    // the one being replaced.
    EXPECT_GE(system->particleCount(), 29);
}

TEST_F(ParticleSystemTest, StopKeepsParticlesInFlightAndResetStartsOver) {
    auto system = start(simpleEffect(30).set("duration", 2));
    h.wait(0.5);
    int before = system->particleCount();
    ASSERT_GT(before, 0);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The oldest particle is now about 0.75 s old, so the count can only stay the same if nothing
    // new is born. One more second outlasts them all.
    h.wait(0.25);
    EXPECT_EQ(system->particleCount(), before);
    h.wait(1);
    EXPECT_EQ(system->particleCount(), 0);

    // Clears the elapsed time as well. If the first 0.5 s still counted, the 2 s duration would be
    // over after 1.5 s and the check at 1.9 s would fail.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0);
    // A full duration again.
    h.wait(1.9);
    EXPECT_TRUE(system->isActive());
    h.wait(0.2);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, GravityEmittersMoveParticlesBySpeedAngleAndGravity) {
    struct Case {
        const char* what;
        double speed, angle, gravityX, gravityY;  // points/s, degrees, points/s²
    };
    const Case cases[] = {
        {"straight up", 100, 90, 0, 0},         {"to the right", 60, 0, 0, 0},
        {"up and left", 50, 135, 0, 0},         {"falling", 0, 0, 0, -200},
        {"thrown and falling", 80, 0, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a single place and a life of 10 s, the next birth is 10 s away, so the particle
        // looked at is the one that left at the start.
        auto system = start(simpleEffect(1)
                                .set("particleLifespan", 10)
                                .set("speed", c.speed)
                                .set("angle", c.angle)
                                .set("gravityx", c.gravityX)
                                .set("gravityy", c.gravityY));
        h.wait(0.5);
        ASSERT_EQ(system->particleCount(), 1);
        // The particle left in the first frame, so it is 0.5 s old.
        double t = 0.5, radians = c.angle * std::acos(-1.0) / 180;
        // The usual curve for constant acceleration. For "thrown and falling", x is 80 * 0.5 = 40
        // and y is 0.5 * -100 * 0.25 = -12.5.
        double x = c.speed * std::cos(radians) * t + 0.5 * c.gravityX * t * t;
        double y = c.speed * std::sin(radians) * t + 0.5 * c.gravityY * t * t;
        // Frame-by-frame integration is within a frame's worth of the exact curve.
        double tolerance = 0.05 + (std::abs(c.gravityX) + std::abs(c.gravityY)) * t * frame();
        Vec2 p = system->particles()[0].position;
        EXPECT_NEAR(p.x, x, tolerance);
        EXPECT_NEAR(p.y, y, tolerance);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadialAccelerationPushesOutwardAndTangentialTurnsCounterClockwise) {
    struct Case {
        const char* what;
        double radial, tangential;  // points/s²
        double minX, maxX;          // where x ends up after 0.5 s (points)
        double minY, maxY;
    };
    // Thrown to the right at 100 points/s, which alone gives (50, 0) after 0.5 s.
    const Case cases[] = {
        {"neither", 0, 0, 49.9, 50.1, -0.01, 0.01}, {"outward", 100, 0, 55, 70, -0.01, 0.01},
        {"inward", -100, 0, 30, 45, -0.01, 0.01},   {"counter-clockwise", 0, 100, 40, 50, 5, 20},
        {"clockwise", 0, -100, 40, 50, -20, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto system = start(simpleEffect(1)
                                .set("particleLifespan", 10)
                                .set("speed", 100)
                                .set("radialAcceleration", c.radial)
                                .set("tangentialAcceleration", c.tangential));
        // Straight outward, 100 points/s² adds 0.5 * 100 * 0.25 = 12.5 to the 50, giving about
        // 62.5, and inward takes the same away. The sideways push turns with the particle's
        // direction from the emitter, so its path is curved and only a range is checked.
        h.wait(0.5);
        // Using at() makes a missing particle an error instead of a read past the end of the list.
        Vec2 p = system->particles().at(0).position;
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.y, c.minY);
        EXPECT_LE(p.y, c.maxY);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadialEmittersCircleTheEmitterFromMaxToMinRadius) {
    auto system = start(simpleEffect(1)
                            .set("emitterType", 1)
                            .set("particleLifespan", 2)
                            .set("angle", 0)
                            .set("maxRadius", 100)
                            .set("minRadius", 0)
                            .set("rotatePerSecond", 90));
    // Gives birth to the particle. By the end of this frame it may already have moved a little
    // inward and around, hence the margin of 5.
    h.frame();
    Vec2 first = system->particles().at(0).position;
    EXPECT_NEAR(first.x, 100, 5);  // starts at the outer radius, towards +x
    // Together with the frame above this makes 1 s: the radius has gone from 100 to 50 and the
    // angle from 0 to 90°, which is the point (0, 50).
    h.wait(1 - frame());
    // After 1 s of a 2 s life: a quarter turn counter-clockwise, half-way in.
    Vec2 p = system->particles().at(0).position;
    EXPECT_NEAR(p.x, 0, 0.1);
    EXPECT_NEAR(p.y, 50, 0.1);
}

TEST_F(ParticleSystemTest, SizeSpinAndColourChangeEvenlyOverALife) {
    auto system = start(simpleEffect(1)
                            .set("particleLifespan", 2)
                            .set("startParticleSize", 10)
                            .set("finishParticleSize", 30)
                            .set("rotationStart", 0)
                            .set("rotationEnd", 180)
                            .set("startColorRed", 1)
                            .set("startColorBlue", 0)
                            .set("finishColorRed", 0)
                            .set("finishColorBlue", 1)
                            .set("finishColorAlpha", 0));
    // Half of the 2 s life, so each value should be midway: the size between 10 and 30 is 20, the
    // rotation 90°, and the changing colour channels 0.5.
    h.wait(1);
    const auto& p = system->particles().at(0);
    EXPECT_NEAR(p.size, 20, 0.01);
    EXPECT_NEAR(p.rotation, 90, 0.01);
    EXPECT_NEAR(p.color.r, 0.5, 0.001);
    EXPECT_NEAR(p.color.b, 0.5, 0.001);
    EXPECT_NEAR(p.color.a, 0.5, 0.001);
}

TEST_F(ParticleSystemTest, AFinishSizeOfMinusOneKeepsTheStartSize) {
    auto system = start(simpleEffect(1)
                            .set("particleLifespan", 2)
                            .set("startParticleSize", 12)
                            .set("startParticleSizeVariance", 6)
                            .set("finishParticleSize", -1));
    h.frame();
    // The variance makes the birth size anything from 6 to 18, so the later size is compared with
    // this particle's own and not with 12. It is still the same particle after 1.5 s, as its life
    // is 2 s.
    float born = system->particles().at(0).size;
    h.wait(1.5);
    EXPECT_FLOAT_EQ(system->particles().at(0).size, born);
}

TEST_F(ParticleSystemTest, VariancesSpreadParticlesTheSameWayOnEveryRun) {
    auto values =
        simpleEffect(20).set("speed", 100).set("speedVariance", 50).set("angleVariance", 180);
    // Both systems run side by side and still match, so neither uses up random numbers that the
    // other depends on. The different file names show that the name does not matter either.
    auto first = start(values);
    auto second = start(values, "again.plist");
    h.wait(0.5);
    ASSERT_EQ(first->particleCount(), second->particleCount());
    ASSERT_GE(first->particleCount(), 2);
    for (int i = 0; i < first->particleCount(); ++i) {
        EXPECT_EQ(first->particles()[i].position, second->particles()[i].position);
    }
    // Guards against a pass in which the variances do nothing and all particles move alike.
    EXPECT_NE(first->particles()[0].position, first->particles()[1].position);
}

TEST_F(ParticleSystemTest, AdvancesOnlyWhileInTheRunningSceneAndResumesWhenAddedAgain) {
    // Written and created by hand because start would put the system in the scene at once.
    files.write("effect.plist", simpleEffect(30).xml());
    auto system = ParticleSystem::create("effect.plist");
    h.wait(0.5);
    EXPECT_EQ(system->particleCount(), 0);  // not in a scene yet

    scene->addChild(system);
    h.wait(0.5);
    int count = system->particleCount();
    EXPECT_GT(count, 0);

    system->removeFromParent();  // with cleanup: its timer stops
    h.wait(0.5);
    // An equal count means no births and no deaths, so the particles stand still in time and do
    // not age unseen.
    EXPECT_EQ(system->particleCount(), count);

    scene->addChild(system);
    h.wait(0.25);
    // The oldest particle has lived about 0.75 s of its 1 s, so none has died and new ones can
    // only raise the count.
    EXPECT_GT(system->particleCount(), count);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleInTheSystemsNodeSpace) {
    auto system = start(simpleEffect(1)
                            .set("particleLifespan", 10)
                            .set("startParticleSize", 10)
                            .set("finishParticleSize", 10)
                            .set("startColorGreen", 0.5)
                            .set("finishColorGreen", 0.5)
                            .set("rotationStart", 90)
                            .set("rotationEnd", 90));
    system->setPosition(100, 200);
    system->setScale(2);
    system->setOpacity(128);
    // The particle is born in this frame; before it there would be nothing to draw.
    h.frame();
    testing::RecordingCanvas canvas;
    Director::instance().draw(canvas);
    ASSERT_EQ(canvas.quads.size(), 1u);
    const auto& drawn = canvas.quads[0];
    EXPECT_EQ(drawn.texture, system->texture().get());
    // A 10-point square at the emitter, scaled by 2 about (100, 200) and turned 90°
    // clockwise: its bottom-left corner has gone to the top left.
    EXPECT_NEAR(drawn.quad.corners[0].x, 90, 1e-3);
    EXPECT_NEAR(drawn.quad.corners[0].y, 210, 1e-3);
    EXPECT_NEAR(drawn.quad.corners[3].x, 110, 1e-3);
    EXPECT_NEAR(drawn.quad.corners[3].y, 190, 1e-3);
    EXPECT_EQ(drawn.quad.color.r, 255);
    // Half of 255 is 127.5 and is rounded up. Red stays at 255 although the node is half faded, so
    // opacity changes only the alpha.
    EXPECT_EQ(drawn.quad.color.g, 128);
    EXPECT_EQ(drawn.quad.color.a, 128);  // the node's opacity fades its particles

    system->setVisible(false);
    // A new canvas is needed, because the first still holds the quad drawn before.
    testing::RecordingCanvas hidden;
    Director::instance().draw(hidden);
    EXPECT_TRUE(hidden.quads.empty());
}

TEST_F(ParticleSystemTest, TheFilesBlendFunctionChoosesTheBlendMode) {
    struct Case {
        int source, destination;
        BlendMode expected;
    };
    // In these cases the destination decides: 1 gives additive blending with either source, and
    // 771 or 0 gives normal blending.
    const Case cases[] = {
        {770, 1, BlendMode::Additive}, {1, 1, BlendMode::Additive}, {770, 771, BlendMode::Normal},
        {1, 771, BlendMode::Normal},   {774, 0, BlendMode::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + "/" + std::to_string(c.destination));
        auto system = start(simpleEffect(1)
                                .set("blendFuncSource", c.source)
                                .set("blendFuncDestination", c.destination));
        EXPECT_EQ(system->blendMode(), c.expected);
        h.frame();
        testing::RecordingCanvas canvas;
        // Visits just this system, with no transform, to see that the mode it reports also reaches
        // the quad it draws.
        system->visit(canvas, Affine::identity());
        ASSERT_EQ(canvas.quads.size(), 1u);
        EXPECT_EQ(canvas.quads[0].blend, c.expected);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ThePictureComesFromTheNamedFile) {
    // The size differs from the 4 x 4 dot.png, so the wrong picture would be noticed.
    files.write("star.png", fixtures::makePng(6, 5, {255, 0, 0, 255}));
    auto system = start(simpleEffect().set("textureFileName", std::string("star.png")));
    ASSERT_TRUE(system->texture());
    EXPECT_EQ(system->texture()->size(), Size(6, 5));
    // The very same texture object comes back from the cache, so effects naming one file share it.
    EXPECT_EQ(system->texture(), TextureCache::instance().get("star.png"));
}

TEST_F(ParticleSystemTest, APictureEmbeddedAsBase64OfGzipIsDecodedWithoutAnyFile) {
    auto png = fixtures::makePng(3, 7, {0, 255, 0, 255});
    size_t mark = h.mark();
    // The named file does not exist: the embedded picture is used.
    auto system =
        start(simpleEffect()
                  .set("textureFileName", std::string("not_there.png"))
                  .set("textureImageData",
                       fixtures::base64(fixtures::compress(png, fixtures::Wrapper::Gzip))));
    ASSERT_TRUE(system->texture());
    EXPECT_EQ(system->texture()->size(), Size(3, 7));
    const Image& pixels = system->texture()->pixels();
    ASSERT_EQ(pixels.rgba.size(), 3u * 7u * 4u);
    // Index 1 is the green channel of the first pixel, which is enough to show that real pixels
    // were decoded.
    EXPECT_EQ(pixels.rgba[1], 255);
    // The absent file is not even reported, since a working embedded picture means it is not
    // needed.
    EXPECT_TRUE(h.eventsOf("missing", mark).empty());
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0]);

    h.frame();
    testing::RecordingCanvas canvas;
    Director::instance().draw(canvas);
    ASSERT_EQ(canvas.quads.size(), 1u);
    EXPECT_EQ(canvas.quads[0].texture, system->texture().get());
}

TEST_F(ParticleSystemTest, AnEmbeddedPictureLargerThanTheGameDecodesIsRefused) {
    // One row of 16385 pixels compresses to a few hundred bytes.
    auto png = fixtures::makePng(kLargestPictureSide + 1, 1, {0, 255, 0, 255});
    // Unpacked, the row is only 65540 bytes, so it is the length of its side that is refused and
    // not its amount of data.
    size_t mark = h.mark();
    auto system = start(
        simpleEffect()
            .set("textureFileName", std::string("not_there.png"))
            .set("textureImageData",
                 fixtures::base64(fixtures::compress(png, fixtures::Wrapper::Gzip))));
    // Accepts either no texture or an empty one, as both show nothing.
    EXPECT_FALSE(system->texture() && !system->texture()->empty());
    // After the refusal the named file is tried, and as that does not exist either, the loss is
    // reported once.
    EXPECT_EQ(h.eventsOf("missing", mark).size(), 1u);
}

TEST_F(ParticleSystemTest, ABrokenEmbeddedPictureFallsBackToTheNamedFileOrIsReportedOnce) {
    // The base64 is correct, but the bytes start like gzip and stop before its 10-byte header is
    // complete, so it is the unpacking that fails.
    const std::string broken = fixtures::base64({0x1f, 0x8b, 8, 0, 1, 2, 3});
    {
        auto system = start(simpleEffect()
                                .set("textureFileName", std::string("dot.png"))
                                .set("textureImageData", broken));
        ASSERT_TRUE(system->texture());
        EXPECT_EQ(system->texture()->size(), Size(4, 4));
        // The fallback works, yet the broken picture is still worth one warning.
        EXPECT_EQ(warnings.size(), 1u);
    }
    warnings.clear();
    size_t mark = h.mark();
    auto system = start(simpleEffect()
                            .set("textureFileName", std::string("not_there.png"))
                            .set("textureImageData", broken),
                        "broken_picture.plist");
    auto missing = h.eventsOf("missing", mark);
    ASSERT_EQ(missing.size(), 1u);
    // The event names the effect file, not the picture it asked for, so the report leads to the
    // definition at fault.
    EXPECT_EQ(missing[0].text("file"), "broken_picture.plist");
    EXPECT_EQ(warnings.size(), 1u);
    // The effect still runs, it just shows nothing.
    h.wait(0.25);
    EXPECT_GT(system->particleCount(), 0);
    testing::RecordingCanvas canvas;
    // Visits this system alone, because the one from the block above is still in the scene and
    // would draw its own quads.
    system->visit(canvas, Affine::identity());
    EXPECT_TRUE(canvas.quads.empty());
}

TEST_F(ParticleSystemTest, AMissingOrBrokenFileGivesAnEmptySystemReportedOnce) {
    files.write("not_xml.plist", std::string("this is not a property list"));
    files.write("bad_number.plist",
                std::string("<plist><dict><key>speed</key><real>x</real></dict></plist>"));
    // One name for each way to fail: no file, no XML, an unreadable value, and a path that leads
    // out of the resources folder.
    for (const std::string name :
         {"absent.plist", "not_xml.plist", "bad_number.plist", "../up.plist"}) {
        SCOPED_TRACE(name);
        warnings.clear();
        size_t mark = h.mark();
        // Even then a real system is returned, so a game can add, reset and remove it without
        // checking for failure.
        auto system = ParticleSystem::create(name);
        scene->addChild(system);
        h.wait(0.5);

        auto missing = h.eventsOf("missing", mark);
        ASSERT_EQ(missing.size(), 1u);
        EXPECT_EQ(missing[0].text("file"), name);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(name), std::string::npos);
        // The request is recorded as a particle event as well, next to the missing one.
        EXPECT_EQ(h.eventsOf("particle", mark).size(), 1u);

        EXPECT_FALSE(system->isLoaded());
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->particleCount(), 0);
        // A reset normally starts emission again, but with no loaded file there is nothing to
        // start.
        system->resetSystem();
        EXPECT_FALSE(system->isActive());
        testing::RecordingCanvas canvas;
        system->visit(canvas, Affine::identity());
        EXPECT_TRUE(canvas.quads.empty());
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FilesThatCouldShowNothingEmitNothingAndHugeCountsAreClamped) {
    // A lifespan of 0 leaves no finite rate, since that is the count divided by the lifespan. Such
    // a system has to be inactive instead of dividing by zero into endless births.
    auto noLife = start(simpleEffect(30).set("particleLifespan", 0));
    auto noParticles = start(simpleEffect(0), "none.plist");
    h.wait(0.5);
    EXPECT_FALSE(noLife->isActive());
    EXPECT_EQ(noLife->particleCount(), 0);
    EXPECT_FALSE(noParticles->isActive());
    EXPECT_EQ(noParticles->particleCount(), 0);

    warnings.clear();
    auto huge = start(simpleEffect(2000000000), "huge.plist");
    // Only checks that the count was lowered, so the engine's own ceiling can change without
    // touching this test.
    EXPECT_LT(huge->config().maxParticles, 2000000000);
    EXPECT_EQ(warnings.size(), 1u);
}

// Files whose rate dwarfs what they can hold: each frame must cost bounded work (these
// once hung the game or took seconds per frame) and hold no more than the file allows.
TEST_F(ParticleSystemTest, AnAbsurdRateCostsBoundedWorkPerFrame) {
    struct Case {
        const char* name;
        int maxParticles;
        double lifespan, variance;  // seconds
    };
    // Ten particles of 1e-30 s mean 1e31 births a second, far more than an integer can count or a
    // loop can work through. The last case has 1e7 births a second but lives of up to about 1000
    // s, so its few places fill and stay taken while births keep falling due.
    for (Case c : {Case{"tiny.plist", 10, 1e-30, 0}, Case{"tiny-many.plist", 10000, 1e-30, 0},
                   Case{"spread.plist", 10, 1e-6, 1000}}) {
        SCOPED_TRACE(c.name);
        auto system = start(simpleEffect(c.maxParticles)
                                .set("particleLifespan", c.lifespan)
                                .set("particleLifespanVariance", c.variance),
                            c.name);
        h.wait(2.0);
        // However short, a lifespan above 0 still counts as a working effect, unlike the 0 in the
        // test before.
        EXPECT_TRUE(system->isActive());
        EXPECT_LE(system->particleCount(), c.maxParticles);
        system->removeFromParent();
    }
}

}  // namespace
}  // namespace cradle
