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
CLEANUP=()
if [[ -z "${WORK:-}" ]]; then
    WORK="$(mktemp -d /tmp/zelxmltrace-bench.XXXXXX)"
    CLEANUP=("$WORK")
fi
mkdir -p "$WORK"
TRACE="$WORK/trace.txt"
trap 'rm -rf "$TRACE" "${CLEANUP[@]}"' EXIT

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" --target zelxmltrace ZELToolBenchHelper >/dev/null
TOOL="$BUILD/bin/zelxmltrace"
HELPER="$BUILD/bin/ZELToolBenchHelper"

# ---------------------------------------------------------------------------------
# The document: books with attributes, text with entity and character references,
# comments, CDATA sections and processing instructions; deterministic.
DOC="$WORK/books-${SIZE_MB}mb.xml"
awk -v limit=$((SIZE_MB * 1024 * 1024)) '
function word() { seed = (seed * 1103515245 + 12345) % 2147483648; return words[seed % nwords + 1] }
function words_(n,   s, i) { s = word(); for (i = 1; i < n; i++) s = s (i % 13 ? " " : "\n") word(); return s }
function pick(n) { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n }
BEGIN {
    nwords = split("alpha b\303\251ta gamma delta epsilon z\303\252ta eta theta iota kappa lambda mu nu xi " \
                   "omicron pi rho sigma tau upsilon phi chi psi om\303\251ga &amp; &lt;tag&gt; &#x263A;", words, " ")
    seed = 24243
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- generated for zelxmltrace-bench -->\n<catalog>\n"
    size = length(out); printf "%s", out
    for (id = 1; size < limit; id++) {
        b = "  <book id=\"b" id "\" lang=\"" (id % 3 ? "en" : "fr") "\" year=\"" (1900 + pick(125)) "\">\n" \
            "    <title>" words_(2 + pick(6)) "</title>\n" \
            "    <author role=\"main\">" words_(2) "</author>\n" \
            "    <summary>" words_(20 + pick(120)) "</summary>\n" \
            "    <!-- " words_(1 + pick(8)) " -->\n" \
            "    <notes><![CDATA[" words_(1 + pick(10)) " <raw> & ]]></notes>\n" \
            "    <?review score=\"" pick(5) "\"?>\n" \
            "    <price currency=\"EUR\">" pick(100) "." (10 + pick(90)) "</price>\n  </book>\n"
        printf "%s", b; size += length(b)
    }
    printf "</catalog>\n"
}' > "$DOC"
DOC_BYTES=$(stat -c %s "$DOC")

# best SECONDS of RUNS, and the peak KB of the last: "seconds kb"
best_of() {
    local out="$1"
    shift
    local best="" kb="" seconds status
    for ((i = 0; i < RUNS; i++)); do
        read -r seconds kb status < <("$HELPER" measure "$out" "$@")
        if [[ "$status" != 0 ]]; then
            echo "error: $* exited with $status" >&2
            exit 1
        fi
        if [[ -z "$best" ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
    done
    echo "$best $kb"
}

# course NAME [-o FILE]: measures one course and prints its lines of the report.
course() {
    local name="$1"
    shift
    local untraced untraced_kb traced traced_kb floor="" seconds trace_bytes trace_lines
    read -r untraced untraced_kb < <(best_of /dev/null "$TOOL" dom --no-trace "$@" "$DOC")
    [[ $# -eq 2 ]] && mv "$2" "$2.untraced"
    read -r traced traced_kb < <(best_of /dev/null "$TOOL" dom --trace --detail "$FLAGS" "$@" "$DOC")
    if [[ $# -eq 2 ]] && ! cmp -s "$2" "$2.untraced"; then
        echo "error: the traced run wrote other bytes than the untraced one" >&2
        exit 1
    fi
    "$HELPER" measure "$TRACE" "$TOOL" dom --trace --detail "$FLAGS" "$@" "$DOC" >/dev/null
    trace_bytes=$(stat -c %s "$TRACE")
    trace_lines=$(wc -l < "$TRACE")
    for ((i = 0; i < RUNS; i++)); do
        seconds=$("$HELPER" printf-floor "$TRACE" 2>&1 >/dev/null)
        if [[ -z "$floor" ]] || awk -v a="$seconds" -v b="$floor" 'BEGIN { exit !(a < b) }'; then floor="$seconds"; fi
    done
    rm -f "$TRACE"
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
