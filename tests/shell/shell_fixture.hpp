// The fixture the shell tests share: a clean engine driven by the harness, a resources
// folder of its own with small pictures of known sizes (so the tests do not depend on the
// generated art), a settings file of its own, warnings captured instead of printed, no
// queued random numbers, the shared globals at their load-time values, and the shell's
// stand-in screens for every activity (so the tests do not depend on the activity screens'
// own layouts and flows).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/testing/harness.hpp"
#include "screens/screens.hpp"
#include "shell/globals.hpp"
#include "shell/host/interface_jni.hpp"
#include "shell/placeholder_screen.hpp"
#include "shell/scene_manager.hpp"
#include "shell/screen_base.hpp"

namespace cradle::shell_test {

// The activity screens, in the order of the story.
inline const std::vector<std::string> kActivityScreens = {
    "MomEating_Screen", "Shopping_Screen", "DressUp_Screen",      "Hospital_Screen",
    "BabyCare_Screen",  "BabyBath_Screen", "Baby_DressUp_Screen", "Baby_Sleeping_Screen",
};

// Writes a fully transparent 8-bit RGBA PNG of the given size.
inline void writePng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    auto bigEndian = [](std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xff);
    };
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        bigEndian(png, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        bigEndian(png, static_cast<std::uint32_t>(crc32(0, body.data(), body.size())));
    };
    std::vector<std::uint8_t> header;
    bigEndian(header, width);
    bigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk("IHDR", header);
    // Each row: filter byte 0, then width transparent pixels.
    std::vector<std::uint8_t> raw(static_cast<size_t>(height) * (1 + width * 4), 0);
    uLongf packedSize = compressBound(raw.size());
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

struct Picture {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
};

// The shell's pictures. Sizes are small, not square, and differ between the buttons, so a
// box test that mixes up width and height or two buttons fails.
inline const std::vector<Picture> kShellPictures = [] {
    std::vector<Picture> pictures = {
        {"LevelScreen_BackGround.png", 64, 114},
        {"LikeButton.png", 100, 90},
        {"MoreButton.png", 96, 88},
        {"BT_Back.png", 80, 70},
        {"BannerAds1.png", 400, 60},
        {"Back_bg.png", 64, 114},
        {"Indication_Hand.png", 60, 80},
    };
    static const char* const kLevelButtons[] = {
        "LevelScreen_1_1.png", "LevelScreen_1_2.png", "LevelScreen_2_1.png", "LevelScreen_2_2.png",
        "LevelScreen_3_1.png", "LevelScreen_3_2.png", "LevelScreen_4_1.png", "LevelScreen_4_2.png",
        "LevelScreen_5_1.png", "LevelScreen_5_2.png", "LevelScreen_6_1.png", "LevelScreen_6_2.png",
    };
    for (const char* name : kLevelButtons) pictures.push_back({name, 240, 200});
    return pictures;
}();

// The shell's sounds: the audio engine only checks that they exist.
inline const std::vector<std::string> kShellSounds = {
    "MainSound.mp3",  "PlayButton.mp3", "JumpSound_1.mp3",  "woow_01.mp3",   "Excellent.mp3",
    "thatsGreat.mp3", "awesome1.mp3",   "excellent_01.mp3", "fantastic.mp3", "good_job_01.mp3",
    "nice.mp3",       "Awesome.mp3",    "perfect-04.mp3",   "Superb.mp3",    "well_done_01.mp3",
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cradle_shell_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "resources");
        for (const Picture& picture : kShellPictures)
            writePng(folder / "resources" / picture.name, picture.width, picture.height);
        for (const std::string& sound : kShellSounds) std::ofstream(folder / "resources" / sound);

        previousRoot = resources::root();
        resources::setRoot(folder / "resources");
        TextureCache::instance().purgeAll();
        previousSink =
            log::setSink([this](std::string_view message) { warnings.emplace_back(message); });
        Settings::instance().open(folder / "settings.txt");
        random::clearQueued();
        resetGlobals();
        InterfaceJNI::setHost(nullptr);
        // The screens written so far declare their own traits; the shell's stand-ins for
        // the activity screens then open with them.
        registerScreens();
        for (const std::string& name : kActivityScreens)
            SceneManager::registerScreen(
                name, [name] { return Ref<Layer>(PlaceholderScreen::create(name)); });
    }

    void TearDown() override {
        harness.reset();
        random::clearQueued();
        Settings::instance().close();
        TextureCache::instance().purgeAll();
        resources::setRoot(previousRoot);
        log::setSink(previousSink);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A clean engine with a window of `window` pixels and the trace recording.
    Harness& start(Size window = {640, 1136}) {
        harness.reset();
        harness.emplace(window);
        return *harness;
    }

    // The screen in the running scene, as `T` (null when there is none or it is no `T`).
    template <class T = ScreenBase>
    static Ref<T> runningScreen() {
        const Ref<Scene>& scene = Director::instance().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return std::dynamic_pointer_cast<T>(scene->children().front());
    }

    // The centre of a node's box, in window points (where a finger taps it).
    static Vec2 centreOf(const Node& node) {
        Rect box = node.boundingBox();
        Vec2 centre{box.midX(), box.midY()};
        return node.parent() ? node.parent()->convertToWorldSpace(centre) : centre;
    }

    void tapOn(const Node& node) {
        Vec2 at = centreOf(node);
        harness->tap(at.x, at.y);
    }

    std::filesystem::path folder;
    std::optional<Harness> harness;
    std::vector<std::string> warnings;

  private:
    std::filesystem::path previousRoot;
    log::Sink previousSink;
};

// The events from `from` on as short lines ("sound PlayButton.mp3", "host IntertialCall",
// "scene LevelScreen", "setting SoundOn", "flush"), keeping only the kinds in `only` (all
// when empty), for checks of what happened in which order.
inline std::vector<std::string> summary(const Harness& harness, size_t from = 0,
                                        const std::vector<std::string>& only = {}) {
    std::vector<std::string> lines;
    const auto& events = harness.events();
    for (size_t i = from; i < events.size(); ++i) {
        const trace::Event& event = events[i];
        if (!only.empty() && std::find(only.begin(), only.end(), event.ev) == only.end()) continue;
        std::string line = event.ev;
        for (const char* field : {"file", "method", "name", "key"})
            if (event.has(field)) line += " " + event.text(field);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace cradle::shell_test
