#!/bin/sh
# Installs what is missing, builds, and runs every test twice: in ./build (the benchmarks are
# built there too, not run), then in ./build-sanitize under AddressSanitizer, leaks included, and
# UndefinedBehaviorSanitizer, where any finding fails the test. With TL_CHECK_INCLUDES=1, last,
# every source is compiled on its own (tools/check-includes.sh), as the unity builds do not.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$top/tools/install-deps.sh"

"$top/tools/build.sh" -DTL_BUILD_BENCHMARKS=ON
(cd "$top/build" && ctest --output-on-failure --no-tests=error -j "$jobs")

# Unoptimised, with line tables only: half the build time of -O1, and reports still name files
# and lines.
cd "$top"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON -DTL_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
cmake --build build-sanitize -j "$jobs"
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --output-on-failure --no-tests=error -j "$jobs"

if [ "${TL_CHECK_INCLUDES:-0}" = 1 ]; then
  "$top/tools/check-includes.sh"
fi
