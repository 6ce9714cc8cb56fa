#!/usr/bin/env python3
"""A user at random on the real program's Wayland windows, from a seed, on
a headless sway with two outputs of different scales.

Presses START (also during a run), INFO, System Info, OK, EXIT and the
chart's button through the accessibility bus (no compositor lets one client
press another's buttons); types the keys its windows take through a virtual
keyboard (wtype); focuses, closes, moves (across the outputs), makes
fullscreen, hides in the scratchpad and shows again windows through sway's
IPC; and plants or removes the System Information tool. A program that ends
is started again. The same seed makes the same choices in the same states.

The failures, and how each is told, are those of monkey_core.py. A hang
here is no answer for HANG_SECONDS to an accessibility call on the
program's application object, which Qt answers on its main thread; a
window of one colour is seen in a screenshot of it (grim).

Usage: monkey.py PROGRAM TOOL WORK_FOLDER SEED ACTIONS [MINUTES]
  with WAYLAND_DISPLAY and SWAYSOCK naming sway, and the accessibility bus
  on the session bus. TOOL is the stand-in for the System Information tool
  (mark_tool): the monkey plants it in WORK_FOLDER/tools as "hardinfo2",
  which draws on Wayland, or removes it.
  With MINUTES, the monkey goes on until both ACTIONS and MINUTES are done.
"""

import collections
import json
import os
import socket
import struct
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import monkey_core  # noqa: E402
from monkey_core import kind_of_title  # noqa: E402

# The main window's client area, in the layout's pixels at every scale.
MAIN_SIZE = (312, 228)
KEYS = [
    ["Tab"], ["shift", "Tab"], ["Return"], ["Escape"], ["space"], ["alt", "s"],
    ["Up"], ["Down"], ["alt", "F4"],
]
# The buttons by the window that holds them: (action, window kind, button).
BUTTONS = [
    ("start", "main", "START"), ("info", "main", "INFO"),
    ("statistics", "main", "Graphical scores"), ("exit", "main", "EXIT"),
    ("system info", "information", "System Info..."), ("ok", "information", "OK"),
    ("ok", "message", "OK"),
]
# The window titles that AT-SPI gives the windows of each kind.
TITLES = {"main": "KAVRO", "information": "KAVRO RESULTS", "message": "KAVRO"}
OUTPUTS = ("HEADLESS-1", "HEADLESS-2")
# How often a window is looked at for paint: it fails only after
# HANG_SECONDS of one colour, so a look every few seconds is enough.
PAINT_LOOK_SECONDS = 2
# A call to the program that a measurement holds waits this long (ms)
# before it is counted a failed action; the call itself is still carried
# out once the run ends, as a press during a run is.
CALL_TIMEOUT_MS = 1500
# Qt 6.4's Wayland client may release a Wayland object twice, from its
# event thread and from the main thread, and libwayland aborts (a fault
# known upstream and mended after 6.4; Debian 12 ships 6.4). The monkey
# finds it as the program ends, now and then; from Qt 6.5 on it is a crash.
QT_VERSION = tuple(int(part) for part in os.environ.get("KAVRO_QT_VERSION", "0").split(".")[:2])
DOUBLE_RELEASE = (b"wl_proxy_unref: Assertion `proxy->refcount > 0' failed",
                  "Qt %s's Wayland client (a Wayland object released twice)"
                  % os.environ.get("KAVRO_QT_VERSION", "?"))


class CompositorGone(Exception):
    """sway ended under the monkey: nothing more can be done on it."""


class Sway:
    """sway's IPC: commands and the tree, as swaymsg sends them."""

    def __init__(self, path):
        self.path = path
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)

    def alive(self):
        """Whether sway still takes connections."""
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(self.path)
            return True
        except OSError:
            return False
        finally:
            probe.close()

    def ask(self, kind, payload=""):
        data = payload.encode()
        try:
            self.socket.sendall(b"i3-ipc" + struct.pack("=II", len(data), kind) + data)
            header = self.read(14)
            length, _ = struct.unpack("=II", header[6:])
            return json.loads(self.read(length))
        except OSError:
            if not self.alive():
                raise CompositorGone("sway ended")
            raise

    def read(self, count):
        data = b""
        while len(data) < count:
            part = self.socket.recv(count - len(data))
            if not part:
                raise CompositorGone("sway closed its IPC socket")
            data += part
        return data

    def command(self, text):
        return self.ask(0, text)

    def tree(self):
        return self.ask(4)

    def outputs(self):
        return self.ask(3)


class Monkey(monkey_core.Monkey):
    ACTION_ERRORS = (GLib.GError, GLib.Error, OSError, subprocess.SubprocessError)
    THINK_SECONDS = 0.15
    KNOWN_FAULTS = (DOUBLE_RELEASE,) if (0, 0) < QT_VERSION < (6, 5) else ()

    def __init__(self, program, tool, work, seed):
        super().__init__(program, tool, work, seed)
        self.sway = Sway(os.environ["SWAYSOCK"])
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), 0, -1, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        Atspi.set_timeout(CALL_TIMEOUT_MS, monkey_core.HANG_SECONDS * 1000)
        self.context = GLib.MainContext.default()
        self.ping_number = 0
        # A virtual keyboard held for the whole run: each wtype adds one of
        # its own for its keys, and a seat whose only keyboard comes and
        # goes with each would give the program no keyboard to receive them.
        self.keyboard = subprocess.Popen(["wtype", "-s", "86400000"])
        self.forget_program()

    def forget_program(self):
        self.bus_name = None
        self.application = None
        self.buttons = {}
        self.main_id = None
        self.looked_at = {}  # window id -> (time, painted)

    def end_asked_for(self, status):
        """A program whose compositor ended ends with it: the compositor's
        failure, not the program's."""
        if not self.sway.alive():
            raise CompositorGone("sway ended; the program then ended with status %d" % status)
        return False

    def program_environment(self):
        self.forget_program()
        return {"QT_QPA_PLATFORM": "wayland", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    # --- what the compositor shows ----------------------------------------

    def windows(self):
        """The program's windows by kind, as sway has them."""
        found = collections.defaultdict(list)
        if self.process is None:
            return found
        pending = [(self.sway.tree(), None)]
        while pending:
            node, workspace = pending.pop()
            if node.get("type") == "workspace":
                workspace = node.get("name")
            pending.extend((child, workspace)
                           for child in node.get("nodes", []) + node.get("floating_nodes", []))
            node["hidden"] = workspace == "__i3_scratch"
            if node.get("pid") != self.process.pid or node.get("type") not in ("con", "floating_con"):
                continue
            kind = kind_of_title(node.get("name") or "")
            if kind == "main":
                # The main window is the first; a message shares its title.
                if self.main_id is None:
                    self.main_id = node["id"]
                size = (node["geometry"]["width"], node["geometry"]["height"])
                if node["id"] != self.main_id and size != MAIN_SIZE:
                    kind = "message"
            found[kind].append(node)
        for shown in found.values():
            shown.sort(key=lambda node: node["id"])
        return found

    def window_id(self, window):
        return window["id"]

    def shown(self, window):
        return bool(window.get("visible"))

    def painted(self, window):
        """Whether the window's visible part shows more than one colour, in
        a screenshot of the window at scale 1, every PAINT_LOOK_SECONDS."""
        now = time.monotonic()
        looked = self.looked_at.get(window["id"])
        if looked and now - looked[0] < PAINT_LOOK_SECONDS:
            return looked[1]
        inner = window["window_rect"]
        x, y = window["rect"]["x"] + inner["x"], window["rect"]["y"] + inner["y"]
        width, height = inner["width"], inner["height"]
        # The part on the output that holds its middle.
        for output in self.sway.outputs():
            box = output["rect"]
            if box["x"] <= x + width // 2 < box["x"] + box["width"] and \
                    box["y"] <= y + height // 2 < box["y"] + box["height"]:
                break
        else:
            return True  # off the outputs: nothing to see
        left, top = max(x, box["x"]), max(y, box["y"])
        right = min(x + width, box["x"] + box["width"])
        bottom = min(y + height, box["y"] + box["height"])
        if right - left < 4 or bottom - top < 4:
            return True
        shot = subprocess.run(["grim", "-s", "1", "-t", "ppm", "-g",
                               "%d,%d %dx%d" % (left, top, right - left, bottom - top), "-"],
                              capture_output=True, timeout=monkey_core.HANG_SECONDS)
        if shot.returncode != 0:
            return True  # the window moved or went while it was taken
        # P6, the width and height, the largest value, then the pixels.
        pixels = shot.stdout.split(b"\n", 3)[3]
        first = pixels[0:3]
        painted = any(pixels[i:i + 3] != first for i in range(0, len(pixels) - 2, 3 * 7))
        self.looked_at[window["id"]] = (now, painted)
        return painted

    def close(self, window):
        self.sway.command("[con_id=%d] kill" % window["id"])

    # --- the accessibility call that is the ping ----------------------------

    def find_bus_name(self):
        """The program's connection to the accessibility bus, by its pid."""
        names = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "ListNames", None,
                                   GLib.VariantType("(as)"), 0, -1, None).unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                pid = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                         GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                                         0, -1, None).unpack()[0]
            except GLib.Error:
                continue  # a connection that went while asked
            if pid == self.process.pid:
                return name
        return None

    def ping(self):
        if self.process is None:
            return
        if self.bus_name is None:
            self.bus_name = self.find_bus_name()
            if self.bus_name is None:
                return  # not on the bus yet
        self.ping_number += 1
        self.ping_sent[self.ping_number] = (time.monotonic(), self.bus_name)
        self.bus.call(self.bus_name, "/org/a11y/atspi/accessible/root",
                      "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")), None,
                      Gio.DBusCallFlags.NO_AUTO_START, GLib.MAXINT32, None,
                      self.answered, self.ping_number)

    def answered(self, bus, result, number):
        # An error is an answer too: the program's connection went.
        try:
            bus.call_finish(result)
        except GLib.Error:
            pass
        # The program answers in order: this answers every call before it.
        for sent in [n for n in self.ping_sent if n <= number]:
            del self.ping_sent[sent]

    def ping_target_gone(self, target, ids):
        return target != self.bus_name  # a program that went answers no ping

    def read_answers(self):
        """Runs what the accessibility bus has delivered: the calls' answers."""
        while self.context.pending():
            self.context.iteration(False)

    # --- the actions ------------------------------------------------------

    def button(self, kind, name):
        """The button NAME in the program's window of KIND, through AT-SPI:
        the one found before while it is there (a button keeps its object
        while its caption changes, as START's does in a run), so that a
        press while the program is busy is queued, and carried out once the
        run ends."""
        cached = self.buttons.get((kind, name))
        if cached is not None:
            return cached
        if self.application is None:
            desktop = pyatspi.Registry.getDesktop(0)
            self.application = next((app for app in desktop if app is not None
                                     and app.get_process_id() == self.process.pid), None)
            if self.application is None:
                return None
        for window in self.application:
            if window is None or window.name != TITLES[kind] or \
                    not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            # Every button of the window is kept at once: START's caption
            # changes in a run, which a key may start before START is pressed.
            for found in pyatspi.findAllDescendants(
                    window, lambda o: o is not None and o.getRole() == pyatspi.ROLE_PUSH_BUTTON):
                self.buttons.setdefault((kind, found.name), found)
            if (kind, name) in self.buttons:
                return self.buttons[(kind, name)]
        return None

    def press(self, kind, name):
        self.note("press %s in the %s window (accessibility)" % (name, kind))
        for attempt in ("the one found before", "looked for again"):
            try:
                button = self.button(kind, name)
            except GLib.Error as failure:
                self.note("  no answer while it was looked for (%s)" % failure.message[:60])
                return
            if button is None:
                self.note("  not there")
                return
            try:
                button.queryAction().doAction(0)
                return
            except (GLib.Error, NotImplementedError) as failure:
                # A button of a window that has gone, or a program that a
                # run holds (the press is queued and carried out after it).
                self.buttons.pop((kind, name), None)
                self.note("  %s: no answer (%s)" % (attempt, str(failure)[:60]))
                if "No such object" not in str(failure):
                    return

    def type_keys(self, keys):
        command = ["wtype"]
        for modifier in keys[:-1]:
            command += ["-M", modifier]
        command += ["-k", keys[-1]]
        for modifier in reversed(keys[:-1]):
            command += ["-m", modifier]
        subprocess.run(command, timeout=monkey_core.HANG_SECONDS, check=False)

    def act(self):
        """One action, chosen by the seed among those the windows allow."""
        windows, every = self.windows_to_act_on()
        if not every:
            return
        if windows.get("main") and ("main", "START") not in self.buttons and not self.busy_actions:
            # The main window's buttons, while START still reads START.
            try:
                self.button("main", "START")
            except GLib.Error:
                pass
        kind, window = self.random.choice(every)
        presses = [(action, on, name) for action, on, name in BUTTONS if on == kind]
        choices = ["key", "focus", "close", "move", "output", "fullscreen", "scratchpad",
                   "show", "tool", "press"]
        weights = [26, 10, 3, 8, 4, 3, 4, 4, 4, 30 if presses else 0]
        if window["hidden"]:
            # sway 1.7 ends when a window hidden in the scratchpad is made
            # fullscreen and then moved: such a window is only shown again,
            # focused, closed or pressed.
            weights[3:7] = [0, 0, 0, 0]
        elif window.get("fullscreen_mode"):
            weights[6] = 0  # out of fullscreen first, as a user would
        choice = self.random.choices(choices, weights=weights)[0]
        target = "[con_id=%d]" % window["id"]
        if choice == "press":
            action, on, name = self.random.choices(
                presses, weights=[{"exit": 1, "start": 8}.get(p[0], 5) for p in presses])[0]
            self.figures["START pressed"] += action == "start"
            self.press(on, name)
        elif choice == "key":
            keys = self.random.choice(KEYS)
            self.note("key %s" % "+".join(keys))
            self.type_keys(keys)
        elif choice == "focus":
            self.note("focus the %s window" % kind)
            self.sway.command(target + " focus")
        elif choice == "close":
            self.note("close the %s window (compositor)" % kind)
            self.close(window)
        elif choice == "move":
            x, y = self.random.randrange(-100, 1536), self.random.randrange(-50, 768)
            self.note("move the %s window to %d,%d" % (kind, x, y))
            self.sway.command(target + " move position %d %d" % (x, y))
        elif choice == "output":
            output = self.random.choice(OUTPUTS)
            self.note("move the %s window to the output %s" % (kind, output))
            self.sway.command(target + " move container to output " + output)
        elif choice == "fullscreen":
            self.note("toggle fullscreen on the %s window" % kind)
            self.sway.command(target + " fullscreen toggle")
        elif choice == "scratchpad":
            self.note("hide the %s window in the scratchpad" % kind)
            self.sway.command(target + " move scratchpad")
        elif choice == "show":
            self.note("show the %s window from the scratchpad" % kind)
            self.sway.command(target + " scratchpad show")
        elif choice == "tool":
            self.toggle_tool("hardinfo2")
        self.figures["actions"] += 1

    def stop_keyboard(self):
        self.keyboard.kill()
        self.keyboard.wait()


def main():
    monkeys = []

    def make(*arguments):
        monkeys.append(Monkey(*arguments))
        return monkeys[-1]

    figures = [("held runs", "runs that held the program"),
               ("tool starts", "System Information tool starts"),
               ("refusals to end", "refusals to end")]
    try:
        return monkey_core.main(make, figures)
    except CompositorGone as failure:
        monkey = monkeys[-1]
        print("FAILURE (compositor, seed %d): %s; the last actions before it:" % (monkey.seed, failure))
        for line in monkey.recent:
            print("    " + line)
        monkey.process = None
        monkey.report(figures)
        print("FAILED: sway ran to the monkey's end (seed %d)" % monkey.seed)
        return 1
    finally:
        for monkey in monkeys:
            monkey.stop_keyboard()


if __name__ == "__main__":
    sys.exit(main())
