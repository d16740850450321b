/*
 * Tallies host calls by name and in total; a null name is left out of both.
 */
#include "shell/host/desktop_host.hpp"

namespace cradle {

void DesktopHost::callStaticVoid(const char* methodName) {
    if (!methodName) return;
    ++counts_[methodName];
    ++total_;
}

int DesktopHost::count(std::string_view methodName) const {
    // Using find adds no entry for a name never called.
    auto it = counts_.find(methodName);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace cradle
