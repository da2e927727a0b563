"""A page in Debian's headless Chromium, driven over the DevTools protocol on a pipe.

Chromium started with --remote-debugging-pipe reads protocol commands from its
descriptor 3 and writes answers and events to its descriptor 4, each message a JSON
object ended by a NUL byte. That needs nothing but the standard library: no driver
package, no socket, no port.

    with HeadlessPage(chromium) as page:
        page.load(url)
        page.evaluate("document.title")

Every console error, uncaught exception, error logged by the browser (a content
security policy violation among them) and request for anything but the loaded page
is kept in `problems`.
"""

import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

# Chromium's own descriptors for the protocol pipe.
_COMMANDS_FD = 3
_EVENTS_FD = 4


class BrowserError(Exception):
    """The browser could not be driven: it did not start, died, or did not answer."""


def find_chromium():
    """The chromium that ZEL_CHROMIUM names, or the first one on PATH, or None."""
    named = os.environ.get("ZEL_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


class HeadlessPage:
    def __init__(self, chromium, timeout=30.0):
        self._chromium = chromium
        self._timeout = timeout
        self._next_id = 0
        self._pending = b""
        self._events = []
        self._session = None
        self._url = None
        self.problems = []

    def __enter__(self):
        self._profile = tempfile.mkdtemp(prefix="zel-chromium-")
        # What the browser says on its standard error, read back when it dies.
        self._stderr = tempfile.TemporaryFile()
        to_browser_read, self._to_browser = self._pipe_end_above(os.pipe(), 0)
        self._from_browser, from_browser_write = self._pipe_end_above(os.pipe(), 1)
        # The browser's ends are handed to it as its descriptors 3 and 4 by bash, whatever
        # numbers they have here (above 9, so that no redirection closes another's).
        redirect = 'exec "$@" %d<&%d %d>&%d %d<&- %d>&-' % (
            _COMMANDS_FD, to_browser_read, _EVENTS_FD, from_browser_write, to_browser_read, from_browser_write)
        args = [
            self._chromium, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self._profile,
            "--disable-gpu", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-extensions", "--mute-audio",
            "about:blank",
        ]
        # Chromium refuses to run as root with its sandbox; anyone else keeps it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self._process = subprocess.Popen(
            ["bash", "-c", redirect, "bash"] + args,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._stderr,
            pass_fds=(to_browser_read, from_browser_write))
        os.close(to_browser_read)
        os.close(from_browser_write)
        try:
            self._attach()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    @staticmethod
    def _pipe_end_above(ends, browser_end):
        """The pipe's ends with the browser's moved to a descriptor above 9."""
        ends = list(ends)
        moved = fcntl.fcntl(ends[browser_end], fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(ends[browser_end])
        ends[browser_end] = moved
        return tuple(ends)

    def __exit__(self, *exc):
        try:
            if self._process.poll() is None:
                try:
                    self._send("Browser.close", {}, session=False)
                except (BrowserError, OSError):
                    pass
                try:
                    self._process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self._process.kill()
                    self._process.wait()
        finally:
            for fd in (self._to_browser, self._from_browser):
                try:
                    os.close(fd)
                except OSError:
                    pass
            self._stderr.close()
            shutil.rmtree(self._profile, ignore_errors=True)
        return False

    def _attach(self):
        targets = self.command("Target.getTargets", session=False)["targetInfos"]
        pages = [t for t in targets if t["type"] == "page"]
        if not pages:
            raise BrowserError("the browser opened no page")
        attached = self.command("Target.attachToTarget", {"targetId": pages[0]["targetId"], "flatten": True},
                                session=False)
        self._session = attached["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.command(domain + ".enable")

    def load(self, url):
        """Opens url and returns once its load event has fired."""
        self._url = url
        self._events = [e for e in self._events if e.get("method") != "Page.loadEventFired"]
        navigated = self.command("Page.navigate", {"url": url})
        if navigated.get("errorText"):
            raise BrowserError("%s did not open: %s" % (url, navigated["errorText"]))
        self._wait(lambda: any(e.get("method") == "Page.loadEventFired" for e in self._events), "the load event")

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (a promise awaited)."""
        result = self.command("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                   "awaitPromise": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("%s threw: %s" % (expression, details.get("exception", {}).get("description")
                                                or details.get("text")))
        return result["result"].get("value")

    def command(self, method, params=None, session=True):
        """Sends one protocol command and returns its result; events seen meanwhile are kept."""
        ident = self._send(method, params or {}, session)
        answer = {}

        def answered():
            for event in self._events:
                if event.get("id") == ident:
                    answer.update(event)
                    self._events.remove(event)
                    return True
            return False

        self._wait(answered, method)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def _send(self, method, params, session):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session and self._session:
            message["sessionId"] = self._session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]
        return self._next_id

    def _wait(self, done, what):
        deadline = time.monotonic() + self._timeout
        while not done():
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from the browser for " + what)
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("the browser ended while waiting for %s: %s" % (what, self._stderr_tail()))
            self._pending += chunk
            *messages, self._pending = self._pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                self._note(message)
                self._events.append(message)

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.problems.append("console: " + " ".join(str(a.get("value", a.get("description")))
                                                        for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.problems.append("page error: %s" % (details.get("exception", {}).get("description")
                                                     or details.get("text")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            self.problems.append("log: " + params["entry"].get("text", ""))
        elif method == "Network.requestWillBeSent":
            url = params.get("request", {}).get("url", "")
            if url != self._url and url != "about:blank":
                self.problems.append("fetched " + url)

    def _stderr_tail(self):
        if self._process.poll() is None:
            return "(still running)"
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")[-2000:]
