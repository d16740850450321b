/*
 * Maps resource names to files under one process-wide root folder, then checks, stamps or loads
 * them. Each lookup passes through `resolve`, which vets the name and joins it to the current
 * root, so a new root affects later lookups but not paths already handed out. `exists` and `read`
 * tell the observer the name before resolving it, so refused and missing names are seen too;
 * `stamp` tells it nothing. The root and the observer are unlocked statics: set them while no
 * other thread is looking files up.
 */
#include "engine/resources/resources.hpp"

#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace cradle::resources {
namespace {
// Built on first use, so `defaultRoot` runs once, even when `setRoot` then replaces its result.
std::filesystem::path& rootFolder() {
    static std::filesystem::path folder = defaultRoot();
    return folder;
}

LookupObserver& lookupObserver() {
    static LookupObserver observer;
    return observer;
}

void noteLookup(std::string_view name) {
    // Calling an empty `std::function` would throw, hence the test.
    if (lookupObserver()) lookupObserver()(name);
}

std::filesystem::path executableFolder() {
#if defined(__linux__)
    char buffer[4096];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // `readlink` adds no terminating zero, so the string is built from the returned length. On
    // failure the empty path makes `defaultRoot` look for "resources" in the working directory.
    if (length > 0) return std::filesystem::path(std::string(buffer, length)).parent_path();
#endif
    return {};
}
}  // namespace

void setRoot(std::filesystem::path folder) { rootFolder() = std::move(folder); }
void setLookupObserver(LookupObserver observer) { lookupObserver() = std::move(observer); }
const std::filesystem::path& root() { return rootFolder(); }

std::filesystem::path defaultRoot() {
    std::error_code error;
    auto beside = executableFolder() / "resources";
    if (std::filesystem::is_directory(beside, error)) return beside;
#ifdef CRADLE_SOURCE_RESOURCES
    return CRADLE_SOURCE_RESOURCES;
#else
    return "resources";
#endif
}

std::optional<std::filesystem::path> resolve(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    // Joining a rooted path with `/` can discard the root folder. On Windows "C:a.png" and
    // "\a.png" are not absolute yet still carry a root, so all three tests are needed.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Compares whole components: "a/../b.png" is refused, "a..b.png" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return rootFolder() / relative;
}

bool exists(std::string_view name) {
    noteLookup(name);
    auto path = resolve(name);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<FileStamp> stamp(std::string_view name) {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::error_code error;
    auto status = std::filesystem::status(*path, error);
    if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
    FileStamp result;
    result.path = *path;
    // The file may vanish between these queries, so each one is checked separately.
    result.size = std::filesystem::file_size(*path, error);
    if (error) return std::nullopt;
    auto written = std::filesystem::last_write_time(*path, error);
    if (error) return std::nullopt;
    result.writeTime = static_cast<std::int64_t>(written.time_since_epoch().count());
    return result;
}

std::optional<std::vector<std::uint8_t>> read(std::string_view name) {
    noteLookup(name);
    auto path = resolve(name);
    std::error_code error;
    // A folder by that name opens as a stream but cannot be read.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        // One buffer of the file's size, read at once: growing it byte by byte costs a
        // dozen reallocations for a picture and leaves holes in the heap.
        std::vector<std::uint8_t> bytes;
        in.seekg(0, std::ios::end);
        auto length = static_cast<std::streamoff>(in.tellg());
        in.seekg(0, std::ios::beg);
        if (length > 0) {
            bytes.resize(static_cast<size_t>(length));
            in.read(reinterpret_cast<char*>(bytes.data()), length);
            if (in.gcount() != length) return std::nullopt;
        }
        // A file that grew while it was read: take the rest too.
        char more[4096];
        // A short last block fails the read but still has a count: 5000 extra bytes arrive as
        // 4096, then 904, then 0, which ends the loop.
        while (in.read(more, sizeof more) || in.gcount() > 0)
            bytes.insert(bytes.end(), more, more + in.gcount());
        // Reaching the end sets the fail and end bits, not the bad bit. An empty file therefore
        // gives an empty vector, not nothing.
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        // The stream library throws on a failed read; a failed load must not.
        return std::nullopt;
    }
}

// Remembers nothing, so repeated calls report again; reporting once is up to the caller.
void reportMissing(std::string_view name, std::string_view why) {
    trace::emit("missing", {{"file", std::string(name)}});
    log::warn("resource \"" + std::string(name) + "\": " + std::string(why));
}

}  // namespace cradle::resources
