"""The page of zelxmltrace report --html in a real headless Chromium.

It loads with no console error and fetches nothing, shows the table and the call tree,
folds and unfolds nested calls, the filters narrow the tree, and failures are marked;
a page of many calls draws them as they are unfolded, a thousand at a time.

    python3 report_page_test.py ZELXMLTRACE RECORD

RECORD is tests/fixtures/record/known-calls.json (its README lists the calls). Exits 0
when every check holds and 1 when one fails. Without a Chromium (the one ZEL_CHROMIUM
names, or chromium on PATH) it exits 77, which CTest counts as skipped, unless
ZEL_REQUIRE_BROWSER=1 (as scripts/test sets it), when a missing browser fails the test.
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zel_headless_page import BrowserError, HeadlessPage, find_chromium  # noqa: E402

SKIP = 77

# The calls the tree shows, by sequence number, as a JavaScript expression.
SHOWN = ('[...document.querySelectorAll("#tree li.call")].filter(i => i.offsetParent !== null)'
         '.map(i => Number(i.dataset.seq))')


def click(selector):
    return 'document.querySelector(%s).click()' % json.dumps(selector)


def set_value(selector, value, event):
    return ('(() => { const e = document.querySelector(%s); e.value = %s;'
            ' e.dispatchEvent(new Event(%s, {bubbles: true})); })()'
            % (json.dumps(selector), json.dumps(value), json.dumps(event)))


def run_checks(page, check):
    # The summary and the figures written to be read: times in units that fit, counts
    # as words go ("2 threads").
    summary = page.evaluate('document.getElementById("summary").textContent')
    check(summary == "11 calls on 2 threads, 4 failed; 117.750 \u00b5s in traced calls", "the summary: %s" % summary)
    first = page.evaluate('[...document.querySelectorAll("#operations tbody tr:first-child td")].map(c => c.textContent)')
    check(first == ["50.53", "100.000 \u00b5s", "100.000 \u00b5s", "100.000 \u00b5s", "1", "1",
                    "ZELIXMLDOMDocumentBuilder::Parse"], "the first row: %s" % first)
    duration = page.evaluate('document.querySelector(\'#tree li.call[data-seq="1"] > .row .dur\').textContent')
    check(duration.strip() == "100.000 \u00b5s", "the parse's duration in the tree: %r" % duration)

    # The table, as the text report has it.
    operations = page.evaluate('[...document.querySelectorAll("#operations tbody tr")]'
                               '.map(r => r.lastChild.textContent)')
    check(len(operations) == 8, "the table has %d operations, not 8" % len(operations))
    check(operations[:1] == ["ZELIXMLDOMDocumentBuilder::Parse"], "the longest operation is %s" % operations[:1])
    failure_rows = page.evaluate('[...document.querySelectorAll("#failures tbody tr")]'
                                 '.map(r => r.children[1].textContent)')
    check(failure_rows == ["0x80070057", "0x80004005", "0x80004005"], "failures by result: %s" % failure_rows)

    # The tree: every call, the callbacks inside the parse, the failures marked.
    shown = page.evaluate(SHOWN)
    check(shown == list(range(1, 12)), "the tree shows %s" % shown)
    nested = page.evaluate('[...document.querySelectorAll(\'#tree li.call[data-seq="1"] > ul > li.call\')]'
                           '.map(i => Number(i.dataset.seq))')
    check(nested == [2, 3], "nested in the parse: %s" % nested)
    failed = page.evaluate('[...document.querySelectorAll("#tree li.call.failed")].map(i => Number(i.dataset.seq))')
    check(failed == [1, 6, 7, 8], "marked failed: %s" % failed)
    parse_result = page.evaluate('(() => { const r = document.querySelector(\'#tree li.call[data-seq="1"] > .row'
                                 ' .result\'); return [r.textContent, getComputedStyle(r).backgroundColor]; })()')
    check(parse_result == ["0x80004005", "rgb(187, 0, 0)"], "the parse's result is not marked: %s" % parse_result)
    markup = page.evaluate('(() => { const r = document.querySelector(\'#tree li.call[data-seq="11"] .receiver\');'
                           ' return [r.textContent, r.children.length]; })()')
    check(markup == ["</script><b>not markup</b>", 0], "a receiver's text became markup: %s" % markup)

    # Folding the parse hides its callbacks; unfolding shows them again.
    page.evaluate(click('#tree li.call[data-seq="1"] > .row > .toggle'))
    shown = page.evaluate(SHOWN)
    check(shown == [1, 4, 5, 6, 7, 8, 9, 10, 11], "folded: %s" % shown)
    page.evaluate(click("#unfold"))
    shown = page.evaluate(SHOWN)
    check(len(shown) == 11, "unfold all shows %s" % shown)

    # The filters narrow the tree; a call nested in a shown one stays in its place.
    page.evaluate(set_value("#filter", "element -- b", "input"))
    shown = page.evaluate(SHOWN)
    check(shown == [5, 8, 9], "filtered by text: %s" % shown)
    page.evaluate(set_value("#filter", "", "input"))
    page.evaluate(set_value("#operation", "ZELISAXErrorHandler::Warning", "change"))
    shown = page.evaluate(SHOWN)
    check(shown == [1, 3], "filtered by operation: %s" % shown)
    context = page.evaluate('[...document.querySelectorAll("#tree li.call.context")].map(i => Number(i.dataset.seq))')
    check(context == [1], "shown as context: %s" % context)
    count = page.evaluate('document.getElementById("shown").textContent')
    check(count.startswith("1 of 11 calls match"), "the count of matching calls: %s" % count)

    # Coverage, inherited operations counted where they are declared.
    node = page.evaluate('[...document.querySelectorAll("#coverage details")]'
                         '.filter(b => b.querySelector("summary code").textContent === "ZELIDOMNode")'
                         '.map(b => [b.querySelector("summary").textContent,'
                         ' [...b.querySelectorAll("li.reached")].map(l => l.textContent)])')
    check(len(node) == 1 and "2 of 25 operations reached" in node[0][0], "ZELIDOMNode coverage: %s" % node)
    check(len(node) == 1 and node[0][1] == ["GetNodeName  (3 calls)", "AppendChild  (1 call)"],
          "ZELIDOMNode's reached operations: %s" % node)


# A record of many calls: one parse with this many callbacks nested in it.
LARGE_CALLBACKS = 25000


def write_large_record(path):
    events = []
    for i in range(LARGE_CALLBACKS):
        events.append('{"name":"ZELISAXContentHandler::Characters","ph":"X","pid":1,"tid":1,"ts":%d.000,'
                      '"dur":0.500,"args":{"seq":%d,"result":"0x00000000"}}' % (10 + i, i + 2))
    events.append('{"name":"ZELISAXXMLReader::Parse","ph":"X","pid":1,"tid":1,"ts":1.000,"dur":%d.000,'
                  '"args":{"seq":1,"result":"0x00000000"}}' % (LARGE_CALLBACKS + 20))
    path.write_text("[\n" + ",\n".join(events) + "\n]\n")


# A page of many calls holds them all but draws them as they are looked at: a call's
# nested calls when it is unfolded, a thousand at a time.
def run_large_checks(page, check):
    drawn = 'document.querySelectorAll("#tree li.call").length'
    check(page.evaluate(drawn) == 1, "drawn at first: %s calls" % page.evaluate(drawn))
    count = page.evaluate('document.getElementById("shown").textContent')
    check(count.startswith("25,001 of 25,001 calls match"), "the count of a large page: %s" % count)
    page.evaluate(click('#tree li.call[data-seq="1"] > .row > .toggle'))
    check(page.evaluate(drawn) == 1001, "drawn once unfolded: %s" % page.evaluate(drawn))
    more = page.evaluate('document.querySelector("#tree li.more button").textContent')
    check(more == "show 1,000 more of 24,000", "the button for more: %s" % more)
    page.evaluate(click("#tree li.more button"))
    check(page.evaluate(drawn) == 2001, "drawn after one more: %s" % page.evaluate(drawn))
    page.evaluate(set_value("#operation", "ZELISAXXMLReader::Parse", "change"))
    check(page.evaluate(drawn) == 1, "filtered to the parse: %s" % page.evaluate(drawn))


def main(argv):
    if len(argv) != 3:
        print("usage: python3 report_page_test.py ZELXMLTRACE RECORD", file=sys.stderr)
        return 2
    tool, record = argv[1], argv[2]
    chromium = find_chromium()
    if not chromium:
        why = "no chromium on PATH (scripts/common.sh's zel_prepare_browser_test installs Debian's chromium)"
        if os.environ.get("ZEL_REQUIRE_BROWSER") == "1":
            print("FAILED: " + why, file=sys.stderr)
            return 1
        print("skipped: " + why)
        return SKIP

    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix="zel-report-page-") as scratch:
        page_file = pathlib.Path(scratch, "report.html")
        subprocess.run([tool, "report", record, "--html", str(page_file)], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        large_record = pathlib.Path(scratch, "large.json")
        large_page = pathlib.Path(scratch, "large.html")
        write_large_record(large_record)
        subprocess.run([tool, "report", str(large_record), "--html", str(large_page)], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        try:
            with HeadlessPage(chromium) as page:
                page.load(page_file.as_uri())
                run_checks(page, check)
                check(not page.problems, "while loading: " + "; ".join(page.problems))
            with HeadlessPage(chromium) as page:
                page.load(large_page.as_uri())
                run_large_checks(page, check)
                check(not page.problems, "while loading the large page: " + "; ".join(page.problems))
        except BrowserError as error:
            failures.append("the test stopped: %s" % error)

    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    if failures:
        return 1
    print("the report page loads, shows, folds, filters and marks as it should")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
