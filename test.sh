#!/usr/bin/env bash
# Installs what is missing, builds the test configurations and runs every test.
#   build/test: clang, AddressSanitizer + UBSan + libstdc++ assertions, fuzz targets, benchmarks (built only)
#   build/tsan: ThreadSanitizer over the tests of threaded code
# Each test binary runs as a few shards rather than one process per test (see KV_TEST_SHARDS).
# The libraries compile in batches of a few sources (KV_UNITY): the cold build parses each header
# once per batch instead of once per file.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/check-includes.sh
tools/check-format.sh

jobs=$(nproc)
export CC=clang CXX=clang++
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DKV_SANITIZE=address,undefined -DKV_FUZZ=ON -DKV_WERROR=ON -DKV_TEST_SHARDS=6 -DKV_PCH=ON -DKV_UNITY=ON >/dev/null
cmake --build build/test -j "$jobs"

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DKV_SANITIZE=thread -DKV_THREADED_ONLY=ON -DKV_BENCH=OFF -DKV_WERROR=ON -DKV_TEST_SHARDS=6 -DKV_PCH=ON -DKV_UNITY=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target kv_threaded_tests

# Tests that open windows get a virtual display of their own.
run_display() {
  if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; else "$@"; fi
}

status=0
run_display ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 300 || status=1
# clang 14's ThreadSanitizer cannot map its shadow with full address-space
# randomisation; setarch -R turns it off for the test processes only.
run_display setarch "$(uname -m)" -R ctest --test-dir build/tsan -L threaded -j "$jobs" \
  --output-on-failure --timeout 300 || status=1
exit $status
