// Every resource a screen uses, in turn removed, cut to half its length or replaced by
// garbage: each screen still builds, runs, takes touches and draws, and a broken picture it
// draws is reported as missing. Run under the sanitizers, this is the proof that no
// resource can crash the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/random/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"
#include "tests/screens/screen_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/recording_canvas.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

namespace fs = std::filesystem;

enum class Fault { Removed, Truncated, Garbage };

const char* nameOf(Fault fault) {
    switch (fault) {
        case Fault::Removed: return "removed";
        case Fault::Truncated: return "truncated";
        case Fault::Garbage: return "garbage";
    }
    return "";
}

class ResourceFaultsTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        original_ = resources::root();
        // A folder of links to every real resource, so that one file at a time can be
        // replaced without copying the rest.
        for (const auto& entry : fs::directory_iterator(original_))
            fs::create_symlink(entry.path(), folder_.path() / entry.path().filename());
        resources::setRoot(folder_.path());
    }
    void TearDown() override {
        resources::setLookupObserver(nullptr);
        resources::setRoot(original_);
        TextureCache::instance().purgeAll();
        ScreenFixture::TearDown();
    }

    // Opens the screen, taps around it for a few seconds and draws it, decoding every
    // picture drawn. Returns the names of the pictures drawn.
    std::set<std::string> exercise(const std::string& screen) {
        std::set<std::string> drawn;
        // The same start every time, so that a broken file is the only difference.
        resetGlobals();
        Settings::instance().close();
        random::seed(7);
        if (!SceneManager::openByName(screen)) return drawn;
        const Size window = h.director().winSize();
        // A grid of taps over the window, one every few frames, then a drag across it.
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 3; ++column) {
                h.tap(window.width * column / 4, window.height * row / 5);
                h.wait(0.1);
            }
        h.drag({window.width * 0.3f, window.height * 0.3f}, {window.width * 0.6f, window.height * 0.6f},
               0.3);
        h.wait(1.0);
        RecordingCanvas canvas;
        h.director().draw(canvas);
        for (const auto& quad : canvas.quads) {
            (void)quad.texture->pixels();
            drawn.insert(quad.texture->name());
        }
        return drawn;
    }

    // Writes the faulty version of `name` in place of its link.
    void breakFile(const std::string& name, Fault fault) {
        fs::path link = folder_.path() / name;
        std::ifstream in(original_ / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(link);
        if (fault == Fault::Removed) return;
        std::ofstream out(link, std::ios::binary);
        if (fault == Fault::Truncated) out << bytes.substr(0, bytes.size() / 2);
        if (fault == Fault::Garbage)
            for (size_t i = 0; i < std::max<size_t>(bytes.size(), 64); ++i)
                out.put(static_cast<char>((i * 2654435761u) >> 13));
    }
    void mendFile(const std::string& name) {
        fs::path link = folder_.path() / name;
        fs::remove(link);
        fs::create_symlink(original_ / name, link);
    }

    TempFolder folder_;
    fs::path original_;
};

TEST_F(ResourceFaultsTest, EveryScreenSurvivesEachOfItsResourcesBroken) {
    LogCapture quiet;
    // Which files each screen looks up when all is well.
    std::map<std::string, std::set<std::string>> usedBy;
    std::map<std::string, std::set<std::string>> drawnOn;
    for (const auto& screen : SceneManager::screenNames()) {
        std::set<std::string> used;
        resources::setLookupObserver([&](std::string_view name) { used.insert(std::string(name)); });
        drawnOn[screen] = exercise(screen);
        resources::setLookupObserver(nullptr);
        for (const auto& name : used)
            if (fs::exists(original_ / name)) usedBy[name].insert(screen);
    }
    ASSERT_GT(usedBy.size(), 20u) << "the screens use their resources";

    // Each file gets one of the three faults in turn, so every kind is tried on every kind
    // of file across the set.
    size_t index = 0;
    for (const auto& [name, screens] : usedBy) {
        Fault fault = static_cast<Fault>(index++ % 3);
        breakFile(name, fault);
        for (const auto& screen : screens) {
            SCOPED_TRACE(name + " " + nameOf(fault) + " on " + screen);
            TextureCache::instance().purgeAll();
            size_t mark = h.mark();
            exercise(screen);
            // Taps may have opened another screen; some screen is still running.
            EXPECT_FALSE(h.sceneName().empty()) << "the game still runs";
            // A picture the screen draws when it is whole is reported when it is broken.
            if (drawnOn[screen].count(name)) {
                bool reported = false;
                for (const auto& event : h.eventsOf("missing", mark))
                    reported = reported || event.text("file") == name;
                EXPECT_TRUE(reported) << "a broken picture it draws is reported";
            }
        }
        mendFile(name);
    }
}

}  // namespace
}  // namespace cradle::testing
