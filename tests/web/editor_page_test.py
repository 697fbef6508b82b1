#!/usr/bin/python3
"""The level editor on the web page in headless Chromium at a phone's size
(844 x 390 held sideways, touch, software WebGL2): a page opened with a level
code after #level= opens the editor, which proves the level and keeps it in
the browser's storage; a bad code keeps nothing; a finger on the editor's
buttons adds a cone and saves the level, proven again.

    editor_page_test.py PAGE_FOLDER [--code CODE] [--screenshots DIR]

CODE is a level code the bot can win (tightspot --level-code FILE); by
default the first car level's. With --screenshots, the editor is pictured
there held sideways and upright.
Prints 'N passed, N failed' and exits 1 on a failure."""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Checks, Game, serve  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402

# The first car level, "Straight in", as tightspot --level-code gives it.
FIRST_CAR_LEVEL = ("1eNqVUssKgzAQvPsVIWcVX5XS3-hRPKSa2qVpIrogVvz3blSolJYSyGF3dnZmCDt5jHEEVJKfGD9jJ6C5IQPNfTvpJSLoxs6UwRW7igeo0UKV6DYaig4JmXhrekAwmpoi8hm9IM5Kn_FRDIRF88JvlajkD36c7OhUDVDjjeo0zKhTUjdLm4eHVctcyL1SsrcSBDBSvYOul4BGS05be5cgCfM1WF4uCv8WXPlvg9TRIHU0iNz0I0d5x_iu6R2__wt9EEp90rcjyu0R9fC0V1YcfZYQHGblTAqlN3svQNvKPQ")
WAIT = 120  # seconds; software drawing and the bot's drive are slow on a busy machine
LEVELS = "/tightspot/levels"


class EditorGame(Game):
    """The game's probes, asked through the reloads a changed #level= makes."""

    def wait_for(self, what, check, timeout=WAIT):
        def through_reloads():
            try:
                return check()
            except Exception:  # the page between two loads
                return None
        return super().wait_for(what, through_reloads, timeout)


class EditorPageTest:
    def __init__(self, folder, code, shots):
        self.code = code
        self.shots = shots
        self.checks = Checks()
        self.profile = tempfile.mkdtemp(prefix="tightspot-editor-profile-")
        self.server = serve(folder)
        self.url = f"http://127.0.0.1:{self.server.server_port}/index.html"
        self.page = ChromiumPage(self.profile, 844, 390)
        self.game = EditorGame(self.page)
        self.checks.console = lambda: self.page.console
        self.checks.picture = self.page.screenshot

    def levels(self):
        """The level files the page keeps, finished and drafts."""
        return self.page.evaluate(
            "(() => { try { var out = [];"
            f" FS.readdir('{LEVELS}').forEach(function (n) {{ if (/\\.json$/.test(n)) out.push(n); }});"
            f" try {{ FS.readdir('{LEVELS}/drafts').forEach(function (n) {{"
            " if (/\\.json$/.test(n)) out.push('drafts/' + n); }); } catch (e) {}"
            " return out.sort().join(' '); } catch (e) { return ''; } })()")

    def open(self, fragment):
        # A code put in the address of the open page loads the page again.
        self.page.navigate(self.url + fragment)
        time.sleep(1)
        g = self.game
        g.wait_for("the editor", lambda: g.scene() == "Editor")
        g.wait_for("frames drawn", lambda: g.frames() > 5)

    # The steps -----------------------------------------------------------
    def opened_with_a_code(self):
        self.open("#level=" + self.code)
        kept = self.game.wait_for("the level proven and kept", lambda: self.levels())
        assert "drafts/" not in kept, f"the bot won it, yet it is a draft: {kept}"

    def a_bad_code_keeps_nothing(self):
        before = self.levels()
        self.open("#level=1not-a-level-code")
        time.sleep(3)
        assert self.levels() == before, f"kept {self.levels()} after a bad code"

    def touch_adds_and_saves(self):
        before = self.levels()
        self.game.tap("/Canvas/Tools/Bottom/Add")
        self.game.tap("/Canvas/AddItem/Panel/Cone")
        for _ in range(8):  # four metres to the side, off the way in
            self.game.tap("/Canvas/Tools/Side/MoveRight")
        self.game.tap("/Canvas/Tools/Actions/Save")
        try:
            self.game.wait_for("the new level kept", lambda: self.levels() != before)
        finally:
            if self.shots:
                self.page.screenshot(os.path.join(self.shots, "editor_phone_saved.png"))

    def screenshots(self):
        os.makedirs(self.shots, exist_ok=True)
        self.open("#level=" + self.code)
        self.game.wait_for("the proof over", lambda: self.game.probe("rect", "/Canvas/Proof") == "")
        time.sleep(1)
        self.page.screenshot(os.path.join(self.shots, "editor_phone.png"))
        self.page.resize(390, 844)
        time.sleep(2)
        self.page.screenshot(os.path.join(self.shots, "editor_phone_upright.png"))

    def run(self):
        try:
            self.page.start()
            ok = self.checks.check("a page opened with #level= proves the level and keeps it",
                            self.opened_with_a_code)
            ok = self.checks.check("a bad code keeps nothing", self.a_bad_code_keeps_nothing) and ok
            ok = self.checks.check("a finger adds a cone and saves the level",
                            self.touch_adds_and_saves) and ok
            if ok and self.shots:
                self.checks.check("screenshots of the editor at phone size", self.screenshots)
        finally:
            self.page.stop()
            self.server.shutdown()
            shutil.rmtree(self.profile, ignore_errors=True)
        print(f"{self.checks.passed} passed, {self.checks.failed} failed")
        return 1 if self.checks.failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--code", default=FIRST_CAR_LEVEL)
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "index.html")):
        print(f"no page in {args.page}: build it with make web", file=sys.stderr)
        return 2
    return EditorPageTest(args.page, args.code, args.screenshots).run()


if __name__ == "__main__":
    sys.exit(main())
