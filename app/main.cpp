// The `cradle` command: everything it does is in app/run.cpp.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/run.hpp"

// For sanitizer builds: SDL's video part talks to D-Bus, and libdbus keeps a buffer it
// never frees; that is not ours to report. (Without the leak checker nothing calls this.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software renderer keeps a worker thread per core (about thirty here) for the
    // life of the process, and the leak checker's stop-the-world at exit now and then
    // crashed among them. Two workers draw a screenshot quickly enough. A value the user
    // set is kept.
    setenv("LP_NUM_THREADS", "2", 0);
#endif
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return cradle::app::run(args, {std::cin, std::cout, std::cerr});
}
