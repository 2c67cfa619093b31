#!/bin/sh
# Runs each crafted-file case of the hostile-map tests at full size (TL_HOSTILE_FULL=1), each in
# a fresh process limited to 20 seconds and 2 GB of address space, and prints one line per case:
# its result, wall time and peak resident size. Uses the test programs of ./build (or of the
# folder given as the first argument); build them first.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build}/bin
failed=0
run() {
  label=$1 program=$2 filter=$3
  log=$(mktemp)
  TL_HOSTILE_FULL=1 /usr/bin/time -f "%e s, %M KB" -o "$log.time" \
    prlimit --as=2147483648 timeout 20 "$bin/$program" --gtest_filter="$filter" >"$log" 2>&1
  status=$?
  if [ $status = 0 ] && grep -q '^\[  PASSED  \] [1-9]' "$log"; then
    result=passed
  elif [ $status = 124 ]; then
    result="TIMED OUT"
  else
    result="FAILED ($status)"
  fi
  [ "$result" = passed ] || failed=1
  printf '%-58s %-12s %s\n' "$label" "$result" "$(tail -n 1 "$log.time")"
  [ "$result" = passed ] || tail -n 20 "$log"
  rm -f "$log" "$log.time"
}
run "3 MB archive, three unreferenced parts of 1 GiB" ThoughtLoomTests 'DocumentStorageHostileTest.PartsNothingRefersTo*'
run "12 topics, each a GIF declaring 8192 x 8192" ThoughtLoomTests 'HostileMapTest.TwelvePictures*'
run "GIFs of 8192^2 and 23843 x 1324, JPEG of 2,000 scans" PlatformImagesTests 'CGImageSourceTest.PicturesPromisingFarMore*'
run "one topic with 100,000 stock icons" ThoughtLoomTests 'HostileListsTest.ATopicWith*'
run "a legend of 100,000 category markers" ThoughtLoomTests 'HostileListsTest.ALegendWith*'
run "chart over a table of 10,000 x 10,000" ThoughtLoomTests 'CktChartPreviewReadTest.AHugeRange*'
run "a chain of 990 nested boundaries" ThoughtLoomTests 'CktMapViewBoundaryManagerTest.ADeepChainOf*'
run "a word of 65,536 characters" PlatformTextTests 'TlPangoTextEngineTest.ALongWordIsMeasured*'
run "a word of 32,000 characters wrapped over 6,400 lines" PlatformTextTests 'TlPangoTextEngineTest.ALongWordIsShaped*'
run "NaN offsets, margins, line width and spacings" ThoughtLoomTests 'NonFiniteNumbersTest.*'
run "NaN and infinite text widths" PlatformTextTests 'TlTextEngineTest.ContainersOfNoWidth*'
run "20 floating topics of priority 1 at one offset" ThoughtLoomTests 'CktMapViewFloatingTopicsTest.EqualPriority*'
run "RTF of a carriage return and U+2029" PlatformTextTests 'TlAttributedStringRtfTest.WrittenRtf*'
run "an encrypted part the key cannot read" ThoughtLoomTests 'DocumentStorageHostileTest.APartTheDocuments*'
run "a save temporary or an open that fails, by cause" ThoughtLoomTests 'DocumentStorageHostileTest.AFileThatCannotBeOpened*'
run "saving through a symbolic link" ThoughtLoomTests 'DocumentStorageHostileTest.SavingThroughALink*'
run "a target another program holds with flock" ThoughtLoomTests 'DocumentStorageHostileTest.ATargetAnotherProgram*'
run "a save past the file-size limit (SIGXFSZ)" ThoughtLoomTests 'DocumentStorageTest.ASavePastTheFileSizeLimit*'
run "one key derivation per open" ThoughtLoomTests 'DocumentStorageHostileTest.AProtectedDocumentOpensWithOne*'
run "a chain at the editing depth limit" ThoughtLoomTests 'HostileMapTest.EditingStopsTopicsAtTheDepth*:HostileMapTest.AMapNestedBeyond*'
exit $failed
