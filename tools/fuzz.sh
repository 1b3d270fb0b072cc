#!/usr/bin/env bash
# Builds the libFuzzer targets (clang), replays every finding kept in tests/fuzz/regressions/<fuzzer>/, then runs
# each fuzzer for the given time from its seeds, several at once at the lowest priority, and prints a table.
# A finding, a replayed input that fails, or a fuzzer that does not run fails the script.
# Usage: tools/fuzz.sh [seconds per fuzzer [fuzzers at once [fuzzer...]]]
#   (default: 10 seconds, as many at once as there are cores, every fuzzer)
#   ORVEL_FUZZ_BUILD=dir   the fuzz build (default build-fuzz); its corpus/ keeps what each run learnt,
#                          findings/ what it found (copy a finding into tests/fuzz/regressions/<fuzzer>/ once fixed)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
shift $(($# < 2 ? $# : 2))
build=${ORVEL_FUZZ_BUILD:-$here/build-fuzz}
seeds=$here/tests/fuzz/seeds

# Each fuzzer and its seed folders (and options).
fuzzers=(
  "fuzz_bmp $here/resources/bitmaps"
  "fuzz_wave $here/resources/sounds"
  "fuzz_icon $here/resources/cursors $here/resources/icons"
  "fuzz_rc -dict=$here/tests/fuzz/rc.dict $seeds/rc"
  "fuzz_rc_header $seeds/rc_header"
  "fuzz_text_input $seeds/text_input"
  "fuzz_utf8_cleaning $seeds/utf8_cleaning"
  "fuzz_dlg_item_int $seeds/dlg_item_int"
  "fuzz_region_data $seeds/region_data"
  "fuzz_edit_paste $seeds/edit_paste"
  "fuzz_font_name $seeds/font_name"
)
if [ $# -gt 0 ]; then
  chosen=()
  for entry in "${fuzzers[@]}"; do
    for name in "$@"; do [ "${entry%% *}" = "$name" ] && chosen+=("$entry"); done
  done
  fuzzers=("${chosen[@]}")
fi
names=()
for entry in "${fuzzers[@]}"; do names+=("${entry%% *}"); done

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DORVEL_FUZZ=ON -DORVEL_WERROR=ON -DORVEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "${names[@]}"

export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"
logs=$build/fuzz-logs
mkdir -p "$logs" "$build/findings"

failed=0
for name in "${names[@]}"; do
  kept=$here/tests/fuzz/regressions/$name
  compgen -G "$kept/*" >/dev/null || continue
  if ! "$build/tests/fuzz/$name" -runs=1 "$kept"/* >"$logs/$name.replay.log" 2>&1; then
    echo "fuzz: $name fails on a kept finding again, see $logs/$name.replay.log"
    failed=1
  fi
done

# The timeout is wall-clock time: generous, since at the lowest priority on a busy machine a fuzzer can stand
# still for many seconds; a loop that never ends is still caught.
run_fuzzer() {  # name, seed folders and options...
  local name=$1
  shift
  mkdir -p "$build/corpus/$name"
  nice -n 19 "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=1536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$build/corpus/$name" "$@" \
    >"$logs/$name.log" 2>&1
  echo $? >"$logs/$name.status"
}
for entry in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  read -r -a words <<<"$entry"
  rm -f "$logs/${words[0]}.status"
  run_fuzzer "${words[@]}" &
done
wait

printf '\n| fuzzer | seconds | executions | coverage (edges) | features | corpus | result |\n|---|---|---|---|---|---|---|\n'
for name in "${names[@]}"; do
  log=$logs/$name.log
  status=$(cat "$logs/$name.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  result=clean
  if [ "$status" -ne 0 ]; then
    result="FINDING, see $log"
    failed=1
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$seconds" "${runs:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$result"
done
exit $failed
