# The C libraries of the browser build, compiled from the sources tools/setup-web.sh
# unpacks (Debian's source packages): emscripten's own ports of them would be downloaded.
# Each gets the imported name the native build finds, so the engine links them alike.
set(CRADLE_WEB_DEPS "${CMAKE_SOURCE_DIR}/.cache/web-deps" CACHE PATH
    "Unpacked sources of zlib, libpng, FreeType and pugixml for the browser build")
foreach(source zlib libpng1.6 freetype pugixml)
  if(NOT EXISTS "${CRADLE_WEB_DEPS}/${source}/.unpacked")
    message(FATAL_ERROR "No ${source} sources in ${CRADLE_WEB_DEPS}: run tools/setup-web.sh first")
  endif()
endforeach()

# Third-party code: built quietly, with its own defaults, not the project's warnings.
set(_web_dep_options -w -O2)

set(_zlib "${CRADLE_WEB_DEPS}/zlib")
add_library(web_zlib STATIC
  ${_zlib}/adler32.c ${_zlib}/compress.c ${_zlib}/crc32.c ${_zlib}/deflate.c
  ${_zlib}/infback.c ${_zlib}/inffast.c ${_zlib}/inflate.c ${_zlib}/inftrees.c
  ${_zlib}/trees.c ${_zlib}/uncompr.c ${_zlib}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${_zlib})
target_compile_options(web_zlib PRIVATE ${_web_dep_options})
add_library(ZLIB::ZLIB ALIAS web_zlib)

set(_png "${CRADLE_WEB_DEPS}/libpng1.6")
set(_png_config "${CMAKE_BINARY_DIR}/web-deps/png")
configure_file(${_png}/scripts/pnglibconf.h.prebuilt ${_png_config}/pnglibconf.h COPYONLY)
add_library(web_png STATIC
  ${_png}/png.c ${_png}/pngerror.c ${_png}/pngget.c ${_png}/pngmem.c ${_png}/pngpread.c
  ${_png}/pngread.c ${_png}/pngrio.c ${_png}/pngrtran.c ${_png}/pngrutil.c ${_png}/pngset.c
  ${_png}/pngtrans.c ${_png}/pngwio.c ${_png}/pngwrite.c ${_png}/pngwtran.c ${_png}/pngwutil.c)
target_include_directories(web_png SYSTEM PUBLIC ${_png} ${_png_config})
target_compile_options(web_png PRIVATE ${_web_dep_options})
target_compile_definitions(web_png PRIVATE PNG_ARM_NEON_OPT=0)
target_link_libraries(web_png PUBLIC web_zlib)
add_library(PNG::PNG ALIAS web_png)

set(_pugi "${CRADLE_WEB_DEPS}/pugixml/src")
add_library(web_pugixml STATIC ${_pugi}/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${_pugi})
target_compile_options(web_pugixml PRIVATE ${_web_dep_options})
add_library(PkgConfig::PUGIXML ALIAS web_pugixml)

# FreeType with its own CMake build, on the zlib above (its bundled copy would clash with
# it), without the other optional libraries (the game's fonts are plain TrueType).
set(ZLIB_INCLUDE_DIR ${_zlib} CACHE PATH "" FORCE)
set(ZLIB_LIBRARY web_zlib CACHE STRING "" FORCE)
foreach(feature BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${feature} ON CACHE BOOL "" FORCE)
endforeach()
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
set(_saved_build_shared ${BUILD_SHARED_LIBS})
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${CRADLE_WEB_DEPS}/freetype ${CMAKE_BINARY_DIR}/web-deps/freetype EXCLUDE_FROM_ALL)
set(BUILD_SHARED_LIBS ${_saved_build_shared})
target_compile_options(freetype PRIVATE ${_web_dep_options})
add_library(Freetype::Freetype ALIAS freetype)
