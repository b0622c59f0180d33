#!/usr/bin/env bash
# The animation runtime's rows beside their plain loops, from one run: each
# row's library and plain-loop figures are measured in interleaved rounds
# (9 unless ROUNDS says otherwise) and the medians printed with their ratio.
# Argument: the runtime benchmark from a Release build (scripts/bench.sh makes
# one in build/bench).
set -euo pipefail
bench=${1:-build/bench/bench/ModelFileRuntimeBench}
rounds=${ROUNDS:-9}

"$bench" --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '
    # name,iterations,real_time,cpu_time,time_unit,...: keep the medians.
    $1 ~ /_median"?$/ {
        name = $1
        gsub(/"/, "", name)
        sub(/_median$/, "", name)
        split(name, parts, "/")
        row = parts[1]
        sub(/^BM_/, "", row)
        per = row == "Skinning" ? 10000 : 64
        time[row, parts[2]] = $4 / per
        unit[row] = row == "Skinning" ? "vertex" : "joint"
    }
    END {
        rows = split("SamplingInPlayback LocalToModel LocalToModelAndSkinningMatrices WholeFrameInPlayback Skinning", order, " ")
        printf "%-42s %10s %10s %6s\n", "row (ns per joint or vertex)", "sinew2", "plain loop", "ratio"
        for (i = 1; i <= rows; ++i) {
            row = order[i]
            printf "%-42s %10.2f %10.2f %6.2f\n", row " (" unit[row] ")", time[row, 0], time[row, 1],
                time[row, 0] / time[row, 1]
        }
    }'
