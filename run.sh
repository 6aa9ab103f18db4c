#!/usr/bin/env bash
# Builds the program (optimised) when needed and starts it with the
# arguments given: `bash run.sh` for the dialogues, `bash run.sh --fs 40
# --qts 0.4 --vas 50` for one calculation. Installs the build tools first
# (and the JSON library the design files are read with) when they are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/scripts/need-packages.sh" g++ cmake make nlohmann-json3-dev
log="$here/build/run-build.log"
mkdir -p "$here/build"
if ! { cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$here/build/release" -j "$(nproc 2>/dev/null || echo 2)" --target rezonatrix; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; its log is in $log" >&2
  exit 1
fi
exec "$here/build/release/rezonatrix" "$@"
