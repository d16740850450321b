#include "engine/settings/settings.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {
namespace {
constexpr const char* kHeader = "# cradle settings 1";
// The game keeps a handful of keys; a file far larger than that is not a settings file,
// and reading it whole would only cost start-up time and memory.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
constexpr const char* kTemporarySuffix = ".tmp";

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        // Control characters (NUL among them) would break the line format or the file name
        // of nothing, but a key with them cannot be written back and read the same.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        if (c == '=' || c == ' ' || c == '#') return false;
    }
    return true;
}

// Each process writes through a temporary file of its own ("settings.txt.<pid>.tmp"), so
// two games sharing one settings file never write into each other's half-written file.
std::filesystem::path temporaryFor(const std::filesystem::path& path, pid_t pid) {
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(pid) + kTemporarySuffix;
    return temporary;
}

// Removes the temporary files that processes killed mid-write left beside `path`.
void removeAbandonedTemporaries(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string prefix = path.filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) continue;
        std::string digits = name.substr(prefix.size(),
                                         name.size() - prefix.size() - std::string(kTemporarySuffix).size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        long pid = std::strtol(digits.c_str(), nullptr, 10);
        bool alive = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (!alive) std::filesystem::remove(entry.path(), error);
    }
}

// Writes `text` to `path` so that the file is either the old one or the new one.
bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = temporaryFor(path, ::getpid());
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
    writable_ = true;
    warnedUnwritable_ = false;
    load();
}

void Settings::close() {
    file_.clear();
    values_.clear();
    writable_ = true;
    warnedUnwritable_ = false;
}

void Settings::load() {
    std::error_code error;
    if (file_.empty()) return;
    auto status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) {
        removeAbandonedTemporaries(file_);
        return;
    }
    // A folder, a pipe or a device is not ours to replace, and opening a pipe would wait
    // for a writer for ever: such a store lives in memory for this run only.
    if (!std::filesystem::is_regular_file(status)) {
        log::warn("settings file " + file_.string() +
                  " is not a regular file; settings are kept for this run only");
        writable_ = false;
        return;
    }
    removeAbandonedTemporaries(file_);
    if (std::filesystem::file_size(file_, error) > kLargestFile) {
        log::warn("settings file " + file_.string() +
                  " is too large to be a settings file; starting from empty settings (it is "
                  "replaced on the next write)");
        return;
    }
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
    if (file_.empty() || !writable_) return true;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        if (auto* b = std::get_if<bool>(&value))
            text += key + " = bool " + (*b ? "true" : "false") + "\n";
        else
            text += key + " = int " + std::to_string(std::get<int>(value)) + "\n";
    }
    if (!writeAtomically(file_, text)) {
        // Every touch may write: say it once, not on every praise.
        if (!warnedUnwritable_)
            log::warn("could not write the settings file " + file_.string() +
                      "; settings are kept for this run only");
        warnedUnwritable_ = true;
        return false;
    }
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
