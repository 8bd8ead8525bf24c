#!/usr/bin/env python3
"""A level comes from a real web server on loopback, nginx run as the current user from a folder of its
own, and plays to its end: once from the primary folder and once, after a 404 there, from the fallback.

    nginx.py BUILD_FOLDER
"""

import ctypes
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from drive import Game, check

NGINX = shutil.which("nginx", path=os.environ.get("PATH", "") + ":/usr/sbin")
PR_SET_PDEATHSIG = 1
LEVEL = "Nimbo_2.zip"
LIST = "LevelVersionCheck.xml"


def configuration(folder, port):
    return f"""daemon off;
master_process off;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/error.log;
events {{ worker_connections 64; }}
http {{
  types {{ application/zip zip; application/xml xml; }}
  access_log {folder}/access.log;
  client_body_temp_path {folder}/temp/body;
  proxy_temp_path {folder}/temp/proxy;
  fastcgi_temp_path {folder}/temp/fastcgi;
  uwsgi_temp_path {folder}/temp/uwsgi;
  scgi_temp_path {folder}/temp/scgi;
  server {{
    listen 127.0.0.1:{port};
    root {folder}/site;
  }}
}}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def end_with_this_process():
    """Run in the child: should this script be killed, nginx is stopped too."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Nginx:
    """nginx serving `folder/site` on a free loopback port until it is stopped."""

    def __init__(self, folder):
        self.folder = folder
        (folder / "temp").mkdir()
        for _ in range(5):
            self.port = free_port()
            (folder / "nginx.conf").write_text(configuration(folder, self.port))
            self.process = subprocess.Popen(
                [NGINX, "-p", str(folder), "-c", str(folder / "nginx.conf"), "-e", str(folder / "error.log")],
                preexec_fn=end_with_this_process)
            if self._answers():
                return
            self.stop()
        raise RuntimeError("nginx did not start:\n" + (folder / "error.log").read_text())

    def _answers(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return True
            except OSError:
                time.sleep(0.05)
        return False

    def address(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def served(self):
        """(path, status) of each request, in order."""
        lines = (self.folder / "access.log").read_text().splitlines()
        return [(line.split('"')[1].split()[1], int(line.split('"')[2].split()[0])) for line in lines]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def play_level_2(build, folder, primary, fallback):
    """Plays level 2 to its end and gives the game's analytics and its version record of the file."""
    game = Game(build, folder, primary, fallback)
    try:
        game.to_title()
        game.analytics()
        game.choose_level_2()
        game.until_level()
        check(game.send("solve")["scenes"][-1] == "cong", "the level was not won")
        check((game.storage / LEVEL).read_bytes() == (folder.parent / "site/levels" / LEVEL).read_bytes(),
              "the cached file differs from the served one")
        return game.analytics(), game.send("field L2")["value"]
    finally:
        game.close()


def main(build):
    check(NGINX is not None, "nginx is not installed; ./check installs it")
    build = pathlib.Path(build)
    with tempfile.TemporaryDirectory() as temporary:
        root = pathlib.Path(temporary)
        (root / "site/levels").mkdir(parents=True)
        for name in (LEVEL, LIST):
            shutil.copyfile(build / "site/levels" / name, root / "site/levels" / name)
        nginx = Nginx(root)
        try:
            events, version = play_level_2(build, root / "primary", nginx.address("levels/"),
                                           nginx.address("missing/"))
            check("VOR_GAME_SERVER" in events and "LEVEL_START" in events, f"events: {events}")
            check(("/levels/" + LEVEL, 200) in nginx.served(), f"nginx served {nginx.served()}")
            check(version == 1, f"L2 is {version}, though the fallback, where the version list lies, has none")

            before = len(nginx.served())
            events, version = play_level_2(build, root / "fallback", nginx.address("missing/"),
                                           nginx.address("levels/"))
            check("CLOUD_SERVER" in events, f"events: {events}")
            listed = (root / "site/levels" / LIST).read_text().split("<L2>")[1].split("<")[0]
            check(version == int(listed), f"L2 is {version}, listed {listed}")
            requests = [entry for entry in nginx.served()[before:] if entry[0].endswith(LEVEL)]
            check(requests == [("/missing/" + LEVEL, 404), ("/levels/" + LEVEL, 200)], f"requests: {requests}")
        finally:
            nginx.stop()
    print("a level downloaded from nginx, from the primary and from the fallback, and was won")


if __name__ == "__main__":
    main(sys.argv[1])
