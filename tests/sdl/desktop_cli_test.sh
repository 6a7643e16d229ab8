#!/usr/bin/env bash
# The desktop program's command line and its own outputs, without a window:
# --help and --version exit 0, a bad option or an out-of-range time exits 2
# at once, a screenshot that cannot be written completely is an error that
# keeps the file at its target, one onto a FIFO or the settings file is
# refused, a second program on a
# settings folder in use stops (its lock file deleted or not), a read-only
# settings folder still plays, --play pictures a floor in play, and without
# a display the window program says so in one line and exits.
# Usage: desktop_cli_test.sh PATH/TO/upstairs
set -euo pipefail

program="$1"
session_name="desktop cli test"
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

# Runs the program (bounded in time) with the arguments after $1, which is
# the exit status it must give; output in out.log and err.log.
run() {
  local want="$1"
  shift
  local status=0
  timeout 60 "$program" "$@" >"$work/out.log" 2>"$work/err.log" || status=$?
  ((status == want)) || fail "'$*' gave exit status $status, wanted $want"
}

data="$work/data"

run 0 --help
grep -q "Escape" "$work/out.log" || fail "--help names no keys"
grep -q "^settings folder: " "$work/out.log" || fail "--help names no settings folder"
run 0 --version
grep -q "^upstairs " "$work/out.log" || fail "--version printed no version"

for bad in "--fullscreen" "--at 1e308 --screenshot $work/x.png" "--seconds 3601" "--floor 0"; do
  # shellcheck disable=SC2086 # the words of one case
  run 2 $bad --data-dir "$data"
  [[ -s "$work/err.log" ]] || fail "'$bad' was refused without a reason"
done

run 0 --seconds 1 --data-dir "$data"
settings_before="$(sha256sum "$data/settings.db")"
run 2 --screenshot "$data/settings.db" --data-dir "$data"
grep -q "settings file" "$work/err.log" || fail "the settings file as a screenshot was not refused by name"
run 2 --screenshot "$data/../data/./settings.db" --data-dir "$data"
[[ "$(sha256sum "$data/settings.db")" == "$settings_before" ]] || fail "the settings file changed"

run 1 --screenshot /dev/full --at 0.1 --data-dir "$data"
if grep -q "saved" "$work/out.log"; then fail "a screenshot to /dev/full was reported saved"; fi
[[ -c /dev/full ]] || fail "the screenshot replaced /dev/full"

# A FIFO as the target is refused at once and stays; a screenshot whose
# write fails (the file-size limit stands in for a full disk) leaves the
# file that was at its target, and nothing beside it.
mkfifo "$work/pipe.png"
run 1 --screenshot "$work/pipe.png" --at 0.1 --data-dir "$data"
[[ -p "$work/pipe.png" ]] || fail "the FIFO at the screenshot's target was replaced"
printf 'an earlier picture' >"$work/kept.png"
status=0
(
  trap '' XFSZ
  ulimit -f 4
  exec timeout 60 "$program" --screenshot "$work/kept.png" --at 0.1 --data-dir "$data"
) >"$work/out.log" 2>"$work/err.log" || status=$?
((status == 1)) || fail "a screenshot that could not be written whole gave status $status"
[[ "$(cat "$work/kept.png")" == "an earlier picture" ]] || fail "a failed screenshot destroyed the file at its target"
[[ -z "$(find "$work" -maxdepth 1 -name '.kept.png.*')" ]] || fail "a failed screenshot left its temporary file"

run 0 --play --floor 5 --screenshot "$work/floor5.png" --at 1 --data-dir "$data"
grep -q "^saved " "$work/out.log" || fail "the floor in play was not saved"
[[ "$(head -c 8 "$work/floor5.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] ||
  fail "the floor in play is not a PNG"
run 0 --play --floor 12 --seconds 2 --data-dir "$data"
grep -q "playing, floor 12" "$work/out.log" || fail "--play did not reach play on floor 12"

# A settings folder in use: another holder of its lock (the folder itself).
# The holder is one process (the shell becomes sleep, keeping the lock's
# descriptor), so killing it frees the folder and leaves nothing behind.
# It stands in $game, so that it is killed on exit as a program would be.
bash -c 'exec 9<"$1"; flock 9; exec sleep 60' holder "$data" >/dev/null 2>&1 &
game=$!
wait_for_lock() {
  for ((i = 0; i < 100; ++i)); do
    flock -n "$data" true || return 0
    sleep 0.1
  done
  return 1
}
wait_for_lock || fail "the lock holder did not start"
run 1 --seconds 1 --data-dir "$data"
grep -q "already running" "$work/err.log" || fail "the second program did not say why it stopped"
kill -KILL "$game"
wait_program
run 0 --seconds 1 --data-dir "$data"

# A program playing in its window keeps the folder when its lock file is
# deleted: a second program still stops, and names the first.
start_xvfb
start_program
rm -f "$data/upstairs.lock"
run 1 --seconds 1 --data-dir "$data"
grep -q "already running" "$work/err.log" || fail "a deleted lock file let a second program in"
kill -KILL "$game"
wait_program

# A read-only settings folder, and one that cannot be made in it: the game
# starts, says so, plays on the stored progress and writes nothing. Root
# writes anywhere, so the program then runs as the unprivileged "nobody".
readonly_data="$work/readonly"
run 0 --floor 7 --seconds 1 --data-dir "$readonly_data"
as_player=()
if ((EUID == 0)); then
  chmod 755 "$work"
  chown -R 65534:65534 "$readonly_data"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# As a folder copied from elsewhere: the settings without a lock file.
rm "$readonly_data/upstairs.lock"
chmod 555 "$readonly_data"
stored_before="$(sha256sum "$readonly_data/settings.db")"
for folder in "$readonly_data" "$readonly_data/below"; do
  status=0
  timeout 60 "${as_player[@]}" "$program" --seconds 1 --data-dir "$folder" >"$work/out.log" 2>"$work/err.log" ||
    status=$?
  ((status == 0)) || fail "on the read-only folder $folder the game did not start (status $status)"
  grep -q "notice: the settings folder .* in memory only" "$work/err.log" ||
    fail "on the read-only folder $folder the game gave no notice"
done
status=0
timeout 60 "${as_player[@]}" "$program" --floor 9 --seconds 2 --data-dir "$readonly_data" >"$work/out.log" \
  2>"$work/err.log" || status=$?
((status == 0)) || fail "on the read-only folder --floor 9 gave status $status"
grep -q "floor 9" "$work/out.log" || fail "on the read-only folder the run did not keep its floor in memory"
[[ "$(sha256sum "$readonly_data/settings.db")" == "$stored_before" ]] || fail "the read-only settings changed"
# In its window the program says so on screen too (a notice is also logged).
"${as_player[@]}" "$program" --data-dir "$readonly_data" --seed 1 >"$work/program.log" 2>"$work/stderr.log" &
game=$!
wait_for 300 grep -q "^notice: The settings folder cannot be written" "$work/stderr.log" ||
  fail "the window program on a read-only folder showed no notice"
kill -KILL "$game"
wait_program
chmod 755 "$readonly_data"

# No display: one line, at once.
status=0
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --data-dir "$data" \
  >"$work/out.log" 2>"$work/err.log" || status=$?
((status == 1)) || fail "without a display the exit status was $status"
(($(wc -l <"$work/err.log") == 1)) || fail "without a display it said more than one line"
grep -q "no display" "$work/err.log" || fail "without a display it did not say so"
echo "desktop cli: all cases as expected"
