#!/bin/bash
# quorla-render's outputs are whole or gone: a write that fails (a full device, a
# full file system) stops the run with status 1 and one line naming the file, and
# leaves no partial file behind.
# usage: render_writes.sh QUORLA_RENDER WORKDIR
set -u
set -o pipefail
render=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# expect_failed FILE ARGS...: status 1 and one line on stderr that names FILE.
expect_failed() {
  local file=$1 rc lines
  shift
  timeout 120 "$render" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  lines=$(wc -l <"$work/err")
  if [ "$rc" != 1 ] || [ "$lines" != 1 ] || ! grep -qF "quorla-render: cannot write '$file'" "$work/err"; then
    fail "[$*] exit $rc, $lines lines on stderr: $(head -3 "$work/err")"
    return 1
  fi
}

# A device that takes nothing: the PNG's close and the trace's writes fail.
expect_failed /dev/full --png /dev/full
expect_failed /dev/full --trace /dev/full --seconds 30
[ -c /dev/full ] || fail "/dev/full was removed"

# A small file system of the test's own: a tmpfs in a mount namespace (as root, or
# as root of a user namespace of its own).
small_fs() {  # small_fs SIZE COMMAND...: runs COMMAND with a tmpfs of SIZE on $work/mnt
  local size=$1
  shift
  mkdir -p "$work/mnt"
  local ns=(unshare --mount)
  [ "$(id -u)" = 0 ] || ns=(unshare --mount --map-root-user)
  "${ns[@]}" bash -c 'mount -t tmpfs -o size="$1" tmpfs "$2" && shift 2 && "$@"' _ \
    "$size" "$work/mnt" "$@"
}
if ! small_fs 64k true 2>/dev/null; then
  echo "SKIP: no mount namespace here for the small file system cases"
  [ "$failed" = 0 ] && echo "the full device cases passed"
  exit "$failed"
fi
# Runs inside the namespace: the render, then what it left, listed.
cat >"$work/inside.sh" <<'INSIDE'
set -u
set -o pipefail
render=$1 mnt=$2 out=$3
shift 3
"$render" "$@" >"$out/out" 2>"$out/err"
echo $? >"$out/rc"
ls -1 "$mnt" >"$out/left"
for f in "$mnt"/frames/frame-*.png; do
  [ -f "$f" ] || continue
  # A whole PNG ends in its IEND chunk.
  tail -c 8 "$f" | od -An -c | tr -d ' \n' | grep -q 'IEND' || echo "$f" >>"$out/cut"
done
[ -d "$mnt/frames" ] && ls -1 "$mnt/frames" | wc -l >"$out/frames"
exit 0
INSIDE

# inside SIZE ARGS...: the render in a tmpfs of SIZE on $work/mnt.
inside() {
  local size=$1
  shift
  rm -f "$work"/{out,err,rc,left,cut,frames}
  small_fs "$size" bash "$work/inside.sh" "$render" "$work/mnt" "$work" "$@"
}
one_line_naming() {  # one_line_naming FILE_PATTERN
  [ "$(cat "$work/rc")" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] &&
    grep -qE "^quorla-render: cannot write '$1': No space left on device\$" "$work/err"
}

inside 64k --png "$work/mnt/shot.png"
one_line_naming "$work/mnt/shot.png" || fail "64 KiB, --png: exit $(cat "$work/rc"): $(cat "$work/err")"
[ -s "$work/left" ] && fail "64 KiB, --png: left $(cat "$work/left")"

inside 64k --trace "$work/mnt/t.jsonl" --seconds 600
one_line_naming "$work/mnt/t.jsonl" || fail "64 KiB, --trace: exit $(cat "$work/rc"): $(cat "$work/err")"
[ -s "$work/left" ] && fail "64 KiB, --trace: left $(cat "$work/left")"

inside 1m --size 640x480 --frames "$work/mnt/frames" --fps 10 --seconds 60
one_line_naming "$work/mnt/frames/frame-[0-9]{5}.png" ||
  fail "1 MiB, --frames: exit $(cat "$work/rc"): $(cat "$work/err")"
[ -s "$work/cut" ] && fail "1 MiB, --frames: cut frames left: $(head -3 "$work/cut")"
frames=$(cat "$work/frames" 2>/dev/null || echo 0)
[ "$frames" -gt 0 ] && [ "$frames" -lt 600 ] || fail "1 MiB, --frames: $frames frames left"

[ "$failed" = 0 ] && echo "every failed write stopped the run and left no partial file"
exit "$failed"
