#!/usr/bin/env bash
# Start to first frame, offscreen: the game started on the sample beside a
# bare SDL2+GL window that clears and swaps, in alternating rounds of one
# run (9 unless ROUNDS says otherwise). Each round times one fresh process
# from its start to the return of its first buffer swap (a probe preloaded
# into both ends it there): the wall clock, and the CPU time of all its
# threads, which a loaded machine disturbs far less. Prints the medians
# and their ratios.
# Argument: the game from a Release build (scripts/bench.sh makes one in
# build/bench); the sample's data are copied, so nothing in sample/ changes,
# and the saves go to a folder of the run's own (the first, uncounted round
# writes the settings a player's later starts find).
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/bench/App/fenhaven}")
rounds=${ROUNDS:-9}
source scripts/frame/peer.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_frame_peer "$work"
cp -r sample "$work/sample"
mkdir "$work/home"
export XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

alternate_rounds "$work" first "$rounds" "$work/sample" "$game"
gameWall=$(column_median "$work/game.txt" 1)
bareWall=$(column_median "$work/bare.txt" 1)
gameCpu=$(column_median "$work/game.txt" 2)
bareCpu=$(column_median "$work/bare.txt" 2)
awk -v g="$gameWall" -v b="$bareWall" -v gc="$gameCpu" -v bc="$bareCpu" -v n="$rounds" 'BEGIN {
    printf "start to first frame, offscreen (median of %d rounds)\n", n
    printf "  game        %8.1f ms wall  %8.1f ms CPU\n", g * 1e3, gc * 1e3
    printf "  bare window %8.1f ms wall  %8.1f ms CPU\n", b * 1e3, bc * 1e3
    printf "  ratio       %8.2f wall     %8.2f CPU\n", g / b, gc / bc
}'
