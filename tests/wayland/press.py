"""Drives KAVRO through the accessibility bus, which works the same on every
Wayland compositor: no compositor lets one client press another's buttons.

  press.py press WINDOW BUTTON       presses the button, once it is there
  press.py shows WINDOW ROLE TEXT    waits until the window shows TEXT in an
                                     object of ROLE (by name or text)
  press.py hides WINDOW ROLE TEXT    waits until the program shows no such
                                     object in a window of that title
  press.py gone WINDOW               waits until the window has closed
  press.py number WINDOW             prints the first whole number the window
                                     shows in a label
  press.py bar WINDOW                prints the buttons of the title bar the
                                     program draws in the window, if any
Exits 1, saying what it waited for, when that does not come within
LANE_PATIENCE seconds (60), the lanes' patience.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT = float(os.environ.get("LANE_PATIENCE", "60"))


def eventually(predicate):
    deadline = time.monotonic() + LIMIT
    while True:
        try:
            value = predicate()
        except GLib.GError:
            value = None  # an object that went away while asked
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "KAVRO"), None)


def windows(title):
    """The program's shown windows titled `title`: the main window and a
    message may share one."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "KAVRO":
            continue
        for w in app:
            if w is not None and w.name == title and \
                    w.getState().contains(pyatspi.STATE_SHOWING):
                yield w


def window(title):
    return next(windows(title), None)


def descendants(root):
    for child in root:
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def role_of(obj):
    """The role's name as AT-SPI has long spelt it: newer AT-SPI calls a
    push button "button"."""
    if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return obj.getRoleName()


def find(title, role, wanted=None):
    return next((o for w in windows(title) for o in descendants(w)
                 if role_of(o) == role and
                 (wanted is None or wanted in (o.name, text_of(o)))), None)


def give_up(what):
    sys.exit(f"  gave up after {LIMIT:g} s waiting for: {what}")


def main(command, title, *rest):
    if command == "press":
        button = eventually(lambda: find(title, "push button", rest[0]))
        if button is None:
            give_up(f"a button {rest[0]!r} in {title!r}")
        button.queryAction().doAction(0)
    elif command == "shows":
        if not eventually(lambda: find(title, rest[0], rest[1])):
            give_up(f"{title!r} to show the {rest[0]} {rest[1]!r}")
    elif command == "hides":
        # Asked of a program that is there: an object not found because the
        # program is not yet, or no longer, on the bus is not one hidden.
        if not eventually(lambda: program() is not None and find(title, rest[0], rest[1]) is None):
            give_up(f"{title!r} to show no {rest[0]} {rest[1]!r}")
    elif command == "gone":
        if not eventually(lambda: window(title) is None):
            give_up(f"{title!r} to close")
    elif command == "number":
        def number():
            return next((t for w in windows(title) for o in descendants(w)
                         if role_of(o) == "label" and (t := text_of(o) or o.name).isdigit()),
                        None)
        shown = eventually(number)
        if shown is None:
            give_up(f"{title!r} to show a number")
        print(shown)
    elif command == "bar":
        shown = eventually(lambda: window(title))
        if shown is None:
            give_up(f"a window {title!r}")
        bar = next((o for o in descendants(shown) if o.name == "Title bar"), None)
        if bar is not None:
            print(",".join(o.name for o in descendants(bar) if role_of(o) == "push button"))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(*sys.argv[1:])
