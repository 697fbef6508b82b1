#!/usr/bin/python3
"""The web page in headless Chromium on a phone-sized screen (390 x 844, touch,
software WebGL2), played the way a player does: the page loads, taps lead
from the menu into a car level, holding the accelerator moves the car, and
the progress the taps saved is there again after the page is reloaded and
after the browser is closed and opened again on the same profile, and the
full-screen button covers none of the game's controls, upright or sideways.

    browser_test.py PAGE_FOLDER [--screenshots DIR]

With --screenshots, pictures of the page in portrait and landscape are
written there. Prints 'N passed, N failed' and exits 1 on a failure."""
import argparse
import functools
import http.server
import math
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402

WAIT = 90  # seconds; software drawing on a busy machine is slow to start


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Game:
    """What the page's probes say of the running game."""

    def __init__(self, page):
        self.page = page

    def probe(self, name, *args):
        quoted = ", ".join(repr(a) for a in args)
        types = ", ".join("'string'" for _ in args)
        return self.page.evaluate(
            "(typeof Module !== 'undefined' && Module.calledRun && Module._tightspot_probe_scene)"
            f" ? Module.ccall('tightspot_probe_{name}', 'string', [{types}], [{quoted}]) : null")

    def scene(self):
        return self.probe("scene")

    def frames(self):
        return self.page.evaluate(
            "(typeof Module !== 'undefined' && Module.calledRun && Module._tightspot_probe_frames)"
            " ? Module._tightspot_probe_frames() : -1")

    def stored_int(self, key):
        return self.probe("int", key)

    def position(self, path_or_tag):
        text = self.probe("position", path_or_tag)
        return tuple(float(v) for v in text.split()) if text else None

    def rect(self, path):
        text = self.probe("rect", path)
        return tuple(float(v) for v in text.split()) if text else None

    def control_at(self, x, y):
        """The control a finger reaches at a point of the page, "" for none."""
        left, top = self.page.evaluate(
            "(() => { var b = Module.canvas.getBoundingClientRect(); return [b.left, b.top]; })()")
        return self.probe("control", f"{x - left} {y - top}")

    def wait_for(self, what, check, timeout=WAIT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = check()
            except RuntimeError as e:
                # A page being reloaded cannot answer for a moment.
                if "navigated or closed" not in str(e):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"waited {timeout} s for {what}")

    def wait_scene(self, name):
        self.wait_for(f"the scene {name}", lambda: self.scene() == name)
        # Its first frames drawn, so its buttons have their places.
        start = self.frames()
        self.wait_for(f"frames of {name}", lambda: self.frames() >= start + 3)

    def center(self, path):
        """The middle of an on-screen element, in the page's pixels."""
        r = self.wait_for(f"{path} on screen", lambda: self.rect(path))
        left, top = self.page.evaluate(
            "(() => { var b = Module.canvas.getBoundingClientRect(); return [b.left, b.top]; })()")
        return left + r[0] + r[2] / 2, top + r[1] + r[3] / 2

    def tap(self, path):
        x, y = self.center(path)
        self.page.tap(x, y)


class BrowserTest:
    def __init__(self, folder, shots):
        self.folder = folder
        self.shots = shots
        self.passed = 0
        self.failed = 0
        self.profile = tempfile.mkdtemp(prefix="tightspot-profile-")
        self.server = serve(folder)
        self.url = f"http://127.0.0.1:{self.server.server_port}/index.html"
        self.page = ChromiumPage(self.profile)
        self.game = Game(self.page)

    def check(self, name, step):
        print(f"[ RUN      ] {name}", flush=True)
        try:
            step()
        except Exception as e:  # a failed step, or the page gone wrong
            self.failed += 1
            print(f"[  FAILED  ] {name}: {e}", flush=True)
            for line in self.page.console[-20:]:
                print(f"    console: {line}")
            return False
        self.passed += 1
        print(f"[       OK ] {name}", flush=True)
        return True

    def open_page(self):
        self.page.navigate(self.url)
        self.game.wait_scene("Menu")
        self.past_the_splash()

    def past_the_splash(self):
        # The menu's splash covers its buttons for its first seconds.
        self.game.wait_for("the splash to go", lambda: not self.game.rect("/SplashCanvas/Splash"))

    def into_a_level(self):
        g = self.game
        g.tap("/Canvas/Modes/CarSelect")
        g.wait_scene("CarSelect")
        assert g.stored_int("CarLevelID") == "", "a fresh profile has no level chosen yet"
        g.tap("/Canvas/LevelSelectMenu/Level 0")
        g.wait_for("the level choice stored", lambda: g.stored_int("CarLevelID") == "0")
        g.tap("/Canvas/CarSelectMenu/Select")
        g.wait_scene("CarMode")
        g.tap("/Canvas/Day")
        g.wait_for("day chosen", lambda: g.stored_int("NightMode") == "0")
        g.tap("/Canvas/Play")
        g.wait_scene("CarDay")

    def accelerator_moves_the_car(self):
        g = self.game
        time.sleep(1)  # the car settles on its wheels
        before = g.wait_for("the car", lambda: g.position("Player"))
        x, y = g.center("/Canvas/Controls/Accelerator")
        self.page.touch("touchStart", x, y)
        start = g.frames()
        g.wait_for("two seconds of driving", lambda: g.frames() >= start + 120)
        self.page.touch("touchEnd", x, y)
        after = g.position("Player")
        moved = math.dist(before, after)
        assert moved > 1.0, f"the car moved {moved:.2f} m with the accelerator held"

    def fullscreen_button_clear(self):
        """The full-screen button is on the screen and covers no control of the
        game, upright and sideways."""
        g = self.game
        try:
            for width, height in ((390, 844), (844, 390)):
                self.page.resize(width, height)
                g.wait_for(f"the game at {width} x {height}", lambda: self.page.evaluate(
                    "Module.canvas.getBoundingClientRect().width") == width)
                start = g.frames()
                g.wait_for("frames at the new size", lambda: g.frames() >= start + 5)
                left, top, right, bottom = self.page.evaluate(
                    "(() => { var b = document.getElementById('fullscreen')"
                    ".getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; })()")
                where = f"at {width} x {height} in {g.scene()}"
                assert right - left > 0, f"no full-screen button {where}"
                assert 0 <= left and right <= width and 0 <= top and bottom <= height, \
                    f"the full-screen button is off the screen {where}"
                for fx in (0.02, 0.25, 0.5, 0.75, 0.98):
                    for fy in (0.05, 0.5, 0.95):
                        x, y = left + fx * (right - left), top + fy * (bottom - top)
                        control = g.control_at(x, y)
                        assert not control, f"the full-screen button covers {control} {where}"
        finally:
            self.page.resize(390, 844)

    def progress_kept(self, how):
        g = self.game
        g.wait_scene("Menu")
        for key, value in (("CarLevelID", "0"), ("NightMode", "0"), ("FirstRun", "3")):
            found = g.stored_int(key)
            assert found == value, f"after {how}, {key} reads '{found}', not {value}"

    def reload(self):
        self.page.reload()
        self.progress_kept("a reload")

    def restart(self):
        self.page.stop()
        self.page = ChromiumPage(self.profile)
        self.game = Game(self.page)
        self.page.start()
        self.page.navigate(self.url)
        self.progress_kept("a browser restart")

    def screenshots(self):
        os.makedirs(self.shots, exist_ok=True)
        g = self.game
        self.page.navigate(self.url)
        g.wait_scene("Menu")
        self.past_the_splash()
        self.page.screenshot(os.path.join(self.shots, "web_menu_portrait.png"))
        self.page.resize(844, 390)
        time.sleep(2)
        self.page.screenshot(os.path.join(self.shots, "web_menu_landscape.png"))
        self.page.resize(390, 844)
        time.sleep(1)
        g.tap("/Canvas/Modes/CarSelect")
        g.wait_scene("CarSelect")
        g.tap("/Canvas/LevelSelectMenu/Level 0")
        g.tap("/Canvas/CarSelectMenu/Select")
        g.wait_scene("CarMode")
        g.tap("/Canvas/Play")
        g.wait_scene("CarDay")
        time.sleep(2)
        self.page.screenshot(os.path.join(self.shots, "web_level_portrait.png"))
        self.page.resize(844, 390)
        time.sleep(2)
        self.page.screenshot(os.path.join(self.shots, "web_level_landscape.png"))
        self.page.resize(390, 844)

    def run(self):
        try:
            self.page.start()
            ok = self.check("the page loads into the menu", self.open_page)
            ok = ok and self.check("taps lead from the menu into a level", self.into_a_level)
            ok = ok and self.check("holding the accelerator moves the car",
                                   self.accelerator_moves_the_car)
            ok = ok and self.check("the full-screen button covers no control in a level",
                                   self.fullscreen_button_clear)
            ok = ok and self.check("progress is kept across a reload", self.reload)
            ok = ok and self.check("the full-screen button covers no control in the menu",
                                   lambda: (self.past_the_splash(), self.fullscreen_button_clear()))
            ok = ok and self.check("progress is kept across a browser restart", self.restart)
            if ok and self.shots:
                self.check("screenshots at phone size", self.screenshots)
        finally:
            self.page.stop()
            self.server.shutdown()
            shutil.rmtree(self.profile, ignore_errors=True)
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "index.html")):
        print(f"no page in {args.page}: build it with make web", file=sys.stderr)
        return 2
    return BrowserTest(args.page, args.screenshots).run()


if __name__ == "__main__":
    sys.exit(main())
