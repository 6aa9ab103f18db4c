#!/bin/sh
# Runs one of the Windows tests' programs under wine. Under load wine now and
# then loses a new process before any of its code has run: it ends at once,
# not with 0, having printed nothing, where a test program always prints its
# heading first. Such a start is made again, up to five times, and said on the
# standard error; any other outcome is the test program's own.
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
attempt=1
while :; do
  wine "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -ge 5 ]; then
    break
  fi
  echo "wine-test: wine ended with $status before the program printed anything; started again" >&2
  attempt=$((attempt + 1))
done
cat "$out"
cat "$err" >&2
exit "$status"
