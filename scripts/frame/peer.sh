# Sourced by the frame scripts: builds the frame probe and the bare window
# into the folder given, runs one program with the probe, and runs the game
# and the bare window in turns.
#   build_frame_peer FOLDER
#   probe_run FOLDER MODE WORKDIR PROGRAM [ARG ...]   prints the probe's line
#   alternate_rounds FOLDER MODE ROUNDS GAMEDIR GAME  one uncounted run of
#       each, then ROUNDS of each in turn; their lines go to FOLDER/game.txt
#       and FOLDER/bare.txt
#   column_median FILE N                              median of field N
# The probe's own variables reach only the program measured.

build_frame_peer() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    g++ -O2 -shared -fPIC -o "$1/FrameProbe.so" "$here/FrameProbe.cpp" -ldl
    # shellcheck disable=SC2046
    g++ -O2 -o "$1/BareWindow" "$here/BareWindow.cpp" $(pkg-config --cflags --libs sdl2) -lGL
}

probe_run() {
    local folder=$1 mode=$2 workdir=$3
    shift 3
    rm -f "$folder/probe.txt"
    (
        cd "$workdir"
        export FRAME_PROBE="$mode" FRAME_PROBE_OUT="$folder/probe.txt" LD_PRELOAD="$folder/FrameProbe.so"
        echo "$EPOCHREALTIME" >"$folder/start.txt"
        exec "$@" >>"$folder/program.log" 2>&1
    ) || true
    if [ ! -s "$folder/probe.txt" ]; then
        echo "probe: $* ended without the frame measured; its output is in $folder/program.log" >&2
        return 1
    fi
    if [ "$mode" = first ]; then
        # Seconds of wall clock from the start to the first frame, and of CPU.
        awk -v start="$(cat "$folder/start.txt")" '{ printf "%.6f %s\n", ($1 - start * 1e6) * 1e-6, $2 }' "$folder/probe.txt"
    else
        cat "$folder/probe.txt"
    fi
}

alternate_rounds() {
    local folder=$1 mode=$2 rounds=$3 gamedir=$4 game=$5
    probe_run "$folder" "$mode" "$gamedir" "$game" >/dev/null
    probe_run "$folder" "$mode" "$folder" "$folder/BareWindow" 1024 768 >/dev/null
    for ((round = 0; round < rounds; ++round)); do
        probe_run "$folder" "$mode" "$gamedir" "$game" >>"$folder/game.txt"
        probe_run "$folder" "$mode" "$folder" "$folder/BareWindow" 1024 768 >>"$folder/bare.txt"
    done
}

column_median() {
    cut -d' ' -f"$2" "$1" | median
}

# Prints the median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
