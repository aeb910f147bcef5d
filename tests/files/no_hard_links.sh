#!/usr/bin/env bash
# Sheets kept and a batch written on a real file system without hard links
# or O_TMPFILE: exFAT through FUSE, on a loop device over an image in a
# scratch folder. Each replay keeps its character whole under a free name,
# the same character twice makes two pairs, --output writes its file and
# replaces it, and no hidden temporary file is left. It needs root, a free
# loop device, /dev/fuse, mkfs.exfat and mount.exfat-fuse (exfatprogs and
# exfat-fuse, from scripts/install-deps.sh test); where any is missing or the
# machine refuses the mount (a container without loop devices), it says so
# and is skipped. The refusals themselves are also played without a mount
# by the unit tests (KeptSheetsTest, AtomicFileTest).
set -uo pipefail
program=$1
skip() { echo "skipped: $*" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || skip "mounting an image needs root"
for tool in losetup mkfs.exfat mount.exfat-fuse fusermount; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -c /dev/fuse ] || skip "there is no /dev/fuse"

work=$(mktemp -d)
mnt=$work/exfat
device=
cleanup() {
    mountpoint -q "$mnt" 2>/dev/null && { fusermount -u "$mnt" 2>/dev/null || umount "$mnt"; }
    [ -n "$device" ] && losetup -d "$device" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$mnt" "$work/home"
truncate -s 32M "$work/image"
mkfs.exfat "$work/image" >/dev/null 2>&1 || skip "mkfs.exfat cannot make an image"
device=$(losetup -f --show "$work/image" 2>/dev/null) || skip "no loop device can be set up here"
mount.exfat-fuse "$device" "$mnt" >/dev/null 2>&1 || skip "the exFAT image cannot be mounted here"
touch "$mnt/probe"
if ln "$mnt/probe" "$mnt/probe-link" 2>/dev/null; then
    skip "this exFAT takes hard links: there is nothing to show"
fi
rm -f "$mnt/probe"

export HOME=$work/home XDG_DATA_HOME=$mnt/data
sheets=$XDG_DATA_HOME/kalvix/sheets

# A batch: its file, then the same file replaced.
"$program" --generate 3 --seed 5 --output "$mnt/npcs.jsonl" || fail "--output on exFAT"
"$program" --generate 3 --seed 5 >"$work/npcs.jsonl" || fail "the batch on standard output"
cmp -s "$mnt/npcs.jsonl" "$work/npcs.jsonl" || fail "the batch file differs from standard output"
"$program" --generate 2 --seed 6 --output "$mnt/npcs.jsonl" || fail "--output over a file on exFAT"
[ "$(wc -l <"$mnt/npcs.jsonl")" = 2 ] || fail "the batch file was not replaced"

# The same character kept twice, as a player keeps it (on a terminal: any
# key after the replay brings the prompts back, P keeps): two whole pairs.
command -v tmux >/dev/null || skip "tmux is not installed"
code=$("$program" --code "$mnt/npcs.jsonl" --line 1) || fail "no code of the batch's first line"
"$program" --replay "$code" --no-keep --print-to "$work/shown.txt" </dev/null >/dev/null 2>&1
socket=kalvix-no-hard-links-$$
t() { tmux -L "$socket-$n" "$@"; }
screen_has() {
    for _ in $(seq 50); do
        t capture-pane -p 2>/dev/null | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}
for n in 1 2; do
    t new-session -d -x 80 -y 25 "HOME='$HOME' XDG_DATA_HOME='$XDG_DATA_HOME' '$program' --replay $code; sleep 30"
    screen_has "Career SP:" || { t kill-server; fail "replay $n did not reach the sheet"; }
    t send-keys x
    screen_has "Strike [P]" || { t kill-server; fail "replay $n: the prompts did not come back"; }
    t send-keys p
    sleep 0.5
    t send-keys Escape
    screen_has "sheet kept in" || { t capture-pane -p >&2; t kill-server; fail "replay $n kept no sheet"; }
    t kill-server
done
mapfile -t texts < <(cd "$sheets" && ls *.txt)
mapfile -t jsons < <(cd "$sheets" && ls *.json)
[ ${#texts[@]} = 2 ] && [ ${#jsons[@]} = 2 ] || fail "not two pairs: $(ls -A "$sheets")"
for i in 0 1; do
    [ "${texts[$i]%.txt}" = "${jsons[$i]%.json}" ] || fail "a text without its JSON: $(ls -A "$sheets")"
    cmp -s "$sheets/${texts[$i]}" "$work/shown.txt" || fail "${texts[$i]} is not the character's sheet"
    setsid "$program" --replay "$sheets/${jsons[$i]}" --print-to - </dev/null >/dev/null ||
        fail "${jsons[$i]} does not replay"
done
leftover=$(ls -A "$sheets" "$mnt" | grep '^\.kalvix-')
[ -z "$leftover" ] || fail "temporary files left: $leftover"
echo "ok: two pairs kept and a batch written on exFAT without hard links"
