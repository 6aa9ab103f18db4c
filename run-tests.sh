#!/usr/bin/env bash
# Installs what the tests need when it is missing, builds the program, its
# tests and its benchmark, and runs every test: once in an optimised build,
# once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/need-packages.sh g++ cmake make nlohmann-json3-dev libgtest-dev libbenchmark-dev libvterm-dev \
  groff-base man-db dpkg-dev libxml2-utils librsvg2-bin tmux lintian binutils

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DREZ_TESTS=ON -DREZ_BENCH=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The lint: clang-tidy with the checks of .clang-tidy, no finding allowed.
bash scripts/need-packages.sh clang-tidy
bash scripts/tidy.sh

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREZ_TESTS=ON -DREZ_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The Windows executable, cross-built with mingw-w64; its unit tests and
# its piped and command-line tests under wine. Wine gets a prefix of the
# build's own and a server that stays, started before wineboot: the
# services wineboot starts then stay too, with no output of theirs, instead
# of starting with the first test and holding its output open.
bash scripts/need-packages.sh g++-mingw-w64-x86-64-posix wine wine64 googletest
export WINEDEBUG=-all WINEPREFIX="$PWD/build/wine-prefix"
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
wineboot --init >/dev/null 2>&1
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release -DREZ_TESTS=ON
cmake --build build/windows -j "$jobs"
ctest --test-dir build/windows --output-on-failure -j "$jobs"
wineserver -k

# The web page, built with emscripten, and its tests in headless Chromium
# driven by playwright-core (from npm, its version locked; the browser is
# Debian's chromium, never a download of its own), against the native
# program of the optimised build.
bash scripts/need-packages.sh chromium nodejs
(cd web && npm ci --no-audit --no-fund --loglevel=error)
bash web/build.sh
(cd web && REZ_BINARY="$PWD/../build/release/rezonatrix" node --test tests/)

# Every input path fuzzed for a short while: a crash, a leak, a slow input
# or an out-of-memory fails the run.
bash fuzz/run.sh 10
