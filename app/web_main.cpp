// The `cradle` command in a page: the page (web/cradle-page.js) turns its query into the
// command's arguments; the trace goes to the page line by line (`cradle.trace()`), and the
// settings file is copied to the page's storage after each write.
#include <emscripten.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "engine/settings/settings.hpp"

namespace {

// The JavaScript bodies below are not C++: the formatter would split their operators.
// clang-format off
EM_JS(void, cradle_js_trace_line, (const char* text, int length), {
    Module.cradleWeb.traceLine(UTF8ToString(text, length));
});
EM_JS(void, cradle_js_store_settings, (const char* text, int length), {
    Module.cradleWeb.store.save(UTF8ToString(text, length));
});
EM_JS(void, cradle_js_run_ended, (int status), { Module.cradleWeb.runEnded(status); });
// clang-format on

// Hands each whole line written to it to the page.
class PageLines : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (c == '\n') {
            cradle_js_trace_line(line_.data(), static_cast<int>(line_.size()));
            line_.clear();
        } else {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    cradle::Settings::instance().setWrittenHook([](const std::string& text) {
        cradle_js_store_settings(text.data(), static_cast<int>(text.size()));
    });
    PageLines lines;
    std::ostream out(&lines);
    int status = cradle::app::run(args, {std::cin, out, std::cerr});
    out.flush();
    cradle_js_run_ended(status);
    return status;
}
