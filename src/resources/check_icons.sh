#!/bin/bash
# The committed icon files must be exactly what the generator draws.
# usage: check_icons.sh ARTGEN SOURCE_DIR WORK
set -euo pipefail
artgen=$1 src=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
for s in 16 22 24 32 48 64 128 256; do mkdir -p "$work/icons/${s}x$s/apps"; done
"$artgen" --icon "$work/quorla.ico" --icon-png "$work/icons"
status=0
for f in quorla.ico $(cd "$work/icons" && find . -name quorla.png | sort); do
  case $f in
    quorla.ico) fresh=$work/quorla.ico committed=$src/src/platform/win32/quorla.ico ;;
    *) fresh=$work/icons/$f committed=$src/dist/icons/$f ;;
  esac
  if ! cmp -s "$fresh" "$committed"; then
    echo "differs from the generator: $committed"
    status=1
  fi
done
[ $status = 0 ] && echo "icon files match the generator"
exit $status
