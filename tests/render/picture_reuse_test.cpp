// Screen switches and pictures: a new screen's pictures are decoded ahead, in the pool, and
// drawn from the first frame; a picture the new screen shares with the old one, or one kept
// from an earlier visit, is neither read nor decoded again; a picture whose file changed is;
// the pictures kept aside stay within their budget and go under pressure; a picture the
// screen stops drawing gives up its GPU copy after a while and is decoded again when it
// shows again; missing and broken pictures are reported exactly as without any of this.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/testing/harness.hpp"
#include "shell/game_app.hpp"
#include "shell/scene_manager.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

// A screen of pictures side by side, 40 points apart from x = 0, one pixel a picture pixel
// (so each pixel shows one texel exactly).
class PictureRowScreen : public Layer {
public:
    static Ref<Layer> create(std::vector<std::string> pictures) {
        auto screen = make<PictureRowScreen>();
        float x = 0;
        for (const auto& picture : pictures) {
            auto sprite = Sprite::create(picture);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(x, 0);
            screen->addChild(sprite);
            screen->sprites.push_back(sprite);
            x += 40;
        }
        return screen;
    }
    std::vector<Ref<Sprite>> sprites;

protected:
    PictureRowScreen() = default;
};

class PictureReuseTest : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TextureCache::instance().releaseKept();
        // With and without atlas pages; uploads count pictures only without.
        TextureCache::instance().setPacksAtlases(packsAtlases());
        folder.writePng("shared.png", 8, 8, PngKind::Rgb);
        folder.writePng("first.png", 8, 8, PngKind::Rgba);
        folder.writePng("second.png", 8, 8, PngKind::Palette);
        screen("Reuse_First_Screen", {"shared.png", "first.png"});
        screen("Reuse_Second_Screen", {"shared.png", "second.png"});
    }
    void TearDown() override {
        TextureCache::instance().setPacksAtlases(true);
        TextureCache::instance().setKeptBudget(TextureCache::kDefaultKeptBudget);
        TextureCache::instance().setIdleFrames(TextureCache::kIdleDrawFrames);
        TextureCache::instance().releaseKept();
    }

    bool packsAtlases() const { return GetParam(); }
    // Uploads in the frame just drawn, when each picture has a texture of its own.
    void expectUploads(int pictures) {
        if (!packsAtlases()) {
            EXPECT_EQ(renderer().frameStats().textureUploads, pictures);
        }
    }

    void screen(const std::string& name, std::vector<std::string> pictures) {
        SceneManager::registerScreen(name,
                                     [pictures] { return PictureRowScreen::create(pictures); });
    }

    // Opens the screen, steps the frame that shows it and draws that frame.
    Image show(const std::string& name) {
        EXPECT_TRUE(SceneManager::openByName(name));
        harness.frame();
        EXPECT_EQ(harness.sceneName(), name);
        return render([](Canvas& canvas) { Director::instance().draw(canvas); });
    }

    static int decodes(const std::string& picture) { return Texture::decodeCount(picture); }

    // The colour of test picture `kind` at column 1, row 1 from its top, drawn opaque over
    // black (palette pictures have no alpha; the RGBA one is premultiplied over black).
    static Color4B drawnColour(PngKind kind) {
        std::uint32_t rgba = testPixel(kind, 1, 1);
        unsigned alpha = rgba & 0xff;
        auto channel = [&](int shift) {
            return static_cast<std::uint8_t>(((rgba >> shift) & 0xff) * alpha / 255);
        };
        return {channel(24), channel(16), channel(8), 255};
    }
    // Where picture `slot` of a row shows its pixel (1, 1).
    static Color4B shownAt(const Image& image, int slot) {
        return pixelAt(image, slot * 40 + 1, 8 - 1 - 1);
    }

    TempResources folder;
    Harness harness;
};

TEST_P(PictureReuseTest, TheFirstFrameOfANewScreenDrawsPicturesDecodedAheadInThePool) {
    const int sharedBefore = decodes("shared.png"), firstBefore = decodes("first.png");
    ASSERT_TRUE(SceneManager::openByName("Reuse_First_Screen"));
    for (const char* picture : {"shared.png", "first.png"}) {
        auto texture = TextureCache::instance().get(picture);
        EXPECT_TRUE(texture->isPrefetching()) << picture << " is being decoded before any draw";
    }
    harness.frame();
    Image image = render([](Canvas& canvas) { Director::instance().draw(canvas); });
    EXPECT_TRUE(colorNear(shownAt(image, 0), drawnColour(PngKind::Rgb)));
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Rgba)));
    EXPECT_EQ(decodes("shared.png"), sharedBefore + 1);
    EXPECT_EQ(decodes("first.png"), firstBefore + 1);
    expectUploads(2);
    if (packsAtlases()) {
        EXPECT_EQ(renderer().frameStats().drawCalls, 1) << "one page, one draw";
    }
    for (const char* picture : {"shared.png", "first.png"})
        EXPECT_FALSE(TextureCache::instance().get(picture)->holdsPixels())
            << picture << " keeps no pixels once uploaded";
}

TEST_P(PictureReuseTest, ASwitchDecodesNoPictureTwiceThatTheNewScreenStillUses) {
    show("Reuse_First_Screen");
    const int sharedBefore = decodes("shared.png"), firstBefore = decodes("first.png");
    const int secondBefore = decodes("second.png");

    Image image = show("Reuse_Second_Screen");
    EXPECT_EQ(decodes("shared.png"), sharedBefore) << "the picture both screens show";
    EXPECT_EQ(decodes("second.png"), secondBefore + 1);
    expectUploads(1);  // only the new screen's own picture
    EXPECT_TRUE(colorNear(shownAt(image, 0), drawnColour(PngKind::Rgb)));
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Palette)));
    EXPECT_FALSE(TextureCache::instance().contains("first.png"))
        << "the old screen's own picture left the cache";

    // Back and forth: each screen's own picture was kept aside and is taken back.
    image = show("Reuse_First_Screen");
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Rgba)));
    show("Reuse_Second_Screen");
    show("Reuse_First_Screen");
    EXPECT_EQ(decodes("shared.png"), sharedBefore);
    EXPECT_EQ(decodes("first.png"), firstBefore);
    EXPECT_EQ(decodes("second.png"), secondBefore + 1);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0);
}

TEST_P(PictureReuseTest, APictureBothScreensShowIsNotDecodedAgainEvenWithNothingKept) {
    TextureCache::instance().setKeptBudget(0);
    show("Reuse_First_Screen");
    const int before = decodes("shared.png");
    Image image = show("Reuse_Second_Screen");
    EXPECT_EQ(decodes("shared.png"), before);
    EXPECT_TRUE(colorNear(shownAt(image, 0), drawnColour(PngKind::Rgb)));
    EXPECT_EQ(TextureCache::instance().keptCount(), 0u) << "first.png went";
}

TEST_P(PictureReuseTest, GoingToTheBackgroundLetsTheKeptPicturesGoButNotThoseOnScreen) {
    show("Reuse_First_Screen");
    show("Reuse_Second_Screen");
    ASSERT_TRUE(TextureCache::instance().isKept("first.png"));
    const int before = decodes("second.png");
    GameApp::instance().applicationDidEnterBackground();
    EXPECT_EQ(TextureCache::instance().keptCount(), 0u);
    GameApp::instance().applicationWillEnterForeground();
    Image image = render([](Canvas& canvas) { Director::instance().draw(canvas); });
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Palette)));
    EXPECT_EQ(decodes("second.png"), before);
}

TEST_P(PictureReuseTest, APictureWhoseFileChangedIsReadAndDecodedAgain) {
    show("Reuse_First_Screen");
    show("Reuse_Second_Screen");
    ASSERT_TRUE(TextureCache::instance().isKept("first.png"));
    const int before = decodes("first.png");
    folder.writePng("first.png", 4, 2, PngKind::Gray);

    show("Reuse_First_Screen");
    auto sprite = std::dynamic_pointer_cast<PictureRowScreen>(
                      Director::instance().runningScene()->children().front())
                      ->sprites[1];
    EXPECT_EQ(sprite->contentSize(), Size(4, 2)) << "the new file's size";
    EXPECT_EQ(decodes("first.png"), before + 1);
}

TEST_P(PictureReuseTest, KeptPicturesStayWithinTheBudgetAndGoUnderPressure) {
    show("Reuse_First_Screen");
    // Room for first.png (or its page) alone.
    TextureCache::instance().setKeptBudget(TextureCache::instance().get("first.png")->pixelBytes());
    const int gpuOnFirst = renderer().gpuTextureCount();
    show("Reuse_Second_Screen");
    EXPECT_TRUE(TextureCache::instance().isKept("first.png"));
    EXPECT_LE(TextureCache::instance().keptBytes(), TextureCache::instance().keptBudget());
    EXPECT_EQ(renderer().gpuTextureCount(), gpuOnFirst + 1) << "first.png kept on the GPU";

    // A third screen: the oldest kept picture makes way for the newer one.
    folder.writePng("third.png", 8, 8, PngKind::Rgb);
    screen("Reuse_Third_Screen", {"third.png"});
    show("Reuse_Third_Screen");
    EXPECT_FALSE(TextureCache::instance().isKept("first.png"));
    EXPECT_EQ(TextureCache::instance().keptCount(), 1u);
    EXPECT_LE(TextureCache::instance().keptBytes(), TextureCache::instance().keptBudget());

    // Memory pressure: nothing is kept, and the GPU copies go at the next frame.
    const int gpuBefore = renderer().gpuTextureCount();
    TextureCache::instance().releaseKept();
    EXPECT_EQ(TextureCache::instance().keptCount(), 0u);
    EXPECT_EQ(TextureCache::instance().keptBytes(), 0u);
    render([](Canvas&) {});
    EXPECT_EQ(renderer().gpuTextureCount(), gpuBefore - 1);

    // With no budget at all a purge keeps nothing: the picture is read and decoded anew.
    TextureCache::instance().setKeptBudget(0);
    const int before = decodes("first.png");
    show("Reuse_First_Screen");
    show("Reuse_Third_Screen");
    show("Reuse_First_Screen");
    EXPECT_EQ(decodes("first.png"), before + 2);
}

TEST_P(PictureReuseTest, AMissingPictureIsReportedOnEveryVisitWhenTheScreenIsBuilt) {
    LogCapture log;
    screen("Reuse_Missing_Screen", {"absent.png", "shared.png"});
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const size_t mark = harness.mark();
        ASSERT_TRUE(SceneManager::openByName("Reuse_Missing_Screen"));
        auto missing = harness.eventsOf("missing", mark);
        ASSERT_EQ(missing.size(), 1u);
        EXPECT_EQ(missing[0].text("file"), "absent.png");
        harness.frame();
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
        EXPECT_EQ(harness.eventsOf("missing", mark).size(), 1u);
        show("Reuse_First_Screen");
    }
    EXPECT_FALSE(TextureCache::instance().isKept("absent.png"));
}

TEST_P(PictureReuseTest, ABrokenPictureIsReportedOnEveryVisitWhenFirstDrawn) {
    LogCapture log;
    folder.writeFile("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08", 24) +
                                       "not the rest of a picture");
    screen("Reuse_Broken_Screen", {"broken.png", "shared.png"});
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const size_t mark = harness.mark();
        ASSERT_TRUE(SceneManager::openByName("Reuse_Broken_Screen"));
        harness.frame();
        EXPECT_TRUE(harness.eventsOf("missing", mark).empty()) << "not before it is drawn";
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
        auto missing = harness.eventsOf("missing", mark);
        ASSERT_EQ(missing.size(), 1u) << "when first drawn";
        EXPECT_EQ(missing[0].text("file"), "broken.png");
        EXPECT_EQ(missing[0].frame, harness.director().frame());
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
        EXPECT_EQ(harness.eventsOf("missing", mark).size(), 1u) << "once a visit";
        show("Reuse_First_Screen");
    }
    EXPECT_FALSE(TextureCache::instance().isKept("broken.png"));
}

TEST_P(PictureReuseTest, APictureWhoseGpuCopyWasLostIsDecodedFromItsFileAgain) {
    show("Reuse_First_Screen");
    auto texture = TextureCache::instance().get("first.png");
    ASSERT_FALSE(texture->holdsPixels());
    const int before = decodes("first.png");
    {
        // Another renderer (a new context after the old one was lost) draws it.
        std::string error;
        auto other = GlRenderer::create(&error);
        ASSERT_TRUE(other) << error;
        other->beginFrame({200, 200}, 200, 200, {0, 0, 0, 255});
        Director::instance().draw(*other);
        other->endFrame();
        EXPECT_EQ(other->frameStats().textureUploads, packsAtlases() ? 1 : 2);
    }
    EXPECT_EQ(decodes("first.png"), before + 1);
    EXPECT_FALSE(texture->holdsPixels());
}

// The running screen's picture row.
std::vector<Ref<Sprite>>& shownSprites() {
    return std::dynamic_pointer_cast<PictureRowScreen>(
               Director::instance().runningScene()->children().front())
        ->sprites;
}

TEST_P(PictureReuseTest, APictureNotDrawnForAWhileGivesUpItsGpuCopyAndIsDecodedAgainWhenShown) {
    constexpr std::uint64_t kIdle = 2 * TextureCache::kIdleSweepFrames;
    TextureCache::instance().setIdleFrames(kIdle);
    auto drawFrames = [&](std::uint64_t frames) {
        Image image;
        for (std::uint64_t i = 0; i < frames; ++i)
            image = render([](Canvas& canvas) { Director::instance().draw(canvas); });
        return image;
    };
    show("Reuse_First_Screen");
    const int gpuShown = renderer().gpuTextureCount();
    const int sharedBefore = decodes("shared.png"), firstBefore = decodes("first.png");

    // Hidden for less than the idle time: still uploaded when it shows again.
    shownSprites()[1]->setVisible(false);
    drawFrames(kIdle - TextureCache::kIdleSweepFrames);
    shownSprites()[1]->setVisible(true);
    drawFrames(1);
    EXPECT_EQ(renderer().gpuTextureCount(), gpuShown);
    EXPECT_EQ(decodes("first.png"), firstBefore);

    // Hidden for longer: its GPU copy goes, unless its page still holds a picture drawn.
    shownSprites()[1]->setVisible(false);
    drawFrames(kIdle + TextureCache::kIdleSweepFrames);
    EXPECT_EQ(renderer().gpuTextureCount(), packsAtlases() ? gpuShown : gpuShown - 1);
    shownSprites()[1]->setVisible(true);
    Image image = drawFrames(1);
    EXPECT_TRUE(colorNear(shownAt(image, 0), drawnColour(PngKind::Rgb)));
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Rgba)));
    EXPECT_EQ(decodes("first.png"), packsAtlases() ? firstBefore : firstBefore + 1);
    EXPECT_EQ(decodes("shared.png"), sharedBefore) << "drawn all along";
    EXPECT_FALSE(TextureCache::instance().get("first.png")->holdsPixels());

    // The whole screen hidden: every copy, a page's too, goes and comes back.
    for (const auto& sprite : shownSprites()) sprite->setVisible(false);
    drawFrames(kIdle + TextureCache::kIdleSweepFrames);
    EXPECT_EQ(renderer().gpuTextureCount(), gpuShown - (packsAtlases() ? 1 : 2));
    for (const auto& sprite : shownSprites()) sprite->setVisible(true);
    image = drawFrames(1);
    EXPECT_TRUE(colorNear(shownAt(image, 0), drawnColour(PngKind::Rgb)));
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Rgba)));
    EXPECT_EQ(renderer().gpuTextureCount(), gpuShown);
}

TEST_P(PictureReuseTest, PicturesDecodedAheadAndNotDrawnLetTheirPixelsGoAfterAWhile) {
    constexpr std::uint64_t kIdle = 2 * TextureCache::kIdleSweepFrames;
    TextureCache::instance().setIdleFrames(kIdle);
    // A screen whose second picture is hidden from the start, as a later step's tool is.
    SceneManager::registerScreen("Reuse_Hidden_Screen", [] {
        auto screen = PictureRowScreen::create({"shared.png", "second.png"});
        std::dynamic_pointer_cast<PictureRowScreen>(screen)->sprites[1]->setVisible(false);
        return screen;
    });
    show("Reuse_Hidden_Screen");
    auto hidden = TextureCache::instance().get("second.png");
    const int before = decodes("second.png");
    for (std::uint64_t i = 0; i < kIdle / 2; ++i)
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
    // In a page, the page took its pixels when the shown picture was first drawn.
    EXPECT_EQ(hidden->holdsPixels(), !packsAtlases()) << "decoded ahead, kept for a while";
    for (std::uint64_t i = 0; i < kIdle; ++i)
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
    EXPECT_FALSE(hidden->holdsPixels()) << "not drawn all that time";
    shownSprites()[1]->setVisible(true);
    Image image = render([](Canvas& canvas) { Director::instance().draw(canvas); });
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Palette)));
    // Decoded once ahead; decoded again only if the pool had got to it before it was let go.
    EXPECT_LE(decodes("second.png"), before + 1);
    EXPECT_FALSE(hidden->holdsPixels());
}

TEST_P(PictureReuseTest, KeptPicturesKeepTheirGpuCopiesHoweverLongAnotherScreenRuns) {
    TextureCache::instance().setIdleFrames(2 * TextureCache::kIdleSweepFrames);
    show("Reuse_First_Screen");
    show("Reuse_Second_Screen");
    ASSERT_TRUE(TextureCache::instance().isKept("first.png"));
    const int before = decodes("first.png");
    for (std::uint64_t i = 0; i < 4 * TextureCache::kIdleSweepFrames; ++i)
        render([](Canvas& canvas) { Director::instance().draw(canvas); });
    // Taken back and drawn: neither read nor decoded again, nothing uploaded.
    Image image = show("Reuse_First_Screen");
    EXPECT_TRUE(colorNear(shownAt(image, 1), drawnColour(PngKind::Rgba)));
    EXPECT_EQ(decodes("first.png"), before);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PictureReuseTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "InAtlasPages" : "OwnTextures");
                         });

}  // namespace
}  // namespace cradle::testing
