"""Drives the built program as a screen reader sees it, through AT-SPI.

A test file imports this module, defines unittest cases and ends with
`quarvo_atspi.main()`. main() gives the run a display of its own (Xvfb
with openbox, so that new windows get the focus) and a D-Bus session of
its own (dbus-run-session, where the accessibility bus starts on demand),
then runs the cases inside them. Each case starts the real program with
`Program`, which gives it a temporary HOME and XDG folders.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = 20.0
_INNER = "QUARVO_ATSPI_SESSION"


# ---- Waiting: every wait has a deadline and says what it waited for.

def wait_for(condition, what, timeout=TIMEOUT, interval=0.05):
    """Calls condition() until it returns something true, and returns that.

    An object that goes away while it is read (a closing dialog) counts as
    "not yet". `what` may be a function: its text, made at the timeout,
    can tell what was there instead."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except gi.repository.GLib.Error as error:
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            what = what() if callable(what) else what
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


# ---- Reading the accessible tree.

def role_name(node):
    return node.get_role_name()


def children(node):
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return []
    result = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if child is not None:
            result.append(child)
    return result


def descendants(node, role=None, name=None, predicate=None, limit=20000):
    """Every descendant (depth first, in the toolkit's order) with the role
    name (e.g. "push button", "progress bar") and the name asked for. A
    node whose children are many (a long tree) is not walked past `limit`."""
    found = []
    stack = [node]
    seen = 0
    while stack:
        current = stack.pop()
        kids = children(current)
        for child in kids:
            seen += 1
            if seen > limit:
                return found
            try:
                if ((role is None or role_name(child) == role)
                        and (name is None or child.get_name() == name)
                        and (predicate is None or predicate(child))):
                    found.append(child)
            except gi.repository.GLib.Error:
                continue
        stack.extend(reversed(kids))
    # Depth-first order as the toolkit lists them.
    return found


def find(node, role=None, name=None, predicate=None):
    """The first such descendant, or None."""
    result = descendants(node, role, name, predicate)
    return result[0] if result else None


def wait_find(node, role=None, name=None, predicate=None, timeout=TIMEOUT):
    what = f"a {role or 'node'}" + (f" named {name!r}" if name is not None else "")
    return wait_for(lambda: find(node, role, name, predicate), what, timeout)


def interfaces(node):
    return set(node.get_interfaces())


def text_of(node):
    """The text a reader speaks for a node: its Text interface when it has
    one, else its name."""
    if "Text" in interfaces(node):
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    return node.get_name()


def value_of(node):
    """The current value of a node with the Value interface (a progress bar)."""
    return Atspi.Value.get_current_value(node)


def percent_of(node):
    """The value as a reader says it: its share of the range, in percent."""
    low, high = Atspi.Value.get_minimum_value(node), Atspi.Value.get_maximum_value(node)
    return round(100 * (value_of(node) - low) / (high - low))


def relation_targets(node, relation):
    """The nodes a relation of `node` points at (Atspi.RelationType)."""
    targets = []
    for r in node.get_relation_set():
        if r.get_relation_type() == relation:
            targets.extend(r.get_target(i) for i in range(r.get_n_targets()))
    return targets


def has_state(node, state):
    return node.get_state_set().contains(state)


def extents(node):
    """The node's rectangle on the screen: (x, y, width, height)."""
    r = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def dump(node, depth=0, out=None, max_depth=30):
    """The subtree as indented lines (role, name, text): for a failure's
    message or for writing a new case."""
    out = [] if out is None else out
    try:
        text = ""
        if "Text" in interfaces(node):
            text = " text=" + repr(text_of(node))
        out.append("  " * depth + f"[{role_name(node)}] {node.get_name()!r}{text}")
    except gi.repository.GLib.Error:
        return out
    if depth < max_depth:
        for child in children(node):
            dump(child, depth + 1, out, max_depth)
    return out


def do_action(node, name=None):
    """Runs the node's action (its first, or the one named), as a reader's
    "activate" does."""
    index = 0
    if name is not None:
        names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
        index = names.index(name)
    return Atspi.Action.do_action(node, index)


# ---- Input, as the user gives it: keys to the window that has the focus.

def press(*keys):
    """Presses keys in the X server (XTEST): xdotool names, e.g. "ctrl+f",
    "Down", "Return"."""
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "10", text], check=True)


def focused_window_name():
    result = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                            capture_output=True, text=True)
    return result.stdout.strip()


# ---- Group files written by the test.

SIGNATURE = b"Quillobranth"


def group_bytes(entries):
    """A group of (name, bytes) entries, in that order."""
    directory = SIGNATURE + struct.pack("<i", len(entries))
    for name, data in entries:
        directory += name.encode("ascii").ljust(12, b"\0") + struct.pack("<i", len(data))
    return directory + b"".join(data for _, data in entries)


def write_group(path, entries):
    with open(path, "wb") as f:
        f.write(group_bytes(entries))
    return path


# ---- The program.

def program_path():
    path = os.environ.get("QUARVO_PROGRAM")
    if not path:
        raise RuntimeError("QUARVO_PROGRAM names no program (the ctest entry sets it)")
    return path


class Program:
    """The built program started with `args` in a temporary HOME (with its
    XDG folders); a context manager that ends it and removes the folders."""

    def __init__(self, *args, app_name="quarvo"):
        self.args = list(args)
        self.app_name = app_name
        self.process = None
        self.app = None
        self.home = tempfile.mkdtemp(prefix="quarvo-atspi-")

    def path(self, *parts):
        return os.path.join(self.home, *parts)

    def environment(self):
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)
        for key, sub in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"),
                         ("XDG_DATA_HOME", ".local/share"), ("XDG_CACHE_HOME", ".cache"),
                         ("XDG_STATE_HOME", ".local/state")):
            folder = os.path.join(self.home, sub) if sub else self.home
            os.makedirs(folder, exist_ok=True)
            env[key] = folder
        env["GTK_OVERLAY_SCROLLING"] = "0"
        return env

    def start(self):
        self.process = subprocess.Popen([program_path(), *self.args], env=self.environment(),
                                        cwd=self.home)
        self.app = wait_for(self._find_app, f"the program's accessible application")
        return self

    def _find_app(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except gi.repository.GLib.Error:
                continue
        return None

    def frame(self, name=None, timeout=TIMEOUT):
        """A top-level window ("frame", "dialog", ...) of the program whose
        name is `name` (or starts with it when it ends in "*")."""
        def match():
            for window in children(self.app):
                title = window.get_name()
                if name is None or title == name or (name.endswith("*") and title.startswith(name[:-1])):
                    if window.get_state_set().contains(Atspi.StateType.SHOWING) or name is not None:
                        return window
            return None
        return wait_for(match, f"a window named {name!r}", timeout)

    def windows(self):
        return children(self.app)

    def wait_exit(self, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() >= deadline:
                raise AssertionError("the program did not end")
            time.sleep(0.05)
        return self.process.returncode

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()


# ---- The run's own display and D-Bus session.

def _start_display(folder):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    display = ":" + number.decode().strip()
    ready = os.path.join(folder, "openbox-ready")
    openbox = subprocess.Popen(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                               # its log and sessions stay in the test's folder
                               env=dict(os.environ, DISPLAY=display, HOME=folder,
                                        XDG_CACHE_HOME=os.path.join(folder, "cache"),
                                        XDG_CONFIG_HOME=os.path.join(folder, "config")),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(ready), "openbox to manage the display")
    return display, [openbox, xvfb]


def main():
    """Runs the calling file's unittest cases inside a display and a D-Bus
    session of their own."""
    if os.environ.get(_INNER):
        Atspi.init()
        unittest.main(module="__main__", verbosity=2)
        return
    folder = tempfile.mkdtemp(prefix="quarvo-atspi-run-")
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700)
    processes = []
    try:
        display, processes = _start_display(folder)
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, **{_INNER: "1"})
        for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "NO_AT_BRIDGE"):
            env.pop(key, None)
        status = subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    finally:
        for process in processes:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(folder, ignore_errors=True)
    sys.exit(status)
