#!/usr/bin/env bash
# CPU per frame at the main menu: the game started on its main menu beside a
# bare SDL2+GL window that clears and swaps, both 1024 x 768 under Xvfb with
# Mesa's software renderer, in alternating rounds of one run (9 unless ROUNDS
# says otherwise). A probe preloaded into both lets the first SKIP frames
# pass (the menu scrolls in; 120 unless SKIP says otherwise), then takes the
# process's CPU time (every thread, user and system) over the next FRAMES
# frames (120) and ends it. Prints the medians per frame and their ratio.
# Argument: the game from a Release build (scripts/bench.sh makes one in
# build/bench). The sample is copied and its configuration set to start on
# the main menu; sample/ itself and the player's start stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/bench/App/fenhaven}")
rounds=${ROUNDS:-9}
mode="frames:${SKIP:-120}:${FRAMES:-120}"
source scripts/frame/peer.sh

work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT
build_frame_peer "$work"
cp -r sample "$work/sample"
sed -i 's|<GameState [^>]*/>|<GameState name="MainMenuState"/>|' "$work/sample/data/common/config.xml"
mkdir "$work/home"

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 display <&"$displayfd"
export DISPLAY=":$display" XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/home" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

alternate_rounds "$work" "$mode" "$rounds" "$work/sample" "$game"
gameCpu=$(column_median "$work/game.txt" 1)
bareCpu=$(column_median "$work/bare.txt" 1)
gameWall=$(column_median "$work/game.txt" 2)
bareWall=$(column_median "$work/bare.txt" 2)
awk -v g="$gameCpu" -v b="$bareCpu" -v gw="$gameWall" -v bw="$bareWall" -v n="$rounds" 'BEGIN {
    printf "CPU per frame at the main menu, llvmpipe under Xvfb, 1024 x 768 (median of %d rounds)\n", n
    printf "  game        %8.3f ms CPU  (%.3f ms wall)\n", g * 1e3, gw * 1e3
    printf "  bare window %8.3f ms CPU  (%.3f ms wall)\n", b * 1e3, bw * 1e3
    printf "  ratio       %8.2f\n", g / b
}'
