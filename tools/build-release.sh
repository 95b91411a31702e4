#!/usr/bin/env bash
# Builds the release tree build/release (the preset "release" of CMakePresets.json): both
# programs beside their resources folder, as installed, and the benchmarks. run.sh starts the
# programs from it and CI builds it with this same script, so that what breaks one breaks both.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
