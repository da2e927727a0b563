#!/usr/bin/env bash
# Every streaming and speed goal of the toolkit and zelxmltrace, measured in one go on
# generated documents, each figure printed against its goal:
#
#   memory (peak resident size of the whole process, the children's own ru_maxrss)
#     sax --record F           above the untraced sax of F, at each size   <= 64 MB
#     report RECORD            the record of that sax run, at each size    <= 100 MB
#     sax -o OUT, pull -o OUT  (untraced) slope over the sizes             flat: <= 0.05 MB per input MB
#   time (medians of RUNS interleaved runs, each pinned to one core, CPU)
#     sax --record F to a file / the traced sax of F (trace to /dev/null)  <= 1.3
#     dom --record F to a file / the traced dom of F                       <= 1.3
#     toolkit SAX2 reader / libxml2's SAX2 (ZELSAXBench's once form)        <= 1.2
#     streaming writer / libxml2's xmlTextWriter (ZELPPWriterBench)         <= 1.2
#     pull --no-trace F / xmllint --stream --noout F                        <= 2.5
#     xslt --no-trace (identity) F / xsltproc (libxslt's own), each size    <= 1.05
#   and, for the ratios, valgrind's instruction counts (callgrind) at the first size:
#   the same work, counted, which the machine's load does not move.
#
# The documents are zelxmltrace-bench.sh's books (attributes, text with references,
# comments, CDATA sections, processing instructions) for the command rows and the SAX
# benchmark's catalogue for the reader and writer rows. A run that needs more than
# LIMIT_MB of address space is stopped there and reported as over it (the record rows
# hold every event in memory until the records stream).
#
#   bench/zelxml-goals.sh [BUILD_DIR]      (default: out/bench, Release)
# Environment: SIZES_MB (default "10 50 200"), TIME_MB (the time rows' document,
# default 10; the SAX and writer rows take their wall times at 50), RUNS (default 5),
# CPU (default the last one), LIMIT_MB (default 4096), CALLGRIND (default 1; 0 leaves
# the instruction counts out), WORK (scratch directory, kept; default a fresh one under
# /tmp, removed at the end; the records of the largest size take several GB there).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
zel_install_missing
BUILD="${1:-$ROOT/out/bench}"
SIZES_MB="${SIZES_MB:-10 50 200}"
TIME_MB="${TIME_MB:-10}"
RUNS="${RUNS:-5}"
CPU="${CPU:-$(($(nproc) - 1))}"
LIMIT_MB="${LIMIT_MB:-4096}"
CALLGRIND="${CALLGRIND:-1}"
source "$ROOT/bench/zelxmltrace-bench-lib.sh"
zel_bench_setup
cmake --build "$BUILD" -j "$JOBS" --target zelxmltrace ZELToolBenchHelper ZELSAXBench ZELPPWriterBench ZELXMLDebug >/dev/null
SAXBENCH="$BUILD/bin/ZELSAXBench"
WRITERBENCH="$BUILD/bin/ZELPPWriterBench"
read -r -a sizes <<< "$SIZES_MB"

IDENTITY="$WORK/identity.xsl"
cat > "$IDENTITY" <<'EOF'
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="@*|node()"><xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy></xsl:template>
</xsl:stylesheet>
EOF

# row WHAT FIGURE GOAL MET: one line of the table (MET: 1 met, 0 missed, - not judged).
row() {
    local verdict="missed"
    [[ "$4" == 1 ]] && verdict="met"
    [[ "$4" == - ]] && verdict="-"
    printf "  %-56s %-26s %-22s %s\n" "$1" "$2" "$3" "$verdict"
}
# judge A OP B: 1 when the comparison holds, else 0 (awk's numbers).
judge() { awk -v a="$1" -v b="$3" -v op="$2" 'BEGIN { print (op == "<=" ? a <= b : a >= b) ? 1 : 0 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# peak OUT CMD...: "kb status" of one run, under the address-space limit.
peak() {
    local out="$1" seconds kb status
    shift
    read -r seconds kb status < <("$HELPER" measure "$out" bash -c "ulimit -v $((LIMIT_MB * 1024)); exec \"\$0\" \"\$@\"" "$@")
    echo "$kb $status"
}
# wall OUT CMD...: the seconds of one run pinned to CPU (exits on a failed run).
wall() {
    local out="$1" seconds kb status
    shift
    read -r seconds kb status < <("$HELPER" measure "$out" taskset -c "$CPU" "$@")
    if [[ "$status" != 0 ]]; then
        echo "error: $* exited with $status" >&2
        exit 1
    fi
    echo "$seconds"
}
# interleaved A_FUNCTION B_FUNCTION: "median_a median_b" of RUNS rounds of both, in
# alternating order; each function prints the seconds of one run.
interleaved() {
    local a=() b=() i
    for ((i = 0; i < RUNS; i++)); do
        if ((i % 2)); then b+=("$($2)"); a+=("$($1)"); else a+=("$($1)"); b+=("$($2)"); fi
    done
    echo "$(echo "${a[*]}" | median) $(echo "${b[*]}" | median)"
}
# instructions CMD...: what callgrind counts for the whole run (toggle with COUNT_ONLY).
instructions() {
    local toggle=()
    [[ -n "${COUNT_ONLY:-}" ]] && toggle=("--toggle-collect=$COUNT_ONLY")
    valgrind --tool=callgrind "${toggle[@]}" --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

declare -A docs
for size in "${sizes[@]}" "$TIME_MB"; do
    [[ -n "${docs[$size]:-}" ]] || docs[$size]="$(zel_bench_document "$size")"
done
TIMEDOC="${docs[$TIME_MB]}"
printf "zelxmltrace and the toolkit against their goals; time rows: median of %d interleaved runs on CPU %d\n" "$RUNS" "$CPU"

echo "memory: peak resident size (the whole process), address space limited to $LIMIT_MB MB"
declare -A saxPeak pullPeak
for size in "${sizes[@]}"; do
    doc="${docs[$size]}"
    read -r untraced _ < <(peak /dev/null "$TOOL" sax --no-trace "$doc")
    read -r recorded status < <(peak /dev/null "$TOOL" sax --record "$WORK/record.json" "$doc")
    if [[ "$status" == 0 ]]; then
        above=$(((recorded - untraced) / 1024))
        row "sax --record F, $size MB: above the untraced run" "+$above MB ($(mb "$recorded") MB)" "<= 64 MB" \
            "$(judge "$above" "<=" 64)"
    else
        row "sax --record F, $size MB: above the untraced run" "over $LIMIT_MB MB (exit $status)" "<= 64 MB" 0
        row "report RECORD of $size MB" "no record: its run was stopped" "<= 100 MB" -
    fi
    if [[ "$status" == 0 ]]; then
        read -r report status < <(peak /dev/null "$TOOL" report "$WORK/record.json")
        record_mb=$(($(stat -c %s "$WORK/record.json") / 1048576))
        if [[ "$status" == 0 ]]; then
            row "report RECORD ($record_mb MB record of $size MB)" "$(mb "$report") MB" "<= 100 MB" \
                "$(judge "$(mb "$report")" "<=" 100)"
        else
            row "report RECORD ($record_mb MB record of $size MB)" "over $LIMIT_MB MB (exit $status)" "<= 100 MB" 0
        fi
    fi
    rm -f "$WORK/record.json"
    read -r saxPeak[$size] _ < <(peak /dev/null "$TOOL" sax --no-trace -o "$WORK/events.log" "$doc")
    read -r pullPeak[$size] _ < <(peak /dev/null "$TOOL" pull --no-trace -o "$WORK/copy.xml" "$doc")
    rm -f "$WORK/events.log" "$WORK/copy.xml"
    echo "    $size MB: sax -o peak $(mb "${saxPeak[$size]}") MB, pull -o peak $(mb "${pullPeak[$size]}") MB"
done
first="${sizes[0]}"
last="${sizes[${#sizes[@]} - 1]}"
if [[ "$first" != "$last" ]]; then
    for name in sax pull; do
        declare -n peaks="${name}Peak"
        slope=$(awk -v a="${peaks[$first]}" -v b="${peaks[$last]}" -v s="$first" -v t="$last" \
            'BEGIN { printf "%.3f", (b - a) / 1024 / (t - s) }')
        row "$name -o OUT: peak growth, $first to $last MB" "$slope MB per MB" "<= 0.05 MB per MB" \
            "$(judge "$slope" "<=" 0.05)"
        unset -n peaks
    done
fi

echo "time: whole runs, $TIME_MB MB document (medians, seconds)"
traced_sax() { wall /dev/null "$TOOL" sax "$TIMEDOC"; }
recorded_sax() { wall /dev/null "$TOOL" sax --record "$WORK/record.json" "$TIMEDOC"; }
read -r recorded traced < <(interleaved recorded_sax traced_sax)
r=$(ratio "$recorded" "$traced")
row "sax --record to a file / traced ($recorded / $traced)" "$r" "<= 1.3" "$(judge "$r" "<=" 1.3)"
traced_dom() { wall /dev/null "$TOOL" dom "$TIMEDOC"; }
recorded_dom() { wall /dev/null "$TOOL" dom --record "$WORK/record.json" "$TIMEDOC"; }
read -r recorded traced < <(interleaved recorded_dom traced_dom)
rm -f "$WORK/record.json"
r=$(ratio "$recorded" "$traced")
row "dom --record to a file / traced ($recorded / $traced)" "$r" "<= 1.3" "$(judge "$r" "<=" 1.3)"

# The benchmarks' once form prints its own time (the work alone) first.
once() { taskset -c "$CPU" "$1" --zel-once="$2" --zel-size="$3" | awk '{ print $1 }'; }
toolkit_sax() { once "$SAXBENCH" toolkit 50; }
libxml2_sax() { once "$SAXBENCH" libxml2 50; }
read -r toolkit libxml2 < <(interleaved toolkit_sax libxml2_sax)
r=$(ratio "$toolkit" "$libxml2")
row "SAX2 reader / libxml2 SAX2, 50 MB ($toolkit / $libxml2)" "$r" "<= 1.2" "$(judge "$r" "<=" 1.2)"
toolkit_writer() { once "$WRITERBENCH" toolkit 50; }
libxml2_writer() { once "$WRITERBENCH" libxml2 50; }
read -r toolkit libxml2 < <(interleaved toolkit_writer libxml2_writer)
r=$(ratio "$toolkit" "$libxml2")
row "writer / xmlTextWriter, 50 MB ($toolkit / $libxml2)" "$r" "<= 1.2" "$(judge "$r" "<=" 1.2)"
pull_copy() { wall /dev/null "$TOOL" pull --no-trace "$TIMEDOC"; }
xmllint_stream() { wall /dev/null xmllint --stream --noout "$TIMEDOC"; }
read -r pull xmllint < <(interleaved pull_copy xmllint_stream)
r=$(ratio "$pull" "$xmllint")
row "pull --no-trace / xmllint --stream ($pull / $xmllint)" "$r" "<= 2.5" "$(judge "$r" "<=" 2.5)"
for size in "${sizes[@]}"; do
    doc="${docs[$size]}"
    "$TOOL" xslt --no-trace "$IDENTITY" "$doc" -o "$WORK/ours.xml"
    xsltproc -o "$WORK/theirs.xml" "$IDENTITY" "$doc"
    cmp -s "$WORK/ours.xml" "$WORK/theirs.xml" || { echo "error: the identity transformations differ" >&2; exit 1; }
    rm -f "$WORK/ours.xml" "$WORK/theirs.xml"
    ours_xslt() { wall /dev/null "$TOOL" xslt --no-trace "$IDENTITY" "$doc" -o -; }
    theirs_xslt() { wall /dev/null xsltproc "$IDENTITY" "$doc"; }
    read -r ours theirs < <(interleaved ours_xslt theirs_xslt)
    r=$(ratio "$ours" "$theirs")
    row "xslt --no-trace identity / xsltproc, $size MB ($ours / $theirs)" "$r" "<= 1.05" "$(judge "$r" "<=" 1.05)"
done

if [[ "$CALLGRIND" == 1 ]]; then
    echo "instructions (callgrind), $first MB document"
    COUNT_ONLY='ZELBenchOnceRun*'
    a=$(instructions "$SAXBENCH" --zel-once=toolkit --zel-size="$first")
    b=$(instructions "$SAXBENCH" --zel-once=libxml2 --zel-size="$first")
    r=$(ratio "$a" "$b")
    row "SAX2 reader / libxml2 SAX2 ($a / $b)" "$r" "<= 1.2" "$(judge "$r" "<=" 1.2)"
    a=$(instructions "$WRITERBENCH" --zel-once=toolkit --zel-size="$first")
    b=$(instructions "$WRITERBENCH" --zel-once=libxml2 --zel-size="$first")
    r=$(ratio "$a" "$b")
    row "writer / xmlTextWriter ($a / $b)" "$r" "<= 1.2" "$(judge "$r" "<=" 1.2)"
    COUNT_ONLY=
    doc="${docs[$first]}"
    a=$(instructions "$TOOL" pull --no-trace "$doc")
    b=$(instructions xmllint --stream --noout "$doc")
    r=$(ratio "$a" "$b")
    row "pull --no-trace / xmllint --stream ($a / $b)" "$r" "<= 2.5" "$(judge "$r" "<=" 2.5)"
    a=$(instructions "$TOOL" xslt --no-trace "$IDENTITY" "$doc" -o /dev/null)
    b=$(instructions xsltproc -o /dev/null "$IDENTITY" "$doc")
    r=$(ratio "$a" "$b")
    row "xslt --no-trace identity / xsltproc ($a / $b)" "$r" "<= 1.05" "$(judge "$r" "<=" 1.05)"
fi
