#!/usr/bin/python3
"""The web page draws the vehicles from their model files: in headless
Chromium at phone size the car showroom shows the first car built from its
.glb (parts of the model on show, the built-in cabin put away) and the page
reports no model it could not use.

    model_page_test.py PAGE_FOLDER [--screenshot FILE]

Prints 'N passed, N failed' and exits 1 on a failure."""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Game, serve  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    profile = tempfile.mkdtemp(prefix="tightspot-profile-")
    server = serve(args.page)
    page = ChromiumPage(profile)
    failed = 0
    try:
        page.start()
        page.navigate(f"http://127.0.0.1:{server.server_port}/index.html")
        g = Game(page)
        g.wait_scene("Menu")
        g.wait_for("the splash to go", lambda: not g.rect("/SplashCanvas/Splash"))
        g.tap("/Canvas/Modes/CarSelect")
        g.wait_scene("CarSelect")
        g.tap("/Canvas/LevelSelectMenu/Level 0")
        glass = g.wait_for("the car's glass on show", lambda: g.position("/Hatch/Body glass"))
        assert glass[1] > 0.5, f"the glass is at {glass}, not up on the car"
        assert not g.position("/Hatch/Cabin"), "the built-in cabin is on show"
        faults = [line for line in page.console if ".glb" in line]
        assert not faults, f"the page could not use a model: {faults[0]}"
        if args.screenshot:
            page.screenshot(args.screenshot)
        print("[       OK ] the showroom shows the car from its model", flush=True)
    except Exception as e:  # a failed step, or the page gone wrong
        failed = 1
        print(f"[  FAILED  ] the showroom shows the car from its model: {e}", flush=True)
        for line in page.console[-20:]:
            print(f"    console: {line}")
    finally:
        page.stop()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"{1 - failed} passed, {failed} failed")
    return failed


if __name__ == "__main__":
    sys.exit(main())
