#!/usr/bin/env bash
# Configures and builds the project into build/ with clang (the fuzz targets
# need it; everything else builds with it too).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build
