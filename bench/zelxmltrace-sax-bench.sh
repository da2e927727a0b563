#!/usr/bin/env bash
# zelxmltrace sax on the generated document of zelxmltrace-bench.sh (books: attributes,
# text with references, comments, CDATA sections, processing instructions):
#   untraced   zelxmltrace sax --no-trace DOC
#   traced     zelxmltrace sax --trace --detail FLAGS DOC > /dev/null, for each FLAGS
#   floor      the traced run's very output, captured once, printed again line by
#              line with one printf per line (ZELToolBenchHelper printf-floor)
# For the first size it reports traced/floor (target: at most 2.5) and traced/untraced,
# each the best of RUNS runs; for every size the peak resident memory of the traced
# parse against the untraced one (the children's own ru_maxrss; target: at most x1.20,
# and flat across sizes: a SAX parse streams). Before measuring it checks, on the first
# size, that the traced and the untraced run log the same events (-o).
#
#   bench/zelxmltrace-sax-bench.sh [BUILD_DIR]     (default: build-bench, Release)
# Environment: FLAGS (default "0x00 0x60": bare addresses; attribute count and items),
# SIZES_MB (default "10 50 200"), RUNS (default 3), WORK (scratch directory, kept;
# default a fresh one under /tmp, removed at the end; the captured trace of the first
# size is large, about a gigabyte at 0x60).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build-bench}"
FLAGS="${FLAGS:-0x00 0x60}"
SIZES_MB="${SIZES_MB:-10 50 200}"
RUNS="${RUNS:-3}"
source "$ROOT/bench/zelxmltrace-bench-lib.sh"
zel_bench_setup

read -r -a sizes <<< "$SIZES_MB"
read -r -a flags <<< "$FLAGS"
printf "zelxmltrace sax, best of %d runs\n" "$RUNS"
for size in "${sizes[@]}"; do
    doc="$(zel_bench_document "$size")"
    printf "document %.1f MB\n" "$(awk -v b="$(stat -c %s "$doc")" 'BEGIN { print b / 1048576 }')"
    first=$([[ "$size" == "${sizes[0]}" ]] && echo 1 || echo 0)
    if ((first)); then
        "$TOOL" sax --no-trace -o "$WORK/untraced.log" "$doc"
        "$TOOL" sax --trace -o "$WORK/traced.log" "$doc" >/dev/null
        if ! cmp -s "$WORK/untraced.log" "$WORK/traced.log"; then
            echo "error: the traced run logged other events than the untraced one" >&2
            exit 1
        fi
        printf "  events           %d, the same traced and untraced\n" "$(wc -l < "$WORK/untraced.log")"
        rm -f "$WORK/untraced.log" "$WORK/traced.log"
    fi
    read -r untraced untraced_kb < <(best_of /dev/null "$TOOL" sax --no-trace "$doc")
    printf "  untraced         %.3f s, %d KB\n" "$untraced" "$untraced_kb"
    for flag in "${flags[@]}"; do
        read -r traced traced_kb < <(best_of /dev/null "$TOOL" sax --trace --detail "$flag" "$doc")
        awk -v f="$flag" -v t="$traced" -v u="$untraced" -v tk="$traced_kb" -v uk="$untraced_kb" 'BEGIN {
            printf "  --detail %s    traced %.3f s (x%.2f untraced), %d KB: memory x%.2f (target: at most x1.20)\n",
                f, t, t / u, tk, tk / uk
        }'
        if ((first)); then
            read -r floor trace_bytes trace_lines < <(printf_floor_of "$TOOL" sax --trace --detail "$flag" "$doc")
            awk -v t="$traced" -v f="$floor" -v tb="$trace_bytes" -v tl="$trace_lines" 'BEGIN {
                printf "                   trace %.1f MB, %d lines; printf floor %.3f s: traced/floor %.2f (target: at most 2.5)\n",
                    tb / 1048576, tl, f, t / f
            }'
        fi
    done
    rm -f "$doc"
done
