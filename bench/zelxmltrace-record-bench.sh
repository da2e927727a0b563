#!/usr/bin/env bash
# The trace record's rows, on the generated documents of zelxmltrace-bench.sh:
#   time     zelxmltrace sax|dom --record REC DOC > /dev/null against the same run
#            without --record (the traced run), REC a fresh file each run (removed
#            before it, outside the timing: emptying a large file is the file system's
#            cost, not the record's); target: at most x1.30
#   memory   the peak resident memory of zelxmltrace sax --record REC DOC against
#            zelxmltrace sax --no-trace DOC (the children's own ru_maxrss); target: at
#            most 64 MB above it at every size
# Each figure is the median of RUNS runs, the runs of the compared commands interleaved;
# the best is printed beside it. The record of each size is checked to be the whole
# array (closed by its "]").
#
#   bench/zelxmltrace-record-bench.sh [BUILD_DIR]     (default: build-bench, Release)
# Environment: SIZES_MB (default "2 10 50": time and memory), MEMORY_SIZES_MB (default
# "200": memory only, one run each; empty for none), RUNS (default 5), COMMANDS (default "sax dom"),
# CORES (a taskset CPU list every run is pinned to, e.g. "6,7": the traced thread's
# core and the record writer's; default: not pinned), WORK (scratch directory, kept;
# default a fresh one under /tmp, removed at the end; a record is about 30 times its
# document, 6 GB at 200 MB).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build-bench}"
SIZES_MB="${SIZES_MB:-2 10 50}"
MEMORY_SIZES_MB="${MEMORY_SIZES_MB-200}"
RUNS="${RUNS:-5}"
COMMANDS="${COMMANDS:-sax dom}"
CORES="${CORES:-}"
source "$ROOT/bench/zelxmltrace-bench-lib.sh"
zel_bench_setup
RECORD="$WORK/record.json"
PIN=()
[[ -n "$CORES" ]] && PIN=(taskset -c "$CORES")

# run KIND COMMAND DOC: one run, printing "seconds kb" (kind: untraced, traced, recorded).
run() {
    local kind="$1" command="$2" doc="$3" seconds kb status
    local arguments=("$command" "$doc")
    case "$kind" in
    untraced) arguments=("$command" --no-trace "$doc") ;;
    recorded) rm -f "$RECORD"; arguments=("$command" --record "$RECORD" "$doc") ;;
    esac
    read -r seconds kb status < <("${PIN[@]}" "$HELPER" measure /dev/null "$TOOL" "${arguments[@]}")
    if [[ "$status" != 0 ]]; then
        echo "error: zelxmltrace ${arguments[*]} exited with $status" >&2
        exit 1
    fi
    if [[ "$kind" == recorded && "$(tail -c 3 "$RECORD" | od -An -c | tr -d ' ')" != '\n]\n' ]]; then
        echo "error: the record of zelxmltrace ${arguments[*]} is not closed" >&2
        exit 1
    fi
    echo "$seconds $kb"
}

# stats FILE: "median best" of the first column, "median" of the second.
stats() {
    sort -n -k1,1 "$1" | awk '{ s[NR] = $1 } END { m = NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2; printf "%.3f %.3f ", m, s[1] }'
    sort -n -k2,2 "$1" | awk '{ k[NR] = $2 } END { printf "%d\n", NR % 2 ? k[(NR + 1) / 2] : (k[NR / 2] + k[NR / 2 + 1]) / 2 }'
}

read -r -a sizes <<< "$SIZES_MB"
read -r -a memory_sizes <<< "$MEMORY_SIZES_MB"
read -r -a commands <<< "$COMMANDS"
printf "zelxmltrace --record, median (best) of %d interleaved runs%s\n" "$RUNS" "${CORES:+, pinned to CPUs $CORES}"
for size in "${sizes[@]}" "${memory_sizes[@]}"; do
    memory_only=1
    for s in "${sizes[@]}"; do [[ "$s" == "$size" ]] && memory_only=0; done
    doc="$(zel_bench_document "$size")"
    printf "document %.1f MB\n" "$(awk -v b="$(stat -c %s "$doc")" 'BEGIN { print b / 1048576 }')"
    runs=$((memory_only ? 1 : RUNS))
    for command in "${commands[@]}"; do
        ((memory_only)) && [[ "$command" != sax ]] && continue
        : > "$WORK/untraced" && : > "$WORK/traced" && : > "$WORK/recorded"
        for ((i = 0; i < runs; i++)); do
            [[ "$command" == sax ]] && run untraced "$command" "$doc" >> "$WORK/untraced"
            ((memory_only)) || run traced "$command" "$doc" >> "$WORK/traced"
            run recorded "$command" "$doc" >> "$WORK/recorded"
        done
        record_mb=$(awk -v b="$(stat -c %s "$RECORD")" 'BEGIN { printf "%.0f", b / 1048576 }')
        rm -f "$RECORD"
        read -r recorded recorded_best recorded_kb < <(stats "$WORK/recorded")
        if ((!memory_only)); then
            read -r traced traced_best traced_kb < <(stats "$WORK/traced")
            awk -v c="$command" -v r="$recorded" -v rb="$recorded_best" -v t="$traced" -v tb="$traced_best" -v mb="$record_mb" 'BEGIN {
                printf "  %s --record   %.3f s (%.3f) against traced %.3f s (%.3f): x%.2f (best x%.2f) (target: at most x1.30); record %d MB\n",
                    c, r, rb, t, tb, r / t, rb / tb, mb
            }'
        fi
        if [[ "$command" == sax ]]; then
            read -r untraced untraced_best untraced_kb < <(stats "$WORK/untraced")
            awk -v rk="$recorded_kb" -v uk="$untraced_kb" 'BEGIN {
                printf "  sax --record   peak %d KB against untraced %d KB: %+.1f MB (target: at most +64 MB)\n",
                    rk, uk, (rk - uk) / 1024
            }'
        fi
    done
    rm -f "$doc"
done
