#!/usr/bin/env bash
# Platform headers belong only in the GTK layer (with its tests, the tests of the dialogs and the
# parameter controls on it and their helpers) and the ALSA backend of the MIDI ports. The one
# exception is the core's SVG document, which renders through librsvg and so reaches cairo and
# GLib; no other core file may include them. The build tools' drawing of our SVG pictures links
# librsvg and cairo itself, and so does the tool that typesets the programs' manuals.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*<(gtk|gdk|glib|gio|cairo|pango|alsa|librsvg)' src tests bench tools \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  | grep -vE '^src/ui_platform/|^tests/ui_platform/|^tests/ui_dialogs/gtk/|^tests/support/gtk/|^tests/editor/controls/gtk/' \
  | grep -vE '^(src|tests)/midi/ports/alsa/[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*<alsa/' \
  | grep -vE '^src/core/graphics/Svg\.cpp:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*<(librsvg|cairo|glib)' \
  | grep -vE '^tools/SvgPicture\.cpp:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*<(librsvg|cairo)' \
  | grep -vE '^tools/MakeManual\.cpp:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*<cairo' \
  || true)
if [ -n "$hits" ]; then
  echo "Platform headers included outside src/ui_platform, the ALSA MIDI backend, the SVG renderers and the manuals' typesetter:"
  echo "$hits"
  exit 1
fi
