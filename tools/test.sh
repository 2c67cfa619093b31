#!/bin/sh
# Installs what is missing, builds, and runs every test twice: in ./build (the benchmarks are
# built there too, not run), then in ./build-sanitize under AddressSanitizer, leaks included, and
# UndefinedBehaviorSanitizer, where any finding fails the test.
# TL_CHECK_INCLUDES=changed first compiles the sources changed since main (or the previous commit)
# on their own, as the unity builds do not (tools/check-includes.sh --changed); =1 all of them.
# TL_LINE_TABLES_ONLY=1 builds ./build with line tables only instead of full debug information.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# One test more than processors: the window tests spend much of their time waiting for the program
# they drive, and would otherwise hold a processor each.
test_jobs=$((jobs + 1))
"$top/tools/install-deps.sh"

case "${TL_CHECK_INCLUDES:-0}" in
  changed) "$top/tools/check-includes.sh" --changed ;;
  1) "$top/tools/check-includes.sh" ;;
esac

options=-DTL_BUILD_BENCHMARKS=ON
if [ "${TL_LINE_TABLES_ONLY:-0}" = 1 ]; then
  options="$options -DTL_LINE_TABLES_ONLY=ON"
fi
# shellcheck disable=SC2086 # one argument per option
"$top/tools/build.sh" $options
(cd "$top/build" && ctest --output-on-failure --no-tests=error -j "$test_jobs")

# Unoptimised, with line tables only: half the build time of -O1, and reports still name files
# and lines.
cd "$top"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON -DTL_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
cmake --build build-sanitize -j "$jobs"
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --output-on-failure --no-tests=error -j "$test_jobs"
