#!/bin/sh
# Builds the picture program and draws the stock pictures into the given folder
# (default: Resources/Images of the tree).
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../Resources/Images}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra -o "$tmp/MakeImages" "$here/MakeImages.cpp" $(pkg-config --cflags --libs cairo zlib)
"$tmp/MakeImages" "$out"
