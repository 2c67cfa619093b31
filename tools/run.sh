#!/bin/sh
# Installs what is missing, builds, and starts the program. Without a display it runs the
# program under Xvfb with a sample map, writes a picture of the window and prints its path.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$top/build/bin/ThoughtLoom" "$@"
fi
out="$top/build/run"
mkdir -p "$out/home"
sample="$top/Tests/Fixtures/Documents/MapContent.tlap"
shot="$out/ThoughtLoom-window.png"
HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
  DBUS_SESSION_BUS_ADDRESS= xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$1/build/bin/ThoughtLoom" "$2" &
    pid=$!
    # The window is up when xdotool finds it.
    i=0
    while [ $i -lt 100 ] && ! xdotool search --onlyvisible --name ThoughtLoom >/dev/null 2>&1; do sleep 0.1; i=$((i + 1)); done
    # The start-up splash window is gone 1.5 s after it shows.
    sleep 2
    "$1/build/bin/TlScreenshot" "$3"
    kill $pid' run "$top" "$sample" "$shot"
echo "No display: ThoughtLoom ran under Xvfb with $sample."
echo "Picture of its window: $shot"
echo "To use the program, run ./tools/run.sh in a desktop session (DISPLAY or WAYLAND_DISPLAY set)."
