#include "app/headless_runner.hpp"

#include "engine/core/director.hpp"
#include "engine/platform/screenshotter.hpp"

namespace cradle::app {

std::optional<std::string> HeadlessPlatform::writeShot(const std::filesystem::path& file) {
    std::string error;
    if (!renderScreenshot(Director::instance(), file, &error)) return error;
    return {};
}

int runHeadless(const Options& options, const SessionSetup& setup, std::ostream& err) {
    HeadlessPlatform platform(options.window.value_or(kHeadlessWindow));
    return runSession(platform, setup, err);
}

}  // namespace cradle::app
