#!/usr/bin/env bash
# What object numbers (--ids, ZELXML_TRACE_IDS) and the client's call stack (--stack,
# ZELXML_TRACE_STACK) cost, in valgrind's instruction counts (callgrind: repeatable on a
# shared machine, where wall times are not):
#   per call   instructions of one traced call of the kernel's benchmark
#              (ZELTraceBench's TracedCallOfTheExample), as the difference of two runs of
#              different lengths divided by the difference of their calls, so that the
#              program's fixed costs cancel; with BASE_BUILD, the same for that build: the
#              cost of the settings' checks when neither is asked for
#   walk       instructions of the whole run of zelxmltrace dom over a generated
#              document of SIZE_MB MB: traced, --ids, --stack 8 (nothing fails: the
#              checks only), --stack all:8 (the stack after every call)
#
#   bench/zelxmltrace-ids-stack-bench.sh [BUILD_DIR] [BASE_BUILD_DIR]
# BUILD_DIR defaults to build-bench (Release); BASE_BUILD_DIR is a Release build of the
# code to compare with (e.g. of main, exported with git archive). Environment: SIZE_MB
# (default 1), WORK (scratch directory, kept; default a fresh one under /tmp).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build-bench}"
BASE_BUILD="${2:-}"
SIZE_MB="${SIZE_MB:-1}"
RUNS=1
source "$ROOT/bench/zelxmltrace-bench-lib.sh"
zel_bench_setup
cmake --build "$BUILD" --target ZELTraceBench >/dev/null

# instructions OUT COMMAND...: what callgrind counts, written to OUT's profile.
instructions() {
    local out="$1"
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}

# per_call_of BUILD: instructions of one TracedCallOfTheExample, counted inside it.
per_call_of() {
    local bench="$1/bin/ZELTraceBench" t=() c=()
    for seconds in 0.02 0.2; do
        local profile="$WORK/bench.callgrind"
        valgrind --tool=callgrind --callgrind-out-file="$profile" --toggle-collect='*TracedCallOfTheExample*' \
            "$bench" --benchmark_filter='^TracedCallOfTheExample$' --benchmark_min_time="$seconds" >/dev/null 2>&1
        t+=("$(callgrind_annotate "$profile" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')")
        # The calls: the count on the first line of a function it calls ("(2,235x)").
        c+=("$(callgrind_annotate --tree=caller "$profile" |
            sed -n '/< .*TracedCallOfTheExample(benchmark/ { s/.*(\([0-9,]*\)x).*/\1/p; q; }' | tr -d ,)")
    done
    awk -v t1="${t[0]}" -v t2="${t[1]}" -v c1="${c[0]}" -v c2="${c[1]}" \
        'BEGIN { printf "%.1f instructions a call (%d and %d calls)\n", (t2 - t1) / (c2 - c1), c1, c2 }'
}

DOC="$(zel_bench_document "$SIZE_MB")"
echo "per traced call (ZELTraceBench TracedCallOfTheExample, callgrind)"
echo "  this build: $(per_call_of "$BUILD")"
[[ -n "$BASE_BUILD" ]] && echo "  base build: $(per_call_of "$BASE_BUILD")"
echo "zelxmltrace dom, ${SIZE_MB} MB document: whole run, instructions (callgrind)"
[[ -n "$BASE_BUILD" ]] &&
    printf "  %-18s %'15d\n" "base, traced" "$(instructions "$WORK/walk.callgrind" "$BASE_BUILD/bin/zelxmltrace" dom "$DOC")"
for options in "" "--ids" "--stack 8" "--stack all:8"; do
    # shellcheck disable=SC2086
    printf "  %-18s %'15d\n" "traced ${options}" "$(instructions "$WORK/walk.callgrind" "$TOOL" dom $options "$DOC")"
done
