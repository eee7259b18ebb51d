# Shared compile settings and helpers for every target of the project.

add_library(moravels_options INTERFACE)
target_compile_options(moravels_options INTERFACE -Wall -Wextra -Wshadow)
if(MORAVELS_WERROR)
  target_compile_options(moravels_options INTERFACE -Werror)
endif()
if(MORAVELS_SANITIZE)
  target_compile_options(moravels_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(moravels_options INTERFACE -fsanitize=address,undefined)
endif()
if(MORAVELS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORAVELS_FUZZ needs clang (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  target_compile_options(moravels_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(moravels_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(moravels_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)

# moravels_platform_module(NAME SOURCES... [DEPS targets...])
# Each platform module is its own static library so that one module builds and
# tests on its own; moravels_platform gathers them all.
function(moravels_platform_module name)
  cmake_parse_arguments(PM "" "" "SOURCES;DEPS" ${ARGN})
  add_library(moravels_platform_${name} STATIC ${PM_SOURCES})
  target_link_libraries(moravels_platform_${name} PUBLIC moravels_options ${PM_DEPS})
  target_link_libraries(moravels_platform INTERFACE moravels_platform_${name})
endfunction()

# moravels_add_test(NAME SOURCES... [LIBS targets...])
# One GoogleTest executable per suite folder, its cases registered with CTest.
function(moravels_add_test name)
  cmake_parse_arguments(MT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(moravels_tests_${name} ${MT_SOURCES})
  # A suite of the game gets the game's test support; one of the platform alone, the platform's.
  set(test_main moravels_platform_test_main)
  if(MT_LIBS MATCHES "moravels_game|moravels_sim_lib")
    set(test_main moravels_test_support)
  endif()
  target_link_libraries(moravels_tests_${name} PRIVATE moravels_options ${MT_LIBS} ${test_main} GTest::gtest GTest::gmock)
  target_compile_definitions(moravels_tests_${name} PRIVATE
    MORAVELS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MORAVELS_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    MORAVELS_APP_DIR="${MORAVELS_APP_DIR}")
  gtest_discover_tests(moravels_tests_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
