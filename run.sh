#!/usr/bin/env bash
# Builds the tool and runs it on STATE.tn, or on the demo save state.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh
state="${1:-}"
if [[ -z "$state" ]]; then
  state=build/demo.tn
  [[ -f "$state" ]] || build/bin/vxtex make-demo "$state"
fi
exec build/bin/vxtex scan "$state"
