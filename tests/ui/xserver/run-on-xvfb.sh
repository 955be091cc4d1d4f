#!/usr/bin/env bash
# Runs a program on a private virtual X server. The search for a free server
# number starts at a random place, so that runs side by side (ctest -j, other
# builds on the machine) seldom reach for the same one.
set -euo pipefail
exec xvfb-run -a -n $((100 + RANDOM % 20000)) -s "-screen 0 1280x1024x24" "$@"
