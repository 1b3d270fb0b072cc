#!/usr/bin/env bash
# The long monkey: N seeds of M events each in the sanitizer build, as many at once as there are cores, at the
# lowest priority, then a table of what each seed did. Any failure, sanitizer report or crash fails the run.
# Usage: tools/soak.sh [seeds [events]]                    (default: 8 seeds of 1,000,000 events)
#   ORVEL_SOAK_SEEDS="101 404 ..."  the seeds to run (default: the list below, then 1001, 1002, ...)
#   ORVEL_SOAK_BUILD=dir            the sanitizer build (default build-sanitize; configured and built if needed)
#   ORVEL_SOAK_JOBS=n               seeds at once (default: the number of cores)
#   ORVEL_SOAK_MINUTES=n            stop each seed after n minutes; the table says how many events it passed
# Each seed's output is kept in <build>/soak/seed-<n>.log; a failure's log ends with the command that replays it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-8}
events=${2:-1000000}
build=${ORVEL_SOAK_BUILD:-$here/build-sanitize}
jobs=${ORVEL_SOAK_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Seeds that once found faults come first, so a soak always replays them.
known=(101 404 505 1000003 1 77 20261222 31337)
if [ -n "${ORVEL_SOAK_SEEDS:-}" ]; then
  read -r -a seeds <<<"$ORVEL_SOAK_SEEDS"
else
  seeds=("${known[@]:0:count}")
  for ((i = ${#seeds[@]}; i < count; ++i)); do seeds+=($((1001 + i - ${#known[@]}))); done
fi

if [ ! -f "$build/CMakeCache.txt" ] && [ ! -x "$build/tests/test_reliability" ]; then
  "$here/tools/setup.sh" "$build" -DORVEL_SANITIZE=ON -DORVEL_BUILD_BENCH=OFF
elif [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target test_reliability >/dev/null
fi
binary=$build/tests/test_reliability
logs=$build/soak
mkdir -p "$logs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"

run_seed() {  # seed
  local seed=$1 log=$logs/seed-$1.log start status
  start=$(date +%s)
  status=0
  local limit=()
  [ -n "${ORVEL_SOAK_MINUTES:-}" ] && limit=(timeout "${ORVEL_SOAK_MINUTES}m")
  ORVEL_MONKEY_SEED=$seed ORVEL_MONKEY_EVENTS=$events nice -n 19 "${limit[@]}" "$binary" --gtest_filter='Seeds/*' \
    >"$log" 2>&1 || status=$?
  echo "$status $(($(date +%s) - start))" >"$log.result"
}

echo "soak: ${#seeds[@]} seeds of $events events, $jobs at once, logs in $logs"
for seed in "${seeds[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$logs/seed-$seed.log.result"
  run_seed "$seed" &
done
wait

failed=0
printf '\n| seed | events | result | time | reached |\n|---|---|---|---|---|\n'
for seed in "${seeds[@]}"; do
  log=$logs/seed-$seed.log
  read -r status seconds <"$log.result"
  time=$(printf '%d min %02d s' $((seconds / 60)) $((seconds % 60)))
  if [ "$status" -eq 0 ]; then
    reached=$(sed -n "s/^seed $seed: [0-9]* events; //p" "$log" | head -1)
    printf '| %s | %s | passed | %s | %s |\n' "$seed" "$events" "$time" "$reached"
  elif [ "$status" -eq 124 ] && ! grep -q 'replay with' "$log"; then
    failed=1
    passed=$(sed -n "s/^seed $seed: \([0-9]*\) events passed/\1/p" "$log" | tail -1)
    printf '| %s | %s | stopped at the time limit | %s | the first %s events passed |\n' "$seed" "$events" \
      "$time" "${passed:-0}"
  else
    failed=1
    where=$(grep -o 'replay with ORVEL_MONKEY_SEED=[0-9]* ORVEL_MONKEY_EVENTS=[0-9]*' "$log" | head -1)
    printf '| %s | %s | FAILED (exit %s) | %s | %s, see %s |\n' "$seed" "$events" "$status" "$time" \
      "${where:-no event named}" "$log"
  fi
done
exit $failed
