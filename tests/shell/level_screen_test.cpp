/*
 * Drives the level menu frame by frame and checks what a player would see, hear and touch: the
 * layout, the pop-in, the random highlights and the taps. Each test calls openMenu(), which keeps
 * the running menu in the fixture for the other helpers to read. Where highlights are checked, the
 * random values are queued before the frames that use them, so the picks and delays are known.
 * Results are read from the menu's sprites and from the events the harness records.
 */
#include "shell/level_screen.hpp"

#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// 768 x 1024: xFactor 1.2, yFactor and minFactor 0.9014.
constexpr Size kWindow{768, 1024};
constexpr float kMinFactor = 1024.0f / 1136;

std::string picture(int button, int variant) {
    return "LevelScreen_" + std::to_string(button) + "_" + std::to_string(variant) + ".png";
}

class LevelScreenTest : public shell_test::ShellTest {
  protected:
    // A fresh engine showing a new level menu from frame 0.
    LevelScreen& openMenu() {
        start(kWindow);
        EXPECT_TRUE(SceneManager::openByName("LevelScreen"));
        menu = runningScreen<LevelScreen>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // Steps up to frame `lastFrame` and returns, frame by frame, the buttons (1 to 6)
    // whose picture changed in it.
    std::vector<std::pair<std::uint64_t, int>> watchHighlights(std::uint64_t lastFrame) {
        // Pictures are compared before and after each frame, so a change back to the normal
        // picture counts as well. Changes within one frame come out in button order.
        std::vector<std::pair<std::uint64_t, int>> changes;
        std::array<std::string, 6> shown;
        for (int i = 0; i < 6; ++i) shown[i] = menu->levelIcons[i]->imageName();
        while (harness->director().frame() < lastFrame) {
            harness->frame();
            for (int i = 0; i < 6; ++i) {
                const std::string now = menu->levelIcons[i]->imageName();
                if (now != shown[i]) changes.push_back({harness->director().frame(), i + 1});
                shown[i] = now;
            }
        }
        return changes;
    }

    void expectShows(int button, bool highlighted) {
        // Buttons count from 1, the icons from 0. The opacity goes with the picture, 254 for
        // highlighted and 255 for normal, so both are checked together.
        const Sprite& icon = *menu->levelIcons[button - 1];
        EXPECT_EQ(icon.imageName(), picture(button, highlighted ? 2 : 1)) << "button " << button;
        EXPECT_EQ(icon.opacity(), highlighted ? 254 : 255) << "button " << button;
    }

    // Set by openMenu(); watchHighlights() and expectShows() read it, so they need openMenu() to
    // have run first.
    Ref<LevelScreen> menu;
};

TEST_F(LevelScreenTest, BuildsTheMenuWithPerAxisPositionsAndHidesTheBanner) {
    LevelScreen& m = openMenu();
    const float xFactor = 1.2f, yFactor = kMinFactor;

    EXPECT_EQ(harness->hostCalls(), std::vector<std::string>{"BannerHide"});
    EXPECT_EQ(m.bannerPlaceholder, nullptr);
    EXPECT_EQ(m.backButton, nullptr);
    EXPECT_EQ(m.hand, nullptr);
    EXPECT_NE(m.keyListener, nullptr);

    ASSERT_NE(m.background, nullptr);
    EXPECT_EQ(m.background->imageName(), "LevelScreen_BackGround.png");
    EXPECT_EQ(m.background->position(), Vec2(384, 512));
    // The background is stretched per axis, 768 / 640 = 1.2 across and 1024 / 1136 = 0.9014 up;
    // the buttons take the smaller factor both ways, which keeps their shape.
    EXPECT_FLOAT_EQ(m.background->scaleX(), xFactor);
    EXPECT_FLOAT_EQ(m.background->scaleY(), yFactor);
    EXPECT_EQ(m.background->localZOrder(), 0);

    struct Row {
        const Ref<Sprite>& sprite;
        const char* image;
        Vec2 design;
        float scale;
    };
    const Row rows[] = {
        {m.likeButton, "LikeButton.png", {55, 1081}, kMinFactor},
        {m.moreButton, "MoreButton.png", {585, 1081}, kMinFactor},
        {m.levelIcons[0], "LevelScreen_1_1.png", {165, 880}, 0},
        {m.levelIcons[1], "LevelScreen_2_1.png", {165, 525}, 0},
        {m.levelIcons[2], "LevelScreen_3_1.png", {165, 170}, 0},
        {m.levelIcons[3], "LevelScreen_4_1.png", {465, 880}, 0},
        {m.levelIcons[4], "LevelScreen_5_1.png", {465, 525}, 0},
        {m.levelIcons[5], "LevelScreen_6_1.png", {465, 170}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.image);
        ASSERT_NE(row.sprite, nullptr);
        EXPECT_EQ(row.sprite->imageName(), row.image);
        // Positions scale per axis: the like button's design point (55, 1081) lands at (66,
        // 974.4).
        EXPECT_NEAR(row.sprite->position().x, row.design.x * xFactor, 1e-3);
        EXPECT_NEAR(row.sprite->position().y, row.design.y * yFactor, 1e-3);
        EXPECT_FLOAT_EQ(row.sprite->scale(), row.scale) << "activity buttons start at 0";
        EXPECT_EQ(row.sprite->localZOrder(), 1);
        EXPECT_EQ(row.sprite->opacity(), 255);
    }
    EXPECT_TRUE(m.recentPicks.empty());
}

TEST_F(LevelScreenTest, PopInJumpsAtAThirdOfASecondAndStartsTheHighlightsAtHalfASecond) {
    LevelScreen& m = openMenu();
    // Pick 2 highlights button 2, and the 2 s delay keeps the second step beyond the end of the
    // test.
    random::queueStrong32(2);
    random::queueCrand(2);

    // Stops one frame short, at frame 20, so that the next frame is the very one where the jump
    // lands.
    harness->wait(0.35 - kFrame);
    EXPECT_TRUE(harness->sounds().empty());
    for (const auto& icon : m.levelIcons) EXPECT_LT(icon->scale(), kMinFactor * 1.15f);

    harness->frame();
    auto sounds = harness->eventsOf("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].text("file"), "JumpSound_1.mp3");
    EXPECT_NEAR(sounds[0].time, 0.35, 1e-4);
    for (const auto& icon : m.levelIcons) EXPECT_FLOAT_EQ(icon->scale(), kMinFactor * 1.15f);

    harness->wait(0.15 - kFrame);
    for (int button = 1; button <= 6; ++button) expectShows(button, false);

    harness->frame();  // 0.5 s
    for (const auto& icon : m.levelIcons) EXPECT_FLOAT_EQ(icon->scale(), kMinFactor);
    for (int button = 1; button <= 6; ++button) expectShows(button, button == 2);
    EXPECT_EQ(harness->sounds().size(), 1u) << "the jump sound is heard once";
}

TEST_F(LevelScreenTest, SixStepsOfASeriesChangeSixDifferentButtonsAfterTheirDelays) {
    LevelScreen& m = openMenu();
    // Picks: 4; 4 and 10 repeat it and re-roll, then 1; 0xFFFFFFFF is 3 (unsigned modulo);
    // 2; 1 repeats and re-rolls, then 5; 0 is button 6.
    for (std::uint32_t value : {4u, 4u, 10u, 1u, 0xFFFFFFFFu, 2u, 1u, 5u, 0u})
        random::queueStrong32(value);
    // One delay per step that is not re-rolled: 3 % 3 = 0 s (the next frame), 4 -> 1 s,
    // 5 -> 2 s, then 0, 1 and 2 s again.
    for (int value : {3, 4, 5, 0, 1, 2}) random::queueCrand(value);

    // Frame 300 is past the sixth step at 272, while the last 2 s delay puts a seventh at 272 +
    // 120 = 392.
    const auto changes = watchHighlights(300);

    // The first step at 0.5 s (frame 30); a 0 s delay gives the next frame.
    const std::vector<std::pair<std::uint64_t, int>> expected = {
        {30, 4}, {31, 1}, {91, 3}, {211, 2}, {212, 5}, {272, 6},
    };
    EXPECT_EQ(changes, expected);
    for (int button = 1; button <= 6; ++button) expectShows(button, true);
    // Picks are kept as remainders of 6 in the order they came, re-rolled ones left out, so button
    // 6 is stored as 0.
    EXPECT_EQ(m.recentPicks, (std::vector<int>{4, 1, 3, 2, 5, 0}));
}

TEST_F(LevelScreenTest, AButtonChosenInTwoConsecutiveSeriesShowsItsNormalPictureAgain) {
    LevelScreen& m = openMenu();
    // A full series, then the next one starts with the last pick: no re-roll for it.
    for (std::uint32_t value : {1u, 2u, 3u, 4u, 5u, 0u, 6u}) random::queueStrong32(value);
    // Seven delays of 0 s put the steps on frames 30 to 36, one a frame.
    for (int i = 0; i < 7; ++i) random::queueCrand(0);

    const auto changes = watchHighlights(35);
    ASSERT_EQ(changes.size(), 6u);
    expectShows(6, true);

    harness->frame();  // the seventh step
    expectShows(6, false);
    for (int button = 1; button <= 5; ++button) expectShows(button, true);
    // The full list of six has been emptied by now, so it holds only the new series' first pick, 6
    // % 6 = 0.
    EXPECT_EQ(m.recentPicks, std::vector<int>{0});
}

TEST_F(LevelScreenTest, AButtonWithAnotherOpacityIsLeftAsItIs) {
    LevelScreen& m = openMenu();
    // 100 is neither the 255 of a normal button nor the 254 of a highlighted one, so the step
    // changes nothing on it.
    m.levelIcons[2]->setOpacity(100);
    random::queueStrong32(3);
    random::queueCrand(2);
    harness->wait(0.5);

    EXPECT_EQ(m.levelIcons[2]->opacity(), 100);
    EXPECT_EQ(m.levelIcons[2]->imageName(), picture(3, 1));
    EXPECT_EQ(m.recentPicks, std::vector<int>{3}) << "the pick still counts";
}

TEST_F(LevelScreenTest, TapsDuringThePopInHitOnlyWhatHasGrown) {
    LevelScreen& m = openMenu();
    const Sprite& first = *m.levelIcons[0];
    const Vec2 centre = first.position();

    // Frame 1 hears the tap before anything has grown: scale 0, an empty box.
    ASSERT_FLOAT_EQ(first.scale(), 0);
    harness->tap(centre.x, centre.y);
    harness->frame();
    EXPECT_TRUE(harness->sounds().empty());
    EXPECT_FALSE(harness->director().hasPendingScene());

    harness->wait(0.1 - kFrame);
    // Inside the box the button will have (240 points wide at minFactor), outside the one
    // it has now.
    const Vec2 nearEdge{centre.x + 100 * kMinFactor, centre.y};
    // The point is 100 * 0.9014 = 90 points off centre, inside the final half width of 108, so
    // only the button's present size can keep the tap from counting.
    ASSERT_FALSE(first.boundingBox().containsPoint(nearEdge));
    harness->tap(nearEdge.x, nearEdge.y);
    harness->frame();
    EXPECT_TRUE(harness->sounds().empty());
    EXPECT_FALSE(harness->director().hasPendingScene());

    // The listener is on all along: the grown part of a button answers.
    harness->tap(centre.x, centre.y);
    harness->frame();
    // The sound comes in the frame that hears the tap, the new screen one frame later.
    EXPECT_EQ(harness->sounds(), std::vector<std::string>{"PlayButton.mp3"});
    harness->frame();
    EXPECT_EQ(harness->sceneName(), "MomEating_Screen");
}

struct SmallButton {
    const char* name;
    // A pointer to the field, not a sprite, because each case opens a new menu with its own
    // buttons.
    Ref<Sprite> LevelScreen::*button;
    const char* hostMethod;
};

const SmallButton kSmallButtons[] = {
    {"rate", &LevelScreen::likeButton, "RateGame"},
    {"more", &LevelScreen::moreButton, "MoreGame"},
};

TEST_F(LevelScreenTest, RateAndMoreCallTheHostAndStayEvenOverAnActivityButton) {
    for (const SmallButton& small : kSmallButtons) {
        for (bool overlapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << small.name << (overlapped ? " overlapped" : ""));
            LevelScreen& m = openMenu();
            // Past the pop-in, so the activity button moved over the small one has its full size
            // and could take the tap.
            harness->wait(0.6);
            const Sprite& button = *(m.*small.button);
            if (overlapped) {
                m.levelIcons[0]->setPosition(button.position());
                ASSERT_TRUE(m.levelIcons[0]->boundingBox().containsPoint(centreOf(button)));
            }
            // Taken after the menu is built, so its own BannerHide is not counted.
            const size_t mark = harness->mark();

            tapOn(button);
            harness->frame();
            harness->frame();

            EXPECT_EQ(shell_test::summary(*harness, mark, {"sound", "host", "scene"}),
                      (std::vector<std::string>{"sound PlayButton.mp3",
                                                std::string("host ") + small.hostMethod}));
            EXPECT_EQ(harness->sceneName(), "LevelScreen");
        }
    }
}

TEST_F(LevelScreenTest, MovesAndLiftsStoreNothing) {
    LevelScreen& m = openMenu();
    harness->down(5, 6);
    harness->frame();
    ASSERT_EQ(m.touchPoint, Vec2(5, 6));
    // Only the touch down sets touchPoint; the check after the move and the lift must still find
    // (5, 6).
    harness->move(50, 60);
    harness->up(70, 80);
    harness->frame();
    EXPECT_EQ(m.touchPoint, Vec2(5, 6));
}

}  // namespace
}  // namespace cradle
