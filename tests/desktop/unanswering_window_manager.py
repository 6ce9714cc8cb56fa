"""A window manager that never answers the question of the frame: it claims
_NET_REQUEST_FRAME_EXTENTS and _NET_FRAME_EXTENTS in _NET_SUPPORTED, takes
the questions, and never sets the extents. Otherwise it manages as the
simplest window manager does: it maps what asks to be mapped and configures
what asks to be configured, with no frame.

It writes a line for each question and each window it maps, with the time
on a monotonic clock in milliseconds:
    asked WINDOW MS
    mapped WINDOW MS
Usage: unanswering_window_manager.py (DISPLAY names the display)
"""
import sys
import time

from Xlib import X, Xatom, display


def now_ms():
    return int(time.monotonic() * 1000)


def main():
    screen_display = display.Display()
    root = screen_display.screen().root
    atom = lambda name: screen_display.intern_atom(name)  # noqa: E731
    request = atom("_NET_REQUEST_FRAME_EXTENTS")
    # The check window says a window manager runs, as EWMH has it.
    check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    for window in (root, check):
        window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"unanswering")
    supported = ["_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS",
                 "_NET_FRAME_EXTENTS", "_NET_WM_NAME"]
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, [atom(n) for n in supported])
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    screen_display.sync()
    print("managing", flush=True)

    while True:
        event = screen_display.next_event()
        if event.type == X.MapRequest:
            event.window.map()
            print(f"mapped {event.window.id} {now_ms()}", flush=True)
        elif event.type == X.ConfigureRequest:
            asked = {}
            for name, flag in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                               ("height", X.CWHeight), ("border_width", X.CWBorderWidth)):
                if event.value_mask & flag:
                    asked[name] = getattr(event, name)
            if asked:
                event.window.configure(**asked)
        elif event.type == X.ClientMessage and event.client_type == request:
            print(f"asked {event.window.id} {now_ms()}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
