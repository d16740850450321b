// The `cradle` command: everything it does is in app/run.cpp.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/run.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return cradle::app::run(args, {std::cin, std::cout, std::cerr});
}
