#!/usr/bin/env bash
# Builds the tool and starts the window on STATE.tn, or on the demo save state.
# Without a display it renders the window to a picture and prints its path.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh
state="${1:-}"
if [[ -z "$state" ]]; then
  state=build/demo.tn
  [[ -f "$state" ]] || build/bin/vxtex make-demo "$state"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  shot=build/window.png
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): rendering the window offscreen instead."
  QT_QPA_PLATFORM=offscreen build/bin/vxtexturetool "$state" --screenshot "$shot"
  echo "Window picture: $(realpath "$shot")"
  exit 0
fi
exec build/bin/vxtexturetool "$state"
