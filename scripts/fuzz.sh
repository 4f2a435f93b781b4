#!/usr/bin/env bash
# Fuzzes the readers with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, each for a
# bounded time: every target that the engine's tests and the program's Qt-free libraries declare with
# pellon_add_fuzzer, built by one clang configuration of their own (build/fuzz). The engine's reads a
# parameter file and a 3D ground file and evaluates a few field points of what they accept by the model
# the cards choose.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60; FUZZ_JOBS parallel jobs, default 1)
# Each target's log goes to build/fuzz-models/<target>.log; only its end is shown, on a failure. A
# finding is written to build/fuzz-models/<target>/ as crash-*, timeout-*, leak-* or oom-* and fails
# the script.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
out=build/fuzz-models
mkdir -p "$out"
rm -f "$out"/*.log

# run_target <name> <binary> <dict or -> <seed folders...>: fuzzes one target from its seeds and a
# corpus of its own that grows from run to run.
run_target() {
  local name=$1 binary=$2 dict=$3
  shift 3
  local dir=$root/$out/$name
  mkdir -p "$dir/corpus"
  # -timeout only tells a hang: one input is given the tests' hang backstop (five minutes), far above
  # what the slowest input takes on a loaded machine.
  local args=(-max_total_time="$seconds" -timeout=300 -rss_limit_mb=4096 -print_final_stats=1)
  [[ $dict == - ]] || args+=(-dict="$dict")
  ((jobs > 1)) && args+=(-jobs="$jobs" -workers="$jobs")
  local log=$root/$out/$name.log
  # libFuzzer writes its findings (and the per-job logs) into the current directory.
  if ! (cd "$dir" && rm -f fuzz-*.log &&
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$binary" "${args[@]}" corpus "$@" >"$log" 2>&1 &&
    { ((jobs == 1)) || cat fuzz-*.log >>"$log"; }); then
    tail -n 40 "$log" >&2
    shopt -s nullglob
    local findings=("$dir"/crash-* "$dir"/timeout-* "$dir"/leak-* "$dir"/oom-*)
    echo "fuzz: $name FAILED; findings: ${findings[*]:-none}" >&2
    exit 1
  fi
  local runs
  runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$log")
  echo "fuzz: $name: $runs inputs in $seconds s, no findings (log: $out/$name.log)"
}

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DLOGIC_ONLY=ON -DPELLON_FUZZ=ON -DSANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined \
  >/dev/null
mapfile -t fuzzers < <(cat "$build/fuzzers.txt" 2>/dev/null || true)
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: the configuration in $build declares no fuzzing target" >&2
  exit 1
fi
names=()
for line in "${fuzzers[@]}"; do
  read -r name _ <<<"$line"
  names+=("$name")
done
# The build's own output is kept in a log and shown only when the build fails.
if ! cmake --build "$build" -j "$(nproc)" --target "${names[@]}" >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "fuzz: the fuzzing targets did not build (log: $out/build.log)" >&2
  exit 1
fi
# Each line: the target's name, its dictionary (or -) and its seed folders.
for line in "${fuzzers[@]}"; do
  read -r -a fields <<<"$line"
  run_target "${fields[0]}" "$root/$build/bin/${fields[0]}" "${fields[1]}" "${fields[@]:2}"
done
