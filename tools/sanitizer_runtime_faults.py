#!/usr/bin/env python3
"""Whether every test that failed in a sanitizer run failed only because
LeakSanitizer's own tracer died as the test process ended.

LeakSanitizer stops every thread under ptrace to look for leaks at the end;
its tracer dies there ("Tracer caught signal 11", "LeakSanitizer has
encountered a fatal error") where it cannot read an entry of a plugin's
dynamic thread-local storage, a fault of the sanitizer's runtime that says
nothing of the program. A test that failed so is worth running again with
that storage left unread; any other failure is the test's own.

    sanitizer_runtime_faults.py RESULTS.xml   (CTest's --output-junit)

Prints each failed test and why; the status is 0 only where there were
failures and each was the tracer's.
"""

import sys
import xml.etree.ElementTree as ElementTree

TRACER_DIED = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")


def failed_tests(results):
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        if case.get("status") == "fail" or case.find("failure") is not None:
            output = case.find("system-out")
            yield case.get("name"), "".join(output.itertext()) if output is not None else ""


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__)
    failures = list(failed_tests(arguments[0]))
    tracer_only = [name for name, output in failures if all(words in output for words in TRACER_DIED)]
    for name, _ in failures:
        why = "LeakSanitizer's tracer died at its end" if name in tracer_only else "its own failure"
        print(f"failed: {name} ({why})")
    return 0 if failures and len(tracer_only) == len(failures) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
