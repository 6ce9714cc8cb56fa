"""A Unix socket that accepts every connection and answers in no protocol:
it sends a few bytes of garbage, then, as asked, holds the connection open
without a further word ("hold") or closes it ("close"). It stands for a
DISPLAY or WAYLAND_DISPLAY that names something other than a display.

Usage: garbage_socket.py PATH hold|close
The socket is made at PATH (which must not exist) before the program
writes "listening" on standard output; it is removed as the program ends.
"""
import os
import signal
import socket
import sys
import threading

GARBAGE = b"\x07\x00garbage"


def answer(connection, hold):
    with connection:
        try:
            connection.sendall(GARBAGE)
            while hold and connection.recv(4096):
                pass
        except OSError:
            pass


def main():
    path, mode = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.listen(16)
        print("listening", flush=True)
        while True:
            connection, _ = server.accept()
            threading.Thread(target=answer, args=(connection, mode == "hold"), daemon=True).start()
    finally:
        os.unlink(path)


if __name__ == "__main__":
    main()
