// The host used when the game runs without a JVM (desktop, tests, script runner). The
// bridge already records each call in the trace, so this host only counts the calls.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shell/host/host_activity.hpp"

namespace cradle {

class DesktopHost : public HostActivity {
  public:
    void callStaticVoid(const char* methodName) override;

    // How often `methodName` was called; counts per name stay bounded in a long run.
    int count(std::string_view methodName) const;
    int total() const { return total_; }

  private:
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
};

}  // namespace cradle
