#!/usr/bin/python3
"""Frames per second of the web page in headless Chromium on software WebGL2
(SwiftShader), on a phone-sized screen, for the scenes named (the heaviest
levels by default), with the drawing quality the game settled on and how
many times it changed it. A benchmark: it reports, it asserts nothing.

    bench/web_fps.py PAGE_FOLDER [--size 390x844] [--seconds 10] [SCENE...]
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser_test import Game, serve  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--size", default="390x844")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("scenes", nargs="*", default=["CarNight", "Course", "TruckNight"])
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    server = serve(args.page)
    profile = tempfile.mkdtemp(prefix="tightspot-fps-")
    page = ChromiumPage(profile, width, height)
    try:
        page.start()
        game = Game(page)
        for scene in args.scenes:
            page.navigate(f"http://127.0.0.1:{server.server_port}/index.html?scene={scene}")
            game.wait_scene(scene)
            time.sleep(3)  # past loading and the first frames
            start_frames, start = game.frames(), time.time()
            time.sleep(args.seconds)
            frames, spent = game.frames() - start_frames, time.time() - start
            quality = game.probe("quality") or "?"
            print(f"web fps {scene} {width}x{height}: {frames / spent:.1f} "
                  f"({frames} frames in {spent:.1f} s, drawn at {quality} changes)", flush=True)
    finally:
        page.stop()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
