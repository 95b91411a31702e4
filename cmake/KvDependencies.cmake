# Third-party libraries, all from Debian packages. Their include folders are
# SYSTEM so that their warnings never fail our build.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem system)
find_package(absl REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(range-v3 REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

# Standalone asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(kv_asio INTERFACE)
target_include_directories(kv_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(kv_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(kv_asio INTERFACE Threads::Threads)

add_library(kv_rapidjson INTERFACE)
target_include_directories(kv_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})

if(KV_TESTS OR KV_BENCH)
  # The tests' support code, which two benchmarks link too, checks with GoogleTest, and the
  # window tests send real X11 requests (close requests, window lookups) and real input through
  # the server's test extension.
  find_package(GTest REQUIRED)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
endif()
if(KV_TESTS)
  include(GoogleTest)
endif()
if(KV_BENCH)
  find_package(benchmark REQUIRED)
endif()
