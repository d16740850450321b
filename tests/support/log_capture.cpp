/*
 * Swaps in a log sink that stores messages, and reinstates the earlier one on destruction; nested
 * captures must end in reverse order.
 */
#include "tests/support/log_capture.hpp"

#include <algorithm>

namespace cradle::testing {

// warnings_ is declared before previous_, so it exists before the sink can run.
LogCapture::LogCapture()
    : previous_(
          log::setSink([this](std::string_view message) { warnings_.emplace_back(message); })) {}

LogCapture::~LogCapture() {
    log::setSink(std::move(previous_));
}

int LogCapture::countContaining(const std::string& text) const {
    return static_cast<int>(
        std::count_if(warnings_.begin(), warnings_.end(),
                      [&](const std::string& w) { return w.find(text) != std::string::npos; }));
}

}  // namespace cradle::testing
