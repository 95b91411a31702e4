#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts KV Librarian.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exe=build/release/src/apps/librarian/kv-librarian
if [ ! -x "$exe" ]; then
  echo "KV Librarian is not there yet: the libraries are built, the program is not."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
fi
exec "$exe" "$@"
