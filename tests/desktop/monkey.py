#!/usr/bin/env python3
"""A user at random on the real program's X11 windows, from a seed.

Clicks anywhere in every window the program shows, types the keys its
windows take, presses START (also during a run), closes, minimises,
restores and moves windows through the window manager (across the
display's monitors), and plants or removes the System Information tool.
A program that ends is started again. The same seed makes the same choices
in the same states.

A failure is:
  a crash      a signal, a sanitizer's report, or a non-zero exit status;
  a hang       no answer to the window manager's ping (_NET_WM_PING) for
               HANG_SECONDS; a run holds the program for 3 seconds by
               design, so this is far beyond any run;
  no paint     a shown window of one colour for HANG_SECONDS, or a new
               main window not painted, or not answering its first ping,
               HANG_SECONDS after it appeared (before any action on it);
  a second     two windows of one kind (two information dialogs, two
  instance     messages) for a moment that the program has answered pings;
  a thread     Qt's warning on standard error that a thread other than
  warning      main()'s took it first, or used what is another thread's.
Each is printed with the seed and the actions that led to it; at the end,
one "ok: " or "FAILED: " line per kind of failure, and the figures.

Usage: monkey.py PROGRAM TOOL WORK_FOLDER SEED ACTIONS [MINUTES]
  TOOL is the stand-in for the System Information tool (mark_tool): the
  monkey plants it in WORK_FOLDER/tools as "hardinfo", or removes it.
  With MINUTES, the monkey goes on until both ACTIONS and MINUTES are done.
"""

import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

HANG_SECONDS = 20
# How long one action waits for the program to answer it before the next
# one: the pace of a quick user. A program that is measuring gets a few
# actions more (START among them), then the monkey waits for its answer.
ANSWER_SECONDS = 0.25
ACTIONS_WHILE_BUSY = 3
# The program's windows and where their buttons are, as fractions of the
# window (the same at every scale): START, INFO and System Info.
START = (88 / 312, 56 / 228)
INFO = (52 / 312, 88 / 228)
KINDS = ("main", "statistics", "information", "message")
KEYS = [
    ["Tab"], ["Shift_L", "Tab"], ["Return"], ["Escape"], ["space"], ["Alt_L", "s"],
    ["Up"], ["Down"], ["Alt_L", "F4"],
]
FAILURE_NAMES = (("crash", "crash"), ("hang", "hang"), ("no paint", "unpainted window"),
                 ("second instance", "second window of a kind"),
                 ("thread warning", "warning from Qt of a thread misused"))
SANITIZER_MARKS = (b"AddressSanitizer", b"LeakSanitizer", b"runtime error:",
                   b"UndefinedBehaviorSanitizer")
# What Qt writes when the program misuses its threads: a thread other than
# main()'s that used Qt first becomes Qt's main thread, and then the windows
# stay black and take no input in some starts only.
THREAD_MARKS = (b"was not created in the main() thread", b"from another thread",
                b"in a different thread", b"outside the GUI thread")


class Monkey:
    def __init__(self, program, tool, work, seed):
        self.program, self.tool, self.work, self.seed = program, tool, work, seed
        self.random = random.Random(seed)
        self.tools = os.path.join(work, "tools")
        os.makedirs(self.tools, exist_ok=True)
        self.display = display.Display()
        self.root = self.display.screen().root
        # A window that went between a look and an action is no failure.
        self.display.set_error_handler(lambda *_: None)
        # The program answers a ping on the root with both structure masks:
        # the X server hands it on only to a client that selected both.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.atoms = {}
        self.recent = collections.deque(maxlen=15)
        self.failures = collections.Counter()
        self.figures = collections.Counter()
        self.process = None
        self.launch = 0
        self.ping_sent = {}  # ping number -> (time sent, window)
        self.ping_number = 0
        self.unpainted_since = {}
        self.duplicate_since = {}
        self.busy_actions = 0
        # How often each kind of window appeared, and the ids last seen.
        self.appeared = collections.Counter()
        # When the monkey last asked the window manager to close a window.
        self.last_close = -1e9
        self.last_seen = set()
        self.mark = os.path.join(work, "tool-started")

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.display.intern_atom(name)
        return self.atoms[name]

    # --- the program -----------------------------------------------------

    def start_program(self):
        self.launch += 1
        self.figures["program starts"] += 1
        self.stderr_path = os.path.join(self.work, "stderr-%d.log" % self.launch)
        environment = dict(os.environ, PATH=self.tools,
                           KAVRO_MARK_FILE=self.mark)
        environment.pop("XDG_CURRENT_DESKTOP", None)
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([self.program], stdout=subprocess.DEVNULL,
                                            stderr=stderr, env=environment)
        self.ping_sent.clear()
        self.unpainted_since.clear()
        self.duplicate_since.clear()
        self.busy_actions = 0
        self.windowless_since = None
        self.thread_warned = False
        self.last_seen = set()  # a new program may get the ids of the last one's windows
        self.note("program started (pid %d)" % self.process.pid)
        deadline = time.monotonic() + HANG_SECONDS * 3
        while not self.windows().get("main"):
            if self.process.poll() is not None:
                return self.ended()
            if time.monotonic() > deadline:
                return self.fail("hang", "the main window never appeared")
            self.pump(0.05)
        self.first_look(self.windows()["main"][0])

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

    def ended(self):
        """The program has ended: a crash unless it was a clean exit."""
        status = self.process.returncode
        self.thread_warning()
        report = self.sanitizer_report()
        self.process = None
        if status < 0:
            self.fail("crash", "ended by signal %d%s%s" % (-status, report, self.last_words()))
        elif status == 1 and self.killed_by_window_manager():
            self.figures["kills by the window manager"] += 1
            self.note("program ended: the window manager cut its connection after a close")
        elif report:
            self.fail("crash", "exit status %d%s" % (status, report))
        elif status != 0:
            self.fail("crash", "exit status %d, its standard error ending:%s" % (status, self.last_words()))
        else:
            self.note("program ended with status 0")

    def sanitizer_report(self):
        with open(self.stderr_path, "rb") as stderr:
            text = stderr.read()
        if not any(mark in text for mark in SANITIZER_MARKS):
            return ""
        return ":\n" + text.decode("utf-8", "replace")[-4000:]

    def thread_warning(self):
        """Fails, once a start, on Qt's warning that a thread was misused."""
        if self.thread_warned:
            return
        with open(self.stderr_path, "rb") as stderr:
            said = [line for line in stderr.read().splitlines()
                    if any(mark in line for mark in THREAD_MARKS)]
        if said:
            self.thread_warned = True
            self.fail("thread warning", "Qt wrote on standard error: "
                      + said[0].decode("utf-8", "replace"))

    def refused_to_end(self):
        """A program that answers but does not end when its windows are
        closed is no hang: it is noted, with what led to it, and ended."""
        self.ping()
        if not self.pump(HANG_SECONDS):
            return self.fail("hang", "no answer to the window manager's ping for %d s, "
                             "its windows closed" % HANG_SECONDS)
        print("NOTE (seed %d): the program answers but did not end when its windows were "
              "closed; the last actions before it:" % self.seed)
        for line in self.recent:
            print("    " + line)
        self.figures["refusals to end"] += 1
        self.process.kill()
        self.process.wait()
        self.process = None

    def killed_by_window_manager(self):
        """openbox cuts the connection of a program that did not answer its
        ping when asked to close a window again (XKillClient): the program
        then ends as it does when its display goes, which a close asked for."""
        with open(self.stderr_path, "rb") as stderr:
            said = b"the connection to the display server broke" in stderr.read()
        return said and time.monotonic() - self.last_close < HANG_SECONDS + 5

    def last_words(self):
        """The end of what the program wrote on standard error."""
        with open(self.stderr_path, "rb") as stderr:
            lines = stderr.read().decode("utf-8", "replace").splitlines()[-10:]
        return "".join("\n    | " + line for line in lines)

    def stop_program(self):
        """Ends the program as its user would: the main window closed."""
        deadline = time.monotonic() + HANG_SECONDS
        while self.process is not None and self.process.poll() is None:
            if time.monotonic() > deadline:
                return self.refused_to_end()
            windows = self.windows()
            # Its other windows first, as its user would close them.
            for kind in ("message", "information", "statistics", "main"):
                for window in windows.get(kind, []):
                    self.note("close the %s window (window manager), to end" % kind)
                    self.client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
            self.display.sync()
            self.pump(1)
            try:
                self.process.wait(1)
            except subprocess.TimeoutExpired:
                pass
        if self.process is not None:
            self.ended()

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
                title = name.value.decode() if name else ""
                # A sanitizer build says so after each title.
                if title.startswith("KAVRO STATISTICS"):
                    kind = "statistics"
                elif title.startswith("KAVRO RESULTS"):
                    kind = "information"
                elif title.startswith("KAVRO"):
                    kind = "message" if window.get_wm_transient_for() else "main"
                else:
                    kind = "other"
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

    def pump(self, seconds):
        """Reads the display's events for up to SECONDS, or until every ping
        is answered; True when every ping is answered."""
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.window == self.root
                        and answer.data[1][0] == self.atom("_NET_WM_PING")
                        and answer.data[1][3] == 0x4B41):
                    # The program answers in order: this answers every ping before it.
                    for number in [n for n in self.ping_sent if n <= answer.data[1][4]]:
                        del self.ping_sent[number]
            if not self.ping_sent or time.monotonic() >= deadline:
                return not self.ping_sent
            if self.process is None or self.process.poll() is not None:
                self.ping_sent.clear()  # no one left to answer
                return True
            time.sleep(0.01)

    # --- the failures -----------------------------------------------------

    def note(self, what):
        self.recent.append("%7.2f %s" % (time.monotonic() - self.began, what))

    def fail(self, kind, what):
        self.failures[kind] += 1
        print("FAILURE (%s, seed %d): %s" % (kind, self.seed, what))
        print("  the last actions before it:")
        for line in self.recent:
            print("    " + line)
        sys.stdout.flush()
        if kind == "hang" and self.process is not None and shutil.which("gdb"):
            self.print_stacks()
        if kind in ("hang", "no paint") and self.process is not None:
            self.process.kill()
            self.process.wait()
            self.process = None
        self.recent.clear()

    def print_stacks(self):
        """Where the hung program's threads are, its main thread last."""
        try:
            stacks = subprocess.run(
                ["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt 25"],
                capture_output=True, text=True, timeout=120).stdout
        except subprocess.TimeoutExpired:
            return
        print("  where its threads were:")
        for line in stacks.splitlines():
            if line.startswith(("Thread ", "#")):
                print("    " + line[:200])

    def watch(self):
        """Checks the program after an action: ended, hung, unpainted or doubled."""
        if self.process is None:
            return
        if self.process.poll() is not None:
            return self.ended()
        now = time.monotonic()
        self.thread_warning()
        if os.path.exists(self.mark):
            self.figures["tool starts"] += 1
            os.remove(self.mark)
        windows = self.windows()
        managed = {window.id for shown in windows.values() for window in shown}
        if managed:
            self.windowless_since = None
        elif self.windowless_since is None:
            self.windowless_since = now
        elif now - self.windowless_since > HANG_SECONDS:
            return self.fail("hang", "no window for %d s, and the program has not ended" % HANG_SECONDS)
        for number, (sent, target) in list(self.ping_sent.items()):
            if now - sent <= HANG_SECONDS:
                continue
            if target.id not in managed:
                del self.ping_sent[number]  # a window that went answers no ping
                continue
            return self.fail("hang", "no answer to the window manager's ping for %d s" % HANG_SECONDS)
        for kind, shown in windows.items():
            self.appeared[kind] += len({window.id for window in shown} - self.last_seen)
        self.last_seen = {window.id for shown in windows.values() for window in shown}
        for kind in KINDS:
            if len(windows.get(kind, [])) > 1:
                since = self.duplicate_since.setdefault(kind, now)
                if now - since > 2 and not self.ping_sent:
                    self.duplicate_since.pop(kind)
                    return self.fail("second instance", "%d %s windows" % (len(windows[kind]), kind))
            else:
                self.duplicate_since.pop(kind, None)
        for kind, shown in windows.items():
            for window in shown:
                try:
                    if not self.shown(window) or self.painted(window):
                        self.unpainted_since.pop(window.id, None)
                        continue
                except error.XError:
                    continue
                since = self.unpainted_since.setdefault(window.id, now)
                if now - since > HANG_SECONDS:
                    return self.fail("no paint", "the %s window shows one colour for %d s"
                                     % (kind, HANG_SECONDS))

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
        windows = self.windows()
        every = [(kind, window) for kind in KINDS + ("other",) for window in windows.get(kind, [])]
        if not every:
            if not self.recent or not self.recent[-1].endswith("no window to act on"):
                self.note("no window to act on")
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
            planted = os.path.join(self.tools, "hardinfo")
            if os.path.exists(planted):
                self.note("remove the System Information tool")
                os.remove(planted)
            else:
                self.note("plant the System Information tool")
                shutil.copy(self.tool, planted)
        self.display.sync()
        self.figures["actions"] += 1

    def run(self, actions, minutes):
        self.began = time.monotonic()
        end = self.began + minutes * 60
        while self.figures["actions"] < actions or time.monotonic() < end:
            if self.process is None:
                self.start_program()
                continue
            self.ping()
            if not self.pump(ANSWER_SECONDS):
                # Busy, as in a run: a few actions more, then its answer.
                self.busy_actions += 1
                if self.busy_actions > ACTIONS_WHILE_BUSY:
                    self.pump(HANG_SECONDS + 1)
                    if not self.ping_sent:
                        self.figures["held runs"] += 1
            else:
                self.busy_actions = 0
            self.watch()
            if self.process is not None:
                try:
                    self.act()
                except error.XError as failure:
                    self.note("the action met a window that had gone (%s)" % type(failure).__name__)
        self.stop_program()


def main():
    program, tool, work, seed, actions = sys.argv[1:6]
    minutes = float(sys.argv[6]) if len(sys.argv) > 6 else 0
    monkey = Monkey(program, tool, work, int(seed))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        monkey.run(int(actions), minutes)
    finally:
        if monkey.process is not None:
            monkey.process.kill()
    elapsed = time.monotonic() - monkey.began
    figures = monkey.figures
    print("seed %d: %d actions in %.0f s; %d program starts, %d START presses, %d runs that "
          "held the program, %d System Information tool starts, %d kills by the window "
          "manager after a close, %d refusals to end; windows that appeared: %s"
          % (int(seed), figures["actions"], elapsed, figures["program starts"],
             figures["START pressed"], figures["held runs"], figures["tool starts"],
             figures["kills by the window manager"], figures["refusals to end"],
             ", ".join("%d %s" % (monkey.appeared[kind], kind) for kind in KINDS)))
    print("seed %d: %d crashes, %d hangs, %d unpainted windows, %d second windows, "
          "%d thread warnings"
          % (int(seed), *(monkey.failures[kind] for kind, _ in FAILURE_NAMES)))
    for kind, name in FAILURE_NAMES:
        verdict = "FAILED" if monkey.failures[kind] else "ok"
        print("%s: no %s in %d actions (seed %d)" % (verdict, name, figures["actions"], int(seed)))
    return 1 if monkey.failures else 0


if __name__ == "__main__":
    sys.exit(main())
