/*
 * Runs short scripts through a ScriptPlayer against a Harness and checks which touches and keys
 * reach a scene's listeners, where and in which frame. SetUp starts a scene whose layer has one
 * touch and one key listener, both writing to heard_. play() parses a text, builds a player and
 * runs the script before it returns. Input is only queued by a command and delivered by the next
 * frame, so several scripts end with a one-frame wait to get their last input heard.
 */
#include "app/script_player.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/layer.hpp"

namespace cradle::app {
namespace {

// What the scene heard: each touch with its phase, finger, place and the frame it came in.
struct Heard {
    char phase;  // 'd' down, 'm' move, 'u' up, 'c' cancel, 'k' key
    int id;
    Vec2 at;
    std::uint64_t frame;
};

class ScriptPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        touches_ = TouchListener::create();
        // Makes one callback per phase. The phase is captured by value because the parameter is
        // gone by the time a touch calls the inner lambda.
        auto record = [this](char phase) {
            return [this, phase](const std::vector<Touch>& touches) {
                for (const auto& t : touches)
                    heard_.push_back({phase, t.id, t.location, harness_.director().frame()});
            };
        };
        touches_->onTouchesBegan = record('d');
        touches_->onTouchesMoved = record('m');
        touches_->onTouchesEnded = record('u');
        touches_->onTouchesCancelled = record('c');
        keys_ = KeyListener::create();
        keys_->onKeyReleased = [this](int code) {
            // A key has no place, so its code goes in the id field and the place stays at its
            // default.
            heard_.push_back({'k', code, {}, harness_.director().frame()});
        };
        harness_.director().runWithScene(scene_);
        harness_.director().eventDispatcher().addTouchListener(touches_, layer_);
        harness_.director().eventDispatcher().addKeyListener(keys_, layer_);
    }

    // Plays `text`; fails the test on a parse error.
    std::optional<std::string> play(std::string_view text) {
        auto parsed = parseScript(text, "test.script");
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << error->message;
            // An empty result also means that a script played without an error, so only the
            // recorded failure tells the two apart.
            return {};
        }
        // The player is built from hooks_ here, so a test sets its hooks before it calls play().
        // It is kept in a member so that inputPending() can be asked afterwards.
        player_ = std::make_unique<ScriptPlayer>(harness_, hooks_);
        return player_->play(std::get<Script>(parsed));
    }

    // One letter per entry in order of arrival, so a whole run compares with one string: a tap
    // reads "du".
    std::string phases() const {
        std::string text;
        for (const auto& h : heard_) text += h.phase;
        return text;
    }

    Harness harness_;
    ScriptHooks hooks_;
    std::unique_ptr<ScriptPlayer> player_;
    Ref<Scene> scene_;
    Ref<Layer> layer_;
    Ref<TouchListener> touches_;
    Ref<KeyListener> keys_;
    std::vector<Heard> heard_;
};

TEST_F(ScriptPlayerTest, WaitStepsWholeFramesOfGameTime) {
    // At 60 frames a second this is 30 + 15 + 0 frames: a wait of 0 runs none.
    play("wait 0.5\nwait 0.25\nwait 0");
    EXPECT_EQ(harness_.director().frame(), 45u);
    EXPECT_NEAR(harness_.director().time(), 0.75, 1e-9);
}

TEST_F(ScriptPlayerTest, InputIsQueuedInOrderAndDeliveredAtTheNextFrame) {
    // No command before the wait runs a frame, so all eight inputs arrive together in frame 1. The
    // tap makes two of them, a down and an up, both with finger 0.
    play(
        "tap 465 170\n"
        "down 10 20 1\nmove 11 21 1\ndown 30 40 2\nup 12 22 1\ncancel 31 41 2\n"
        "key back\n"
        "wait 0.0166667");
    // This must stop the test on a mismatch: the loop below indexes expected by the size of
    // heard_, and leaves the phases to this check.
    ASSERT_EQ(phases(), "dudmduck");
    const Heard expected[] = {
        {'d', 0, {465, 170}, 1}, {'u', 0, {465, 170}, 1},    {'d', 1, {10, 20}, 1},
        {'m', 1, {11, 21}, 1},   {'d', 2, {30, 40}, 1},      {'u', 1, {12, 22}, 1},
        {'c', 2, {31, 41}, 1},   {'k', kBackKeyCode, {}, 1},
    };
    for (size_t i = 0; i < heard_.size(); ++i) {
        EXPECT_EQ(heard_[i].id, expected[i].id) << i;
        EXPECT_EQ(heard_[i].at, expected[i].at) << i;
        EXPECT_EQ(heard_[i].frame, expected[i].frame) << i;
    }
}

TEST_F(ScriptPlayerTest, InputAfterTheLastFrameIsPendingUntilAFrameRuns) {
    // Six frames run before the tap and none after it, so the tap is still queued when play()
    // returns.
    play("wait 0.1\ntap 1 2");
    EXPECT_TRUE(player_->inputPending());
    EXPECT_TRUE(heard_.empty());
    harness_.frame();
    EXPECT_FALSE(player_->inputPending());
    EXPECT_EQ(phases(), "du");
}

TEST_F(ScriptPlayerTest, DragMovesOncePerFrameAlongTheLineAndLiftsAtTheEnd) {
    play("drag 0 0 100 50 0.1\nwait 0.0166667");
    // Six frames of 1/60 s: the down and the first move in frame 1, the up in frame 7.
    ASSERT_EQ(phases(), "dmmmmmmu");
    EXPECT_EQ(heard_.front().at, Vec2(0, 0));
    // Entry 0 is the down, so entry i is the move of frame i: the third is halfway, at (50, 25).
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(heard_[i].frame, static_cast<std::uint64_t>(i));
        EXPECT_NEAR(heard_[i].at.x, 100.0f * i / 6, 1e-3);
        EXPECT_NEAR(heard_[i].at.y, 50.0f * i / 6, 1e-3);
    }
    EXPECT_EQ(heard_.back().at, Vec2(100, 50));
    EXPECT_EQ(heard_.back().frame, 7u);
}

TEST_F(ScriptPlayerTest, DragWithoutSecondsTakesHalfASecond) {
    // 0.5 s is 30 frames; with no wait after the drag, no frame is added for the up.
    play("drag 0 0 10 10");
    EXPECT_EQ(harness_.director().frame(), 30u);
}

TEST_F(ScriptPlayerTest, RubGoesOutAndBackOncePerPass) {
    // The seconds are for one pass, not for the whole rub: 2 x 0.1 s is 12 frames, and the wait
    // adds the 13th, which delivers the up. The finger stays down between the passes.
    play("rub 0 0 60 0 2 0.1\nwait 0.0166667");
    // Two passes of six frames: out to x = 60 at the third frame, back to 0 at the sixth.
    ASSERT_EQ(phases(), "dmmmmmmmmmmmmu");
    const float expectedX[] = {20, 40, 60, 40, 20, 0, 20, 40, 60, 40, 20, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(heard_[i + 1].at.x, expectedX[i], 1e-3) << i;
    EXPECT_EQ(heard_.back().at, Vec2(0, 0));
    EXPECT_EQ(harness_.director().frame(), 13u);
}

TEST_F(ScriptPlayerTest, BackgroundAndForegroundCallTheHooksAndTimeStandsStillBetween) {
    std::string calls;
    // The pausing is done by this hook. The script's "wait 1" falls between the two hooks and adds
    // no game time, so the total is 0.5 + 0.5 s, not 2 s.
    hooks_.background = [&] {
        calls += 'b';
        harness_.director().pause();
    };
    hooks_.foreground = [&] {
        calls += 'f';
        harness_.director().resume();
    };
    play("wait 0.5\nbackground\nwait 1\nforeground\nwait 0.5");
    EXPECT_EQ(calls, "bf");
    EXPECT_NEAR(harness_.director().time(), 1.0, 1e-9);
}

TEST_F(ScriptPlayerTest, ShotsGetTheirNameAndAFailureNamesTheLine) {
    std::vector<std::pair<std::string, std::uint64_t>> shots;
    // The hook returns a text for a failure and nothing for success. It records the shot first, so
    // the broken one is counted among the three.
    hooks_.shot = [&](const std::string& name) -> std::optional<std::string> {
        shots.emplace_back(name, harness_.director().frame());
        if (name == "broken.png") return "the disk is full";
        return {};
    };
    auto error = play("shot first.png\nwait 0.5\nshot second.png\n# next\nshot broken.png\nwait 1");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "test.script:5: shot broken.png: the disk is full");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0], std::make_pair(std::string("first.png"), std::uint64_t{0}));
    EXPECT_EQ(shots[1], std::make_pair(std::string("second.png"), std::uint64_t{30}));
    // The script stopped at the failed line: the last wait did not run.
    EXPECT_EQ(harness_.director().frame(), 30u);
}

TEST_F(ScriptPlayerTest, TheScriptStopsWhenTheRunEnds) {
    // Replaces the recording callback from SetUp, so the key leaves no entry and an empty heard_
    // shows that the tap never arrived.
    keys_->onKeyReleased = [this](int) { harness_.director().end(); };
    play("wait 0.1\nkey back\nwait 1\ntap 1 2\nwait 1");
    EXPECT_TRUE(harness_.director().hasEnded());
    // Frame 7 heard the key and asked for the end, frame 8 ended the run; nothing after it
    // ran.
    EXPECT_EQ(harness_.director().frame(), 8u);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(harness_.eventsOf("end").size(), 1u);
}

TEST_F(ScriptPlayerTest, ADragOrRubStopsMakingInputOnceTheRunHasEnded) {
    keys_->onKeyReleased = [this](int) { harness_.director().end(); };
    // Played in full, the rub would take 20 x 60 s, or 72000 frames, and the drag 216000. The
    // gesture has to notice the end between its own frames, not just between commands.
    for (const char* text : {"key back\nrub 1 1 2 2 20 60", "key back\ndrag 1 1 2 2 3600"}) {
        SCOPED_TRACE(text);
        // The round before has ended the run, so each round resets the director, then runs the
        // scene and adds the listeners again as SetUp does.
        harness_.director().reset();
        harness_.director().runWithScene(scene_);
        harness_.director().eventDispatcher().addTouchListener(touches_, layer_);
        harness_.director().eventDispatcher().addKeyListener(keys_, layer_);
        heard_.clear();
        play(text);
        EXPECT_TRUE(harness_.director().hasEnded());
        // The first frame heard the key, the second ended the run; the long gesture stopped
        // there, leaving at most the moves of those frames queued, not hours of them.
        EXPECT_LE(harness_.director().frame(), 3u);
        EXPECT_LE(harness_.director().queuedInputCount(), 3u);
    }
}

}  // namespace
}  // namespace cradle::app
