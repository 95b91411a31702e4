#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts KV Librarian, or KV Editor when
# the first argument is --editor; the other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
program=kv-librarian
if [ "${1:-}" = "--editor" ]; then
  program=kv-editor
  shift
fi
tools/install-deps.sh
tools/build-release.sh
# The two programs lie side by side with their resources, as installed, so that the librarian
# finds the editor beside itself.
exe=build/release/$program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
fi
exec "$exe" "$@"
