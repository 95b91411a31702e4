#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts KV Librarian, or KV Editor when
# the first argument is --editor; the other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
program=librarian
title="KV Librarian"
if [ "${1:-}" = "--editor" ]; then
  program=editor
  title="KV Editor"
  shift
fi
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exe=build/release/kv-$program
if [ ! -x "$exe" ]; then
  echo "$title is not there yet: the libraries are built, the program is not."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
fi
exec "$exe" "$@"
