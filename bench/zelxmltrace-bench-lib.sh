# What the zelxmltrace benchmark scripts share; sourced, not run. The caller sets ROOT,
# BUILD and RUNS, and calls zel_bench_setup first.

# Makes WORK (a fresh directory under /tmp unless set; removed at the end unless the
# caller gave it), builds zelxmltrace and the helper in BUILD (configured as Release
# when new) and sets TOOL and HELPER.
zel_bench_setup() {
    ZEL_BENCH_CLEANUP=()
    if [[ -z "${WORK:-}" ]]; then
        WORK="$(mktemp -d /tmp/zelxmltrace-bench.XXXXXX)"
        ZEL_BENCH_CLEANUP=("$WORK")
    fi
    mkdir -p "$WORK"
    TRACE="$WORK/trace.txt"
    trap 'rm -rf "$TRACE" "${ZEL_BENCH_CLEANUP[@]}"' EXIT
    if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF >/dev/null
    fi
    cmake --build "$BUILD" --target zelxmltrace ZELToolBenchHelper >/dev/null
    TOOL="$BUILD/bin/zelxmltrace"
    HELPER="$BUILD/bin/ZELToolBenchHelper"
}

# zel_bench_document MB: writes the document of about MB megabytes (books with
# attributes, text with entity and character references, comments, CDATA sections
# and processing instructions; deterministic) to WORK and prints its path.
zel_bench_document() {
    local doc="$WORK/books-${1}mb.xml"
    awk -v limit=$(($1 * 1024 * 1024)) '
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
}' > "$doc"
    echo "$doc"
}

# best_of OUT CMD [ARGS...]: runs CMD RUNS times with its standard output to OUT and
# prints "seconds kb": the best wall time and the smallest peak resident KB of the
# runs (a run's peak varies by a few hundred KB with where the loader maps the
# libraries; the smallest is the one that repeats).
best_of() {
    local out="$1"
    shift
    local best="" least="" seconds kb status
    for ((i = 0; i < RUNS; i++)); do
        read -r seconds kb status < <("$HELPER" measure "$out" "$@")
        if [[ "$status" != 0 ]]; then
            echo "error: $* exited with $status" >&2
            exit 1
        fi
        if [[ -z "$best" ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
        if [[ -z "$least" ]] || ((kb < least)); then least="$kb"; fi
    done
    echo "$best $least"
}

# printf_floor_of CMD [ARGS...]: captures CMD's output once into TRACE, then prints
# "seconds bytes lines": the best of RUNS reprints of it with one printf per line
# (ZELToolBenchHelper printf-floor), its size and its line count. TRACE is removed.
printf_floor_of() {
    local floor="" seconds trace_bytes trace_lines
    "$HELPER" measure "$TRACE" "$@" >/dev/null
    trace_bytes=$(stat -c %s "$TRACE")
    trace_lines=$(wc -l < "$TRACE")
    for ((i = 0; i < RUNS; i++)); do
        seconds=$("$HELPER" printf-floor "$TRACE" 2>&1 >/dev/null)
        if [[ -z "$floor" ]] || awk -v a="$seconds" -v b="$floor" 'BEGIN { exit !(a < b) }'; then floor="$seconds"; fi
    done
    rm -f "$TRACE"
    echo "$floor $trace_bytes $trace_lines"
}
