#!/bin/sh
# Stands for a sanitized test program: $1 names a file counting its runs, $2 says how each run
# ends: "tracer" (the leak check's tracer crashes on the first run only), "leak" (a leak report on
# every run) or "pass".
count=$(( $(cat "$1" 2>/dev/null || echo 0) + 1 ))
echo "$count" > "$1"
echo "run $count"
case "$2" in
  tracer)
    if [ "$count" -eq 1 ]; then
      echo "Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0" >&2
      echo "==1==LeakSanitizer has encountered a fatal error." >&2
      exit 1
    fi ;;
  leak)
    echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2
    exit 1 ;;
esac
exit 0
