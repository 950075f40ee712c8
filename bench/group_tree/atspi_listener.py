"""Listens to the accessibility bus as a screen reader does (children and
state changes, focus, property changes), so that the program sends those
events while group_tree_bench runs. Counts them and prints the count when
ended (SIGTERM).

    /usr/bin/python3 bench/group_tree/atspi_listener.py
"""

import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = ("object:children-changed", "object:state-changed", "object:property-change",
          "object:active-descendant-changed", "focus:")
count = 0


def on_event(event):
    global count
    count += 1


def stop():
    print(f"accessibility events received: {count}", flush=True)
    Atspi.event_quit()
    return GLib.SOURCE_REMOVE


listener = Atspi.EventListener.new(on_event)
for name in EVENTS:
    listener.register(name)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
print("listening", flush=True)
Atspi.event_main()
sys.exit(0)
