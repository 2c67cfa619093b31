#!/bin/sh
# Configures ./build-fuzz with clang and builds the libFuzzer programs of Tests/Fuzz and what they
# link, nothing else: ASan and UBSan on the whole tree, at -O1 with line tables, as libFuzzer's
# programs are usually built. The test command runs it too, so that what the README tells to
# build keeps compiling. Extra arguments go to the configuring step; CMAKE_BUILD_PARALLEL_LEVEL
# sets the number of jobs (ninja's own choice without it).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" -DCMAKE_UNITY_BUILD=ON \
  -DTL_BUILD_FUZZERS=ON -DTL_BUILD_TESTS=OFF "$@"
cmake --build build-fuzz --target TlFuzzers
