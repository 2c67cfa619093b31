#!/bin/sh
# Configures and builds the whole tree in ./build, as one unity build, with as many jobs as there
# are processors to use. Extra arguments go to the configuring step.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON "$@"
cmake --build build -j "$jobs"
