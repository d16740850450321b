/*
 * Runs a session with no window, handing it a platform whose screenshots come from
 * `renderScreenshot`, then turns the summary the session filled in into one closing line.
 */
#include "app/headless_runner.hpp"

#include <cstdio>

#include "engine/core/director.hpp"
#include "engine/platform/screenshotter.hpp"

namespace cradle::app {

std::optional<std::string> HeadlessPlatform::writeShot(const std::filesystem::path& file) {
    std::string error;
    if (!renderScreenshot(Director::instance(), file, &error)) return error;
    return {};
}

std::string closingLine(const Options& options, const SessionSummary& summary) {
    // Formatted apart because `std::to_string` would give six decimals: half a second reads 0.50
    // here, not 0.500000.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", summary.seconds);
    std::string line = "cradle: " + std::to_string(summary.frames) + " frames, " + seconds +
                       " game seconds, " + std::to_string(summary.shotsWritten) +
                       (summary.shotsWritten == 1 ? " shot" : " shots") + " written";
    // With no shots written the folder is not mentioned, even if one was set.
    if (summary.shotsWritten > 0)
        line += " to " + (options.shots.empty() ? std::string("the current folder") : options.shots);
    if (options.trace.empty())
        line += ", no trace";
    else if (options.trace == "-")
        line += ", the trace on standard output";
    else
        line += ", the trace in " + options.trace;
    return line;
}

int runHeadless(const Options& options, const SessionSetup& setup, std::ostream& err) {
    HeadlessPlatform platform(options.window.value_or(kHeadlessWindow));
    SessionSummary summary;
    int status = runSession(platform, setup, err, &summary);
    // Printed whatever the status, so a failed run gets its line too, and the status is returned
    // unchanged.
    if (!options.quiet) err << closingLine(options, summary) << "\n";
    return status;
}

}  // namespace cradle::app
