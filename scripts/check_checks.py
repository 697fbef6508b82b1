#!/usr/bin/env python3
"""Proves that the checks of `make check` catch what they are for: each fault
below is planted in a scratch copy of the tree, and the check that should see
it must fail there, while the same copy without it passes. A check that lets a
planted fault through fails this one."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PLATFORM_FILE = "src/platform/core/scene.cpp"
GAME_FILE = "src/garage/garage.cpp"
UPWARD = "level/parking_manager.h"

# (what, check, file to change, text added to its end)
PLANTED = [
    ("an upward include", "check_layers.py", PLATFORM_FILE, f'#include "{UPWARD}"\n'),
    ("an upward include in angle brackets", "check_layers.py", PLATFORM_FILE,
     f"#include <{UPWARD}>\n"),
    ("an upward include through ..", "check_layers.py", PLATFORM_FILE,
     f'#include "platform/core/../../{UPWARD}"\n'),
    ("an upward include behind a macro", "check_layers.py", PLATFORM_FILE,
     f'#define TS_HIDDEN "{UPWARD}"\n#include TS_HIDDEN\n'),
    ("an upward include in an .inl file", "check_layers.py", "src/platform/core/hidden.inl",
     f'#include "{UPWARD}"\n'),
    ("an upward include in an .hpp file", "check_layers.py", "src/platform/core/hidden.hpp",
     f'#include "{UPWARD}"\n'),
    ("a game key in the engine layer", "check_platform_keys.py", PLATFORM_FILE,
     'static const char* kHidden = "CarLevelNum";\n'),
    ("a key written out in a store call", "check_game_keys.py", GAME_FILE,
     'static int Hidden(ts::PrefStore& prefs) { return prefs.GetInt("Cash"); }\n'),
    ("a built key written out in a store call", "check_game_keys.py", GAME_FILE,
     'static void Hidden(ts::PrefStore& p) { p.SetFloat("CarSeconds12", 1); }\n'),
    ("a pipe into head", "check_pipes.py", "scripts/hidden.sh",
     "#!/usr/bin/env bash\nset -euo pipefail\nv=\"$(ls / | head -1)\"\n"),
    ("a component with no row", "components_doc.py", "src/level/hidden_rule.h",
     "class HiddenRule : public Component {\n  TS_COMPONENT(HiddenRule)\n};\n"),
    ("a scene that adds a component the table does not say", "components_doc.py", GAME_FILE,
     "static void Hidden(ts::SceneObject& o) { o.AddComponent<ts::ParkingBar>(); }\n"),
    ("a level changed after the level documents", "levels_fingerprint.py",
     "assets/levels/car_00.json", " "),
]


def copy_tree(dest):
    for folder in ("src", "scripts", os.path.join("assets", "levels"), os.path.join("docs", "levels")):
        shutil.copytree(os.path.join(ROOT, folder), os.path.join(dest, folder),
                        ignore=shutil.ignore_patterns("__pycache__", "*.png"))
    for rel in (os.path.join("assets", "catalogue.json"), os.path.join("docs", "components.md"),
                os.path.join("docs", "levels.md")):
        shutil.copyfile(os.path.join(ROOT, rel), os.path.join(dest, rel))
    # check_pipes reads the files git tracks.
    subprocess.run(["git", "init", "-q", dest], check=True)
    subprocess.run(["git", "-C", dest, "add", "-A"], check=True)


def run(check, tree):
    result = subprocess.run([sys.executable, os.path.join(HERE, check), tree],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main():
    faults = []
    with tempfile.TemporaryDirectory(prefix="tightspot-checks-") as scratch:
        clean = os.path.join(scratch, "clean")
        copy_tree(clean)
        checks = sorted({check for _, check, _, _ in PLANTED})
        for check in checks:
            code, out = run(check, clean)
            if code != 0:
                faults.append(f"{check} fails on the tree as it is:\n{out}")
        for what, check, rel, text in PLANTED:
            path = os.path.join(clean, rel)
            before = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    before = f.read()
            with open(path, "a", encoding="utf-8") as f:
                f.write(text)
            subprocess.run(["git", "-C", clean, "add", "-A"], check=True)
            code, _ = run(check, clean)
            if code == 0:
                faults.append(f"{check} lets {what} in {rel} through")
            if before is None:
                os.remove(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(before)
            subprocess.run(["git", "-C", clean, "add", "-A"], check=True)
    for fault in faults:
        print(f"check_checks: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
