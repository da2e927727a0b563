#!/usr/bin/env python3
"""Checks a trace record (a JSON array of Trace Event Format events) as a test sees it.

    zel_check_record.py RECORD [--trace TEXT] [--nest CHILD=PARENT]... [--threads N --calls M]

The record is read with the json module, after the closing bracket is added when the
file lacks it (a record is a stream; the format allows the missing "]"). Every event
must be a complete event with the fields the module writes, the sequence numbers must
run 1..N, and on each thread the events must nest by time (an event that starts inside
another one ends inside it).

--trace TEXT   the printed trace of the same run: the record, laid out as the trace
               kernel prints (header box, inputs, nested calls, outputs, error dump,
               folded at 70 columns, the client's stack after it), must give that
               text exactly. So there is one
               event per header box, with the same titles in the same order, and each
               failure carries the code and message of its error dump.
--nest C=P     every event titled C is nested directly in an event titled P (C may be
               a pattern: ZELISAXContentHandler::*). An event whose title no --nest
               names is nested in none.
--threads N --calls M   the record holds M events of each of N threads (without
               --calls, events of N threads).
--gaps         the process ended inside calls, whose events are missing: the sequence
               numbers need only be distinct.

Prints what is wrong and exits 1; exits 0 when everything holds.
"""

import argparse
import codecs
import decimal
import fnmatch
import json
import re
import sys

FOLD_WIDTH = 70
RESULT = re.compile(r"0x[0-9A-F]{8}\Z")
BEGIN_DUMP = "!" * 29 + " BEGIN ERROR DUMP " + "!" * 29
END_DUMP = "!" * 30 + " END ERROR DUMP " + "!" * 30


class Bad(Exception):
    pass


def per_byte_replace(error):
    # A byte that is not UTF-8 is one character of the text, as the module counts it.
    return "\ufffd" * (error.end - error.start), error.end


codecs.register_error("zel-per-byte", per_byte_replace)


def load_record(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Bad(f"the record is not UTF-8: {e}")
    body = text.rstrip()
    if not body.startswith("["):
        raise Bad("the record does not open with '['")
    if not body.endswith("]"):
        body = body.rstrip(",") + "\n]"
    try:
        events = json.loads(body, parse_float=decimal.Decimal)
    except json.JSONDecodeError as e:
        raise Bad(f"the record is not a JSON array: {e}")
    if not isinstance(events, list):
        raise Bad("the record is not a JSON array")
    return events


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def is_time(value):
    return (is_int(value) or isinstance(value, decimal.Decimal)) and value >= 0


def check_event(number, event):
    where = f"event {number}"
    if not isinstance(event, dict):
        raise Bad(f"{where} is not an object")
    for key, check in (("name", lambda v: isinstance(v, str) and v), ("cat", lambda v: isinstance(v, str)),
                       ("ph", lambda v: v == "X"), ("pid", is_int), ("tid", is_int), ("ts", is_time),
                       ("dur", is_time), ("args", lambda v: isinstance(v, dict))):
        if key not in event or not check(event[key]):
            raise Bad(f"{where}: field {key!r} missing or wrong: {event.get(key)!r}")
    if event["name"].split("::")[0] != event["cat"]:
        raise Bad(f"{where}: category {event['cat']!r} is not the interface of {event['name']!r}")
    args = event["args"]
    if not is_int(args.get("seq")) or not isinstance(args.get("receiver"), str):
        raise Bad(f"{where}: args.seq or args.receiver missing")
    arguments = args.get("arguments")
    if not isinstance(arguments, list):
        raise Bad(f"{where}: args.arguments missing")
    for argument in arguments:
        if (not isinstance(argument, dict) or not is_int(argument.get("index"))
                or argument.get("role") not in ("input", "output") or not isinstance(argument.get("text"), str)):
            raise Bad(f"{where}: an argument is not {{index, role, text}}: {argument!r}")
    result = args.get("result")
    if not isinstance(result, str) or not RESULT.match(result):
        raise Bad(f"{where}: args.result is not 0x and eight digits: {result!r}")
    if "error" in args and (not failed(event) or not isinstance(args["error"], str)):
        raise Bad(f"{where}: an error message on a call that did not fail")
    if "stack" in args and (not isinstance(args["stack"], list)
                            or not all(isinstance(frame, str) for frame in args["stack"])):
        raise Bad(f"{where}: args.stack is not a list of frames: {args['stack']!r}")


def failed(event):
    return int(event["args"]["result"], 16) >= 0x80000000


def nest(events):
    """Each event's parent (the innermost event of its thread it lies in), by index."""
    parents = [None] * len(events)
    by_thread = {}
    for i, e in enumerate(events):
        by_thread.setdefault(e["tid"], []).append(i)
    for indexes in by_thread.values():
        indexes.sort(key=lambda i: (events[i]["ts"], -events[i]["dur"], events[i]["args"]["seq"]))
        open_calls = []
        for i in indexes:
            start = events[i]["ts"]
            end = start + events[i]["dur"]
            while open_calls and events[open_calls[-1]]["ts"] + events[open_calls[-1]]["dur"] <= start:
                open_calls.pop()
            if open_calls:
                outer = events[open_calls[-1]]
                if end > outer["ts"] + outer["dur"]:
                    raise Bad(f"{events[i]['name']} (seq {events[i]['args']['seq']}) starts inside "
                              f"{outer['name']} (seq {outer['args']['seq']}) and ends after it")
                parents[i] = open_calls[-1]
            open_calls.append(i)
    return parents


def wrap_lines(text, indent, prefix):
    """The trace kernel's fold: lines of at most 70 - indent characters."""
    width = FOLD_WIDTH - indent
    result = ""
    for token in (t for t in re.split("[\n\r]+", text) if t):
        if result:
            result += "\n"
        q, r = divmod(len(token), width)
        for i in range(q):
            if i > 0:
                result += "\n"
            if result:
                result += prefix + " " * indent
            result += token[i * width:(i + 1) * width]
        if r > 0:
            if q > 0:
                result += "\n"
            if result:
                result += prefix + " " * indent
            result += token[q * width:]
    return result


def render(index, events, children):
    event = events[index]
    args = event["args"]
    title, receiver = event["name"], args["receiver"]
    before = [c for c in children[index] if events[c]["args"]["seq"] < args["seq"]]
    inside = [c for c in children[index] if events[c]["args"]["seq"] > args["seq"]]
    text = "".join(render(c, events, children) for c in before)
    rule = "-" * (min(max(len(title), len(receiver)), FOLD_WIDTH) + 2)
    text += f"\n{rule}\n| {title}\n{wrap_lines('| ' + receiver, 1, '|')}\n{rule}\n"
    arguments = args["arguments"]
    for a in (a for a in arguments if a["role"] == "input"):
        text += wrap_lines(f"{a['index']}+ {a['text']}", 4, "") + "\n"
    text += "".join(render(c, events, children) for c in inside)
    for a in (a for a in arguments if a["role"] == "output"):
        text += wrap_lines(f"{a['index']}* {a['text']}", 4, "") + "\n"
    if failed(event):
        text += BEGIN_DUMP + "\n"
        if "error" in args:
            text += wrap_lines("! " + args["error"], 1, "!") + "\n"
        else:
            text += f"! hr = {args['result']}\n"
        text += END_DUMP + "\n"
    if "stack" in args:
        for frame in args["stack"] or ["(no frame of the client)"]:
            text += wrap_lines("> " + frame, 3, ">") + "\n"
    return text


def first_difference(a, b):
    lines_a, lines_b = a.split("\n"), b.split("\n")
    for n, (x, y) in enumerate(zip(lines_a, lines_b), 1):
        if x != y:
            return f"line {n}: record gives {x!r}, trace has {y!r}"
    return f"the record gives {len(lines_a)} lines, the trace {len(lines_b)}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--trace")
    parser.add_argument("--nest", action="append", default=[])
    parser.add_argument("--threads", type=int)
    parser.add_argument("--calls", type=int)
    parser.add_argument("--gaps", action="store_true")
    options = parser.parse_args()

    events = load_record(options.record)
    for number, event in enumerate(events, 1):
        check_event(number, event)
    sequence = sorted(e["args"]["seq"] for e in events)
    if options.gaps:
        if len(set(sequence)) != len(sequence) or (sequence and sequence[0] < 1):
            raise Bad("the sequence numbers are not distinct numbers from 1")
    elif sequence != list(range(1, len(events) + 1)):
        raise Bad(f"the sequence numbers are not 1..{len(events)}")
    parents = nest(events)

    rules = [rule.split("=", 1) for rule in options.nest]
    for i, event in enumerate(events):
        parent = events[parents[i]]["name"] if parents[i] is not None else None
        expected = next((p for c, p in rules if fnmatch.fnmatchcase(event["name"], c)), None)
        if parent != expected:
            raise Bad(f"{event['name']} (seq {event['args']['seq']}) is nested in {parent or 'no call'}, "
                      f"expected {expected or 'no call'}")

    if options.threads is not None:
        counts = {}
        for event in events:
            counts[event["tid"]] = counts.get(event["tid"], 0) + 1
        if len(counts) != options.threads or any(options.calls is not None and c != options.calls
                                                 for c in counts.values()):
            raise Bad(f"events per thread: {sorted(counts.values())}, expected {options.threads} x {options.calls}")

    if options.trace:
        with open(options.trace, "rb") as f:
            trace = f.read().decode("utf-8", "zel-per-byte")
        children = [[] for _ in events]
        for i, parent in enumerate(parents):
            if parent is not None:
                children[parent].append(i)
        for c in children:
            c.sort(key=lambda i: events[i]["args"]["seq"])
        top = sorted((i for i, p in enumerate(parents) if p is None), key=lambda i: events[i]["args"]["seq"])
        rendered = "".join(render(i, events, children) for i in top)
        if rendered != trace:
            raise Bad("the record does not give the printed trace: " + first_difference(rendered, trace))
    print(f"{options.record}: {len(events)} events, well-formed")


if __name__ == "__main__":
    try:
        main()
    except Bad as problem:
        print(f"zel_check_record: {problem}", file=sys.stderr)
        sys.exit(1)
