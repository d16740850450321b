// The traits of the screen classes: those the registered classes declare, and a table of
// the screens not written yet (their placeholders open with these). A class that
// declares its own traits takes its row out of the table.
#include <map>

#include "shell/level_screen.hpp"
#include "shell/screen_base.hpp"

namespace cradle {
namespace {

std::map<std::string, ScreenTraits>& registered() {
    // The shell's own screen is known from the start.
    static std::map<std::string, ScreenTraits> traits{
        {LevelScreen::kClassName, traitsOf<LevelScreen>()}};
    return traits;
}

ScreenTraits activity(const char* name) {
    ScreenTraits traits;
    traits.className = name;
    return traits;
}

std::vector<ScreenTraits> makeTable() {
    std::vector<ScreenTraits> table;
    return table;
}

}  // namespace

void registerTraits(const ScreenTraits& traits) { registered()[traits.className] = traits; }

ScreenTraits traitsFor(const std::string& className) {
    auto found = registered().find(className);
    if (found != registered().end()) return found->second;
    static const std::vector<ScreenTraits> table = makeTable();
    for (const auto& traits : table)
        if (traits.className == className) return traits;
    return activity(className.c_str());
}

}  // namespace cradle
