#!/usr/bin/env bash
# clang-tidy over every file of the native build (the sources, the tests,
# the benchmark) with the checks of .clang-tidy; any finding fails. Where
# clang-tidy is not installed it says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v run-clang-tidy >/dev/null 2>&1 || ! command -v clang-tidy >/dev/null 2>&1; then
  echo "clang-tidy is not installed: the lint is left out" >&2
  exit 0
fi
cmake -S . -B build/tidy -DCMAKE_BUILD_TYPE=Release -DREZ_TESTS=ON -DREZ_BENCH=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# g++'s own options (the box circuit's string-operation strategy) are not
# clang's: taken out of the lint's commands, so that the file is linted
# rather than refused.
sed -i 's/ -mstringop-strategy=[a-z_]*//g' build/tidy/compile_commands.json
log=build/tidy/findings.log
run-clang-tidy -quiet -p build/tidy -j "$(nproc 2>/dev/null || echo 2)" '(src|tests|bench)/' >"$log" 2>&1 || true
# run-clang-tidy colours its findings; the colours taken out before counting.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings=$(grep -c ': warning: \|: error: \|^error: ' "$log" || true)
if [ "$findings" -ne 0 ]; then
  grep -A3 ': warning: \|: error: \|^error: ' "$log" >&2
  echo "clang-tidy: $findings findings (all in $log)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
