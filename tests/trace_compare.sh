#!/bin/bash
# The same seed plays the same game on every build: the Windows quorla-render under
# Wine must write the Linux build's trace byte for byte.
# usage: trace_compare.sh WINE_RUN ARCH WINDOWS_RENDER LINUX_RENDER WORKDIR
set -eu
set -o pipefail
wine_run=$1 arch=$2 win=$3 linux=$4 work=$5
if [ ! -x "$linux" ]; then
  echo "no Linux build at '$linux' to compare with (set QUORLA_LINUX_RENDER)"
  exit 77
fi
mkdir -p "$work"
for args in "--seed 7 --matches 2 --players 3 --wickets 7 --speed 9" \
            "--seed 42 --seconds 300 --size 800x600 --players 2 --wickets 4 --frisky 6 --speed 3" \
            "--seed 3 --seconds 120 --size 1x1 --players 1 --wickets 3"; do
  # shellcheck disable=SC2086
  "$linux" $args --trace "$work/linux.jsonl"
  # shellcheck disable=SC2086
  "$wine_run" "$arch" "$win" $args --trace "$work/win32.jsonl"
  if ! cmp -s "$work/linux.jsonl" "$work/win32.jsonl"; then
    echo "traces differ for: $args"
    cmp "$work/linux.jsonl" "$work/win32.jsonl" || true
    exit 1
  fi
  echo "same trace ($(wc -l < "$work/linux.jsonl") lines): $args"
done
