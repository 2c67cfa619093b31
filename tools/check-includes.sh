#!/bin/sh
# Compiles every source on its own, without unity batching and without generating code, in
# ./build-includes: a source that uses a header it does not include fails here, where the unity
# build would not notice. Runs again only for what changed.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$top"
cmake -S . -B build-includes -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF -DTL_BUILD_BENCHMARKS=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0" >/dev/null
# What the sources include that the build makes: the vocabulary and the tests' precompiled header.
cmake --build build-includes -j "$jobs" --target TlDataModelVocabulary TlTestHeaders
cmake -DBUILD_DIR="$top/build-includes" -P cmake/IncludeCheck.cmake
ninja -C build-includes -f IncludeCheck.ninja -j "$jobs"
