#!/usr/bin/env bash
# Builds the web page: the core and the command line compiled to WebAssembly
# with emscripten (Debian's package; its optimizer needs Debian's acorn), then
# one self-contained build/web/index.html with the module and the driver
# library inlined, which works opened from a file and from any server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/need-packages.sh emscripten node-acorn nodejs cmake make esbuild nlohmann-json3-dev
export NODE_PATH=/usr/share/nodejs
jobs=${REZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Optimised for speed (-O2): a keystroke's computation takes a third less
# time than optimised for size (-Oz), for a page some 50 KB larger.
emcmake cmake -S . -B build/web-wasm -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2 >/dev/null
cmake --build build/web-wasm -j "$jobs" --target rezonatrix_web
node web/make-page.mjs build/web-wasm/rezonatrix_web.js data/drivers build/web/index.html
