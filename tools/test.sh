#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh"
cd "$top/build"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --output-on-failure -j "$jobs"
