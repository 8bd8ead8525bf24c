"""The game through its scripted driver, for tests that put it in front of servers on loopback."""

import json
import pathlib
import queue
import subprocess
import threading

NO_SERVICES = "[services]\nadverts = false\ngame_services = false\npush = false\n"

# How long one command may take, in real seconds, before the run counts as hung.
COMMAND_PATIENCE = 90


class Failure(AssertionError):
    pass


def check(holds, message):
    if not holds:
        raise Failure(message)


class Game:
    """One run of `nimbovale-drive` on a storage folder of its own, whose level servers are `primary`
    and `fallback`."""

    def __init__(self, build, folder, primary, fallback):
        self.storage = pathlib.Path(folder) / "storage"
        self.storage.mkdir(parents=True)
        config = pathlib.Path(folder) / "settings.toml"
        config.write_text(NO_SERVICES + f'[servers]\nlevels_primary = "{primary}"\n'
                          f'levels_fallback = "{fallback}"\n')
        self.process = subprocess.Popen(
            [str(pathlib.Path(build) / "bin/nimbovale-drive"), "--storage", str(self.storage),
             "--config", str(config)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.answers = queue.Queue()
        threading.Thread(target=self._listen, daemon=True).start()

    def _listen(self):
        for line in self.process.stdout:
            self.answers.put(line)
        self.answers.put(None)

    def send(self, command):
        """The answer to one command, which must succeed."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        try:
            line = self.answers.get(timeout=COMMAND_PATIENCE)
        except queue.Empty:
            raise Failure(f"'{command}' was not answered within {COMMAND_PATIENCE} s") from None
        check(line is not None, f"the driver ended on '{command}'")
        answer = json.loads(line)
        check(answer["ok"], f"'{command}' failed: {answer.get('error')}")
        return answer

    def shown(self, path):
        return self.send("clip " + path)["shown"]

    def screen(self):
        return self.send("state")["screen"]

    def analytics(self):
        return [event["name"] for event in self.send("events")["events"] if event["kind"] == "analytics"]

    def to_title(self):
        self.send("until screen declaration")
        if self.shown("privacy.langPop"):
            self.send("tap privacy.langPop.cls")
        self.send("until screen Title")

    def choose_level_2(self):
        """From the title, taps the button of level 2 on the map."""
        self.send("tap Titlepanel.start_mc")
        self.send("until screen gameselection")
        self.send("tap ch1")
        self.send("tap levelpanel.a2")

    def until_level(self):
        """Lets up to a minute of game time pass until a level is loaded."""
        for _ in range(300):
            if self.send("state")["scene"] is not None:
                return
            self.send("wait 200")
        raise Failure("no level was loaded")

    def retry_offered(self):
        """The download error panel: the retry button with its two notices, in place of the loading text."""
        shown = self.shown("refresBtn")
        check(self.shown("weak") == shown and self.shown("txtInfo1") == shown,
              "the retry button came without its notices")
        check(self.shown("loadtxt") != shown, "the loading text and the retry button showed together")
        return shown

    def stored_bytes(self):
        return sum(item.stat().st_size for item in self.storage.rglob("*") if item.is_file())

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)
