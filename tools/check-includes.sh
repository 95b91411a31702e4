#!/usr/bin/env bash
# Platform headers belong only in the GTK layer and the ALSA backend of the MIDI ports.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*<(gtk|gdk|glib|cairo|pango|alsa)' src tests bench tools \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  | grep -vE '^src/ui_platform/|^src/midi/ports/alsa/|^tests/ui_platform/|^tests/midi/ports/alsa/' || true)
if [ -n "$hits" ]; then
  echo "Platform headers included outside src/ui_platform and the ALSA MIDI backend:"
  echo "$hits"
  exit 1
fi
