# Sourced by the frame scripts: builds the frame probe and the bare window
# into the folder given, and runs one program with the probe.
#   build_frame_peer FOLDER
#   probe_run FOLDER MODE WORKDIR PROGRAM [ARG ...]   prints the probe's line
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

# Prints the median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
