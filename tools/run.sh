#!/bin/sh
# Installs what is missing, builds, and starts the program.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh"
exec "$top/build/bin/ThoughtLoom" "$@"
