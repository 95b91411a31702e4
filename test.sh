#!/usr/bin/env bash
# Installs what is missing, builds the test configurations and runs every test.
#   build/test: clang, AddressSanitizer + UBSan + libstdc++ assertions, fuzz targets
#   build/tsan: ThreadSanitizer over the tests of threaded code, its GTK tests (label "display")
#     run a second time on a private session bus
# Their settings, and the environment the tests run in, are the presets "test" and "tsan" of
# CMakePresets.json. Each test binary runs as a few shards rather than one process per test (see
# KV_TEST_SHARDS). The libraries compile in batches of a few sources (KV_UNITY): the cold build
# parses each header once per batch instead of once per file.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/check-includes.sh
tools/check-format.sh

jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"

# Tests that open windows get a virtual display of their own.
run_display() {
  if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; else "$@"; fi
}

status=0
run_display ctest --preset test -j "$jobs" || status=1
# clang 14's ThreadSanitizer cannot map its shadow with full address-space
# randomisation; setarch -R turns it off for the test processes only.
run_display setarch "$(uname -m)" -R ctest --preset tsan -j "$jobs" || status=1
# The GTK tests once more on a session bus of their own, as on a desktop: GApplication then
# registers on it and GLib talks to it from a thread of its own.
run_display dbus-run-session -- setarch "$(uname -m)" -R ctest --preset tsan -j "$jobs" -L display ||
  status=1
exit $status
