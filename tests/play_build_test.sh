#!/usr/bin/env bash
# What `scripts/play` builds is all the program needs to keep the README's
# promises: its targets, read from the script itself, must bring the level
# links (or the level browser lists nothing and the editor opens empty
# floors), the art and the sounds. Asked of the build's own dependency
# graph, so a fresh clone's `scripts/play` is tested without a second build.
# Usage: play_build_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir="$1"
build_dir="$2"
line="$(grep '^play_targets=' "$source_dir/scripts/play")" || {
  echo "play build test: scripts/play names no play_targets" >&2
  exit 1
}
eval "$line"
inputs="$(for target in "${play_targets[@]}"; do ninja -C "$build_dir" -t inputs "$target"; done)"
for needed in resources/upstairs_level_links tools/art/upstairs_art_pack tools/sound/upstairs_sound_pack \
  host/desktop/upstairs; do
  if ! grep -qx "$needed" <<<"$inputs" && ! printf '%s\n' "${play_targets[@]}" | grep -qx "${needed##*/}"; then
    echo "play build test: scripts/play (${play_targets[*]}) does not build $needed" >&2
    exit 1
  fi
done
echo "play build: ${play_targets[*]} brings the program, the level links, the art and the sounds"
