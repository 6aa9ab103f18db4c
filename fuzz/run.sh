#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS seconds (60
# when not given), one after the other. A crash, a leak, an input that takes
# over 1 s or an out-of-memory fails the run; what was found is kept under
# build/fuzz/artifacts/. New inputs go to build/fuzz/corpus/, the seeds in
# fuzz/corpus/ stay as they are.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
top=$PWD  # paths stay absolute: a target may work in a folder of its own
bash scripts/need-packages.sh clang libclang-rt-14-dev cmake make nlohmann-json3-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DREZ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

# The longest input of each target: the driver search takes about 20 ms in
# this build, so the whole program's inputs stay short enough for the 1 s limit;
# the impedance fit of the longest curve 2 KiB can hold (about 500 points) the same.
declare -A max_len=([number_scanner]=1024 [key_decoder]=4096 [line_editor]=2048 [program]=96 [command_line]=512
                   [wdr_reader]=8192 [impedance_reader]=2048 [design_file]=8192)
# Seeds beside each target's own: the bundled driver files for the reader.
declare -A seeds=([wdr_reader]="$top/data/drivers")
mkdir -p build/fuzz/artifacts build/fuzz/logs
failed=0
for target in number_scanner key_decoder line_editor program command_line wdr_reader impedance_reader design_file; do
  corpus=$top/build/fuzz/corpus/$target
  log=$top/build/fuzz/logs/$target.log
  mkdir -p "$corpus"
  mkdir -p "$top/fuzz/corpus/$target"
  if "$top/build/fuzz/fuzz/fuzz_$target" "$corpus" "$top/fuzz/corpus/$target" ${seeds[$target]:+"${seeds[$target]}"} \
       -dict="$top/fuzz/dictionary.txt" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
       -max_len="${max_len[$target]}" -print_final_stats=1 \
       -artifact_prefix="$top/build/fuzz/artifacts/$target-" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    echo "fuzz_$target: $runs runs, $speed per second, $cov"
  else
    echo "fuzz_$target FAILED; its log: $log" >&2
    tail -n 40 "$log" >&2
    failed=1
  fi
done
exit $failed
