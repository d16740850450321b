#include "app/machine_player.hpp"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "app/autoplay_policies.hpp"
#include "engine/trace/trace.hpp"
#include "shell/globals.hpp"
#include "shell/placeholder_screen.hpp"
#include "shell/scene_manager.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/points.hpp"

namespace cradle::app {
namespace {

// How long a screen may go without progress (autoplay) or stay deaf (monkey).
constexpr double kPatienceSeconds = 15;
// Between the autoplayer's looks at the screen while it waits.
constexpr double kLookSeconds = 0.1;
// After each of its moves, before it looks again.
constexpr double kSettleSeconds = 0.25;

// The story, in the order the next buttons lead; the bedtime comes after it, from the
// level menu.
const std::vector<std::string> kStory = {"MomEating_Screen", "Shopping_Screen",  "DressUp_Screen",
                                         "Hospital_Screen",  "BabyCare_Screen",  "BabyBath_Screen",
                                         "Baby_DressUp_Screen"};
const char* const kBedtime = "Baby_Sleeping_Screen";
const char* const kLevelMenu = "LevelScreen";

ScreenBase* runningScreen(Harness& harness) {
    const auto& scene = harness.director().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<ScreenBase*>(scene->children().front().get());
}

bool touchIsOn(const ScreenBase& screen) {
    return screen.touchListener && screen.touchListener->isEnabled();
}

// Calls `visit` with every shown node below `root` and its box in window points, parents
// before children, until `visit` returns false. Hidden nodes hide their children too.
bool forEachShownBox(const Ref<Node>& root, const std::function<bool(const Ref<Node>&, Rect)>& visit) {
    if (!root->isVisible()) return true;
    if (root->parent() && !visit(root, boxIn(*root, nullptr))) return false;
    for (const auto& child : root->children())
        if (!forEachShownBox(child, visit)) return false;
    return true;
}

bool bigEnoughToHit(Rect box) { return box.size.width > 4 && box.size.height > 4; }

// Every shown node with a box a finger can hit, for aiming random touches at pictures.
// Pictures parked outside the window (panels waiting to slide in) are out of a finger's
// reach.
void collectTargets(const Ref<Node>& scene, std::vector<Vec2>& points, Size window) {
    const Rect inWindow(0, 0, window.width, window.height);
    forEachShownBox(scene, [&](const Ref<Node>&, Rect box) {
        Vec2 centre{box.midX(), box.midY()};
        if (bigEnoughToHit(box) && inWindow.containsPoint(centre)) points.push_back(centre);
        return true;
    });
}

// The picture a hint starts at: the hand sits beside what it points at, so the nearest
// picture that can be picked up, else the smallest one under `point`, else the nearest one
// close by, is what a child would take. The hand itself and full-window pictures are not
// candidates. "Close" is a design distance times `minFactor`: on a big window the hand sits
// as far from its picture, in design points, as on the design's own.
std::optional<Vec2> pictureNear(Harness& harness, const ScreenBase& screen, Vec2 point) {
    struct Candidate {
        Vec2 centre;
        float area;
        float distance;
        bool under;
        bool pickable;
    };
    std::vector<Candidate> candidates;
    Size window = harness.director().winSize();
    forEachShownBox(harness.director().runningScene(), [&](const Ref<Node>& node, Rect box) {
        float area = box.size.width * box.size.height;
        if (node != screen.hand && bigEnoughToHit(box) && area < window.width * window.height / 4) {
            Vec2 centre{box.midX(), box.midY()};
            candidates.push_back({centre, area, std::hypot(centre.x - point.x, centre.y - point.y),
                                  box.containsPoint(point), node->tag() == 1});
        }
        return true;
    });
    // Screens tag what can be picked up with 1: the nearest such picture comes first.
    const float scale = screen.minFactor;
    const Candidate* best = nullptr;
    for (const auto& c : candidates)
        if (c.pickable && c.distance < 200 * scale && (!best || c.distance < best->distance)) best = &c;
    if (best) return best->centre;
    for (const auto& c : candidates)
        if (c.under && (!best || c.area < best->area)) best = &c;
    if (best) return best->centre;
    for (const auto& c : candidates)
        if (c.distance < 150 * scale && (!best || c.distance < best->distance)) best = &c;
    if (best) return best->centre;
    return std::nullopt;
}

// A shown "next" button (every screen's picture for it has "next" in its name): where the
// story goes on once a screen is done, whether or not the hand points at it.
std::optional<AutoplayMove> nextButton(Harness& harness) {
    std::optional<AutoplayMove> found;
    forEachShownBox(harness.director().runningScene(), [&](const Ref<Node>& node, Rect box) {
        auto* sprite = dynamic_cast<Sprite*>(node.get());
        if (!sprite || !sprite->texture() || !bigEnoughToHit(box) || node->opacity() == 0) return true;
        std::string name = sprite->texture()->name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("next") == std::string::npos) return true;
        AutoplayMove move;
        move.from = {box.midX(), box.midY()};
        found = move;
        return false;
    });
    return found;
}

void perform(Harness& harness, const AutoplayMove& move) {
    switch (move.kind) {
        case AutoplayMove::Kind::Tap:
            harness.tap(move.from.x, move.from.y);
            harness.frame();
            break;
        case AutoplayMove::Kind::Drag:
            harness.drag(move.from, move.to, move.seconds);
            harness.frame();
            break;
        case AutoplayMove::Kind::Rub:
            harness.rub(move.from, move.to, move.passes, move.seconds);
            harness.frame();
            break;
    }
}

// Random touches: taps, drags, rubs, two fingers, cancels, the back key where the screen
// ignores it, and trips to the background. Aimed at the hint, at the pictures or anywhere.
class Monkey {
  public:
    Monkey(Harness& harness, const MachinePlayHooks& hooks, std::uint64_t seed)
        : harness_(harness), hooks_(hooks), random_(static_cast<std::mt19937::result_type>(seed)) {}

    void act() {
        ScreenBase* screen = runningScreen(harness_);
        Vec2 a = aim(screen), b = aim(screen);
        int roll = uniform(100);
        if (roll < 45) {
            harness_.tap(a.x, a.y);
            harness_.frame();
        } else if (roll < 65) {
            harness_.drag(a, b, 0.05 + uniform(80) / 100.0);
            harness_.frame();
        } else if (roll < 73) {
            harness_.rub(a, b, 1 + uniform(6), 0.1 + uniform(30) / 100.0);
            harness_.frame();
        } else if (roll < 83) {
            twoFingers(a, b);
        } else if (roll < 90) {
            harness_.down(a.x, a.y);
            harness_.move(b.x, b.y);
            harness_.frame();
            harness_.cancel(b.x, b.y);
            harness_.frame();
        } else if (roll < 93) {
            // The back key closes the game where it is heard; only the screens that ignore
            // it are worth pressing it on.
            if (screen && !screen->traits().listensForBackKey) {
                harness_.backKey();
                harness_.frame();
            }
        } else if (roll < 95) {
            if (hooks_.background) hooks_.background();
            harness_.wait(0.2);
            if (hooks_.foreground) hooks_.foreground();
        } else {
            harness_.wait(0.2 + uniform(200) / 100.0);
        }
        harness_.wait(uniform(30) / 100.0);
    }

  private:
    int uniform(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    Vec2 aim(ScreenBase* screen) {
        Size window = harness_.director().winSize();
        int roll = uniform(100);
        if (screen && roll < 30) {
            if (auto hint = screen->shownHint()) return uniform(2) ? hint->from : hint->to;
        }
        if (screen && roll < 75) {
            std::vector<Vec2> targets;
            collectTargets(harness_.director().runningScene(), targets, window);
            if (!targets.empty()) return targets[static_cast<size_t>(uniform(static_cast<int>(targets.size())))];
        }
        return {static_cast<float>(uniform(static_cast<int>(window.width))),
                static_cast<float>(uniform(static_cast<int>(window.height)))};
    }

    void twoFingers(Vec2 a, Vec2 b) {
        harness_.down(a.x, a.y, 0);
        harness_.frame();
        harness_.down(b.x, b.y, 1);
        for (int i = 1; i <= 6; ++i) {
            float t = i / 6.0f;
            harness_.move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0);
            harness_.move(b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t, 1);
            harness_.frame();
        }
        harness_.up(a.x, a.y, uniform(2));
        harness_.frame();
        harness_.up(b.x, b.y, 0);
        harness_.up(b.x, b.y, 1);
        harness_.frame();
    }

    Harness& harness_;
    const MachinePlayHooks& hooks_;
    std::mt19937 random_;
};

// Watches for a deaf screen: touch off, with nothing pending, for the whole patience.
class DeafWatch {
  public:
    explicit DeafWatch(Harness& harness) : harness_(harness) {}

    // The complaint, once the running screen has been deaf too long.
    std::optional<std::string> check() {
        ScreenBase* screen = runningScreen(harness_);
        double now = harness_.director().time();
        bool deaf = screen && !touchIsOn(*screen) && !harness_.director().runningScene()->hasPendingWork();
        if (!deaf || screen != lastScreen_) {
            lastScreen_ = screen;
            deafSince_ = now;
            return std::nullopt;
        }
        if (now - deafSince_ < kPatienceSeconds) return std::nullopt;
        return "deaf screen: " + harness_.sceneName() + " (step " + std::to_string(Tool_Index) +
               ") has had touch off with nothing pending for 15 s";
    }

  private:
    Harness& harness_;
    ScreenBase* lastScreen_ = nullptr;
    double deafSince_ = 0;
};

class Autoplayer {
  public:
    Autoplayer(Harness& harness, const MachinePlay& play, const MachinePlayHooks& hooks)
        : harness_(harness), play_(play), hooks_(hooks), monkey_(harness, hooks, play.seed + 1),
          deaf_(harness), random_(static_cast<std::mt19937::result_type>(play.seed)) {}

    std::optional<std::string> run() {
        Director& director = harness_.director();
        lastProgress_ = director.time();
        while (!director.hasEnded()) {
            if (auto failure = look()) return failure;
            if (finished_) return std::nullopt;
        }
        return std::nullopt;
    }

  private:
    // One look at the screen, and at most one move.
    std::optional<std::string> look() {
        noteProgress();
        std::string scene = harness_.sceneName();
        if (finished_) return std::nullopt;
        if (auto failure = deaf_.check()) return failure;
        if (harness_.director().time() - lastProgress_ > kPatienceSeconds)
            return "stuck: " + scene + " (step " + std::to_string(Tool_Index) +
                   ") made no progress for 15 s of game time";

        ScreenBase* screen = runningScreen(harness_);
        if (!screen) return idle();
        if (dynamic_cast<PlaceholderScreen*>(screen)) {
            // Not written yet: go on to the screen after it as its next button would.
            passOver(scene);
            return std::nullopt;
        }
        if (!touchIsOn(*screen)) return idle();
        if (play_.monkeyTouches > monkeyDone_ && random_() % 4 == 0) {
            ++monkeyDone_;
            monkey_.act();
            return std::nullopt;
        }
        // A screen's own policy, where it has one for the step, knows better than the hand's
        // path; elsewhere the hand is followed.
        AutoplayContext context{wantedScreen(), movesHere_, &random_};
        std::optional<AutoplayMove> move = autoplayPolicy(*screen, context);
        if (auto hint = screen->shownHint(); hint && !move) {
            followHint(*screen, *hint);
            return std::nullopt;
        }
        if (!move) move = nextButton(harness_);
        if (move) {
            ++movesHere_;
            perform(harness_, *move);
            harness_.wait(kSettleSeconds);
            return std::nullopt;
        }
        return idle();
    }

    std::optional<std::string> idle() {
        harness_.wait(kLookSeconds);
        return std::nullopt;
    }

    std::string wantedScreen() const { return storyDone_ ? kBedtime : kStory.front(); }

    void passOver(const std::string& scene) {
        auto at = std::find(kStory.begin(), kStory.end(), scene);
        bool inStory = at != kStory.end() && at + 1 != kStory.end();
        SceneManager::openByName(inStory ? *(at + 1) : kLevelMenu);
        harness_.frame();
    }

    // Tap where the hand points; drag along its path. If the same hint is still shown
    // after that, try what a child would: drag from the picture by the hand instead, rub
    // along the path, tap the picture, tap the path's far end, drag slowly.
    void followHint(ScreenBase& screen, const ScreenBase::ShownHint& hint) {
        bool sameHint = triedHint_ && std::abs(triedHint_->from.x - hint.from.x) < 1 &&
                        std::abs(triedHint_->from.y - hint.from.y) < 1 &&
                        std::abs(triedHint_->to.x - hint.to.x) < 1 &&
                        std::abs(triedHint_->to.y - hint.to.y) < 1;
        attempt_ = sameHint ? attempt_ + 1 : 0;
        triedHint_ = hint;
        AutoplayMove move;
        move.from = hint.from;
        move.to = hint.to;
        float length = std::hypot(hint.to.x - hint.from.x, hint.to.y - hint.from.y);
        Vec2 picture = pictureNear(harness_, screen, hint.from).value_or(hint.from);
        // The hand's short nudges are design lengths times `minFactor`: on a big window a
        // nudge is longer in pixels and is still a tap.
        if (length < 60 * screen.minFactor) {
            // A hand that points at one place asks for a tap there, or on the picture by it.
            move.kind = AutoplayMove::Kind::Tap;
            if (attempt_ % 2 == 1) move.from = picture;
        } else {
            switch (attempt_ % 6) {
                case 0:
                    move.kind = AutoplayMove::Kind::Drag;
                    move.seconds = 0.6;
                    break;
                case 1:
                    move.kind = AutoplayMove::Kind::Drag;
                    move.from = picture;
                    move.seconds = 0.6;
                    break;
                case 2:
                    move.kind = AutoplayMove::Kind::Rub;
                    move.passes = 12;
                    move.seconds = 0.3;
                    break;
                case 3:
                    move.kind = AutoplayMove::Kind::Tap;
                    move.from = picture;
                    break;
                case 4:
                    move.kind = AutoplayMove::Kind::Tap;
                    move.from = hint.to;
                    break;
                default:
                    move.kind = AutoplayMove::Kind::Drag;
                    move.from = picture;
                    move.seconds = 1.5;
                    break;
            }
        }
        perform(harness_, move);
        harness_.wait(kSettleSeconds);
    }

    // Progress is a new scene, a touch switched, a setting written (every praise writes
    // one), a new hint or a new step; each new step gets its screenshot.
    void noteProgress() {
        const auto& events = harness_.events();
        bool progressed = false;
        for (const auto& event : events) {
            if (event.ev == "scene") {
                progressed = true;
                onScene(event.text("name"));
            } else if (event.ev == "touch" || event.ev == "setting") {
                progressed = true;
            }
        }
        // Read once, the events are not needed again: a long run keeps no history.
        trace::clearEvents();
        ScreenBase* screen = runningScreen(harness_);
        auto hint = screen ? screen->shownHint() : std::nullopt;
        bool hintChanged = hint.has_value() != lastHint_.has_value() ||
                           (hint && (hint->from.x != lastHint_->from.x || hint->from.y != lastHint_->from.y ||
                                     hint->to.x != lastHint_->to.x || hint->to.y != lastHint_->to.y));
        if (hintChanged || Tool_Index != lastStep_) {
            progressed = true;
            lastHint_ = hint;
            lastStep_ = Tool_Index;
            if (hint) shoot();
        }
        if (progressed) lastProgress_ = harness_.director().time();
    }

    void onScene(const std::string& name) {
        movesHere_ = 0;
        triedHint_.reset();
        if (name == kBedtime) bedtimeStarted_ = true;
        if (name == kStory.back()) storyDone_ = true;
        if (name == kLevelMenu && bedtimeStarted_) finished_ = true;
        shoot();
    }

    void shoot() {
        if (!hooks_.shot) return;
        char name[96];
        std::snprintf(name, sizeof name, "auto_%04d_%s.png", ++shots_, harness_.sceneName().c_str());
        hooks_.shot(name);
    }

    Harness& harness_;
    const MachinePlay& play_;
    const MachinePlayHooks& hooks_;
    Monkey monkey_;
    DeafWatch deaf_;
    std::mt19937 random_;
    double lastProgress_ = 0;
    std::optional<ScreenBase::ShownHint> lastHint_;
    std::optional<ScreenBase::ShownHint> triedHint_;
    int attempt_ = 0;
    int lastStep_ = -1;
    int movesHere_ = 0;
    int shots_ = 0;
    long long monkeyDone_ = 0;
    bool storyDone_ = false;
    bool bedtimeStarted_ = false;
    bool finished_ = false;
};

}  // namespace

std::optional<std::string> playByMachine(Harness& harness, const MachinePlay& play,
                                         const MachinePlayHooks& hooks) {
    if (play.autoplay) return Autoplayer(harness, play, hooks).run();
    Monkey monkey(harness, hooks, play.seed);
    DeafWatch deaf(harness);
    for (long long i = 0; i < play.monkeyTouches && !harness.director().hasEnded(); ++i) {
        monkey.act();
        trace::clearEvents();
        if (auto failure = deaf.check()) return failure;
    }
    return std::nullopt;
}

}  // namespace cradle::app
