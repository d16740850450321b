// Captures the engine's warnings for the life of the object, so a test can assert on them
// instead of reading stderr. The previous sink comes back afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace cradle::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& warnings() const { return warnings_; }
    // How many warnings mention `text`.
    int countContaining(const std::string& text) const;
    void clear() { warnings_.clear(); }

private:
    std::vector<std::string> warnings_;
    log::Sink previous_;
};

}  // namespace cradle::testing
