/*
 * Runs the whole program inside the test process, with the command line, standard input and both
 * outputs under the test's control, and judges it by its exit status, messages, trace and
 * pictures. Most tests write a small script, run it headless and compare the trace events with the
 * frame and time they must fall on. Game time moves in steps of 1/60 s, so these numbers are exact
 * and a change in when input or the end is handled shows up at once. Program globals outlive a
 * run, which some tests use to look at the state left behind. Tests that take pictures skip
 * themselves where no offscreen OpenGL ES is available.
 */
#include "app/run.hpp"

#include "app/headless_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/platform/egl_offscreen.hpp"
#include "engine/random/random.hpp"
#include "engine/resources/image.hpp"
#include "shell/globals.hpp"
#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::countOf;
using testing::runCradle;
using testing::RunResult;
using testing::ScratchFolder;

// Each test gets its own scratch folder, but several runs within one test share it, and with it
// the settings file that earlier runs have saved.
class RunTest : public ::testing::Test {
  protected:
    // A headless run of `script` with the settings kept in the scratch folder.
    RunResult headless(const std::string& script, std::vector<std::string> extra = {}) {
        // The trace goes to standard output so that result.trace() can read it, and the fixed seed
        // makes the run repeatable. An option may be given only once, so `extra` must not repeat
        // one from this list.
        std::vector<std::string> args{"--headless",
                                      "--trace",
                                      "-",
                                      "--random-seed",
                                      "1",
                                      "--settings",
                                      (scratch_.path() / "settings.txt").string()};
        // An empty script means no --script at all. The caller then has to pass something in
        // `extra` that ends the run, such as --max-seconds or a --script of its own.
        if (!script.empty()) {
            args.push_back("--script");
            // The same file is rewritten by each call, and its name turns up in error messages
            // that tests look for.
            args.push_back(scratch_.write("run.script", script).string());
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return runCradle(args);
    }

    ScratchFolder scratch_;
};

// Compares the complete trace, text and order included, so an added, missing or moved start-up
// event fails here. The jump sound shows the clock: 0.35 s times 60 is frame 21.
TEST_F(RunTest, AShortRunTracesStartUpTheMenuAndTheEndEventByEvent) {
    RunResult result = headless("wait 0.4\nkey back\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> expected = {
        R"({"t":0.0000,"f":0,"ev":"start","window":[640,1136]})",
        R"({"t":0.0000,"f":0,"ev":"setting","key":"SoundOn","value":true})",
        R"({"t":0.0000,"f":0,"ev":"flush"})",
        R"({"t":0.0000,"f":0,"ev":"music","file":"MainSound.mp3","loop":true})",
        R"({"t":0.0000,"f":0,"ev":"music_volume","value":0.1})",
        R"({"t":0.0000,"f":0,"ev":"setting","key":"LoadDress","value":0})",
        R"({"t":0.0000,"f":0,"ev":"setting","key":"LoadPurse","value":0})",
        R"({"t":0.0000,"f":0,"ev":"setting","key":"LoadSandel","value":0})",
        R"({"t":0.0000,"f":0,"ev":"host","method":"BannerHide"})",
        R"({"t":0.0000,"f":0,"ev":"scene","name":"LevelScreen"})",
        // The pop-in's jump sound, 0.35 s after the menu is shown.
        R"({"t":0.3500,"f":21,"ev":"sound","file":"JumpSound_1.mp3"})",
        // Frame 25 hears the back key, which ends the run at the start of frame 26.
        R"({"t":0.4167,"f":26,"ev":"end"})",
    };
    auto lines = result.trace();
    // Equal sizes are required before the loop, which indexes both lists together.
    ASSERT_EQ(lines.size(), expected.size()) << result.out;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].json, expected[i]) << "event " << i;
    // The closing line rounds the time to two places, so the 0.4167 of the end event reads 0.42,
    // while the frame count is the event's own number.
    EXPECT_EQ(result.err,
              "cradle: 26 frames, 0.42 game seconds, 0 shots written, the trace on standard "
              "output\n");
}

// The one closing line goes to standard error, so standard output carries the trace alone;
// its numbers are the run's, as the trace's `end` event has them.
TEST_F(RunTest, AHeadlessRunEndsWithOneLineSayingWhatItDidUnlessQuiet) {
    const auto traceFile = scratch_.path() / "run.jsonl";
    const std::string settings = (scratch_.path() / "settings.txt").string();
    const std::string script = scratch_.write("a.script", "wait 1.5\n").string();
    RunResult toFile = runCradle({"--headless", "--script", script, "--settings", settings,
                                  "--trace", traceFile.string()});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    // 1.5 s are 90 steps of 1/60 s. The run ends at the start of the frame after them, hence 91
    // frames with the clock still at 1.50.
    EXPECT_EQ(toFile.err, "cradle: 91 frames, 1.50 game seconds, 0 shots written, the trace in " +
                              traceFile.string() + "\n");
    std::ifstream written(traceFile);
    std::stringstream text;
    text << written.rdbuf();
    auto lines = testing::traceLines(text.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().ev, "end");
    EXPECT_EQ(lines.back().f, 91);

    // Without a script it is the time limit that ends the run, and without --trace the closing
    // line says that there is none.
    RunResult untraced =
        runCradle({"--headless", "--max-seconds", "0.5", "--settings", settings});
    ASSERT_EQ(untraced.status, 0) << untraced.err;
    EXPECT_EQ(untraced.err, "cradle: 31 frames, 0.50 game seconds, 0 shots written, no trace\n");

    // Being quiet drops the closing line only; the trace on standard output is still complete.
    RunResult quiet = headless("wait 0.5\n", {"--quiet"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.trace().back().ev, "end");
}

// Calls closingLine directly with made-up summaries, so wordings that need pictures can be checked
// without OpenGL. The text comes back without the line break that a run prints after it.
TEST(ClosingLine, NamesTheShotsFolderAndWhereTheTraceWent) {
    struct Case {
        std::string shots, trace;
        SessionSummary summary;
        std::string line;
    };
    // The summary holds frames, seconds and pictures, in that order. An empty shots folder is
    // named as the current folder, a single picture is "1 shot", and with no pictures the folder
    // is left out even when one was given.
    const Case cases[] = {
        {"out/", "out/trace.jsonl", {1234, 20.5667, 5},
         "cradle: 1234 frames, 20.57 game seconds, 5 shots written to out/, the trace in "
         "out/trace.jsonl"},
        {"", "-", {61, 1.0, 1},
         "cradle: 61 frames, 1.00 game seconds, 1 shot written to the current folder, the "
         "trace on standard output"},
        {"shots", "", {1, 0.0167, 0}, "cradle: 1 frames, 0.02 game seconds, 0 shots written, no trace"},
    };
    for (const auto& c : cases) {
        Options options;
        options.shots = c.shots;
        options.trace = c.trace;
        EXPECT_EQ(closingLine(options, c.summary), c.line);
    }
}

// Whatever stops the run, the trace must close with one end event and hold nothing after it. The
// rows cover the script running out, the time limit, the back key and the background.
TEST_F(RunTest, ExactlyOneEndHoweverTheRunStops) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> extra;
        // The end falls at the start of a frame, before the clock moves, so its time is one step
        // behind its number: frame 31 goes with 30/60 = 0.5 s.
        long long endFrame;
        double endTime;
    };
    // The back key needs a frame of its own: 0.1 s are 6 frames, frame 7 hears the key and the end
    // is frame 8 at 7/60 = 0.1167 s. Waiting in the background adds neither frames nor game time,
    // so that row ends at 13 and 0.2 s although its script waits another second. A script of
    // comments alone still counts one frame.
    const Case cases[] = {
        {"the script is done", "wait 0.5", {}, 31, 0.5},
        {"the time limit comes mid-script", "wait 5", {"--max-seconds", "1"}, 61, 1.0},
        {"the time limit comes mid-drag",
         "drag 10 10 20 20 3",
         {"--max-seconds", "0.25"},
         16,
         0.25},
        {"the script ends before the limit", "wait 0.25", {"--max-seconds", "10"}, 16, 0.25},
        {"no script, a time limit", "", {"--max-seconds", "0.5"}, 31, 0.5},
        {"the back key ends it with lines left",
         "wait 0.1\nkey back\nwait 2\ntap 1 2",
         {},
         8,
         0.1167},
        {"the script ends in the background", "wait 0.2\nbackground\nwait 1", {}, 13, 0.2},
        {"an empty script", "# nothing\n", {}, 1, 0},
    };
    for (const auto& c : cases) {
        RunResult result = headless(c.script, c.extra);
        ASSERT_EQ(result.status, 0) << c.what << ": " << result.err;
        auto lines = result.trace();
        ASSERT_FALSE(lines.empty()) << c.what;
        // Counting the end events and checking the last line are both needed: the first finds a
        // second end, the second finds anything written after it.
        EXPECT_EQ(countOf(lines, "end"), 1u) << c.what;
        EXPECT_EQ(lines.back().ev, "end") << c.what;
        EXPECT_EQ(lines.back().f, c.endFrame) << c.what;
        EXPECT_NEAR(lines.back().t, c.endTime, 1e-4) << c.what;
        EXPECT_EQ(countOf(lines, "start"), 1u) << c.what;
    }
}

// The script has no wait after its tap, so the run must not stop as soon as the last line is read.
// The 0.6 s take 36 frames, the tap lands in frame 37 and the end follows in frame 38.
TEST_F(RunTest, InputOnTheLastLinesIsDeliveredBeforeTheEnd) {
    RunResult result = headless("wait 0.6\ntap 465 170");
    ASSERT_EQ(result.status, 0) << result.err;
    auto lines = result.trace();
    auto sound = std::find_if(lines.begin(), lines.end(), [](const testing::TraceLine& line) {
        return line.ev == "sound" && line.text("file") == "PlayButton.mp3";
    });
    ASSERT_NE(sound, lines.end()) << result.out;
    EXPECT_EQ(sound->f, 37);
    EXPECT_EQ(lines.back().ev, "end");
    EXPECT_EQ(lines.back().f, 38);
}

// Bad options, scripts and folders are all refused before the game starts, with status 2 and the
// complete message on standard error. A fault in a script names the file and line, with <stdin>
// standing in as the file name for a script that was piped in.
TEST_F(RunTest, BadInputStopsWithStatusTwoAndAMessageNamingIt) {
    const std::string settings = (scratch_.path() / "settings.txt").string();
    const std::string badScript = scratch_.write("bad.script", "wait 1\ntapp 465 170\n").string();
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    // The last two rows are about combinations: each option in them is fine alone, but a headless
    // run needs something that ends it, and a script cannot steer together with autoplay.
    const Case cases[] = {
        {{"--windw", "1x1"}, "", "cradle: unknown option '--windw' (see cradle --help)\n"},
        {{"--headless", "--script", badScript},
         "",
         "cradle: " + badScript + ":2: unknown command 'tapp'\n"},
        {{"--headless", "--script", "-"},
         "wait 1\nwait x\n",
         "cradle: <stdin>:2: wait: the seconds must be a number, not 'x' (wait S)\n"},
        {{"--headless", "--script", (scratch_.path() / "absent.script").string()},
         "",
         "cradle: cannot read the script '" + (scratch_.path() / "absent.script").string() + "'\n"},
        {{"--headless", "--max-seconds", "1", "--resources",
          (scratch_.path() / "nowhere").string()},
         "",
         "cradle: --resources: no folder '" + (scratch_.path() / "nowhere").string() + "'\n"},
        {{"--headless", "--script", scratch_.path().string()},
         "",
         "cradle: cannot read the script '" + scratch_.path().string() + "': it is a folder\n"},
        {{"--headless"},
         "",
         "cradle: --headless needs --script, --autoplay, --monkey or --max-seconds, or the run "
         "would never end\n"},
        {{"--headless", "--autoplay", "--script", badScript},
         "",
         "cradle: --script cannot be combined with --autoplay or --monkey\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Asking for a trace on standard output is what gives the empty-output check below its
        // meaning: a run that had started would have written its start event there.
        args.insert(args.end(), {"--settings", settings, "--trace", "-"});
        // Only the row with `--script -` supplies text for standard input; for the others it is
        // empty.
        RunResult result = runCradle(args, c.input);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.err, c.message);
        // Nothing ran: no trace at all.
        EXPECT_EQ(result.out, "") << c.message;
    }
}

// Only the beginning of the list and three more names are checked, so the test does not have to
// repeat every screen.
TEST_F(RunTest, AnUnknownScreenIsRefusedWithTheListOfScreens) {
    RunResult result = headless("wait 0.1", {"--screen", "Nap_Screen"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(
        result.err.find("cradle: --screen: no screen 'Nap_Screen'; the screens are LevelScreen, "),
        std::string::npos)
        << result.err;
    for (const char* name : {"MomEating_Screen", "Baby_DressUp_Screen", "Baby_Sleeping_Screen"})
        EXPECT_NE(result.err.find(name), std::string::npos) << name;
}

// The texts go to standard output with status 0, since they were asked for and are not errors.
TEST_F(RunTest, HelpAndVersionPrintAndExitZero) {
    RunResult help = runCradle({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: cradle [options]", 0), 0u);
    RunResult shortHelp = runCradle({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_EQ(shortHelp.err, "");
    RunResult version = runCradle({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("cradle ", 0), 0u);
}

// The named screen is the first scene, instead of the level menu: the menu is never
// built, so none of its host calls appear either.
TEST_F(RunTest, ScreenOpensThatScreenInsteadOfTheLevelMenu) {
    // LevelScreen is in the list as well, so naming the default screen must work like naming
    // another one.
    for (const char* name : {"Baby_DressUp_Screen", "Hospital_Screen", "LevelScreen"}) {
        RunResult result = headless("wait 0.1", {"--screen", name});
        ASSERT_EQ(result.status, 0) << result.err;
        std::vector<std::pair<std::string, long long>> scenes;
        std::vector<std::string> hostCalls;
        for (const auto& line : result.trace()) {
            if (line.ev == "scene") scenes.emplace_back(line.text("name"), line.f);
            if (line.ev == "host") hostCalls.push_back(line.text("method"));
        }
        ASSERT_EQ(scenes.size(), 1u) << name;
        // Frame 0 means the screen is there from the start and was not switched to later. The LL
        // suffix gives the pair the same type as the collected frame numbers.
        EXPECT_EQ(scenes[0], std::make_pair(std::string(name), 0LL));
        // The level menu hides the banner and the other two show it, so a single call of the right
        // kind also proves that no second screen was built.
        std::vector<std::string> expectedHost{std::string(name) == "LevelScreen" ? "BannerHide"
                                                                                 : "BannerShow_Header"};
        EXPECT_EQ(hostCalls, expectedHost) << name;
    }
}

// The baby is chosen before the first screen is built; without the option it is the boy.
TEST_F(RunTest, ChildSetsTheChosenBabyForTheFirstScreen) {
    struct Case {
        std::vector<std::string> extra;
        int childIndex;
    };
    // 1 is the boy and 2 the girl. The girl comes first and the row without the option last, so
    // the default is checked after another baby has been chosen.
    const Case cases[] = {{{"--child", "girl"}, 2}, {{"--child", "boy"}, 1}, {{}, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> args = c.extra;
        args.insert(args.end(), {"--screen", "BabyBath_Screen"});
        // The global keeps its value between runs in this process. Setting it to 0, which is
        // neither baby, makes sure the value checked below was set by this run.
        Child_Index = 0;
        RunResult result = headless("wait 0.1", args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Child_Index, c.childIndex) << (c.extra.empty() ? "no --child" : c.extra[1]);
    }
}

// On Linux, /dev/full can be opened but refuses writes as if the disk were full, so the error
// appears only once the trace is written. That is a failure of the run, status 1, and not bad
// input, status 2.
TEST_F(RunTest, ATraceThatCannotBeWrittenFailsTheRunWithAMessage) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    RunResult result = runCradle({"--headless", "--max-seconds", "0.1", "--trace", "/dev/full",
                                  "--settings", (scratch_.path() / "settings.txt").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cradle: the trace could not be written"), std::string::npos)
        << result.err;
}

// Follows each option to its effect: the trace file is compared with the same trace on standard
// output, the settings file is read back, and the seed is looked up in the generator.
TEST_F(RunTest, TraceFileSettingsFileAndSeedAreUsed) {
    // The trace file's folder does not exist yet: the run makes it.
    const auto traceFile = scratch_.path() / "out" / "trace.jsonl";
    const auto settings = scratch_.path() / "settings.txt";
    std::vector<std::string> args{
        "--headless", "--script",        scratch_.write("a.script", "wait 0.5").string(),
        "--settings", settings.string(), "--random-seed",
        "42"};
    // The two argument lists differ only in where the trace goes, so the two texts must be equal.
    auto withFile = args;
    withFile.insert(withFile.end(), {"--trace", traceFile.string()});
    auto withStdout = args;
    withStdout.insert(withStdout.end(), {"--trace", "-"});

    RunResult first = runCradle(withFile);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "");
    // The generator's state outlives the run, so the seed can be read after runCradle has
    // returned.
    EXPECT_EQ(random::currentSeed(), 42u);
    // This run finds the settings saved by the first one, and its trace must still come out the
    // same.
    RunResult second = runCradle(withStdout);
    ASSERT_EQ(second.status, 0) << second.err;

    std::ifstream written(traceFile);
    std::stringstream fileText;
    fileText << written.rdbuf();
    EXPECT_EQ(fileText.str(), second.out);
    EXPECT_EQ(countOf(second.trace(), "end"), 1u);

    std::ifstream store(settings);
    std::stringstream storeText;
    storeText << store.rdbuf();
    EXPECT_NE(storeText.str().find("SoundOn"), std::string::npos) << storeText.str();

    // Two runs with seed 42 came before, so an empty seed here shows that a run without the option
    // does not inherit the last one.
    RunResult unseeded =
        runCradle({"--headless", "--max-seconds", "0.1", "--settings", settings.string()});
    ASSERT_EQ(unseeded.status, 0) << unseeded.err;
    EXPECT_FALSE(random::currentSeed());
}

TEST_F(RunTest, ScriptsAreReadFromStandardInput) {
    RunResult result = runCradle({"--headless", "--script", "-", "--trace", "-", "--settings",
                                  (scratch_.path() / "settings.txt").string()},
                                 "wait 0.1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // 0.1 s are 6 frames, and the end is at the start of frame 7.
    EXPECT_EQ(result.trace().back().f, 7);
}

// Tries to create an offscreen context to learn whether pictures can be drawn on this machine.
// `why` must point to a string; it is written only on failure, for the skip message.
bool haveOffscreenGl(std::string* why) {
    EglOffscreen::Failure failure;
    auto context = EglOffscreen::create(&failure);
    if (!context) *why = failure.message;
    return context != nullptr;
}

// Follows one picture from the script line to the PNG file: the trace event, the path, the size
// and finally a pixel.
TEST_F(RunTest, ShotsDrawTheFrameIntoThePngFolder) {
    std::string why;
    if (!haveOffscreenGl(&why)) GTEST_SKIP() << "no offscreen OpenGL ES: " << why;
    const auto shots = scratch_.path() / "shots";
    RunResult result =
        headless("wait 1\nshot menu.png\n", {"--window", "320x568", "--shots", shots.string()});
    ASSERT_EQ(result.status, 0) << result.err;

    auto lines = result.trace();
    // The picture's event is read as the last but one, since the end event closes the trace, so
    // there must be at least two lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].ev, "shot");
    EXPECT_EQ(lines[lines.size() - 2].text("file"), (shots / "menu.png").string());
    // The picture belongs to frame 60, the last one of the 1 s wait, and not to the frame after
    // it.
    EXPECT_EQ(lines[lines.size() - 2].f, 60);

    std::ifstream png(shots / "menu.png", std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(png)),
                                   std::istreambuf_iterator<char>());
    auto image = decodePng(data);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 568);
    // The level menu's background covers the window: the middle is not the black clear.
    size_t middle = (static_cast<size_t>(image->height / 2) * image->width + image->width / 2) * 4;
    // Each pixel takes four bytes, and the three colours are added without the alpha, which would
    // make opaque black look bright. For 320x568 the middle pixel is 284 * 320 + 160 = 91040, so
    // its bytes start at 364160.
    int brightness = image->rgba[middle] + image->rgba[middle + 1] + image->rgba[middle + 2];
    EXPECT_GT(brightness, 60);
}

// Opened in binary so that no byte is changed on the way. A file that cannot be opened gives an
// empty string, which the caller checks for.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The demo's promise: the same command, seed and a fresh settings store write the same
// pictures and the same trace, byte for byte. The dress-up screen rolls a random outfit
// as it is built, so the seed shows in the very first picture.
TEST_F(RunTest, TheSameSeedWritesTheSamePicturesAndTraceByteForByte) {
    std::string why;
    if (!haveOffscreenGl(&why)) GTEST_SKIP() << "no offscreen OpenGL ES: " << why;
    // Both runs use the same paths on purpose: the trace names the full path of each picture, so
    // different folders would make the traces differ.
    const auto shots = scratch_.path() / "shots";
    const auto settings = scratch_.path() / "settings.txt";
    const auto traceFile = scratch_.path() / "trace.jsonl";
    const std::string script =
        scratch_.write("dress.script", "wait 0.5\nshot start.png\ntap 103 58\nwait 0.3\n"
                                       "tap 92 200\nwait 1.2\nshot outfit.png\n")
            .string();
    std::vector<std::map<std::string, std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // Both the old pictures and the old settings have to go. A leftover picture could pass for
        // one the second run wrote, and saved settings would give it a different start from the
        // first.
        std::filesystem::remove_all(shots);
        std::filesystem::remove(settings);
        RunResult result = runCradle({"--headless", "--window", "320x568", "--screen",
                                      "Baby_DressUp_Screen", "--script", script, "--shots",
                                      shots.string(), "--trace", traceFile.string(), "--settings",
                                      settings.string(), "--random-seed", "7", "--quiet"});
        ASSERT_EQ(result.status, 0) << result.err;
        std::map<std::string, std::string> files{{"trace", fileBytes(traceFile)}};
        for (const auto& entry : std::filesystem::directory_iterator(shots))
            files[entry.path().filename().string()] = fileBytes(entry.path());
        runs.push_back(files);
    }
    // Three entries: the trace and the two pictures the script takes.
    ASSERT_EQ(runs[0].size(), 3u);
    for (const auto& [name, bytes] : runs[0]) {
        EXPECT_FALSE(bytes.empty()) << name;
        // The name is looked up before at(), which would throw if the second run had not written
        // that file. The contents are not streamed into the message, as they are binary.
        EXPECT_TRUE(runs[1].count(name) && runs[1].at(name) == bytes) << name << " differs";
    }
}

TEST_F(RunTest, AShotThatCannotBeWrittenStopsTheRunNamingTheLine) {
    const auto shots = scratch_.path() / "shots";
    // A folder where the picture should go: the file cannot be written.
    std::filesystem::create_directories(shots / "menu.png");
    // The wait after the picture shows whether the run really stops: carrying on would add 5 s,
    // about 300 frames, to the 7 expected below.
    RunResult result = headless("wait 0.1\nshot menu.png\nwait 5\n", {"--shots", shots.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("run.script:2: shot menu.png: "), std::string::npos) << result.err;
    // The closing line still says how far the run got.
    EXPECT_NE(result.err.find("\ncradle: 7 frames, 0.10 game seconds, 0 shots written"),
              std::string::npos)
        << result.err;
    auto lines = result.trace();
    // A picture that was not written leaves no shot event, but the trace is still closed properly
    // with its end.
    EXPECT_EQ(countOf(lines, "shot"), 0u);
    EXPECT_EQ(countOf(lines, "end"), 1u);
    EXPECT_EQ(lines.back().f, 7);
}

// The example script plays the whole bath for either baby, a picture at each step, and
// ends on the baby dress-up screen.
TEST_F(RunTest, TheBathScriptPlaysTheBathToTheDressUpScreenForEitherBaby) {
    std::string why;
    if (!haveOffscreenGl(&why)) GTEST_SKIP() << "no offscreen OpenGL ES: " << why;
    const std::string script = std::string(CRADLE_TEST_SOURCE_DIR) + "/tools/scripts/baby_bath.script";
    for (const char* child : {"boy", "girl"}) {
        // A folder for each baby keeps the boy's pictures from satisfying the check on the girl's.
        const auto shots = scratch_.path() / child;
        // The helper gets an empty script because --script is passed in the extra arguments, and
        // giving it twice is an error.
        RunResult result = headless("", {"--script", script, "--shots", shots.string(), "--screen",
                                          "BabyBath_Screen", "--child", child});
        ASSERT_EQ(result.status, 0) << child << ": " << result.err;
        std::vector<std::string> scenes;
        for (const auto& line : result.trace())
            if (line.ev == "scene") scenes.push_back(line.text("name"));
        EXPECT_EQ(scenes, (std::vector<std::string>{"BabyBath_Screen", "Baby_DressUp_Screen"}))
            << child;
        // The count covers the pictures of the whole script, so adding or removing a shot line
        // there means changing this number.
        EXPECT_EQ(countOf(result.trace(), "shot"), 17u) << child;
        EXPECT_TRUE(std::filesystem::exists(shots / "bath_15_ball_and_next.png")) << child;
    }
}

}  // namespace
}  // namespace cradle::app
