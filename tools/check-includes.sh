#!/bin/sh
# Compiles sources on their own, without unity batching and without generating code, in
# ./build-includes: a source that uses a header it does not include fails here, where the unity
# build would not notice. Runs again only for what changed.
#
#   tools/check-includes.sh            every source
#   tools/check-includes.sh --changed  only the sources changed since the merge base with main (or
#                                      origin/main), or else since the previous commit, with the
#                                      uncommitted ones, and the source of each changed header;
#                                      TL_INCLUDE_BASE=<commit> names the commit to compare with
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$top"

changed=0
if [ "${1:-}" = --changed ]; then
  changed=1
fi

# The commit to compare with, or nothing when there is none to find.
find_base() {
  if [ -n "${TL_INCLUDE_BASE:-}" ]; then
    git rev-parse --verify -q "$TL_INCLUDE_BASE^{commit}"
    return
  fi
  head=$(git rev-parse --verify -q HEAD) || return 0
  for ref in main origin/main; do
    if base=$(git merge-base HEAD "$ref" 2>/dev/null) && [ "$base" != "$head" ]; then
      echo "$base"
      return
    fi
  done
  git rev-parse --verify -q HEAD~1 || true
}

if [ $changed = 1 ]; then
  base=$(find_base) || base=
  if [ -z "$base" ]; then
    echo "check-includes: no earlier commit to compare with; checking every source"
    changed=0
  else
    # Changed, added or renamed files (committed or not) and new files git does not ignore.
    files=$( (git diff --name-only --diff-filter=d "$base" --; git ls-files --others --exclude-standard) |
      grep -E '\.(cpp|h|hpp)$' | sort -u || true)
    echo "check-includes: $(echo "$files" | grep -c . || true) changed sources and headers since $(git rev-parse --short "$base")"
    if [ -z "$files" ]; then
      exit 0
    fi
  fi
fi

cmake -S . -B build-includes -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF -DTL_BUILD_BENCHMARKS=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0" >/dev/null
# What the sources include that the build makes: the vocabulary and the tests' precompiled header.
cmake --build build-includes -j "$jobs" --target TlDataModelVocabulary TlTestHeaders
cmake -DBUILD_DIR="$top/build-includes" -P cmake/IncludeCheck.cmake

if [ $changed = 0 ]; then
  exec ninja -C build-includes -f IncludeCheck.ninja -j "$jobs"
fi
# The steps of the changed sources, and of the sources named like a changed header. Each line of
# IncludeCheck.sources is "<source> <step>", the source relative to the top of the tree.
steps=$(echo "$files" | awk '
  NR == FNR { source[$1] = $2; n = split($1, part, "/"); stem = part[n]; sub(/\.[^.]*$/, "", stem)
              step[stem] = step[stem] " " $2; next }
  $0 in source { print source[$0]; next }
  /\.h(pp)?$/ { n = split($0, part, "/"); stem = part[n]; sub(/\.[^.]*$/, "", stem)
                if (stem in step) print step[stem] }
' build-includes/IncludeCheck.sources - | tr ' ' '\n' | grep . | sort -u || true)
if [ -z "$steps" ]; then
  echo "check-includes: no changed source is built here"
  exit 0
fi
# shellcheck disable=SC2086 # one argument per step
exec ninja -C build-includes -f IncludeCheck.ninja -j "$jobs" $steps
