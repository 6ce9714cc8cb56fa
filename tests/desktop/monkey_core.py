"""What the monkeys on X11 (tests/desktop/monkey.py) and on Wayland
(tests/wayland/monkey.py) share: the seed's choices, the program started
again and again with the System Information tool planted or taken away, the
log of the last actions, the failures and how each is told, the watch after
each action, and the figures at the end.

A failure is:
  a crash      a signal, a sanitizer's report, or a non-zero exit status
               that no close asked for;
  a hang       no answer to a ping for HANG_SECONDS (the window manager's
               on X11, an accessibility call on Wayland: the program answers
               both on its main thread); a run holds the program for 3
               seconds by design, so this is far beyond any run;
  no paint     a shown window of one colour for HANG_SECONDS, or (on X11)
               a new main window not painted, or not answering its first
               ping, HANG_SECONDS after it appeared (before any action);
  a second     two windows of one kind (two information dialogs, two
  instance     messages) for a moment that the program has answered pings;
  a thread     Qt's warning on standard error that a thread other than
  warning      main()'s took it first, or used what is another thread's.
A known fault of a library, told by its own words on standard error (see
KNOWN_FAULTS), is counted and told with its seed, and fails nothing.
Each is printed with the seed and the actions that led to it; at the end,
one "ok: " or "FAILED: " line per kind of failure, and the figures.

A desktop's monkey derives from Monkey and gives what only its display can:
  windows()           the program's windows by kind ({kind: [window]})
  window_id(window)   what names a window while it lasts
  shown(window)       whether it is on the screen now
  painted(window)     whether its visible part shows more than one colour
  close(window)       the window manager's close
  ping()              asks the program for an answer (self.ping_sent holds
                      what is unanswered)
  read_answers()      reads the answers that are in
  act()               one action chosen by self.random
and may give program_environment(), end_asked_for(status), first_look(main)
(a new main window's look before any action), KNOWN_FAULTS and
ACTION_ERRORS, the errors of an action that met a window that had gone.
"""

import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import time

HANG_SECONDS = 20
# How long one action waits for the program to answer it before the next
# one: the pace of a quick user. A program that is measuring gets a few
# actions more (START among them), then the monkey waits for its answer.
ANSWER_SECONDS = 0.25
ACTIONS_WHILE_BUSY = 3
KINDS = ("main", "statistics", "information", "message")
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


def kind_of_title(title):
    """The kind of a window by its title ("main" for the program's own
    title: the caller tells a message from the main window). A sanitizer
    build says so after each title."""
    if title.startswith("KAVRO STATISTICS"):
        return "statistics"
    if title.startswith("KAVRO RESULTS"):
        return "information"
    if title.startswith("KAVRO"):
        return "main"
    return "other"


class Monkey:
    ACTION_ERRORS = ()
    # Faults of a library, not the program's, that end the program by a
    # signal: (the words it writes on standard error, what it is), each
    # counted apart from the crashes.
    KNOWN_FAULTS = ()
    # A pause before each action, drawn from the seed between none and
    # twice this: the user's own pace, where the display answers far faster
    # than a user acts (on X11 the window manager's answers set it). It is
    # no wait for a state: the ping after each action is that.
    THINK_SECONDS = 0

    def __init__(self, program, tool, work, seed):
        self.program, self.tool, self.work, self.seed = program, tool, work, seed
        self.random = random.Random(seed)
        self.tools = os.path.join(work, "tools")
        os.makedirs(self.tools, exist_ok=True)
        self.recent = collections.deque(maxlen=15)
        self.failures = collections.Counter()
        self.figures = collections.Counter()
        self.process = None
        self.launch = 0
        self.ping_sent = {}  # ping number -> (time sent, what was asked)
        self.unpainted_since = {}
        self.duplicate_since = {}
        self.busy_actions = 0
        self.windowless_since = None
        # How often each kind of window appeared, and the ids last seen.
        self.appeared = collections.Counter()
        self.last_seen = set()
        self.mark = os.path.join(work, "tool-started")
        self.began = time.monotonic()
        # Every action, where KAVRO_MONKEY_LOG names a file for them.
        log = os.environ.get("KAVRO_MONKEY_LOG")
        self.log = open(log, "w") if log else None

    # --- the program -----------------------------------------------------

    def program_environment(self):
        return {}

    def start_program(self):
        self.launch += 1
        self.figures["program starts"] += 1
        self.stderr_path = os.path.join(self.work, "stderr-%d.log" % self.launch)
        environment = dict(os.environ, PATH=self.tools, KAVRO_MARK_FILE=self.mark)
        environment.pop("XDG_CURRENT_DESKTOP", None)
        environment.update(self.program_environment())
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
        """Looks at a new main window before any action (nothing by default)."""
    def end_asked_for(self, status):
        """Whether a non-zero STATUS is an end that an action asked for."""
        return False

    def ended(self):
        """The program has ended: a crash unless it was a clean exit."""
        status = self.process.returncode
        self.thread_warning()
        report = self.sanitizer_report()
        known = self.known_fault() if status < 0 else None
        self.process = None
        if known:
            self.figures["known faults"] += 1
            print("NOTE (seed %d): the program ended by signal %d in a known fault of %s; the "
                  "last actions before it:" % (self.seed, -status, known))
            for line in self.recent:
                print("    " + line)
        elif status < 0:
            self.fail("crash", "ended by signal %d%s%s" % (-status, report, self.last_words()))
        elif status != 0 and not report and self.end_asked_for(status):
            pass
        elif report:
            self.fail("crash", "exit status %d%s" % (status, report))
        elif status != 0:
            self.fail("crash", "exit status %d, its standard error ending:%s" % (status, self.last_words()))
        else:
            self.note("program ended with status 0")

    def known_fault(self):
        """What known fault of a library the program's last words tell, if any."""
        with open(self.stderr_path, "rb") as stderr:
            text = stderr.read()
        return next((what for words, what in self.KNOWN_FAULTS if words in text), None)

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

    def sanitizer_report(self):
        with open(self.stderr_path, "rb") as stderr:
            text = stderr.read()
        if not any(mark in text for mark in SANITIZER_MARKS):
            return ""
        return ":\n" + text.decode("utf-8", "replace")[-4000:]

    def last_words(self):
        """The end of what the program wrote on standard error."""
        with open(self.stderr_path, "rb") as stderr:
            lines = stderr.read().decode("utf-8", "replace").splitlines()[-10:]
        return "".join("\n    | " + line for line in lines)

    def refused_to_end(self):
        """A program that answers but does not end when its windows are
        closed is no hang: it is noted, with what led to it, and ended."""
        self.ping()
        if not self.pump(HANG_SECONDS):
            return self.fail("hang", "no answer to a ping for %d s, its windows closed" % HANG_SECONDS)
        print("NOTE (seed %d): the program answers but did not end when its windows were "
              "closed; the last actions before it:" % self.seed)
        for line in self.recent:
            print("    " + line)
        self.figures["refusals to end"] += 1
        self.process.kill()
        self.process.wait()
        self.process = None

    def stop_program(self):
        """Ends the program as its user would: its windows closed, the main
        window last."""
        deadline = time.monotonic() + HANG_SECONDS
        while self.process is not None and self.process.poll() is None:
            if time.monotonic() > deadline:
                return self.refused_to_end()
            windows = self.windows()
            for kind in ("message", "information", "statistics", "main"):
                for window in windows.get(kind, []):
                    self.note("close the %s window (window manager), to end" % kind)
                    self.close(window)
            self.pump(1)
            try:
                self.process.wait(1)
            except subprocess.TimeoutExpired:
                pass
        if self.process is not None:
            self.ended()

    # --- the failures -----------------------------------------------------

    def note(self, what):
        self.recent.append("%7.2f %s" % (time.monotonic() - self.began, what))
        if self.log is not None:
            print(self.recent[-1], file=self.log, flush=True)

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

    def pump(self, seconds):
        """Reads the answers for up to SECONDS, or until every ping is
        answered; True when every ping is answered."""
        deadline = time.monotonic() + seconds
        while True:
            self.read_answers()
            if not self.ping_sent or time.monotonic() >= deadline:
                return not self.ping_sent
            if self.process is None or self.process.poll() is not None:
                self.ping_sent.clear()  # no one left to answer
                return True
            time.sleep(0.01)

    def ping_target_gone(self, target, ids):
        """Whether what a ping asked has gone, and so answers no ping."""
        return False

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
        ids = {self.window_id(window) for shown in windows.values() for window in shown}
        if ids:
            self.windowless_since = None
        elif self.windowless_since is None:
            self.windowless_since = now
        elif now - self.windowless_since > HANG_SECONDS:
            return self.fail("hang", "no window for %d s, and the program has not ended" % HANG_SECONDS)
        for number, (sent, target) in list(self.ping_sent.items()):
            if now - sent <= HANG_SECONDS:
                continue
            if self.ping_target_gone(target, ids):
                del self.ping_sent[number]
                continue
            return self.fail("hang", "no answer to a ping for %d s" % HANG_SECONDS)
        for kind, shown in windows.items():
            self.appeared[kind] += len({self.window_id(window) for window in shown} - self.last_seen)
        self.last_seen = ids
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
                key = self.window_id(window)
                try:
                    if not self.shown(window) or self.painted(window):
                        self.unpainted_since.pop(key, None)
                        continue
                except self.ACTION_ERRORS:
                    continue
                since = self.unpainted_since.setdefault(key, now)
                if now - since > HANG_SECONDS:
                    return self.fail("no paint", "the %s window shows one colour for %d s"
                                     % (kind, HANG_SECONDS))

    # --- the actions ------------------------------------------------------

    def windows_to_act_on(self):
        """The program's windows by kind, and every one of them as (kind,
        window); that there is none is noted once."""
        windows = self.windows()
        every = [(kind, window) for kind in KINDS + ("other",) for window in windows.get(kind, [])]
        if not every and not (self.recent and self.recent[-1].endswith("no window to act on")):
            self.note("no window to act on")
        return windows, every

    def toggle_tool(self, name="hardinfo"):
        """Plants the System Information tool's stand-in as NAME, or takes it
        away."""
        planted = os.path.join(self.tools, name)
        if os.path.exists(planted):
            self.note("remove the System Information tool")
            os.remove(planted)
        else:
            self.note("plant the System Information tool")
            shutil.copy(self.tool, planted)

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
            if self.THINK_SECONDS:
                time.sleep(self.random.uniform(0, 2 * self.THINK_SECONDS))
            if self.process is not None:
                try:
                    self.act()
                except self.ACTION_ERRORS as failure:
                    self.note("the action met a window that had gone (%s)" % type(failure).__name__)

    def report(self, figures):
        """Prints the figures (FIGURES: the frontend's own, as pairs of a
        count's name and its words) and a line per kind of failure; the
        exit status."""
        elapsed = time.monotonic() - self.began
        counted = "".join(", %d %s" % (self.figures[name], words) for name, words in figures)
        print("seed %d: %d actions in %.0f s; %d program starts, %d START presses%s; windows "
              "that appeared: %s"
              % (self.seed, self.figures["actions"], elapsed, self.figures["program starts"],
                 self.figures["START pressed"], counted,
                 ", ".join("%d %s" % (self.appeared[kind], kind) for kind in KINDS)))
        print("seed %d: %d crashes, %d hangs, %d unpainted windows, %d second windows, "
              "%d thread warnings; %d known faults of libraries"
              % (self.seed, *(self.failures[kind] for kind, _ in FAILURE_NAMES),
                 self.figures["known faults"]))
        for kind, name in FAILURE_NAMES:
            verdict = "FAILED" if self.failures[kind] else "ok"
            print("%s: no %s in %d actions (seed %d)" % (verdict, name, self.figures["actions"], self.seed))
        return 1 if self.failures else 0


def main(make_monkey, figures):
    """Runs a monkey from the command line: PROGRAM TOOL WORK_FOLDER SEED
    ACTIONS [MINUTES]; MAKE_MONKEY(program, tool, work, seed) makes it."""
    program, tool, work, seed, actions = sys.argv[1:6]
    minutes = float(sys.argv[6]) if len(sys.argv) > 6 else 0
    monkey = make_monkey(program, tool, work, int(seed))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        monkey.run(int(actions), minutes)
        monkey.stop_program()
    finally:
        if monkey.process is not None:
            monkey.process.kill()
    return monkey.report(figures)
