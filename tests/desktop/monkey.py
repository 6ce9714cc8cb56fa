#!/usr/bin/env python3
"""A user at random on the real program's X11 windows, from a seed.

Clicks anywhere in every window the program shows, types the keys its
windows take, presses START (also during a run), closes, minimises,
restores and moves windows through the window manager (across the
display's monitors), and plants or removes the System Information tool.
A program that ends is started again. The same seed makes the same choices
in the same states.

The failures, and how each is told, are those of monkey_core.py; a hang here
is no answer to the window manager's ping (_NET_WM_PING).

Usage: monkey.py PROGRAM TOOL WORK_FOLDER SEED ACTIONS [MINUTES]
  TOOL is the stand-in for the System Information tool (mark_tool): the
  monkey plants it in WORK_FOLDER/tools as "hardinfo", or removes it.
  With MINUTES, the monkey goes on until both ACTIONS and MINUTES are done.
"""

import collections
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

import monkey_core
from monkey_core import HANG_SECONDS, kind_of_title

# The program's windows and where their buttons are, as fractions of the
# window (the same at every scale): START, INFO and System Info.
START = (88 / 312, 56 / 228)
INFO = (52 / 312, 88 / 228)
KEYS = [
    ["Tab"], ["Shift_L", "Tab"], ["Return"], ["Escape"], ["space"], ["Alt_L", "s"],
    ["Up"], ["Down"], ["Alt_L", "F4"],
]


class Monkey(monkey_core.Monkey):
    ACTION_ERRORS = (error.XError,)

    def __init__(self, program, tool, work, seed):
        super().__init__(program, tool, work, seed)
        self.display = display.Display()
        self.root = self.display.screen().root
        # A window that went between a look and an action is no failure.
        self.display.set_error_handler(lambda *_: None)
        # The program answers a ping on the root with both structure masks:
        # the X server hands it on only to a client that selected both.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.atoms = {}
        self.ping_number = 0
        # When the monkey last asked the window manager to close a window.
        self.last_close = -1e9

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.display.intern_atom(name)
        return self.atoms[name]

    # --- the program -----------------------------------------------------

    def end_asked_for(self, status):
        if status == 1 and self.killed_by_window_manager():
            self.figures["kills by the window manager"] += 1
            self.note("program ended: the window manager cut its connection after a close")
            return True
        return False

    def killed_by_window_manager(self):
        """openbox cuts the connection of a program that did not answer its
        ping when asked to close a window again (XKillClient): the program
        then ends as it does when its display goes, which a close asked for."""
        with open(self.stderr_path, "rb") as stderr:
            said = b"the connection to the display server broke" in stderr.read()
        return said and time.monotonic() - self.last_close < HANG_SECONDS + 5

    def first_look(self, main):
        """A new main window must be painted and answer its first input (a
        ping) before any action: a start whose window stays black and deaf
        fails here, whatever the actions would have done to it."""
        self.thread_warning()
        self.ping()
        began = time.monotonic()
        painted = False
        while True:
            answered = self.pump(0.05)
            if self.process is None or self.process.poll() is not None:
                return  # the next watch sees how it ended
            try:
                painted = painted or (self.shown(main) and self.painted(main))
            except error.XError:
                return  # the window went: the next watch sees what follows
            if painted and answered:
                self.note("the main window painted and answering after %.2f s"
                          % (time.monotonic() - began))
                return
            if answered:
                time.sleep(0.05)  # the pump waits only while a ping is unanswered
            if time.monotonic() - began > HANG_SECONDS:
                what = " and ".join(["shows one colour"] * (not painted)
                                    + ["answers no ping"] * (not answered))
                return self.fail("hang" if painted else "no paint", "the new main window %s "
                                 "%d s after it appeared" % (what, HANG_SECONDS))

    # --- what the display shows -------------------------------------------

    def windows(self):
        """The program's managed windows by kind, each list in the window
        manager's order."""
        found = collections.defaultdict(list)
        if self.process is None:
            return found
        try:
            clients = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
            for wid in clients.value if clients else []:
                window = self.display.create_resource_object("window", wid)
                pid = window.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
                if not pid or pid.value[0] != self.process.pid:
                    continue
                name = window.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
                kind = kind_of_title(name.value.decode() if name else "")
                if kind == "main" and window.get_wm_transient_for():
                    kind = "message"
                found[kind].append(window)
        except error.XError:
            pass  # a window went while it was read: the next look sees the rest
        return found

    def shown(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def frame(self, window):
        """The window's place on the root: x, y, width, height."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def painted(self, window):
        """Whether the window's visible part shows more than one colour."""
        x, y, width, height = self.frame(window)
        screen = self.root.get_geometry()
        left, top = max(0, -x), max(0, -y)
        right, bottom = min(width, screen.width - x), min(height, screen.height - y)
        if right - left < 4 or bottom - top < 4:
            return True  # off the screen: nothing to see
        image = window.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        first = data[0:4]
        return any(data[i:i + 4] != first for i in range(0, len(data), 4 * 7))

    # --- the window manager's ping ----------------------------------------

    def ping(self):
        windows = self.windows()
        target = (windows.get("main") or windows.get("information") or [None])[0]
        if target is None:
            return
        self.ping_number += 1
        self.ping_sent[self.ping_number] = (time.monotonic(), target)
        message = event.ClientMessage(
            window=target, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("_NET_WM_PING"), X.CurrentTime, target.id, 0x4B41, self.ping_number]))
        try:
            target.send_event(message, event_mask=X.NoEventMask)
            self.display.sync()
        except error.XError:
            del self.ping_sent[self.ping_number]

    def read_answers(self):
        """Reads the display's events that are in: the pings' answers."""
        while self.display.pending_events():
            answer = self.display.next_event()
            if (answer.type == X.ClientMessage and answer.window == self.root
                    and answer.data[1][0] == self.atom("_NET_WM_PING")
                    and answer.data[1][3] == 0x4B41):
                # The program answers in order: this answers every ping before it.
                for number in [n for n in self.ping_sent if n <= answer.data[1][4]]:
                    del self.ping_sent[number]

    def ping_target_gone(self, target, ids):
        return target.id not in ids  # a window that went answers no ping

    def window_id(self, window):
        return window.id

    def close(self, window):
        self.client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
        self.display.sync()

    # --- the actions ------------------------------------------------------

    def client_message(self, window, name, data):
        message = event.ClientMessage(window=window, client_type=self.atom(name),
                                      data=(32, [value & 0xFFFFFFFF for value in (data + [0] * 5)[:5]]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)

    def click_at(self, window, fx, fy):
        x, y, width, height = self.frame(window)
        xtest.fake_input(self.display, X.MotionNotify, x=x + int(fx * width), y=y + int(fy * height))
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)

    def type_keys(self, names):
        codes = [self.display.keysym_to_keycode(self.keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)

    def keysym(self, name):
        from Xlib import XK
        return XK.string_to_keysym(name)

    def act(self):
        """One action, chosen by the seed among those the windows allow."""
        windows, every = self.windows_to_act_on()
        if not every:
            return
        kind, window = self.random.choice(every)
        choice = self.random.choices(
            ["click", "key", "activate", "start", "info", "close", "minimise", "restore",
             "move", "tool"],
            weights=[34, 24, 8, 5, 4, 4, 4, 5, 8, 4])[0]
        if choice == "click":
            fx, fy = self.random.random(), self.random.random()
            self.note("click at %.2f,%.2f of the %s window" % (fx, fy, kind))
            self.click_at(window, fx, fy)
        elif choice == "key":
            keys = self.random.choice(KEYS)
            self.note("key %s" % "+".join(keys))
            if keys[-1] == "F4":
                self.last_close = time.monotonic()  # openbox's close
            self.type_keys(keys)
        elif choice == "activate" or choice == "restore":
            self.note("%s the %s window" % (choice, kind))
            self.client_message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])
        elif choice in ("start", "info"):
            main = windows.get("main", [window])[0]
            self.note("click %s" % choice.upper())
            self.figures["START pressed"] += choice == "start"
            self.click_at(main, *(START if choice == "start" else INFO))
        elif choice == "close":
            self.last_close = time.monotonic()
            self.note("close the %s window (window manager)" % kind)
            self.client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
        elif choice == "minimise":
            self.note("minimise the %s window" % kind)
            self.client_message(window, "WM_CHANGE_STATE", [3])
        elif choice == "move":
            screen = self.root.get_geometry()
            x, y = self.random.randrange(-100, screen.width), self.random.randrange(-50, screen.height)
            self.note("move the %s window to %d,%d" % (kind, x, y))
            # North-west gravity, x and y given, asked as a pager would.
            self.client_message(window, "_NET_MOVERESIZE_WINDOW", [0x2301, x, y, 0, 0])
        elif choice == "tool":
            self.toggle_tool()
        self.display.sync()
        self.figures["actions"] += 1


def main():
    return monkey_core.main(Monkey, [
        ("held runs", "runs that held the program"),
        ("tool starts", "System Information tool starts"),
        ("kills by the window manager", "kills by the window manager after a close"),
        ("refusals to end", "refusals to end")])


if __name__ == "__main__":
    sys.exit(main())
