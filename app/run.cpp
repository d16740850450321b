/*
 * Checks everything the options name, gathers the results in one SessionSetup and hands it to the
 * headless or the window runner. The order matters: the script is parsed in full before any trace
 * file or folder is made, and screens are registered before a screen name is checked. Settings are
 * opened only after the last check that can fail, so no early return leaves them open. The setup
 * may hold a pointer to a local trace stream, so it must not be used after run() returns.
 */
#include "app/run.hpp"

#include <fstream>
#include <sstream>

#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "app/window_runner.hpp"
#include "engine/core/allocator.hpp"
#include "engine/random/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/settings/settings.hpp"
#include "screens/screens.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle::app {
namespace {

constexpr int kBadInput = 2;

// Returns the status so that a check can report and leave in one statement.
int badInput(std::ostream& err, const std::string& message) {
    err << "cradle: " << message << "\n";
    return kBadInput;
}

// Returns the text, or nothing with `error` set. An empty script is a success: inserting an empty
// buffer puts `text` in a failed state, but str() still gives "", which differs from no value.
std::optional<std::string> readScriptText(const std::string& name, std::istream& in,
                                          std::string* error) {
    std::ostringstream text;
    if (name == "-") {
        text << in.rdbuf();
        return text.str();
    }
    // With an error code the check does not throw; a missing path just gives false and is then
    // reported by the failed open below.
    std::error_code kindError;
    // A folder opens as an empty stream; read as a script it would run nothing, silently.
    if (std::filesystem::is_directory(name, kindError)) {
        *error = "cannot read the script '" + name + "': it is a folder";
        return {};
    }
    // Binary keeps the bytes as they are; parseScript() removes carriage returns itself.
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        *error = "cannot read the script '" + name + "'";
        return {};
    }
    text << file.rdbuf();
    return text.str();
}

std::string screenList() {
    std::string list;
    for (const auto& name : SceneManager::screenNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

int run(std::span<const std::string_view> args, Streams streams) {
    memory::returnLargeBlocksToTheSystem();
    std::ostream& err = streams.err;
    ParsedOptions parsed = parseOptions(args);
    if (auto* problem = std::get_if<OptionsError>(&parsed))
        return badInput(err, problem->message + " (see cradle --help)");
    // Refers into `parsed`, which has to live as long as the options are used.
    const Options& options = std::get<Options>(parsed);

    // Answered before the options are checked against each other, so `--headless --help` prints
    // the help. An unknown option beside it has already failed with status 2.
    if (options.help) {
        streams.out << usageText();
        return 0;
    }
    if (options.version) {
        streams.out << versionText();
        return 0;
    }
    bool machine = options.autoplay || options.monkey;
    if (machine && !options.script.empty())
        return badInput(err, "--script cannot be combined with --autoplay or --monkey");
    if (options.headless && options.script.empty() && !options.maxSeconds && !machine)
        return badInput(err,
                        "--headless needs --script, --autoplay, --monkey or --max-seconds, or the "
                        "run would never end");

    SessionSetup setup;
    setup.maxSeconds = options.maxSeconds;
    setup.childIndex = options.childIndex;
    if (machine) {
        MachinePlay play;
        play.autoplay = options.autoplay;
        play.monkeyTouches = options.monkey.value_or(0);
        // Without --random-seed the machine's own choices still use seed 1, while the game's
        // random sources are left unseeded further down.
        play.seed = options.randomSeed.value_or(1);
        setup.machine = play;
    }
    if (!options.script.empty()) {
        std::string error;
        auto text = readScriptText(options.script, streams.in, &error);
        if (!text) return badInput(err, error);
        ParsedScript script =
            parseScript(*text, options.script == "-" ? "<stdin>" : options.script);
        if (auto* problem = std::get_if<ScriptError>(&script))
            return badInput(err, problem->message);
        setup.script = std::get<Script>(std::move(script));
    }

    // Receives errors that would otherwise be thrown. It is not read: each step is judged by its
    // outcome, a folder that exists or a file that opened.
    std::error_code fileError;
    if (!options.resources.empty()) {
        if (!std::filesystem::is_directory(options.resources, fileError))
            return badInput(err, "--resources: no folder '" + options.resources + "'");
        resources::setRoot(options.resources);
    }

    // Has to precede the --screen check, since hasScreen() and screenList() ask SceneManager for
    // the names.
    registerScreens();
    // As a fresh process finds them, also when the command runs again in one process.
    resetGlobals();
    if (!options.screen.empty()) {
        if (!SceneManager::hasScreen(options.screen))
            return badInput(err, "--screen: no screen '" + options.screen + "'; the screens are " +
                                     screenList());
        setup.screen = options.screen;
    }

    // Declared out here, not in the branch that opens it, because `setup.trace` points to it until
    // the runner is done.
    std::ofstream traceFile;
    if (options.trace == "-") {
        setup.trace = &streams.out;
    } else if (!options.trace.empty()) {
        std::filesystem::path path(options.trace);
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), fileError);
        // An existing trace is emptied at this point, even if a later check, such as --shots, then
        // ends the run.
        traceFile.open(path, std::ios::binary | std::ios::trunc);
        if (!traceFile) return badInput(err, "--trace: cannot write '" + options.trace + "'");
        setup.trace = &traceFile;
    }

    if (!options.shots.empty()) {
        setup.shotsFolder = options.shots;
        // Returns false for a folder that already exists, so its result says little. The check
        // after it accepts an old folder and refuses a plain file of that name.
        std::filesystem::create_directories(setup.shotsFolder, fileError);
        if (!std::filesystem::is_directory(setup.shotsFolder, fileError))
            return badInput(err, "--shots: cannot make the folder '" + options.shots + "'");
    }

    Settings::instance().open(options.settings.empty() ? Settings::defaultFile()
                                                       : std::filesystem::path(options.settings));
    // Unseeding is explicit so that a seed from an earlier run in the same process does not carry
    // over.
    if (options.randomSeed)
        random::seed(*options.randomSeed);
    else
        random::unseed();

    int status =
        options.headless ? runHeadless(options, setup, err) : runWindow(options, setup, err);
    Settings::instance().close();
    return status;
}

}  // namespace cradle::app
