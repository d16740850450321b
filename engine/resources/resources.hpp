// Finding and reading resource files by name.
//
// Every file the game uses lives flat in one resources folder and is named exactly as the
// screens name it. Names are file names, not paths: an absolute name or one containing
// ".." is refused, so no name can reach outside the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cradle::resources {

void setRoot(std::filesystem::path folder);
const std::filesystem::path& root();

// The folder to use when none is given: beside the executable, else the source tree's.
std::filesystem::path defaultRoot();

// The full path of `name` inside the folder, or nothing when the name is refused. The
// file need not exist.
std::optional<std::filesystem::path> resolve(std::string_view name);

bool exists(std::string_view name);

// What tells one file, and one version of it, from another without reading it: where it
// is, its size and the time it was last written.
struct FileStamp {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::int64_t writeTime = 0;  // file-clock ticks
    bool operator==(const FileStamp&) const = default;
};
// The stamp of `name`, or nothing when it is refused or not a readable file.
std::optional<FileStamp> stamp(std::string_view name);

// The bytes of the file, or nothing when it is refused, missing or unreadable.
std::optional<std::vector<std::uint8_t>> read(std::string_view name);

// Called with the name of every file looked up by `exists` or `read` (null: nothing), so
// tests can learn which files a screen uses.
using LookupObserver = std::function<void(std::string_view name)>;
void setLookupObserver(LookupObserver observer);

// Reports a resource that could not be used: one `missing` trace event and one warning.
void reportMissing(std::string_view name, std::string_view why);

}  // namespace cradle::resources
