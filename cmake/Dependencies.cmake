# Debian 12 packages, installed by scripts/install-deps; each missing one is named by its package.
include(GoogleTest)

macro(dotori_require pkg debian)
  find_package(${pkg} ${ARGN} QUIET)
  if(NOT ${pkg}_FOUND)
    message(FATAL_ERROR "${pkg} not found: install the Debian package ${debian} (scripts/install-deps)")
  endif()
endmacro()

dotori_require(SDL2 libsdl2-dev CONFIG)
# The window asks the X server whether a window manager will honour fullscreen.
dotori_require(X11 libx11-dev)
# The game reads and writes its pictures with libpng; the tests and the asset tool use SDL_image.
dotori_require(PNG libpng-dev)
dotori_require(SDL2_image libsdl2-image-dev CONFIG)
dotori_require(SDL2_ttf libsdl2-ttf-dev CONFIG)
dotori_require(box2d libbox2d-dev CONFIG)
dotori_require(SQLite3 libsqlite3-dev)
dotori_require(nlohmann_json nlohmann-json3-dev CONFIG)
dotori_require(utf8cpp libutfcpp-dev CONFIG)
dotori_require(CLI11 libcli11-dev CONFIG)
dotori_require(GTest libgtest-dev)
dotori_require(benchmark libbenchmark-dev CONFIG)
