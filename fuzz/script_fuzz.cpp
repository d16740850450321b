// Scripts: the parser must turn any text into commands or one error naming a line, and
// every command it accepts must be within the bounds the player relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cradle::app;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ParsedScript parsed = parseScript(text, "fuzz.script");
    if (auto* script = std::get_if<Script>(&parsed)) {
        for (const auto& command : script->commands) {
            bool finite = std::isfinite(command.from.x) && std::isfinite(command.from.y) &&
                          std::isfinite(command.to.x) && std::isfinite(command.to.y) &&
                          std::isfinite(command.seconds);
            if (!finite || command.seconds < 0 || command.seconds > 86400 || command.passes < 0)
                __builtin_trap();
        }
    }
    return 0;
}
