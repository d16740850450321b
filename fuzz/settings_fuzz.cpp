// The settings file: whatever it holds, opening it gives its values or empty settings
// with a warning, and a value written afterwards reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/settings/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cradle;
    static const std::filesystem::path file = [] {
        log::setSink([](std::string_view) {});
        auto folder = std::filesystem::temp_directory_path() /
                      ("cradle-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder / "settings.txt";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Settings& settings = Settings::instance();
    settings.open(file);
    settings.setInt("sound_1", 7);
    settings.open(file);
    if (settings.getInt("sound_1") != 7) __builtin_trap();
    settings.close();
    return 0;
}
