#!/usr/bin/env bash
# zelxmltrace dom on a generated document of about 10 MB, in two courses:
#   file     dom -o FILE: the document written back with the builder's WriteToFile
#   memory   dom without -o: written back with Write, the text handed back and dropped
# and for each:
#   untraced   zelxmltrace dom --no-trace ...
#   traced     zelxmltrace dom --trace --detail FLAGS ... > /dev/null
#   floor      the traced run's very output, captured once, printed again line by
#              line with one printf per line (ZELToolBenchHelper printf-floor)
# It reports traced/untraced and traced/floor, each time the best of RUNS runs, and the
# peak resident memory of the traced run against the untraced one (the children's own
# ru_maxrss; target: at most 1.2x). In the file course it also checks that the traced
# and the untraced run wrote the same bytes.
#
#   bench/zelxmltrace-bench.sh [BUILD_DIR]     (default: build-bench, Release)
# Environment: FLAGS (default 0x03: node types, names and values), RUNS (default 3),
# SIZE_MB (default 10), WORK (scratch directory, kept; default a fresh one under /tmp,
# removed at the end; the captured trace is large, a few hundred MB).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build-bench}"
FLAGS="${FLAGS:-0x03}"
RUNS="${RUNS:-3}"
SIZE_MB="${SIZE_MB:-10}"
source "$ROOT/bench/zelxmltrace-bench-lib.sh"
zel_bench_setup
DOC="$(zel_bench_document "$SIZE_MB")"
DOC_BYTES=$(stat -c %s "$DOC")

# course NAME [-o FILE]: measures one course and prints its lines of the report.
course() {
    local name="$1"
    shift
    local untraced untraced_kb traced traced_kb floor trace_bytes trace_lines
    read -r untraced untraced_kb < <(best_of /dev/null "$TOOL" dom --no-trace "$@" "$DOC")
    [[ $# -eq 2 ]] && mv "$2" "$2.untraced"
    read -r traced traced_kb < <(best_of /dev/null "$TOOL" dom --trace --detail "$FLAGS" "$@" "$DOC")
    if [[ $# -eq 2 ]] && ! cmp -s "$2" "$2.untraced"; then
        echo "error: the traced run wrote other bytes than the untraced one" >&2
        exit 1
    fi
    read -r floor trace_bytes trace_lines < <(printf_floor_of "$TOOL" dom --trace --detail "$FLAGS" "$@" "$DOC")
    awk -v name="$name" -v tb="$trace_bytes" -v tl="$trace_lines" -v u="$untraced" -v t="$traced" \
        -v f="$floor" -v uk="$untraced_kb" -v tk="$traced_kb" 'BEGIN {
        printf "%s\n", name
        printf "  trace            %.1f MB, %d lines\n", tb / 1048576, tl
        printf "  untraced         %.3f s\n", u
        printf "  traced           %.3f s (to /dev/null)\n", t
        printf "  printf floor     %.3f s\n", f
        printf "  traced/untraced  %.2f\n", t / u
        printf "  traced/floor     %.2f\n", t / f
        printf "  peak memory      %d KB untraced, %d KB traced: x%.2f (target: at most x1.20)\n", uk, tk, tk / uk
    }'
}

printf "document %.1f MB (%d bytes), --detail %s, best of %d runs\n" \
    "$(awk -v b="$DOC_BYTES" 'BEGIN { print b / 1048576 }')" "$DOC_BYTES" "$FLAGS" "$RUNS"
course "file: dom -o FILE (WriteToFile)" -o "$WORK/written.xml"
course "memory: dom without -o (Write, text dropped)"
