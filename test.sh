#!/usr/bin/env bash
# Builds the project and runs every test (unit, window and short fuzz runs).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
