#include "engine/settings/settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {
namespace {
constexpr const char* kHeader = "# cradle settings 1";

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '#') return false;
    return true;
}

// Writes `text` to `path` so that the file is either the old one or the new one.
bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

std::filesystem::path Settings::defaultFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "cradle" / "settings.txt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "cradle" / "settings.txt";
    return "cradle-settings.txt";
}

void Settings::open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    load();
}

void Settings::close() {
    file_.clear();
    values_.clear();
}

void Settings::load() {
    std::error_code error;
    if (file_.empty() || !std::filesystem::exists(file_, error)) return;
    std::ifstream in(file_);
    std::string line;
    // A maintainer may have edited the file elsewhere: "\r\n" line ends are fine.
    auto nextLine = [&] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    std::map<std::string, Value> read;
    bool broken = !in || !nextLine() || line != kHeader;
    while (!broken && nextLine()) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string key, equals, type, value, extra;
        if (!(fields >> key >> equals >> type >> value) || (fields >> extra) || equals != "=" ||
            !validKey(key)) {
            broken = true;
            break;
        }
        if (type == "bool" && (value == "true" || value == "false")) {
            read[key] = value == "true";
        } else if (type == "int") {
            char* end = nullptr;
            long number = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || number < INT32_MIN || number > INT32_MAX) {
                broken = true;
                break;
            }
            read[key] = static_cast<int>(number);
        } else {
            broken = true;
        }
    }
    if (broken) {
        log::warn("settings file " + file_.string() +
                  " is unreadable; starting from empty settings (it is replaced on the next write)");
        return;
    }
    values_ = std::move(read);
}

bool Settings::save() const {
    if (file_.empty()) return true;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        if (auto* b = std::get_if<bool>(&value))
            text += key + " = bool " + (*b ? "true" : "false") + "\n";
        else
            text += key + " = int " + std::to_string(std::get<int>(value)) + "\n";
    }
    if (!writeAtomically(file_, text)) {
        log::warn("could not write the settings file " + file_.string());
        return false;
    }
    if (writtenHook_) writtenHook_(text);
    return true;
}

bool Settings::getBool(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    if (auto* b = std::get_if<bool>(&found->second)) return *b;
    return std::get<int>(found->second) != 0;
}

int Settings::getInt(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return 0;
    if (auto* i = std::get_if<int>(&found->second)) return *i;
    return std::get<bool>(found->second) ? 1 : 0;
}

void Settings::setBool(const std::string& key, bool value) {
    if (!validKey(key)) {
        log::warn("settings key \"" + key + "\" is not usable; not stored");
        return;
    }
    values_[key] = value;
    trace::emit("setting", {{"key", key}, {"value", value}});
    save();
}

void Settings::setInt(const std::string& key, int value) {
    if (!validKey(key)) {
        log::warn("settings key \"" + key + "\" is not usable; not stored");
        return;
    }
    values_[key] = value;
    trace::emit("setting", {{"key", key}, {"value", static_cast<std::int64_t>(value)}});
    save();
}

void Settings::flush() {
    trace::emit("flush");
    save();
}

}  // namespace cradle
