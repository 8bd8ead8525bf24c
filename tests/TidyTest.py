#!/usr/bin/env python3
"""The clang-tidy runner on a small project built with Ninja: it reports a finding once, however many
files show it, and checks a file again only when the file or a header it reads has changed.

Usage: TidyTest.py PROJECT_FOLDER
"""

import json
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
RUNNER = PROJECT / "scripts" / "tidy"

FAULTY_HEADER = "#pragma once\n\ninline int* nothing() { return 0; }\n"
SOUND_HEADER = "#pragma once\n\ninline int* nothing() { return nullptr; }\n"
SOURCE = '#include "a/Shared.h"\n\nint* {name}() {{ return nothing(); }}\n'


class TidyTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(PROJECT / ".clang-tidy", self.folder / ".clang-tidy")
        self.write("src/a/Shared.h", FAULTY_HEADER)
        self.build = self.folder / "build"
        self.build.mkdir()
        commands, rules = [], ["rule cxx", "  command = $command", "  deps = gcc", "  depfile = $out.d"]
        for name in ("one", "two"):
            self.write(f"src/a/{name}.cpp", SOURCE.format(name=name))
            command = f"c++ -std=c++20 -I{self.folder / 'src'} -c {self.folder / 'src/a' / name}.cpp -o {name}.o"
            commands.append({"directory": str(self.build), "command": command,
                             "file": str(self.folder / f"src/a/{name}.cpp")})
            rules += [f"build {name}.o: cxx {self.folder / 'src/a' / name}.cpp",
                      f"  command = {command} -MD -MF {name}.o.d"]
        (self.build / "build.ninja").write_text("\n".join(rules) + "\n")
        (self.build / "compile_commands.json").write_text(json.dumps(commands))
        subprocess.run(["ninja", "-C", self.build, "--quiet"], check=True, capture_output=True)

    def write(self, name, text):
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def tidy(self):
        """The exit code, the findings and the numbers of files checked and skipped."""
        result = subprocess.run([sys.executable, RUNNER, self.build, "--project", self.folder, "--jobs", "2"],
                                capture_output=True, text=True)
        findings = [line for line in result.stdout.splitlines() if re.search(r": (warning|error):", line)]
        summary = re.search(r"tidy: (\d+) files checked in \d+ s, (\d+) unchanged", result.stdout)
        self.assertIsNotNone(summary, result.stdout + result.stderr)
        return result.returncode, findings, int(summary.group(1)), int(summary.group(2))

    def test_a_finding_in_a_shared_header_fails_once_and_is_checked_again_until_mended(self):
        code, findings, checked, skipped = self.tidy()
        self.assertEqual((code, checked, skipped), (1, 2, 0))
        self.assertEqual(len(findings), 1, findings)
        self.assertRegex(findings[0], r"src/a/Shared\.h:3:\d+: .*\[modernize-use-nullptr")
        self.assertEqual(self.tidy()[:3], (1, findings, 2))

        self.write("src/a/Shared.h", SOUND_HEADER)
        self.assertEqual(self.tidy(), (0, [], 2, 0))
        self.assertEqual(self.tidy(), (0, [], 0, 2))

    def test_a_change_to_a_header_or_the_configuration_checks_the_files_again(self):
        self.write("src/a/Shared.h", SOUND_HEADER)
        self.assertEqual(self.tidy(), (0, [], 2, 0))
        self.write("src/a/Shared.h", FAULTY_HEADER)
        self.assertEqual(self.tidy()[0::2], (1, 2))

        self.write("src/a/Shared.h", SOUND_HEADER)
        self.tidy()
        with open(self.folder / ".clang-tidy", "a") as config:
            config.write("# another line\n")
        self.assertEqual(self.tidy(), (0, [], 2, 0))
        self.assertEqual(len(list((self.build / "tidy-clean").iterdir())), 2, "the notes of older runs are gone")


if __name__ == "__main__":
    unittest.main()
