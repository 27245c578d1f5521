#!/usr/bin/python3
# A screen reader's view of the calculator over AT-SPI, the bus Orca reads: one command a line
# on standard input, one JSON line back.
#   tree     every showing object under the calculator:
#            [role, name, description, focusable, names of its labels, its text or null,
#             selected]
#   focused  the focused object, as in tree, or null
#   events   what arrived since the last call: [type, role, name, text carried or null]
#   slow_keys N  listen to every key as a screen reader does (synchronously, before the
#            program may act on it) and take N ms over each, as a busy one may: [true]
# Needs Debian's python3-pyatspi, which belongs to /usr/bin/python3.
import json
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Velkor Profesyonel Hesap Makinesi"
EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:text-changed:insert",
    "object:state-changed:focused",
    "object:state-changed:showing",
]
received = []


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP:
            return app
    return None


def describe(obj):
    return [obj.getRoleName(), obj.name or "", obj.description or ""]


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def labels(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1) if obj.getRole() == pyatspi.ROLE_TEXT else None


def row(obj):
    state = obj.getState()
    return describe(obj) + [state.contains(pyatspi.STATE_FOCUSABLE), labels(obj), text_of(obj),
                            state.contains(pyatspi.STATE_SELECTED)]


def walk(obj, found):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        found.append(row(child))
        walk(child, found)


def focused(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return row(child)
        inner = focused(child)
        if inner:
            return inner
    return None


def on_event(event):
    try:
        if event.host_application is None or event.host_application.name != APP:
            return
        carried = event.any_data if isinstance(event.any_data, str) else None
        received.append([event.type, event.source.getRoleName(), event.source.name or "",
                         carried])
    except Exception as error:  # an object gone before it was read
        received.append([event.type, "", "", "unreadable: " + str(error)])


key_delay = [0.0]


def on_key(event):
    time.sleep(key_delay[0])
    return False  # not consumed: the program gets the key


def answer(command):
    if command.startswith("slow_keys "):
        key_delay[0] = int(command.split()[1]) / 1000.0
        # No modifier, Shift (for "+"), Lock: what typing uses.
        pyatspi.Registry.registerKeystrokeListener(
            on_key, mask=[0, 1, 2, 3], kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            synchronous=True, preemptive=True)
        return [True]
    app = application()
    if command == "tree":
        found = []
        if app is not None:
            walk(app, found)
        return found
    if command == "focused":
        return focused(app) if app is not None else None
    if command == "events":
        taken = list(received)
        received.clear()
        return taken
    return {"error": "unknown command " + command}


def on_input(source, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    try:
        reply = answer(line.strip())
    except Exception as error:
        reply = {"error": str(error)}
    print(json.dumps(reply, ensure_ascii=False), flush=True)
    return True


pyatspi.Registry.registerEventListener(on_event, *EVENTS)
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
pyatspi.Registry.start()
