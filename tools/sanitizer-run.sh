#!/bin/sh
# Runs a test program built with the sanitizers, and runs it once more when LeakSanitizer's exit
# check itself crashed: the tracer that stops the program's threads to look for leaks can catch a
# signal on a busy machine ("Tracer caught signal"), failing a run whose cases all passed and which
# was never checked for leaks. Any other failure stands, leak reports included.
set -u
out=$(mktemp "${TMPDIR:-/tmp}/tl-sanitizer-run.XXXXXX")
trap 'rm -f "$out" "$out.status"' EXIT

# The program's output goes on to the caller as it comes, and into $out.
run() {
  { "$@" 2>&1; echo $? > "$out.status"; } | tee "$out"
  return "$(cat "$out.status")"
}

run "$@"
status=$?
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$out" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$out"; then
  echo "tl: LeakSanitizer's tracer crashed in the exit check; running the program once more"
  run "$@"
  status=$?
fi
exit "$status"
