#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing:
# through apt-get when run as root, otherwise it names the command to run.
# Another install running holds the package manager's lock: apt-get waits
# for it (up to ten minutes) instead of failing.
set -euo pipefail
missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
fi
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  wait_for_lock=(-o DPkg::Lock::Timeout=600)
  # The package lists' lock is not always covered by the timeout: tried again.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    apt-get "${wait_for_lock[@]}" update >&2 && break
    [ "$attempt" -eq 10 ] && exit 1
    echo "apt-get update failed (another install running?); trying again in 30 s" >&2
    sleep 30
  done
  DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y "${missing[@]}" >&2
else
  echo "Missing: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
