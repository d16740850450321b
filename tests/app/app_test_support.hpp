// Helpers for the `cradle` command tests: a scratch folder per test, running the command
// in-process, and reading back the trace's JSON lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::app::testing {

// One line of the trace, with the fields tests look at.
struct TraceLine {
    std::string json;
    std::string ev;
    double t = -1;
    long long f = -1;
    // The text of a string field ("" when absent).
    std::string text(const std::string& key) const {
        std::smatch match;
        std::regex pattern("\"" + key + "\":\"([^\"]*)\"");
        return std::regex_search(json, match, pattern) ? match[1].str() : std::string();
    }
};

inline std::vector<TraceLine> traceLines(const std::string& output) {
    std::vector<TraceLine> lines;
    std::istringstream in(output);
    std::string json;
    static const std::regex head(R"(^\{"t":([0-9.]+),"f":([0-9]+),"ev":"([a-z_]+)\")");
    while (std::getline(in, json)) {
        std::smatch match;
        if (!std::regex_search(json, match, head)) {
            ADD_FAILURE() << "not a trace line: " << json;
            continue;
        }
        TraceLine line;
        line.json = json;
        line.t = std::stod(match[1].str());
        line.f = std::stoll(match[2].str());
        line.ev = match[3].str();
        lines.push_back(line);
    }
    return lines;
}

inline size_t countOf(const std::vector<TraceLine>& lines, const std::string& ev) {
    size_t count = 0;
    for (const auto& line : lines) count += line.ev == ev;
    return count;
}

// A fresh folder of the test's own under the system's temporary folder, removed at the end
// of the test.
class ScratchFolder {
  public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = cradle::testing::makeUniqueFolder(
            "cradle-" + std::string(test->test_suite_name()) + "-" + test->name());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<TraceLine> trace() const { return traceLines(out); }
};

// Runs `cradle ARGS` in-process, reading `input` as standard input.
inline RunResult runCradle(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    RunResult result;
    result.status = run(views, {in, out, err});
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace cradle::app::testing
