/*
 * Checks a picture button by itself, with no list around it: which world points hit it, what is
 * left when its picture is missing, and what its touch callback hears. Touches are not queued
 * here; the tests call hitTest and report directly, so no frame has to be stepped. A Harness is
 * made only where a test reads traced events or runs a scene.
 */
#include "engine/ui/image_button.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"

namespace cradle {
namespace {

// The button starts without a picture and takes its size from the texture set afterwards. The
// pixels are opaque white at four bytes each, so 40 x 20 needs 3200 bytes.
Ref<ImageButton> buttonOf(int width, int height) {
    auto button = ImageButton::create("");
    button->setTexture(Texture::fromImage(
        "button", Image{width, height, PixelBytes(width * height * 4, 255)}));
    return button;
}

TEST(ImageButton, IsHitInsideItsBoxEdgesIncludedWhileEnabled) {
    auto parent = Node::create();
    parent->setPosition(50, 60);
    parent->setAnchorPoint({0, 0});
    parent->setScale(2);
    auto button = buttonOf(40, 20);
    button->setPosition(100, 100);  // its box: (80, 90) to (120, 110) in the parent
    parent->addChild(button);
    struct Case {
        Vec2 world;
        bool hit;
    };
    // World = parent position + 2 × parent point.
    const Case cases[] = {
        {{50 + 2 * 100, 60 + 2 * 100}, true},   // centre
        {{50 + 2 * 80, 60 + 2 * 90}, true},     // bottom-left corner
        {{50 + 2 * 120, 60 + 2 * 110}, true},   // top-right corner
        {{50 + 2 * 121, 60 + 2 * 100}, false},  // just right of it
        {{50 + 2 * 100, 60 + 2 * 89}, false},   // just below it
    };
    // The parent's scale of 2 and its offset must both be undone before the box is tested. The
    // right edge at 120 lies at world x = 50 + 2 × 120 = 290 and still hits; 121 gives 292 and
    // misses.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << ", " << c.world.y);
        EXPECT_EQ(button->hitTest(c.world), c.hit);
    }
    button->setEnabled(false);
    // This is the centre that hit above, so being disabled is the only reason for the miss.
    EXPECT_FALSE(button->hitTest({250, 260}));
}

TEST(ImageButton, AMissingPictureGivesAnEmptyButtonThatIsNeverHit) {
    Harness h;
    size_t mark = h.mark();
    auto button = ImageButton::create("no_such_button.png");
    EXPECT_EQ(button->contentSize(), Size());
    // Edges count as inside, so a plain box test would accept this very point for a box of size
    // zero. An empty button has to refuse it.
    EXPECT_FALSE(button->hitTest(button->position()));
    auto missing = h.eventsOf("missing", mark);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), "no_such_button.png");
    // The texture cache is shared between tests, so it is emptied before the next one.
    TextureCache::instance().purgeAll();
}

TEST(ImageButton, ReportsEachKindAndKnowsWhileItIsPressed) {
    auto button = buttonOf(10, 10);
    std::vector<std::pair<TouchEventKind, bool>> heard;  // kind, pressed while reported
    // The pressed state is noted inside the callback, which shows that it changes before the
    // callback runs: Ended and Cancelled are already heard as not pressed.
    button->onTouch = [&](ImageButton& b, TouchEventKind kind) {
        heard.push_back({kind, b.isPressed()});
    };
    for (auto kind : {TouchEventKind::Began, TouchEventKind::Moved, TouchEventKind::Ended,
                      TouchEventKind::Began, TouchEventKind::Cancelled})
        button->report(kind);
    std::vector<std::pair<TouchEventKind, bool>> expected = {{TouchEventKind::Began, true},
                                                             {TouchEventKind::Moved, true},
                                                             {TouchEventKind::Ended, false},
                                                             {TouchEventKind::Began, true},
                                                             {TouchEventKind::Cancelled, false}};
    EXPECT_EQ(heard, expected);
}

TEST(ImageButton, AHandlerMayDropTheLastReferenceToItsButton) {
    Harness h;
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto button = buttonOf(10, 10);
    scene->addChild(button);
    int calls = 0;
    // The handler gives up both references the test knows of, the scene's and the local one. The
    // report must therefore hold one of its own while the callback runs, or the line after the
    // reset would read a destroyed button.
    button->onTouch = [&](ImageButton& b, TouchEventKind) {
        ++calls;
        b.removeFromParent();
        button.reset();
        // The button stays valid until the report returns (the sanitizer checks this).
        EXPECT_EQ(b.parent(), nullptr);
    };
    button->report(TouchEventKind::Ended);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button, nullptr);
}

}  // namespace
}  // namespace cradle
