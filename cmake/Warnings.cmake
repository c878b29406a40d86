# Every target of ours is built with warnings as errors on GCC 12 and Clang 14.
function(dotori_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wconversion -Wsign-conversion -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough)
endfunction()

# Third-party headers are system headers: their warnings are not ours.
function(dotori_library name)
  add_library(${name} STATIC ${ARGN})
  dotori_warnings(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A GoogleTest executable registered with CTest; tests are discovered when ctest runs.
function(dotori_test name)
  add_executable(${name} ${ARGN})
  dotori_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    DOTORI_SHARED_DIR="${DOTORI_SHARED_DIR}"
    DOTORI_ASSET_DIR="${DOTORI_ASSET_DIR}"
    DOTORI_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DOTORI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    # One variable per property: a list in a value would split the property pairs.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:dummy")
endfunction()
