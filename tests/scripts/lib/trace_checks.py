"""Reading a play-through's trace: one JSON event a line, and matchers for the events a check needs."""
import json
import sys


def load(path):
    return [json.loads(line) for line in open(path) if line.strip()]


def is_scene(op_or_layer, layer=None):
    """A scene change; with one argument any operation that leaves that layer running."""
    if layer is None:
        return lambda e: e["ev"] == "scene" and e["layer"] == op_or_layer
    return lambda e: e["ev"] == "scene" and e["op"] == op_or_layer and e["layer"] == layer


def is_host(cmd):
    return lambda e: e["ev"] == "host" and json.loads(e["json"])["calling_method_name"] == cmd


def is_effect(f):
    return lambda e: e["ev"] == "effect" and e["file"] == f


def is_store(key, value):
    return lambda e: e["ev"] == "store" and e["key"] == key and e["value"] == value


def expect_in_order(events, steps, start=0):
    """Each (name, matcher) step must match an event after the one before it; exits naming the first
    step that is missing. Returns the index after the last match."""
    at = start
    for name, match in steps:
        found = next((i for i in range(at, len(events)) if match(events[i])), None)
        if found is None:
            sys.exit(f"missing or out of order: {name} (looked from trace line {at + 1})")
        at = found + 1
    return at


def room_words(events, layer):
    """Every sound, scene change and host message from the scene of the layer on, one word each:
    the sound's file, "<op> <layer>", or "host <command>"."""
    start = next(i for i, e in enumerate(events) if is_scene(layer)(e))

    def word(e):
        if e["ev"] == "effect":
            return e["file"]
        if e["ev"] == "scene":
            return f'{e["op"]} {e["layer"]}'
        if e["ev"] == "host":
            return "host " + json.loads(e["json"])["calling_method_name"]
        return None
    return [w for w in map(word, events[start:]) if w]


def expect_words(got, expected, what):
    """Exits naming the first place where the words differ."""
    if got == expected:
        return
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
    sys.exit(f"{what} trace differs at event {at}: got {got[at:at + 4]}, expected {expected[at:at + 4]}")
