# One place that gives every target of ours the same language level,
# warnings and sanitizers.

add_library(kv_options INTERFACE)
target_compile_features(kv_options INTERFACE cxx_std_20)
target_include_directories(kv_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(kv_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough
  $<$<BOOL:${KV_WERROR}>:-Werror>)
if(KV_SANITIZE)
  target_compile_options(kv_options INTERFACE -fsanitize=${KV_SANITIZE}
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(kv_options INTERFACE -fsanitize=${KV_SANITIZE})
  target_compile_definitions(kv_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()

# Most of a translation unit's parse time goes to the standard headers; one
# precompiled set parses them once. Clang stamps a precompiled header with the
# time, which would make every ccache lookup of its users miss.
function(kv_precompile_headers target)
  if(KV_PCH)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    target_precompile_headers(${target} PRIVATE <algorithm> <cmath> <cstdint> <functional> <map>
      <memory> <optional> <span> <string> <string_view> <variant> <vector> ${ARGN})
  endif()
endfunction()

# kv_shared_precompiled_headers(<target> <owner> [HEADERS ...] [LINK <target's own links>...])
# Every library, and every test binary, precompiles the same headers with the same options: the
# first target of a kind makes an empty target <owner> with its own options and links that builds
# them once, and each target of that kind uses its header instead of building its own. Clang
# refuses a precompiled header made with other options (optimisation, sanitizers, threads), so a
# target whose options differ fails to build rather than compiling with the wrong header. GLib's
# flags bring -pthread to only some targets: all of them and the owner get it.
function(kv_shared_precompiled_headers target owner)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  if(NOT KV_PCH)
    return()
  endif()
  target_compile_options(${target} PRIVATE -pthread)
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeadersOnly.cpp)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options)
      target_compile_options(${owner} PRIVATE ${options})
    endif()
    target_link_libraries(${owner} PRIVATE kv_options ${ARG_LINK})
    kv_precompile_headers(${owner} ${ARG_HEADERS})
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# A cold build parses the same headers for every source file; compiling a few sources of one
# target as one unit parses them once per batch. Developers' incremental builds stay per file.
function(kv_unity_build target)
  if(KV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
  endif()
endfunction()

# kv_add_library(<name> SOURCES ... [DEPS ...])
# Makes the static library of one subsystem, named kv_<name> with the alias kv::<name>.
function(kv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(kv_${name} STATIC ${ARG_SOURCES})
  add_library(kv::${name} ALIAS kv_${name})
  target_link_libraries(kv_${name} PUBLIC kv_options ${ARG_DEPS})
  kv_unity_build(kv_${name})
  if(KV_FUZZ)
    # Coverage lets the fuzz targets steer through the library; the tests that
    # link it need none, so it stays out of their own code.
    target_compile_options(kv_${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  kv_shared_precompiled_headers(kv_${name} kv_library_pch LINK ${ARG_DEPS})
endfunction()

# kv_add_test(<name> SOURCES ... [DEPS ...] [THREADED])
# One GoogleTest binary. THREADED tests also run in the ThreadSanitizer build.
function(kv_add_test name)
  cmake_parse_arguments(ARG "THREADED;DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  if(KV_THREADED_ONLY AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kv_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test's own code gains nothing from the optimiser and compiles in half
  # the time without it; the libraries under test keep their flags.
  target_compile_options(${name} PRIVATE -O0)
  kv_shared_precompiled_headers(${name} kv_test_pch HEADERS <gtest/gtest.h> <gmock/gmock.h>
    LINK ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Tests read the shipped files from the build tree's resources folder: a test target built
  # alone has them.
  add_dependencies(${name} kv_resources)
  # One label only: gtest_discover_tests flattens a list of labels, and the
  # second would become a property name.
  set(labels unit)
  if(ARG_THREADED)
    set(labels threaded)
    set_property(GLOBAL APPEND PROPERTY KV_THREADED_TESTS ${name})
  endif()
  if(KV_TEST_SHARDS GREATER 0)
    # A few processes per binary instead of one per test: starting a
    # sanitized process costs more than most tests, which counts on 2 cores.
    math(EXPR last "${KV_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
      set_tests_properties(${name}.shard${shard} PROPERTIES LABELS "${labels}"
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${KV_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
      if(ARG_DISPLAY)
        # Tests sharing one X display take each other's focus and pointer: one at a time. The
        # label picks them for the second run on a session bus (test.sh).
        set_tests_properties(${name}.shard${shard} PROPERTIES RESOURCE_LOCK x_display
          LABELS "${labels};display")
      endif()
    endforeach()
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES LABELS "${labels}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# kv_add_fuzz(<name> SOURCES ... [DEPS ...] [SECONDS n] [INPUT_SECONDS n] [DICT file]
#             [SEEDS dir])
# A libFuzzer target, run by CTest for a bounded time. INPUT_SECONDS fails the run on an input
# that takes longer. SEEDS is read only: what the fuzzer finds goes to a corpus folder in the
# build tree.
function(kv_add_fuzz name)
  cmake_parse_arguments(ARG "" "SECONDS;INPUT_SECONDS;DICT;SEEDS" "SOURCES;DEPS" ${ARGN})
  if(NOT KV_FUZZ OR KV_THREADED_ONLY)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 10)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kv_options ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(extra)
  if(ARG_INPUT_SECONDS)
    list(APPEND extra -timeout=${ARG_INPUT_SECONDS})
  endif()
  if(ARG_DICT)
    list(APPEND extra -dict=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICT})
  endif()
  if(ARG_SEEDS)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus})
    list(APPEND extra ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEEDS})
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -max_len=8192
            -print_final_stats=0 ${extra})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# kv_add_bench(<name> SOURCES ... [DEPS ...])
function(kv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kv_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
