#!/bin/bash
# quorla-render refuses a bad command line with one line on stderr and exit 2, before
# it plays anything, and still takes every good one.
# usage: render_args.sh QUORLA_RENDER WORKDIR
set -u
set -o pipefail
render=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failed=0

# One bad command line per line.
bad=(
  "--size 4294967297x1 --png $work/a.png"
  "--size 10x4294967297 --png $work/a.png"
  "--size \" 10x 10\" --png $work/a.png"
  "--size +10x+10 --png $work/a.png"
  "--size -10x10 --png $work/a.png"
  "--size 0x10 --png $work/a.png"
  "--size 16385x1 --png $work/a.png"
  "--size 10x --png $work/a.png"
  "--size 10x10x10 --png $work/a.png"
  "--size 0x10x10 --png $work/a.png"
  "--seed \" 5\" --png $work/a.png"
  "--seed 5\" \" --png $work/a.png"
  "--seed 4294967296 --png $work/a.png"
  "--seed -1 --png $work/a.png"
  "--players +2 --png $work/a.png"
  "--players 4 --png $work/a.png"
  "--speed 0x5 --png $work/a.png"
  "--wickets \"\" --png $work/a.png"
  "--seconds 0x10 --trace $work/t.jsonl"
  "--seconds 1e-300 --trace $work/t.jsonl"
  "--seconds 1e3 --trace $work/t.jsonl"
  "--seconds \" 5\" --trace $work/t.jsonl"
  "--seconds -5 --trace $work/t.jsonl"
  "--seconds inf --trace $work/t.jsonl"
  "--seconds nan --trace $work/t.jsonl"
  "--seconds 0 --trace $work/t.jsonl"
  "--matches 1000001 --trace $work/t.jsonl"
  "--png /proc/nope/x.png --matches 1000000"
  "--png $work --matches 1000000"
  "--trace /proc/nope/t.jsonl --matches 1000000"
  "--frames /proc/nope --fps 10 --matches 1000000"
  "--size 100x100"
  "--bogus"
  "--help --bogus"
  "--bogus --help"
  "--trace $work/same --png $work/same"
  "--trace $work/same --png $work/./same --seconds 1"
  "--trace $work/old.jsonl --png /proc/nope/x.png"
  "--frames $work/new/frames --fps 2 --seconds 1 --png /proc/nope/x.png"
  "--frames $work/new/a/b --fps 2 --seconds 1 --trace /proc/nope/t.jsonl"
)
echo keep >"$work/old.jsonl"
for args in "${bad[@]}"; do
  eval "set -- $args"
  timeout 20 "$render" "$@" > "$work/out" 2> "$work/err"
  rc=$?
  lines=$(wc -l < "$work/err")
  if [ "$rc" != 2 ] || [ "$lines" != 1 ] || ! grep -q '^quorla-render: ' "$work/err"; then
    echo "FAIL: [$args] exit $rc, $lines lines on stderr:"
    head -3 "$work/err"
    failed=1
  fi
done
if [ -e "$work/a.png" ]; then echo "FAIL: a refused command line wrote a picture"; failed=1; fi
# A refused run opens nothing: every output is checked before any is written.
[ "$(cat "$work/old.jsonl")" = keep ] || { echo "FAIL: a refused run emptied a trace"; failed=1; }
[ -e "$work/new" ] && { echo "FAIL: a refused run left the frames' folder"; failed=1; }
[ -e "$work/same" ] && { echo "FAIL: a refused run wrote the doubled path"; failed=1; }
# --help does not hide a bad flag, wherever it stands.
for args in "--help --bogus" "--bogus --help"; do
  # shellcheck disable=SC2086
  "$render" $args >/dev/null 2>"$work/err"
  grep -q "'--bogus'" "$work/err" || { echo "FAIL: [$args] does not name --bogus"; failed=1; }
done

good=(
  "--size 1x1 --png $work/g.png"
  "--size 16384x1 --seed 4294967295 --png $work/g.png"
  "--size 640x480 --seed 0 --players 3 --wickets 7 --speed 9 --frisky 6 --seconds 1.5 --trace $work/g.jsonl"
  "--size 64x48 --seconds 0.5 --frames $work/frames --fps 2"
  "--size 64x48 --matches 1 --no-pacing --trace $work/g.jsonl"
)
for args in "${good[@]}"; do
  eval "set -- $args"
  if ! timeout 120 "$render" "$@" > "$work/out" 2> "$work/err"; then
    echo "FAIL: [$args] refused:"
    head -3 "$work/err"
    failed=1
  fi
done
[ -s "$work/g.png" ] || { echo "FAIL: no picture written"; failed=1; }
[ -s "$work/frames/frame-00000.png" ] || { echo "FAIL: no frame written"; failed=1; }
[ "$failed" = 0 ] && echo "${#bad[@]} bad and ${#good[@]} good command lines handled"
exit "$failed"
