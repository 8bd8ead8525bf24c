#!/usr/bin/env python3
"""Level downloads from servers that misbehave on purpose: one that never answers, one that stops after
the headers, endless headers, endless bodies with and without a size, and redirects in a circle or to an
endless body. Each must end on the download error panel while the game goes on running, and leave the
storage folder small, with no part of a download kept. An endless fallback ends too, silently.

    hostile.py BUILD_FOLDER [CASE...]
"""

import pathlib
import select
import socketserver
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

from drive import Game, check

LEVEL = "Nimbo_2.zip"
# The largest level file that the game accepts: bodies beyond it are refused.
MAX_LEVEL_BYTES = 16 << 20
# No connection outlives this, in seconds, whatever the game does.
CONNECTION_LIMIT = 60
# The longest that the game may take to give up on a server, in real seconds: its patience with a
# stalled one is 20 s.
GIVING_UP_LIMIT = 45
CHUNK = b"\xa5" * 65536


class Hostile(socketserver.ThreadingTCPServer):
    """Answers each request by the first part of its path, always badly. It counts the requests of each
    path and the connections still open of each kind."""

    daemon_threads = True
    allow_reuse_address = False

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.lock = threading.Lock()
        self.requests = {}
        self.open = {}
        self.ending = threading.Event()
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def address(self, kind):
        return f"http://127.0.0.1:{self.server_address[1]}/{kind}/"

    def count(self, table, key, step):
        with self.lock:
            table[key] = table.get(key, 0) + step

    def still_open(self, kind):
        with self.lock:
            return self.open.get(kind, 0)

    def requests_of(self, path):
        with self.lock:
            return self.requests.get(path, 0)

    def stop(self):
        self.ending.set()
        self.shutdown()
        self.server_close()


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        head = b""
        while b"\r\n\r\n" not in head and len(head) < 65536:
            part = self.request.recv(4096)
            if not part:
                return
            head += part
        path = head.split(b" ")[1].decode()
        kind = path.strip("/").split("/")[0]
        self.server.count(self.server.requests, path, 1)
        self.server.count(self.server.open, kind, 1)
        self.deadline = time.monotonic() + CONNECTION_LIMIT
        try:
            getattr(self, "answer_" + kind.replace("-", "_"), self.answer_unknown)()
        except OSError:
            pass
        finally:
            self.server.count(self.server.open, kind, -1)

    def hold(self):
        """Sends nothing more until the client hangs up, the connection's time is up or the server ends."""
        while time.monotonic() < self.deadline and not self.server.ending.is_set():
            readable, _, _ = select.select([self.request], [], [], 0.05)
            if readable and not self.request.recv(4096):
                return

    def stream(self, head, frame=lambda chunk: chunk):
        self.request.sendall(head)
        while time.monotonic() < self.deadline and not self.server.ending.is_set():
            self.request.sendall(frame(CHUNK))

    def answer_silent(self):
        self.hold()

    def answer_headers(self):
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 2000000\r\n\r\n"
                             + CHUNK[:100])
        self.hold()

    def answer_endless_headers(self):
        self.stream(b"HTTP/1.1 200 OK\r\n", lambda chunk: b"X-Filler: %s\r\n" % chunk[:1000].hex().encode())

    def answer_endless(self):
        self.stream(b"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\n\r\n")

    answer_endless_fallback = answer_endless

    def answer_endless_chunked(self):
        self.stream(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                    lambda chunk: b"%x\r\n%s\r\n" % (len(chunk), chunk))

    def answer_endless_huge(self):
        self.stream(b"HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n")

    def answer_endless_fitting(self):
        """Names a size that the game accepts, then sends more than that, all of it no level."""
        self.stream(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % (MAX_LEVEL_BYTES - 1))

    def redirect(self, kind):
        self.request.sendall(b"HTTP/1.1 302 Found\r\nLocation: /%s/%s\r\nContent-Length: 0\r\n\r\n"
                             % (kind.encode(), LEVEL.encode()))

    def answer_circle(self):
        self.redirect("circle")

    def answer_ring_a(self):
        self.redirect("ring-b")

    def answer_ring_b(self):
        self.redirect("ring-a")

    def answer_to_endless(self):
        self.redirect("endless")

    def answer_to_huge(self):
        self.redirect("endless-huge")

    def answer_unknown(self):
        self.request.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")


class Sampler:
    """Notes the largest size of the storage folder, every few milliseconds, while it runs."""

    def __init__(self, game):
        self.game = game
        self.largest = 0
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            try:
                self.largest = max(self.largest, self.game.stored_bytes())
            except FileNotFoundError:
                pass  # A file went while it was being measured.
            time.sleep(0.005)

    def stop(self):
        self.running = False
        self.thread.join()
        return self.largest


# The kinds of server whose connection stays open, without an end in sight, while the game goes on.
STALLING = ("silent", "headers")
CASES = STALLING + ("endless-headers", "endless", "endless-chunked", "endless-huge", "endless-fitting", "circle", "ring-a",
                    "to-endless", "to-huge")


def run_case(build, folder, server, kind):
    game = Game(build, folder, server.address(kind), server.address("fallback"))
    try:
        game.to_title()
        sampler = Sampler(game)
        started = time.monotonic()
        game.choose_level_2()
        if kind in STALLING:
            game.send("wait 1600")
            # Had the game thread waited for the download, the server would have hung up by now.
            check(server.still_open(kind) == 1, f"{kind}: the game ran no frames while the server held on")
            check(game.shown("homebtn"), f"{kind}: the home button did not come while the server held on")
        longest_command = 0
        while not game.retry_offered():
            check(time.monotonic() - started < GIVING_UP_LIMIT, f"{kind}: the download never ended")
            before = time.monotonic()
            game.send("wait 100")
            longest_command = max(longest_command, time.monotonic() - before)
            time.sleep(0.1)
        given_up = time.monotonic() - started
        largest = sampler.stop()

        check(game.screen() == "game page" and game.send("state")["scene"] is None, f"{kind}: a level was loaded")
        left = sorted(item.name for item in game.storage.iterdir() if item.name.startswith("Nimbo_"))
        check(left == [], f"{kind}: the storage keeps {left}")
        check(largest <= MAX_LEVEL_BYTES + (1 << 20), f"{kind}: the storage grew to {largest} bytes")
        check(server.requests_of(f"/fallback/{LEVEL}") == 0, f"{kind}: the fallback was asked")
        game.send("until shown homebtn")
        game.send("tap homebtn")
        game.send("until screen gameselection")
        print(f"{kind}: error panel after {given_up:.1f} s, storage at most {largest} bytes, "
              f"longest 100 ms wait {longest_command * 1000:.0f} ms")
    finally:
        game.close()


def run_fallback_case(build, folder, server):
    """After a 404 from the primary, the fallback sends without end. Its failure shows nothing, as any
    failure of the fallback, and leaves the home button as the way on."""
    game = Game(build, folder, server.address("missing"), server.address("endless-fallback"))
    try:
        game.to_title()
        game.choose_level_2()
        started = time.monotonic()
        while server.requests_of(f"/endless-fallback/{LEVEL}") == 0 or server.still_open("endless-fallback"):
            check(time.monotonic() - started < GIVING_UP_LIMIT, "the fallback's download never ended")
            game.send("wait 100")
            time.sleep(0.1)
        game.send("wait 2000")
        check(not game.retry_offered(), "a retry was offered after the fallback failed")
        check(not any(game.storage.glob("Nimbo_*")), "a part of the download was kept")
        game.send("tap homebtn")
        game.send("until screen gameselection")
        print("fallback: the endless download ended without a retry, and home led on")
    finally:
        game.close()


def main(build, kinds):
    """Runs the cases a few at a time, the stalling ones first, since they take the longest."""
    server = Hostile()
    try:
        with tempfile.TemporaryDirectory() as temporary, ThreadPoolExecutor(max_workers=4) as pool:
            def run(kind):
                folder = pathlib.Path(temporary) / kind
                if kind == "fallback":
                    return run_fallback_case(pathlib.Path(build), folder, server)
                return run_case(pathlib.Path(build), folder, server, kind)

            for case in [pool.submit(run, kind) for kind in kinds or CASES + ("fallback",)]:
                case.result()
    finally:
        server.stop()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
