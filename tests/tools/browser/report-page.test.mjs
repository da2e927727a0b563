// The page of zelxmltrace report --html in a real headless Chromium, driven by
// playwright-core: it loads with no console error and fetches nothing, shows the table
// and the call tree, folds and unfolds nested calls, the filters narrow the tree, and
// failures are marked.
//
//   node report-page.test.mjs ZELXMLTRACE RECORD
//
// RECORD is tests/fixtures/record/known-calls.json (its README lists the calls). Exits
// 0 when every check holds, 1 when one fails, 77 (skipped, for CTest) when there is no
// playwright-core (scripts/test installs it with npm ci) or no Chromium: the chromium
// found on PATH, or the one ZEL_CHROMIUM names.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

const SKIP = 77;
const [tool, record] = process.argv.slice(2);
if (!tool || !record) {
  console.error("usage: node report-page.test.mjs ZELXMLTRACE RECORD");
  process.exit(2);
}

function skip(why) {
  console.log("skipped: " + why);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.ZEL_CHROMIUM) return process.env.ZEL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  skip("playwright-core is not installed (scripts/test installs it: npm ci in tests/tools/browser)");
}
const executablePath = findChromium();
if (!executablePath) skip("no chromium on PATH (scripts/test installs Debian's chromium when run as root)");

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zel-report-page-"));
let browser;
try {
  const page_ = path.join(scratch, "report.html");
  execFileSync(tool, ["report", record, "--html", page_], { stdio: ["ignore", "ignore", "inherit"] });
  const url = pathToFileURL(page_).href;

  // Chromium's sandbox stays on but for root, which it refuses to run as with it.
  const root = process.getuid?.() === 0;
  browser = await chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: !root,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--disable-quic"],
  });
  const page = await browser.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push("console: " + message.text()); });
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.on("request", (request) => { if (request.url() !== url) problems.push("fetched " + request.url()); });
  await page.goto(url, { waitUntil: "load" });

  // The table, as the text report has it.
  const operations = await page.$$eval("#operations tbody tr", (rows) => rows.map((r) => r.lastChild.textContent));
  check(operations.length === 8, `the table has ${operations.length} operations, not 8`);
  check(operations[0] === "ZELIXMLDOMDocumentBuilder::Parse", `the longest operation is ${operations[0]}`);
  const failureRows = await page.$$eval("#failures tbody tr", (rows) => rows.map((r) => r.children[1].textContent));
  check(JSON.stringify(failureRows) === JSON.stringify(["0x80070057", "0x80004005", "0x80004005"]),
        "failures by result: " + failureRows);

  // The tree: every call, the callbacks inside the parse, the failures marked.
  const seqs = () => page.$$eval("#tree li.call", (items) =>
    items.filter((i) => i.offsetParent !== null).map((i) => Number(i.dataset.seq)));
  check(JSON.stringify(await seqs()) === JSON.stringify([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]), "the tree shows " + (await seqs()));
  const nested = await page.$$eval('#tree li.call[data-seq="1"] > ul > li.call', (items) => items.map((i) => Number(i.dataset.seq)));
  check(JSON.stringify(nested) === JSON.stringify([2, 3]), "nested in the parse: " + nested);
  const failed = await page.$$eval("#tree li.call.failed", (items) => items.map((i) => Number(i.dataset.seq)));
  check(JSON.stringify(failed) === JSON.stringify([1, 6, 7, 8]), "marked failed: " + failed);
  const parseResult = await page.$eval('#tree li.call[data-seq="1"] > .row .result', (r) => [r.textContent, getComputedStyle(r).backgroundColor]);
  check(parseResult[0] === "0x80004005" && parseResult[1] === "rgb(187, 0, 0)", "the parse's result is not marked: " + parseResult);
  const markup = await page.$eval('#tree li.call[data-seq="11"] .receiver', (r) => [r.textContent, r.children.length]);
  check(markup[0] === "</script><b>not markup</b>" && markup[1] === 0, "a receiver's text became markup: " + markup);

  // Folding the parse hides its callbacks; unfolding shows them again.
  await page.click('#tree li.call[data-seq="1"] > .row > .toggle');
  check(JSON.stringify(await seqs()) === JSON.stringify([1, 4, 5, 6, 7, 8, 9, 10, 11]), "folded: " + (await seqs()));
  await page.click("#unfold");
  check((await seqs()).length === 11, "unfold all shows " + (await seqs()));

  // The filters narrow the tree; a call nested in a shown one stays in its place.
  await page.fill("#filter", "element -- b");
  check(JSON.stringify(await seqs()) === JSON.stringify([5, 8, 9]), "filtered by text: " + (await seqs()));
  await page.fill("#filter", "");
  await page.selectOption("#operation", "ZELISAXErrorHandler::Warning");
  check(JSON.stringify(await seqs()) === JSON.stringify([1, 3]), "filtered by operation: " + (await seqs()));
  const context = await page.$$eval("#tree li.call.context", (items) => items.map((i) => Number(i.dataset.seq)));
  check(JSON.stringify(context) === JSON.stringify([1]), "shown as context: " + context);
  check((await page.textContent("#shown")).startsWith("1 of 11 calls match"), "the count of matching calls");

  // Coverage, inherited operations counted where they are declared.
  const node = await page.$$eval("#coverage details", (boxes) =>
    boxes.filter((b) => b.querySelector("summary code").textContent === "ZELIDOMNode")
         .map((b) => [b.querySelector("summary").textContent, [...b.querySelectorAll("li.reached")].map((l) => l.textContent)]));
  check(node.length === 1 && node[0][0].includes("2 of 25 operations reached"), "ZELIDOMNode coverage: " + JSON.stringify(node));
  check(node.length === 1 && node[0][1].join("|") === "GetNodeName  (3 calls)|AppendChild  (1 call)",
        "ZELIDOMNode's reached operations: " + JSON.stringify(node));

  check(problems.length === 0, "while loading: " + problems.join("; "));
} catch (error) {
  failures.push("the test stopped: " + error.message);
} finally {
  if (browser) await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}

if (failures.length) {
  for (const failure of failures) console.error("FAILED: " + failure);
  process.exit(1);
}
console.log("the report page loads, shows, folds, filters and marks as it should");
