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
page="$work/prefix/share/man/man1/rezonatrix.1"
[ -f "$page" ] || fail "share/man/man1/rezonatrix.1 is not installed"
[ "$(find "$work/prefix" -type f | wc -l)" -eq 2 ] || fail "more than the two files: $(find "$work/prefix" -type f)"
"$work/prefix/bin/rezonatrix" --version | grep -q '^rezonatrix [0-9]' || fail "the installed program does not run"

# The manual page renders without a warning, and covers every option.
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man-errors")
[ ! -s "$work/man-errors" ] || fail "man warns: $(cat "$work/man-errors")"
for option in --fs --qts --vas --vb --f3 --fb --area --diameter --rect --square --length --json --plot --svg --help --version; do
  grep -q -- "$option" <<<"$rendered" || fail "the manual page does not mention $option"
done

# The package holds the same two files.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) || fail "cpack"
deb=$(ls "$work"/package/*.deb)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort | tr '\n' ' ')
[ "$files" = "./usr/bin/rezonatrix ./usr/share/man/man1/rezonatrix.1 " ] || fail "package files: $files"
dpkg-deb -f "$deb" Package | grep -qx rezonatrix || fail "package name"
echo "1 passed, 0 failed"
