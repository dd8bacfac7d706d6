# The browser build's libraries: the static prefix scripts/web-deps.sh builds from Debian's source
# packages (GRAPPLE_WEB_PREFIX), and the headers-only ones it copies there. No libcurl, FFmpeg or
# fontconfig: the browser fetches, shows no video, and the fonts come with the page.
if(NOT GRAPPLE_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DGRAPPLE_WEB_PREFIX=<the prefix of scripts/web-deps.sh>: use ./web.sh")
endif()
# Before the emscripten sysroot, whose own SDL2 configuration points at a port it would download.
list(PREPEND CMAKE_PREFIX_PATH ${GRAPPLE_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${GRAPPLE_WEB_PREFIX})

# SDL2_image's static configuration asks for the PNG and JPEG libraries even though its stb backend
# decodes both itself: empty targets satisfy it.
foreach(codec PNG JPEG)
  add_library(${codec}::${codec} INTERFACE IMPORTED)
endforeach()

find_package(SDL2 CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(SDL2_image CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(freetype CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(box2d CONFIG REQUIRED PATHS ${GRAPPLE_WEB_PREFIX} NO_DEFAULT_PATH)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${GRAPPLE_WEB_PREFIX}/lib/libsqlite3.a
                                                 INTERFACE_INCLUDE_DIRECTORIES ${GRAPPLE_WEB_PREFIX}/include)

add_library(grapple_web_headers INTERFACE)
target_include_directories(grapple_web_headers SYSTEM INTERFACE ${GRAPPLE_WEB_PREFIX}/include)
target_compile_definitions(grapple_web_headers INTERFACE FMT_HEADER_ONLY)
foreach(target nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt CLI11::CLI11)
  add_library(${target} ALIAS grapple_web_headers)
endforeach()

# Every file: the few C++20 pieces emscripten's libc++ 13 lacks and glibc's mallinfo2
# (cmake/web/compat), exceptions (the JavaScript kind: the prebuilt libraries have no others) and
# wasm tail calls, which the coroutines that hand control straight to the next one need. Clang 14
# finds the coroutine types through std::experimental, as the compat header leaves them, and says
# so at every coroutine.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/compat)
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
