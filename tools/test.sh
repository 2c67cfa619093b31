#!/bin/sh
# Installs what is missing, builds, and runs every test twice: in ./build (the benchmarks are
# compiled there too, unoptimised, never run), then in ./build-sanitize under AddressSanitizer,
# leaks included, and UndefinedBehaviorSanitizer, where any finding fails the test. The fuzz
# targets are compiled with clang in ./build-fuzz (tools/build-fuzzers.sh), not run.
# TL_CHECK_INCLUDES=changed first compiles the sources changed since main (or the previous commit)
# on their own, as the unity builds do not (tools/check-includes.sh --changed); =1 all of them.
# TL_LINE_TABLES_ONLY=1 builds ./build with line tables only instead of full debug information.
# Before each long pass it says what it does and about how long that takes here (as the last run
# here took, or from the processor time it needs and the load now); at the end, how long each
# pass took.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# One test more than processors: the window tests spend much of their time waiting for the program
# they drive, and would otherwise hold a processor each.
test_jobs=$((jobs + 1))
# The window tests take one of these each (RESOURCE_GROUPS windows:1): half the processors, so that
# they do not all run at once and starve each other's programs, and the rest run beside them.
windows=$(( (jobs + 1) / 2 ))
if [ "$windows" -lt 2 ]; then
  windows=2
fi

# How long the passes took here, the last run's last.
times="$top/build/.test-pass-times"
summary=""
pass_key=""
pass_text=""
pass_start=0

# pass <key> <processor-seconds on a quiet machine> <what it does>
pass() {
  pass_key=$1
  pass_text=$3
  last=""
  if [ -f "$times" ]; then
    last=$(sed -n "s/^$1 //p" "$times" | tail -n 1)
  fi
  load=$(cut -d ' ' -f 1 /proc/loadavg 2>/dev/null || echo 0)
  processors=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo "$jobs")
  awk -v text="$3" -v cpu="$2" -v jobs="$jobs" -v load="$load" -v processors="$processors" -v last="$last" 'BEGIN {
    stretch = load / processors; if (stretch < 1) stretch = 1
    if (last != "") { seconds = last; how = "as the last run here took" }
    else { seconds = cpu / jobs * stretch; how = sprintf("%d processor-minutes on %d processors", cpu / 60 + 0.5, jobs) }
    if (stretch >= 1.5) how = how sprintf("; the machine is loaded %.1f times over now", stretch)
    if (seconds < 90) about = sprintf("%d s", seconds); else about = sprintf("%d min", seconds / 60 + 0.5)
    printf "\n==> %s: about %s (%s)\n\n", text, about, how
  }'
  pass_start=$(date +%s)
}

# Notes how long the pass took, for the summary and for the next run's estimate.
passed() {
  seconds=$(( $(date +%s) - pass_start ))
  summary="$summary$(printf '  %-46s %3d min %02d s' "$pass_text" $((seconds / 60)) $((seconds % 60)))
"
  if [ -d "$top/build" ]; then
    { grep -v "^$pass_key " "$times" 2>/dev/null || true; echo "$pass_key $seconds"; } > "$times.new"
    mv "$times.new" "$times"
  fi
  pass_key=""
}

# These builds are never stepped through in a debugger: ccache leaves the working folder out of its
# hash, so that a fresh clone reuses what it kept from another.
export CCACHE_NOHASHDIR=1

started=$(date +%s)
report() {
  status=$?
  if [ -n "$pass_key" ]; then
    seconds=$(( $(date +%s) - pass_start ))
    summary="$summary$(printf '  %-46s %3d min %02d s (failed)' "$pass_text" $((seconds / 60)) $((seconds % 60)))
"
  fi
  seconds=$(( $(date +%s) - started ))
  printf '\nWall time of each pass:\n%s  %-46s %3d min %02d s\n' "$summary" "all" $((seconds / 60)) $((seconds % 60))
  exit "$status"
}
trap report EXIT

"$top/tools/install-deps.sh"

case "${TL_CHECK_INCLUDES:-0}" in
  changed) "$top/tools/check-includes.sh" --changed ;;
  1)
    pass includes 1400 "Compiling every source on its own"
    "$top/tools/check-includes.sh"
    passed
    ;;
esac

# The benchmarks are only compiled here, unoptimised: nothing runs them.
options="-DTL_BUILD_BENCHMARKS=ON -DTL_BENCHMARKS_UNOPTIMISED=ON"
if [ "${TL_LINE_TABLES_ONLY:-0}" = 1 ]; then
  options="$options -DTL_LINE_TABLES_ONLY=ON"
fi
pass build 1400 "Building ./build, benchmarks included"
# shellcheck disable=SC2086 # one argument per option
"$top/tools/build.sh" $options
passed

spec() {
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"windows": [{"id": "0", "slots": %d}]}]}\n' "$windows" > "$1/windows.json"
}

# The fuzzers are compiled with clang as the README builds them, not run: only the fuzz targets and
# what they link, mostly from the compiler cache after the first time.
pass fuzz-build 1100 "Compiling the fuzz targets in ./build-fuzz"
"$top/tools/build-fuzzers.sh"
passed

pass tests 900 "Running the tests in ./build"
spec "$top/build"
(cd "$top/build" && ctest --output-on-failure --no-tests=error -j "$test_jobs" --resource-spec-file "$top/build/windows.json")
passed

# The product at -O1 and the test code unoptimised (tl_test_code), with line tables only: the tests
# then take two fifths of the processor time they take with the product unoptimised, which saves
# more than the product's -O1 adds to a build without a compiler cache (a third more), and far more
# with a warm one, where the build is mostly linking. Optimising the test code as well would
# double the build and save little more in the tests. Reports still name files and lines, inlined
# calls included.
cd "$top"
pass sanitize-build 2000 "Building ./build-sanitize with the sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON -DTL_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
cmake --build build-sanitize -j "$jobs"
passed

pass sanitize-tests 700 "Running the tests under the sanitizers"
spec "$top/build-sanitize"
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --output-on-failure --no-tests=error -j "$test_jobs" --resource-spec-file "$top/build-sanitize/windows.json"
passed
