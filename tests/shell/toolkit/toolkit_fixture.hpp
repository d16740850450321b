// What the toolkit tests share: a screen with a few sprites of known sizes (the shell's
// test pictures) and its own touch handlers, opened on a fresh engine of any window size.
#pragma once

#include <functional>

#include "shell/screen_registry.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle::toolkit_test {

// The touch handlers are set by each test; the sprites are placed by the tests too.
class ToolkitScreen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Toolkit_Test_Screen";
    static ScreenTraits classTraits() {
        ScreenTraits traits;
        traits.longBurstSeconds = 4.5;
        return traits;
    }

    std::function<void()> down, move, up;
    Ref<Sprite> panel;
    Ref<Sprite> item;
    Ref<Sprite> target;
    std::vector<Ref<Sprite>> icons;

protected:
    ToolkitScreen() : ScreenBase(traitsOf<ToolkitScreen>()) {}
    std::string backgroundImage() const override { return ""; }
    void buildLayout() override {}
    void onTouchDown() override {
        if (down) down();
    }
    void onTouchMove() override {
        if (move) move();
    }
    void onTouchUp() override {
        if (up) up();
    }
};

class ToolkitTest : public shell_test::ShellTest {
protected:
    Ref<ToolkitScreen> openToolkitScreen(Size window = {640, 1136}) {
        start(window);
        registerScreenClass<ToolkitScreen>();
        EXPECT_TRUE(SceneManager::openByName(ToolkitScreen::kClassName));
        harness->frame();
        auto screen = runningScreen<ToolkitScreen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // A sprite of the shell's test pictures, added to `parent` at `position`.
    static Ref<Sprite> addSprite(const Ref<Node>& parent, const char* image, Vec2 position,
                                 float scale = 1) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(position);
        sprite->setScale(scale);
        parent->addChild(sprite);
        return sprite;
    }
    // The centre of a node's box, in window points (the screen sits at the origin).
    static Vec2 windowCentreOf(const Node& node) { return centreOf(node); }

    Harness& h() { return *harness; }
};

}  // namespace cradle::toolkit_test
