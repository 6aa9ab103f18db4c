#!/usr/bin/env bash
# The documents beside the program: the README's code blocks each closed,
# the program's licence and the driver files' notice the same as the Debian
# package's copyright file gives them, and the manual's -3 dB point.
#   documents_test.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAILED: $*" >&2; exit 1; }

# Every block of the README opens with its language and is closed (by a bare
# fence) before the next one opens.
problems=$(awk '/^```/ {
    if (open) { if ($0 != "```") print NR ": a block opened inside the one of line " open; open = 0 }
    else { if ($0 == "```") print NR ": a block without its language"; open = NR } }
  END { if (open) print open ": a block never closed" }' "$src/README.md")
[ -z "$problems" ] || fail "README.md: $problems"

# The words of a text, one a line: notices compared however they are wrapped.
words() { tr -s ' \t\n' '\n\n\n' | grep -v '^\.\?$' || true; }
# The MIT permission notice: from "Permission is hereby granted" to "SOFTWARE." at a line's end.
notice() { sed -n '/Permission is hereby granted/,/SOFTWARE\.$/{p}' | sed 's/^ *//' | words; }
licence="$src/LICENSE" copyright="$src/packaging/copyright" sources="$src/data/drivers/SOURCES.md"
[ -f "$licence" ] || fail "no LICENSE at the top of the sources"
head -1 "$licence" | grep -qx 'MIT License' || fail "LICENSE is not the MIT licence"
holder=$(sed -n 's/^Copyright (c) \(.*\)$/\1/p' "$licence" | head -1)
[ "$holder" = "2026 The Rezonatrix developers" ] || fail "LICENSE's copyright: $holder"
# The copyright file: the program's holder as LICENSE has it, one MIT text.
program=$(awk '/^Files: \*$/ { f = 1 } f && /^Copyright:/ { sub(/^Copyright: /, ""); print; exit }' "$copyright")
[ "$program" = "$holder" ] || fail "packaging/copyright names $program for the program, LICENSE $holder"
[ "$(notice < "$copyright")" = "$(notice < "$licence")" ] || fail "packaging/copyright's MIT text is not LICENSE's"
# The driver files' notice in SOURCES.md: their holder as the copyright file has it, the same MIT text.
drivers=$(awk '/^Files: data\/drivers\/\*$/ { f = 1 } f && /^Copyright:/ { sub(/^Copyright: /, ""); print; exit }' "$copyright")
grep -q "^ *Copyright (c) $drivers\$" "$sources" || fail "SOURCES.md lacks the drivers' copyright line: $drivers"
[ "$(notice < "$sources")" = "$(notice < "$licence")" ] || fail "SOURCES.md lacks the drivers' permission notice"

# The manual says which -3 dB point it means.
grep -q '3\.000 dB below the passband' "$src/man/rezonatrix.1" && grep -q 'half-power point (\\-3\.0103 dB' "$src/man/rezonatrix.1" ||
  fail "the manual does not say that -3 dB is -3.000 dB, not half power"
echo "1 passed, 0 failed"
