// The persistent key/value settings store: bool and integer values by key, surviving
// restarts. Absent keys read as false or 0.
//
// The file is plain text, one "key = type value" line each, so a parent or a maintainer
// can read it. Every write reaches the disk atomically (a temporary file, fsync, rename):
// a crash at any moment leaves either the old or the new file, never a broken one. A file
// that cannot be read is taken as empty, with one warning, and replaced on the next write;
// a path that is not a regular file (a folder, a pipe) is left alone and the values live in
// memory for the run.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace cradle {

class Settings {
public:
    static Settings& instance();

    // Uses `file` from now on and reads what it holds. Without a file, values live in
    // memory only.
    void open(std::filesystem::path file);
    void close();
    const std::filesystem::path& file() const { return file_; }
    // The user's config folder's settings file.
    static std::filesystem::path defaultFile();

    bool getBool(const std::string& key) const;
    int getInt(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    bool contains(const std::string& key) const { return values_.count(key) > 0; }

    // Writes the store to disk (every set already has; this is the explicit sync point).
    void flush();

private:
    Settings() = default;
    void load();
    bool save() const;
    using Value = std::variant<bool, int>;
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    // False when the file is not a regular file (a folder, a pipe): nothing is written.
    bool writable_ = true;
    mutable bool warnedUnwritable_ = false;
};

}  // namespace cradle
