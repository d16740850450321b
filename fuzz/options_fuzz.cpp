// Command-line options: the input is split at NUL bytes into arguments, as a shell would
// pass them; parsing gives options or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    (void)cradle::app::parseOptions(args);
    return 0;
}
