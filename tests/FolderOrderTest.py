#!/usr/bin/env python3
"""The order of folders: the project keeps it, and a small project that breaks it in each way is caught.

Usage: FolderOrderTest.py PROJECT_FOLDER
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
CHECKER = PROJECT / "scripts" / "folder-order"

# A project in the right order: every folder of src/ and two tools, one of them not named in the order.
SOUND_PROJECT = {
    "src/CMakeLists.txt": """
        nimbovale_library(platform platform PUBLIC Threads::Threads)
        nimbovale_library(level level PUBLIC platform)
        nimbovale_library(shell shell PUBLIC level)
        nimbovale_library(progression progression PUBLIC shell)
        nimbovale_library(services services PUBLIC progression)
        nimbovale_library(app app PUBLIC services)
        add_executable(nimbovale app/main.cpp)
        target_link_libraries(nimbovale PRIVATE app)
    """,
    "tools/CMakeLists.txt": """
        nimbovale_library(pack pack PUBLIC platform level)
        nimbovale_library(drive drive PUBLIC app)
        add_executable(nimbovale-probe probe/main.cpp)
        target_link_libraries(nimbovale-probe PRIVATE drive pack)
    """,
    "src/platform/Clock.h": '#include <chrono>\n#include "platform/Other.h"\n',
    "src/level/Scene.cpp": '#include "platform/Clock.h"\n',
    "src/shell/Host.h": '#include "level/Scene.h"\n#include "platform/Clock.h"\n',
    "src/progression/Map.cpp": '#include "shell/Host.h"\n',
    "src/services/Adverts.cpp": '#include "progression/Map.h"\n',
    "src/app/main.cpp": '#include "services/Adverts.h"\n',
    "tools/pack/Pack.cpp": '#include "level/Scene.h"\n#include "pack/Pack.h"\n',
    "tools/drive/Driver.cpp": '#include "app/Game.h"\n',
    "tools/probe/main.cpp": '#include "drive/Driver.h"\n#include "pack/Pack.h"\n',
}


def run_checker(project):
    result = subprocess.run([sys.executable, CHECKER, project], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


class FolderOrderTest(unittest.TestCase):
    def checked(self, changes):
        """What the checker says of the sound project with these files replaced (None removes one)."""
        with tempfile.TemporaryDirectory() as folder:
            files = {**SOUND_PROJECT, **changes}
            for name, text in files.items():
                if text is not None:
                    path = Path(folder) / name
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
            return run_checker(folder)

    def test_the_project_keeps_the_order(self):
        self.assertEqual(run_checker(PROJECT), (0, []))

    def test_a_project_in_order_passes(self):
        self.assertEqual(self.checked({}), (0, []))

    def test_each_way_of_breaking_the_order_is_caught(self):
        cases = {
            "include upward": (
                {"src/level/Scene.cpp": '#include "platform/Clock.h"\n#include "shell/Host.h"\n'},
                "src/level/Scene.cpp:2: includes shell/, which stands after level/",
            ),
            "include of a tool": (
                {"src/app/main.cpp": '  #  include <drive/Driver.h>\n'},
                "src/app/main.cpp:1: includes drive/, which stands after app/",
            ),
            "include of a tool named later": (
                {"tools/pack/Pack.cpp": '#include "drive/Driver.h"\n'},
                "tools/pack/Pack.cpp:1: includes drive/, which stands after pack/",
            ),
            "include of a tool not named": (
                {"tools/drive/Driver.cpp": '#include "probe/Probe.h"\n'},
                "tools/drive/Driver.cpp:1: includes probe/, which stands after drive/",
            ),
            "include between two tools not named": (
                {"tools/gauge/Gauge.cpp": '#include "probe/Probe.h"\n'},
                "tools/gauge/Gauge.cpp:1: includes probe/, which stands after gauge/",
            ),
            "link upward over several lines": (
                {"src/CMakeLists.txt": SOUND_PROJECT["src/CMakeLists.txt"].replace(
                    "nimbovale_library(level level PUBLIC platform)",
                    "nimbovale_library(level level\n  PUBLIC platform\n  PRIVATE progression)")},
                "src/CMakeLists.txt:3: level links progression, which stands after level/",
            ),
            "link of a tool from an executable of src": (
                {"src/CMakeLists.txt": SOUND_PROJECT["src/CMakeLists.txt"].replace(
                    "PRIVATE app)", "PRIVATE app pack)")},
                "src/CMakeLists.txt:9: nimbovale links pack, which stands after app/",
            ),
            "folder of src outside the order": (
                {"src/extras/Extra.h": "\n"},
                "src/extras: not in the order of folders",
            ),
        }
        for name, (changes, problem) in cases.items():
            with self.subTest(name):
                self.assertEqual(self.checked(changes), (1, [problem]))

    def test_comments_and_other_words_do_not_count(self):
        code, problems = self.checked({
            "src/level/Scene.cpp": '// #include "shell/Host.h" is not allowed here\n#include "platform/Clock.h"\n',
            "src/CMakeLists.txt": SOUND_PROJECT["src/CMakeLists.txt"] + "# target_link_libraries(level app)\n",
        })
        self.assertEqual((code, problems), (0, []))


if __name__ == "__main__":
    unittest.main()
