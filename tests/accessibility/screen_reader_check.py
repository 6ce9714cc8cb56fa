#!/usr/bin/python3
"""What a screen reader gets from a running KAVRO.

Drives the keyboard as a blind user would (xdotool), and checks through
AT-SPI (pyatspi) the accessible tree of each window, the focus on start and
on Tab, the events of a run, the dialog's texts, the chart's text and a
word-by-word reading of every text control; and in orca's debug log, what
orca said. Every wait has a limit; AT-SPI calls time out, so a program that
hangs fails the check instead of hanging it.
"""
import argparse
import json
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

# The program's version, as its windows show it: read from the window data.
VERSION = ""
from gi.repository import Atspi, GLib  # noqa: E402

LIMIT = 45  # seconds: the longest any one wait may take
failures = []


def check(description, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + description + ("" if ok or not detail else f" ({detail})"))
    if not ok:
        failures.append(description)
    return ok


def give_up(description):
    check(description, False)
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def eventually(predicate, limit=LIMIT):
    """Polls predicate until it returns something true, for up to `limit` seconds."""
    deadline = time.monotonic() + limit
    while True:
        pump()
        try:
            value = predicate()
        except GLib.GError:
            value = None  # an object that went away while asked
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, timeout=LIMIT)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=LIMIT)


# --- the program's own data, as the window data gives it -------------------

def window_data(path):
    """The window data that print_window_data wrote: list, chart, dialog texts, version."""
    with open(path, encoding="utf-8") as data:
        return json.load(data)


# --- what orca said ---------------------------------------------------------

# The voice's settings follow the text; orca 48 nests the family in them.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*\[?\{.*\}\]?\s*$")


class OrcaLog:
    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()

    def utterances(self):
        return [m.group(2) for m in map(SPEECH.match, self.lines()) if m]

    def mark(self):
        return len(self.utterances())

    def said(self, predicate, since, limit=LIMIT):
        """The first utterance after `since` that predicate accepts, waiting for it."""
        def find():
            return next((u for u in self.utterances()[since:] if predicate(u)), None)
        return eventually(find, limit)

    def quiet(self, still=1.0, limit=LIMIT):
        """Waits until orca has said nothing new for `still` seconds: every key
        sent before has had its answer, however slowly orca works."""
        deadline = time.monotonic() + limit
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= still:
                return True
        return False

    def line_of(self, predicate):
        return next((i for i, line in enumerate(self.lines()) if predicate(line)), None)


# --- the accessible tree ----------------------------------------------------

def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "KAVRO"), None)


def window(title):
    app = application()
    if app is None:
        return None
    return next((w for w in app if w is not None and w.name == title
                 and w.getState().contains(pyatspi.STATE_SHOWING)), None)


def answers(obj):
    """Whether the program answers a question that needs it awake (extents are never cached)."""
    try:
        obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return True
    except GLib.GError:
        return False


def descendants(root):
    found = []
    for child in root:
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def role_of(obj):
    """The role's name as AT-SPI has long spelt it: newer AT-SPI calls a
    push button "button"."""
    if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return obj.getRoleName()


def find(root, role, name=None):
    return next((o for o in descendants(root) if role_of(o) == role
                 and (name is None or o.name == name)), None)


def focused(root):
    return [o for o in descendants(root) if o.getState().contains(pyatspi.STATE_FOCUSED)]


def focused_is(root, role, name):
    return any(role_of(o) == role and o.name == name for o in focused(root))


def has_state(obj, state):
    return obj.getState().contains(state)


class Events:
    """The AT-SPI events of interest, as they reach a screen reader."""

    TYPES = ("object:state-changed:focused", "object:property-change:accessible-name",
             "object:state-changed:showing")

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.TYPES)

    def on_event(self, event):
        try:
            role, name = role_of(event.source), event.source.name
        except GLib.GError:
            role = name = None
        self.seen.append((event.type, role, name, event.detail1))

    def mark(self):
        pump()
        return len(self.seen)

    def since(self, mark):
        pump()
        return self.seen[mark:]


def read_word_by_word(obj):
    """Steps through the text a word at a time; returns the words and whether it ended."""
    text = obj.queryText()
    count = text.characterCount
    words, offset = [], 0
    for _ in range(count + 2):
        word, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START)
        if offset >= count:
            return words, word == ""
        if end <= offset or start > offset:
            return words, False
        words.append(word)
        offset = end
    return words, False


def read_strings_by_word(obj):
    """As read_word_by_word, through the newer granularity query; None where it is not offered."""
    count = obj.queryText().characterCount
    words, offset = [], 0
    for step in range(count + 2):
        try:
            text_range = Atspi.Text.get_string_at_offset(obj, offset, Atspi.TextGranularity.WORD)
        except GLib.GError:
            if step == 0:
                return None, True  # not offered: Qt answers it from 6.5 on
            raise
        if offset >= count:
            return words, text_range.content == ""
        if text_range.end_offset <= offset:
            return words, False
        words.append(text_range.content)
        offset = text_range.end_offset
    return words, False


# --- the checks -------------------------------------------------------------

def check_start(orca, main):
    check("START holds the focus at start", eventually(lambda: focused_is(main, "push button", "START")))
    # Older orca says "push button", orca 48 "button".
    check("orca says START on start",
          orca.said(lambda u: u in ("START push button.", "START button."), 0))


def check_main_tree(main, list_entries):
    expected = [  # role, name, description
        ("push button", "START", "Press this button to start KAVRO"),
        ("push button", "EXIT", "Exit this program"),
        ("push button", "INFO", "Read what this program is all about?"),
        ("push button", "Graphical scores", "Graphical scores"),
        ("text", "Version", None),
        ("label", "Welcome to KAVRO", "This is the score output"),
        ("label", f"version {VERSION}", "This is an estimation of your system"),
        ("list", "These are previous tested systems, with their represented values", None),
        ("image", "KAVRO", None),
        ("image", "Processor card", None),
    ]
    for role, name, description in expected:
        obj = find(main, role, name)
        if check(f"main window: {role} '{name}'", obj is not None) and description is not None:
            check(f"main window: '{name}' is described as '{description}'",
                  obj.description == description, obj.description)
    version = find(main, "text", "Version")
    if version is not None:
        text = version.queryText()
        check("the version box's text is whole", text.getText(0, -1) == f"version {VERSION}",
              text.getText(0, -1))
    rows = find(main, "list")
    if rows is not None:
        names = [row.name for row in rows]
        check("the list has its 19 rows in order", names == list_entries, names)
        check("no row is selected or focused while the list has no focus",
              not any(has_state(row, pyatspi.STATE_SELECTED) or has_state(row, pyatspi.STATE_FOCUSED)
                      for row in rows))


def check_tab_order(orca, main, events, first_row):
    order = [("push button", "EXIT"), ("push button", "INFO"),
             ("list", "These are previous tested systems, with their represented values"),
             ("text", "Version"), ("push button", "Graphical scores"), ("push button", "START")]
    for role, name in order:
        mark, speech_mark = events.mark(), orca.mark()
        key("Tab")
        check(f"orca says '{name}' on Tab",
              orca.said(lambda u: name.lower() in u.lower() and not is_key_echo(u), speech_mark))
        # A program that hangs answers nothing more: the checks end there.
        if not answers(main):
            give_up(f"KAVRO answers once the focus moves to '{name}' and orca reads it")
        check(f"Tab moves the focus to {role} '{name}'", eventually(lambda: focused_is(main, role, name)))
        check(f"a focus event tells of {role} '{name}'", eventually(
            lambda: any(e[0] == "object:state-changed:focused" and e[3] == 1 and e[1] == role and e[2] == name
                        for e in events.since(mark))))
        if role == "list":
            rows = find(main, "list")
            check("in the list, the first row is current and focused",
                  eventually(lambda: has_state(rows[0], pyatspi.STATE_FOCUSED)))
            check("in the list, no row is selected",
                  not any(has_state(row, pyatspi.STATE_SELECTED) for row in rows))
            check("orca says the first row as the list takes the focus",
                  orca.said(lambda u: u == first_row, speech_mark))
        if role == "text":
            rows = find(main, "list")
            check("after the list, none of its rows is still focused",
                  eventually(lambda: not any(has_state(row, pyatspi.STATE_FOCUSED) for row in rows)))
            check_reading_the_version_box(orca, main, speech_mark)


def is_key_echo(utterance):
    return utterance.endswith(" ") and utterance.strip() in ("tab", "space", "left control", "home",
                                                             "right", "escape")


def check_reading_the_version_box(orca, main, focus_mark):
    # A user reading the box word by word to its end, as orca does it: each
    # key once orca has spoken for the one before.
    orca.said(lambda u: u.startswith(f"version {VERSION}") and u.endswith("."), focus_mark)
    if not answers(main):
        give_up("KAVRO answers once orca has read the version box")
    said = orca.utterances()[focus_mark:]
    check("orca reads the version box's whole text as it takes the focus",
          not any(f"version {VERSION[:-1]}" in u and f"version {VERSION}" not in u for u in said),
          said)
    box = find(main, "text", "Version").queryText()
    mark = orca.mark()
    key("Home")
    # Control goes down only once Home has moved the caret and orca has
    # spoken for it: held earlier, it would make Home a word step.
    check("Home moves the caret to the version box's start, and orca says 'v'",
          eventually(lambda: box.caretOffset == 0) and orca.said(lambda u: u == "v", mark))
    heard = []
    # On to the end, and once more there, where Qt's own line edit hangs.
    # Control is held until orca has spoken, as a user holds it: orca tells
    # a word step from a character step by the keys down as it speaks.
    xdotool("keydown", "ctrl")
    try:
        for _ in range(box.characterCount):
            at_end = box.caretOffset == box.characterCount
            mark = orca.mark()
            xdotool("key", "Right")
            if at_end:
                break
            heard.append(orca.said(lambda u: not is_key_echo(u), mark, limit=15))
    except GLib.GError as error:
        heard.append(str(error))
    finally:
        xdotool("keyup", "ctrl")
    check("orca reads the version box word by word to its end",
          heard and heard[0] == "version" and "".join(map(str, heard)) == f"version{VERSION}", heard)
    # A program that hangs answers nothing more: the checks end here.
    if not answers(main):
        give_up("KAVRO still answers after a word-by-word reading to the end")
    check("KAVRO still answers after a word-by-word reading to the end", True)


def check_run(orca, main, events):
    start = find(main, "push button", "START")
    score_label = find(main, "label", "Welcome to KAVRO")
    rating_label = find(main, "label", f"version {VERSION}")
    if not (start and score_label and rating_label):
        give_up("the main window's START and result labels are there")
    speech_mark, event_mark = orca.mark(), events.mark()
    key("space")
    # A notification before Qt 6.8, an announcement from it on.
    wait = orca.said(lambda u: u.startswith(("notification Wait 3 seconds...", "Wait 3 seconds...")),
                     speech_mark)
    check("orca says that the measurement is starting", wait)
    check("the score appears", eventually(lambda: score_label.name.isdigit(), 60))
    score, rating = score_label.name, rating_label.name
    result = orca.said(lambda u: f"Score {score}, {rating}" in u, speech_mark)
    check(f"orca speaks the score and the rating ('Score {score}, {rating}')", result)
    if wait and result:
        utterances = orca.utterances()[speech_mark:]
        check("orca says the wait before the result", utterances.index(wait) < utterances.index(result))
        wait_line = orca.line_of(lambda line: f"SPEECH OUTPUT: '{wait}" in line)
        # Older orca logs an object as "[label | 45]", orca 48 as "[label: '45']".
        score_line = orca.line_of(
            lambda line: f"object:property-change:accessible-name for [label | {score}]" in line
            or f"object:property-change:accessible-name for [label: '{score}']" in line)
        check("orca says the wait before the result appears (before the measurement holds the program)",
              wait_line is not None and score_line is not None and wait_line < score_line)
        print(f"note: orca's times: {timing(orca, score, result)}")
    check("the rating's name says its marks in words",
          "\u00bb" not in rating and "\u00ab" not in rating and rating.startswith("\u00b1 "), rating)
    run_events = events.since(event_mark)
    for label, name in (("score", score), ("rating", rating)):
        changes = [e for e in run_events
                   if e[0] == "object:property-change:accessible-name" and e[1] == "label" and e[2] == name]
        check(f"the {label} label sends one name change per run", len(changes) == 1, len(changes))
    if wait and wait.startswith("notification"):
        # Before Qt 6.8 each message is a notification object of its own.
        check("a notification with the result appears on the bus",
              any(e[0] == "object:state-changed:showing" and e[1] == "notification" and e[3] == 1
                  and score in (e[2] or "") for e in run_events))
    check("the focus stays on START, now 'Thank you'",
          eventually(lambda: focused_is(main, "push button", "Thank you")))


def timing(orca, score, result):
    stamps = {}
    for line in orca.lines():
        if f"accessible-name for [label | {score}]" in line and "appeared" not in stamps:
            stamps["appeared"] = line.split(" - ")[0]
        match = SPEECH.match(line)
        if match and match.group(2) == result and "spoken" not in stamps:
            stamps["spoken"] = match.group(1)
    return f"result on the bus {stamps.get('appeared')}, spoken {stamps.get('spoken')}"


def check_dialog(orca, main, data):
    # Each key once the one before has moved the focus.
    for name in ("EXIT", "INFO"):
        key("Tab")
        if not eventually(lambda: focused_is(main, "push button", name)):
            give_up(f"Tab reaches {name}")
    mark = orca.mark()
    key("space")
    dialog = eventually(lambda: window("KAVRO RESULTS"))
    if not dialog:
        give_up("INFO opens the dialog")
    description = data["description"]
    address = data["resultsAddress"]
    web = data["webAddress"]
    spoken = orca.said(lambda u: u.startswith("KAVRO RESULTS dialog"), mark)
    check("orca reads the dialog as it opens", spoken)
    caption = data["frameCaption"]
    check("orca reads the frame's caption, before the explanation it heads, as the dialog opens",
          spoken is not None and caption in spoken and description in spoken
          and spoken.index(caption) < spoken.index(description))
    for what, text in (("the explanation", description), ("the version", f"Version {VERSION}"),
                       ("'Sent your results to:'", "Sent your results to:"),
                       ("the e-mail address", address), ("the web address", web)):
        check(f"orca reads {what} as the dialog opens", spoken is not None and text in spoken)
    explanation = next((o for o in descendants(dialog) if o.name == description), None)
    if check("the explanation is a text of the dialog", explanation is not None):
        check("the explanation stands on its own, labelled by nothing",
              not explanation.getRelationSet())
    for name in (f"E-mail address {address}", f"Web address {web}"):
        label = find(dialog, "label", name)
        if check(f"the dialog has the label '{name}'", label is not None):
            check(f"'{name}' takes the keyboard focus", has_state(label, pyatspi.STATE_FOCUSABLE))
    check("OK holds the focus", eventually(lambda: focused_is(dialog, "push button", "OK")))
    check_flat_review(orca, (caption, description, "Sent your results to:", address, web))
    for role, name in (("push button", "System Info..."), ("label", f"E-mail address {address}"),
                       ("label", f"Web address {web}"), ("push button", "OK")):
        mark = orca.mark()
        key("Tab")
        check(f"in the dialog, Tab moves the focus to '{name}'",
              eventually(lambda: focused_is(dialog, role, name)))
        check(f"orca says '{name}'", orca.said(lambda u: u.startswith(name), mark))
    key("Escape")
    check("Esc closes the dialog", eventually(lambda: window("KAVRO RESULTS") is None))


def check_flat_review(orca, texts):
    """orca's flat review (the desktop layout's keypad) reads the dialog's
    texts line by line: from the top, every text comes in one line or another."""
    heard = []
    for _ in range(13):
        key("KP_Home")  # the previous line, until the top is reached
    # Every line before is said before the reading down starts: on a busy
    # machine orca's answers come late, and would be taken for the next key's.
    orca.quiet()
    for _ in range(12):
        if all(any(text in line for line in heard) for text in texts):
            break
        mark = orca.mark()
        key("KP_Prior")  # the next line
        line = orca.said(lambda u: True, mark)
        if not line:
            break  # the bottom: nothing more to say
        heard.append(line)
        orca.quiet()
    for text in texts:
        check(f"flat review reads '{text[:40]}'", any(text in line for line in heard),
              " | ".join(heard))


def check_chart(orca, main, bars):
    if not eventually(lambda: focused_is(main, "push button", "INFO")):
        give_up("the focus is back on INFO")
    for name in ("These are previous tested systems, with their represented values", "Version",
                 "Graphical scores"):
        key("Tab")
        if not eventually(lambda: any(o.name == name for o in focused(main))):
            give_up(f"Tab from INFO reaches '{name}'")
    mark = orca.mark()
    key("space")
    statistics = eventually(lambda: window("KAVRO STATISTICS"))
    if not statistics:
        give_up("the graph button opens the statistics window")
    chart = eventually(lambda: find(statistics, "image", "Bar chart of reference scores"))
    if not check("the statistics window has its chart", chart):
        return
    check("the chart holds the focus", eventually(lambda: has_state(chart, pyatspi.STATE_FOCUSED)))
    text = chart.description
    bars_text = text.split(". ", 1)[1].rstrip(".") if ". " in text else ""
    listed = [tuple(bar.rsplit(": ", 1)) for bar in bars_text.split("; ")]
    listed = [(bar[0], int(bar[1])) if len(bar) == 2 and bar[1].isdigit() else bar for bar in listed]
    check("the chart's text lists each system and its score, in the chart's order",
          listed == bars, chart.description)
    # Older orca says the description alone; orca 48 after the chart's name
    # and role.
    check("orca reads the chart's text when the window opens",
          orca.said(lambda u: u == chart.description or u.endswith(" " + chart.description), mark))
    key("alt+F4")
    check("the statistics window closes", eventually(lambda: window("KAVRO STATISTICS") is None))


def check_word_reading(main):
    for obj in [o for o in descendants(main) if "Text" in pyatspi.listInterfaces(o)]:
        words, ended = read_word_by_word(obj)
        whole = obj.queryText().getText(0, -1)
        check(f"reading '{obj.name}' word by word ends", ended, words)
        check(f"reading '{obj.name}' word by word gives its whole text", "".join(words) == whole, words)
        words, ended = read_strings_by_word(obj)
        if words is None:
            print(f"note: '{obj.name}' offers no word strings by granularity")
            check("KAVRO still answers after that", application() is not None)
        else:
            check(f"reading '{obj.name}' by word strings ends", ended, words)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orca-log", required=True)
    parser.add_argument("--data", required=True, help="the window data, from print_window_data")
    args = parser.parse_args()
    data = window_data(args.data)
    global VERSION
    VERSION = data["version"]

    # A hung program fails its call after 10 seconds instead of hanging it.
    pyatspi.setTimeout(10000, 15000)
    orca = OrcaLog(args.orca_log)
    events = Events()
    main_window = eventually(lambda: window("KAVRO"), 60)
    if not main_window:
        give_up("KAVRO's main window is on the accessibility bus")

    list_entries = data["list"]
    check_start(orca, main_window)
    check_main_tree(main_window, list_entries)
    check_tab_order(orca, main_window, events, list_entries[0])
    check_run(orca, main_window, events)
    check_dialog(orca, main_window, data)
    check_chart(orca, main_window, [(bar["system"], bar["score"]) for bar in data["chart"]])
    check_word_reading(main_window)

    print(f"{len(failures)} check(s) failed" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
