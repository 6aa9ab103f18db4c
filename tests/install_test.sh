#!/usr/bin/env bash
# The installed program and manual page, and the Debian package of both:
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/rezonatrix" ] || fail "bin/rezonatrix is not installed"
page="$work/prefix/share/man/man1/rezonatrix.1.gz"
[ -f "$page" ] || fail "share/man/man1/rezonatrix.1.gz is not installed"
installed=$(cd "$work/prefix" && find . -type f ! -path './share/rezonatrix/drivers/*' | sort | tr '\n' ' ')
expected="./bin/rezonatrix ./share/doc/rezonatrix/changelog.gz ./share/doc/rezonatrix/copyright ./share/doc/rezonatrix/drivers-SOURCES.md ./share/man/man1/rezonatrix.1.gz "
[ "$installed" = "$expected" ] || fail "installed files: $installed"
drivers=$(find "$work/prefix/share/rezonatrix/drivers" -type f -name '*.wdr' | wc -l)
[ "$drivers" -eq 423 ] || fail "$drivers driver files installed, not 423"
[ "$(find "$work/prefix/share/rezonatrix/drivers" -type f | wc -l)" -eq 423 ] || fail "more than the driver files in the library"
# The installed program finds its library beside itself, and no other (no user folder).
listed=$(HOME="$work/home" XDG_DATA_HOME= "$work/prefix/bin/rezonatrix" --list-drivers --json | grep -o '"file":' | wc -l)
[ "$listed" -eq 423 ] || fail "the installed program lists $listed drivers, not 423"
HOME="$work/home" "$work/prefix/bin/rezonatrix" --driver "Dayton RS225-8" | grep -qx 'driver = Dayton RS225-8' ||
  fail "the installed program does not find a driver by its name"
gzip -t "$page" || fail "the manual page is not gzip"
"$work/prefix/bin/rezonatrix" --version | grep -q '^rezonatrix [0-9]' || fail "the installed program does not run"

# The manual page renders without a warning, and covers every option.
warnings=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man-errors")
[ ! -s "$work/man-errors" ] || fail "man warns: $(cat "$work/man-errors")"
for option in --fs --qts --vas --vb --f3 --fb --area --diameter --rect --square --length --json --plot --svg --help --version \
    --driver --list-drivers --rank --top --library --qes --sd --xmax --pe --power --at \
    --fit --added-mass --loaded --test-box --boxed --write-driver --brand --model; do
  grep -q -- "$option" <<<"$rendered" || fail "the manual page does not mention $option"
done

# The package holds the same files under /usr, and Debian's lintian finds
# nothing wrong with it (information only: the .comment section that strip
# leaves in the binary).
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) || fail "cpack"
deb=$(ls "$work"/package/*.deb)
packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$')
files_outside=$(grep -v '^\./usr/share/rezonatrix/drivers/' <<<"$packed" | sort | tr '\n' ' ')
[ "$files_outside" = "$(sed 's|\./|./usr/|g' <<<"$expected")" ] || fail "package files: $files_outside"
[ "$(grep -c '^\./usr/share/rezonatrix/drivers/.*\.wdr$' <<<"$packed")" -eq 423 ] || fail "the package lacks driver files"
grep -q 'Johnlon/openisd' "$work/prefix/share/doc/rezonatrix/copyright" || fail "the copyright file does not name the drivers' source"
grep -qx 'Copyright: 2026 The Rezonatrix developers' "$work/prefix/share/doc/rezonatrix/copyright" ||
  fail "the copyright file does not name the program's holder as LICENSE does"
grep -q 'Permission is hereby granted' "$work/prefix/share/doc/rezonatrix/drivers-SOURCES.md" ||
  fail "the driver files' notice is not installed with them"
dpkg-deb -f "$deb" Package | grep -qx rezonatrix || fail "package name"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/rezonatrix > "$work/packed-binary"
if command -v readelf >/dev/null && readelf -S "$work/packed-binary" | grep -q '\.symtab'; then fail "the packed binary is not stripped"; fi
report=$(lintian --tag-display-limit 0 --pedantic -I "$deb" 2>&1 | grep -v 'running with root privileges' || true)
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$problems" ] || fail "lintian: $problems"
echo "1 passed, 0 failed"
