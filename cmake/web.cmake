# The browser build (emscripten's toolchain, `cmake --preset web`): the same game, its own
# platform layer (engine/platform/web_*, app/web_*), no tests or benchmarks (the native
# build runs them; tools/web-test.sh drives this one in a browser).
set(CRADLE_TESTS OFF CACHE BOOL "" FORCE)
set(CRADLE_BENCH OFF CACHE BOOL "" FORCE)
set(CRADLE_SANITIZE OFF CACHE BOOL "" FORCE)
include(${CMAKE_CURRENT_LIST_DIR}/web_deps.cmake)
