#!/usr/bin/python3
"""The web page played in real browsers on a phone-sized screen, served by
scripts/web/serve.py as `make serve-web` serves it.

In every engine (Chromium, Firefox, WebKitGTK) the same play-through: the
page loads, taps lead from the menu into a car level, holding the
accelerator moves the car, the progress the taps saved is there after a
reload and after the game is opened again in the same tab (another address
of the page, and a page away and back).

In Chromium (headless, touch, software WebGL2) also: what a first visit
downloads (the service worker's own fetches included) stays under the
budget; the manifest and its icons load; tilting the emulated phone turns
the car the right way at 390 x 844 and 844 x 390, and Calibrate makes the
way it is held straight ahead; every screen's texts and touch targets are
large enough for a phone (or the card asking to turn the phone covers the
screen) and the full-screen button covers none of them; a second tab never
makes the first one's progress disappear; the page reloads and plays with
the server stopped; a new build served replaces the old on the next visit
and the progress stays; the progress stays across a browser restart.

    browser_test.py PAGE_FOLDER [--engines chromium,firefox,webkit] [--screenshots DIR]

With --screenshots, pictures of the menu, a level and the settings at both
sizes are written there. Firefox and WebKitGTK run under an Xvfb of their
own. Prints each check with its time, then 'N passed, N failed', and exits 1
on a failure."""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(SOURCE, "scripts", "web"))
from chromium_page import ChromiumPage  # noqa: E402
from firefox_page import FirefoxPage  # noqa: E402
from serve import PageServer  # noqa: E402
from webkit_page import WebKitPage  # noqa: E402

WAIT = 90  # seconds; software drawing on a busy machine is slow to start
BUDGET = 2_000_000  # bytes a first visit may download
MIN_TEXT = 12  # CSS pixels, the letters of any text
MIN_TARGET = 40  # CSS pixels, both sides of anything a finger presses
SIZES = ((390, 844), (844, 390))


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

    def heading(self, path_or_tag):
        text = self.probe("heading", path_or_tag)
        return float(text) if text else None

    def rect(self, path):
        text = self.probe("rect", path)
        return tuple(float(v) for v in text.split()) if text else None

    def canvas_corner(self):
        return self.page.evaluate(
            "(() => { var b = Module.canvas.getBoundingClientRect(); return [b.left, b.top]; })()")

    def elements(self):
        """Every text and touch target on screen: (kind, box in page pixels,
        letter size, path, text)."""
        left, top = self.canvas_corner()
        found = []
        for row in (self.probe("ui") or "").split("\n"):
            f = row.split("\t")
            if len(f) < 8:
                continue
            x, y, w, h, px = (float(v) for v in f[1:6])
            found.append((f[0], (left + x, top + y, left + x + w, top + y + h), px, f[6], f[7]))
        return found

    def control_at(self, x, y):
        """The control a finger reaches at a point of the page, "" for none."""
        left, top = self.canvas_corner()
        return self.probe("control", f"{x - left} {y - top}")

    def find(self, name):
        """The path of the first element on screen named `name`."""
        for _, _, _, path, _ in self.elements():
            if path.rsplit("/", 1)[-1] == name:
                return path
        return None

    def mark(self):
        """Marks the page now open, to tell it from the one that replaces it."""
        self.page.evaluate("window.tightspotOld = true")

    def wait_replaced(self):
        self.wait_for("a new page", lambda: self.page.evaluate(
            "window.tightspotOld ? null : (typeof Module !== 'undefined' && Module.calledRun ? 1 : null)"))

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

    def wait_frames(self, count):
        start = self.frames()
        self.wait_for(f"{count} frames", lambda: self.frames() >= start + count)

    def wait_scene(self, name):
        self.wait_for(f"the scene {name}", lambda: self.scene() == name)
        # Its first frames drawn, so its buttons have their places.
        self.wait_frames(3)

    def center(self, path):
        """The middle of an on-screen element, in the page's pixels."""
        r = self.wait_for(f"{path} on screen", lambda: self.rect(path))
        left, top = self.canvas_corner()
        return left + r[0] + r[2] / 2, top + r[1] + r[3] / 2

    def tap(self, path):
        x, y = self.center(path)
        self.page.tap(x, y)

    def tap_until(self, path, what, done, tries=3):
        """Taps until `done()` holds: a software-drawn page under load may
        miss a tap that lands while it changes size."""
        for _ in range(tries):
            self.tap(path)
            try:
                return self.wait_for(what, done, timeout=10)
            except AssertionError:
                continue
        raise AssertionError(f"{tries} taps on {path} and still no {what}")


def serve(folder):
    """The page served by serve.py on a free port, until its stop()."""
    server = PageServer(("127.0.0.1", 0), os.path.abspath(folder), quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Checks:
    """Named steps, each timed; a failed step stops the ones that need it."""

    def __init__(self, only=None):
        self.passed = 0
        self.failed = 0
        self.only = only
        self.console = lambda: []
        self.picture = lambda path: None

    def check(self, name, step):
        if self.only and not any(word in name for word in self.only) and "loads" not in name:
            return True
        print(f"[ RUN      ] {name}", flush=True)
        start = time.time()
        try:
            step()
        except Exception as e:  # a failed step, or the page gone wrong
            self.failed += 1
            print(f"[  FAILED  ] {name}: {e} ({time.time() - start:.1f} s)", flush=True)
            for line in self.console()[-20:]:
                print(f"    console: {line}")
            shot = os.path.join(tempfile.gettempdir(), f"tightspot-failed-{self.failed}.png")
            try:
                self.picture(shot)
                print(f"    the page then: {shot}")
            except Exception:
                pass
            return False
        self.passed += 1
        print(f"[       OK ] {name} ({time.time() - start:.1f} s)", flush=True)
        return True


class PlayThrough:
    """The play-through every engine runs, on one page folder and one profile."""

    def __init__(self, engine, server, checks):
        self.engine = engine
        self.server = server
        self.checks = checks
        self.url = f"http://127.0.0.1:{server.server_port}/index.html"
        self.profile = tempfile.mkdtemp(prefix="tightspot-profile-")
        # Landscape: the card asking to turn the phone covers the menus upright.
        self.page = engine(self.profile, 844, 390)
        self.game = Game(self.page)
        checks.console = lambda: self.page.console
        checks.picture = lambda path: self.page.screenshot(path)

    def check(self, name, step):
        return self.checks.check(f"{self.page.name}: {name}", step)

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

    def drive(self, seconds=2.0):
        """Holds the accelerator: how far the car went and how much it turned
        (degrees, a right turn positive)."""
        g = self.game
        x, y = g.center(getattr(self, "accelerator", None) or "/Canvas/Controls/Accelerator")
        before = g.position("Player")
        # The turn is summed as it happens: on a busy machine a frame holds more
        # game time, and a car turning further than half round would read as
        # turned the other way from its first and last headings alone.
        turn = {"last": g.heading("Player"), "sum": 0.0}

        def driven(enough):
            heading = g.heading("Player")
            turn["sum"] += (heading - turn["last"] + 180) % 360 - 180
            turn["last"] = heading
            return g.frames() >= enough

        self.page.touch("touchStart", x, y)
        enough = g.frames() + int(seconds * 60)
        g.wait_for("driving", lambda: driven(enough))
        self.page.touch("touchEnd", x, y)
        driven(0)
        return math.dist(before, g.position("Player")), turn["sum"]

    def accelerator_moves_the_car(self):
        g = self.game
        time.sleep(1)  # the car settles on its wheels
        g.wait_for("the car", lambda: g.position("Player"))
        moved, _ = self.drive()
        assert moved > 1.0, f"the car moved {moved:.2f} m with the accelerator held"

    def progress_kept(self, how):
        g = self.game
        g.wait_scene("Menu")
        for key, value in (("CarLevelID", "0"), ("NightMode", "0"), ("FirstRun", "3")):
            found = g.stored_int(key)
            assert found == value, f"after {how}, {key} reads '{found}', not {value}"

    def reload(self):
        self.game.mark()
        self.page.reload()
        self.game.wait_replaced()
        self.progress_kept("a reload")

    def opened_again(self):
        """The game opened a second time in the same tab: another address of
        the page, then a page away and back, each from a level."""
        g = self.game
        g.mark()
        self.page.navigate(self.url + "?scene=CarDay")
        g.wait_replaced()
        g.wait_scene("CarDay")
        g.mark()
        self.page.navigate(self.url + "?again")
        g.wait_replaced()
        self.progress_kept("opening another address of the page")
        self.page.navigate("about:blank")
        g.wait_for("the page away", lambda: self.page.evaluate(
            "typeof Module === 'undefined' ? 'away' : null"))
        self.page.back()
        g.wait_replaced()
        self.progress_kept("a page away and back")

    def run_play_through(self):
        ok = self.check("the page loads into the menu", self.open_page)
        ok = ok and self.check("taps lead from the menu into a level", self.into_a_level)
        ok = ok and self.check("holding the accelerator moves the car",
                               self.accelerator_moves_the_car)
        ok = ok and self.check("progress is kept across a reload", self.reload)
        ok = ok and self.check("the game opens again in the same tab", self.opened_again)
        return ok

    def run(self):
        try:
            self.page.start()
            self.run_play_through()
        finally:
            self.page.stop()
            shutil.rmtree(self.profile, ignore_errors=True)


class ChromiumChecks(PlayThrough):
    """The play-through, then what only Chromium's protocol lets a test do."""

    def __init__(self, server, checks, build, shots):
        super().__init__(ChromiumPage, server, checks)
        self.build = build
        self.shots = shots

    # The first visit ------------------------------------------------------
    def kept_for_offline(self):
        """Waits until the service worker keeps every file of the build."""
        self.game.wait_for("the service worker to keep the game", lambda: self.page.evaluate(
            "navigator.serviceWorker.getRegistration().then(r => r && r.active ? "
            "caches.keys().then(k => k.length == 1 && caches.open(k[0]).then(c => c.keys()))"
            ".then(files => files && files.length >= 10) : false)"))

    def first_visit_weight(self):
        self.kept_for_offline()
        sent = self.server.sent
        print(f"    a first visit: {sent} bytes sent by serve.py", flush=True)
        assert sent < BUDGET, f"a first visit downloads {sent} bytes, over {BUDGET}"

    def manifest_and_icons(self):
        found = self.page.evaluate("""(async () => {
          var link = document.querySelector('link[rel=manifest]');
          var m = await (await fetch(link.href)).json();
          var out = [m.name, m.display, m.orientation];
          for (var icon of m.icons.concat([{src: document.querySelector('link[rel=icon]').href,
                                            sizes: '32x32', purpose: 'favicon'}])) {
            var img = new Image();
            img.src = new URL(icon.src, link.href);
            await img.decode();
            out.push(icon.purpose + ' ' + icon.sizes + ' ' + img.naturalWidth + 'x' + img.naturalHeight);
          }
          return out;
        })()""")
        assert found[:3] == ["Tight Spot", "fullscreen", "landscape"], found
        icons = found[3:]
        for line in icons:
            purpose, declared, drawn = line.split()
            assert declared == drawn, f"the {purpose} icon says {declared} and is {drawn}"
        sizes = {line.split()[1] for line in icons}
        assert {"192x192", "512x512"} <= sizes, f"icons at {sizes}"
        assert any(line.startswith("maskable") for line in icons), "no maskable icon"

    # Tilt -----------------------------------------------------------------
    def orientation(self, width, height):
        angle = 0 if height > width else 90
        kind = "portraitPrimary" if height > width else "landscapePrimary"
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=1, mobile=True,
                       screenOrientation={"type": kind, "angle": angle})
        self.game.wait_for("the screen turned", lambda: self.page.evaluate(
            f"screen.orientation.angle === {angle} && window.innerWidth === {width}"))
        self.game.wait_frames(5)

    def tilted_drive(self, beta, gamma):
        self.page.call("DeviceOrientation.setDeviceOrientationOverride", alpha=0, beta=beta,
                       gamma=gamma)
        self.game.wait_frames(10)
        return self.drive(1.5)

    def pick_tilt(self):
        g = self.game
        time.sleep(1)
        g.tap(g.wait_for("the steering bar's button", lambda: g.find("SteerSlide")))
        tilt = g.wait_for("the steering bar", lambda: g.find("Tilt"))
        g.wait_for("the steering bar out", lambda: (g.rect(tilt) or [-1])[0] > 0)
        time.sleep(1)
        g.tap(tilt)
        g.wait_for("tilt chosen", lambda: g.stored_int("Controll") == "2")
        self.accelerator = g.find("Accelerator")

    def tilt_steers(self):
        g = self.game
        self.page.navigate(self.url + "?scene=CarDay")
        g.wait_scene("CarDay")
        self.orientation(844, 390)
        self.pick_tilt()
        # Headless, the browser has the events but no sensor sends any.
        said = g.wait_for("the page to say there is no sensor", lambda: self.page.evaluate(
            "document.getElementById('notice').style.display == 'block' && "
            "document.getElementById('notice').textContent"), timeout=10)
        assert "motion sensor" in said, f"picking Tilt with no sensor says '{said}'"
        # Landscape (the screen turned 90 degrees from the phone's upright):
        # the phone's lower edge, now the screen's right, goes down.
        _, right = self.tilted_drive(25, 0)
        assert right > 10, f"lowering the right edge in landscape turned the car {right:.1f} degrees"
        self.page.call("DeviceOrientation.clearDeviceOrientationOverride")
        # A motion event as a phone sends it: gravity with the screen's left down.
        self.page.evaluate("""(() => {
          var a = 90 * Math.PI / 180, s = Math.sin(0.45), c = Math.cos(0.45);
          window.tiltTest = setInterval(() => window.dispatchEvent(new DeviceMotionEvent(
            'devicemotion', {accelerationIncludingGravity: {x: 0, y: -9.81 * s, z: 9.81 * c}})), 16);
        })()""")
        g.wait_frames(10)
        _, left = self.drive(1.5)
        assert left < -10, f"lowering the left edge turned the car {left:.1f} degrees"
        g.tap(g.find("Calibrate"))
        g.wait_frames(30)
        _, held = self.drive(1.5)
        assert abs(held) < abs(left) * 0.2, \
            f"after Calibrate the same hold turned the car {held:.1f} degrees, {left:.1f} before"
        self.page.evaluate("clearInterval(window.tiltTest)")

    def choose_layout(self, layout):
        """The truck menu's choice of how levels are held: Landscape or Portrait."""
        g = self.game
        self.orientation(390, 844)
        self.page.navigate(self.url + "?scene=TruckMenu")
        g.wait_scene("TruckMenu")
        # The first visit to the truck menu asks about privacy first.
        try:
            g.wait_for("the privacy notice", lambda: g.rect("/TopCanvas/Privacy/Accept"), timeout=3)
            g.tap_until("/TopCanvas/Privacy/Accept", "the privacy notice gone",
                        lambda: not g.rect("/TopCanvas/Privacy/Accept"))
        except AssertionError:
            pass  # accepted before
        g.tap_until("/Canvas/Play", "the layout choice",
                    lambda: g.rect(f"/Canvas/ControlPanel/Panel/{layout}"))
        value = "1" if layout == "Portrait" else "0"
        g.tap_until(f"/Canvas/ControlPanel/Panel/{layout}", f"{layout} chosen",
                    lambda: g.stored_int("control") == value)

    def tilt_steers_upright(self):
        """In the truck course laid out upright."""
        g = self.game
        self.choose_layout("Portrait")
        g.tap("/Canvas/ControlPanel/Panel/Continue")
        g.wait_scene("TruckCourse")
        self.pick_tilt()
        # Upright, the phone's own right edge is the screen's: it goes down.
        _, right = self.tilted_drive(0, 25)
        assert right > 10, f"lowering the right edge upright turned the car {right:.1f} degrees"
        self.page.call("DeviceOrientation.clearDeviceOrientationOverride")

    # Every screen -----------------------------------------------------------
    def screens(self):
        """Each screen a player meets: opened by its address, some by taps."""
        g = self.game
        menu_settings = [("/Canvas/Settings", "/Canvas/SettingsPanel/Panel/Back")]
        return [
            ("Menu", []),
            ("Menu", menu_settings),
            ("Menu", menu_settings + [("/Canvas/SettingsPanel/Panel/Controls",
                                       "/Canvas/ControlSelection/Panel/Back")]),
            ("Menu", menu_settings + [("/Canvas/SettingsPanel/Panel/Aids",
                                       "/Canvas/ParkingAids/Panel/Back")]),
            ("CarSelect", []), ("CarMode", []), ("CarDay", []),
            ("CarDay", [("/Canvas/Controls/Pause", "/Canvas/PauseMenu/Buttons/Resume")]),
            ("Course", []), ("LevelBoard", []), ("GamePlay", []), ("Day_Car", []),
            ("Garage", []), ("TruckMenu", []), ("TruckCourse", []),
            ("Editor", []), ("My levels", []),
        ] if g else []

    def screen_fits_a_phone(self, where):
        """No text too small, no target too small, the full-screen button over
        nothing, at both sizes; or the card covers all."""
        g = self.game
        problems = []
        for width, height in SIZES:
            self.orientation(width, height)
            time.sleep(0.7)  # the page looks for the button's place twice a second
            here = f"{where} at {width} x {height}"
            card = self.page.evaluate("document.getElementById('turn').style.display")
            button = self.page.evaluate(
                "(() => { var b = document.getElementById('fullscreen'); if (b.style.display == 'none')"
                " return null; var r = b.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()")
            if button:
                assert button[2] - button[0] >= MIN_TARGET and button[3] - button[1] >= MIN_TARGET, \
                    f"the full-screen button is {button[2] - button[0]:.0f} px {here}"
            if card == "flex":
                continue
            for kind, box, px, path, text in g.elements():
                if box[2] <= 0 or box[3] <= 0 or box[0] >= width or box[1] >= height:
                    continue  # slid out of sight
                w, h = box[2] - box[0], box[3] - box[1]
                if kind == "text" and px < MIN_TEXT - 0.5:
                    problems.append(f"'{text}' ({path}) is {px:.0f} px high {here}")
                if kind == "target" and min(w, h) < MIN_TARGET - 0.5:
                    problems.append(f"{path} is {w:.0f} x {h:.0f} px {here}")
                if button and overlaps(button, box):
                    problems.append(f"the full-screen button covers {path} {here}")
        return problems

    def every_screen_fits(self):
        g = self.game
        problems = []
        for scene, taps in self.screens():
            self.orientation(844, 390)
            self.page.navigate(self.url + "?scene=" + scene.replace(" ", "%20"))
            g.wait_scene(scene)
            if scene == "Menu":
                self.past_the_splash()
            where = scene
            for tap, shown in taps:
                g.tap(tap)
                g.wait_for(f"{shown} after {tap}", lambda: g.rect(shown))
                g.wait_frames(10)  # panels slide in
                where += " > " + tap.split("/")[-1]
            problems += self.screen_fits_a_phone(where)
        assert not problems, f"{len(problems)} problems:\n      " + "\n      ".join(problems)

    # Two tabs ------------------------------------------------------------------
    def second_tab_loses_nothing(self):
        g = self.game
        self.orientation(844, 390)
        self.page.navigate(self.url)
        g.wait_scene("Menu")
        self.past_the_splash()
        assert self.page.evaluate("Module.tightspotOwnsProgress()"), "the first tab owns the progress"
        volume = g.stored_int("SoundVolume")
        other = self.page.open_tab(self.url)
        second = Game(other)
        second.wait_scene("Menu")
        assert not other.evaluate("Module.tightspotOwnsProgress()"), "a second tab owns the progress"
        said = second.wait_for("the second tab's notice", lambda: second.probe("notice"))
        assert "will not be kept" in said, f"the second tab says '{said}'"
        # The first tab turns the sound down; the second, which read the store
        # before that, turns the music down, is hidden and closed.
        self.page.bring_to_front()
        g.wait_for("the splash to go", lambda: not g.rect("/SplashCanvas/Splash"))
        g.tap("/Canvas/Settings")
        g.tap("/Canvas/SettingsPanel/Panel/SoundDown")
        g.wait_for("the sound turned down", lambda: g.stored_int("SoundVolume") != volume)
        lowered = g.stored_int("SoundVolume")
        other.bring_to_front()
        second.wait_for("the splash to go", lambda: not second.rect("/SplashCanvas/Splash"))
        second.tap("/Canvas/Settings")
        second.tap("/Canvas/SettingsPanel/Panel/MusicDown")
        time.sleep(1)
        self.page.bring_to_front()
        other.close()
        time.sleep(1)
        g.mark()
        self.page.reload()
        g.wait_replaced()
        g.wait_scene("Menu")
        found = g.stored_int("SoundVolume")
        assert found == lowered, f"after the second tab closed the sound volume reads {found}, not {lowered}"

    # Offline and a new build ------------------------------------------------
    def offline(self):
        self.kept_for_offline()
        port = self.server.server_port
        self.server.stop()
        try:
            self.game.mark()
            self.page.reload()
            self.game.wait_replaced()
            self.progress_kept("a reload with the server stopped")
            g = self.game
            self.past_the_splash()
            g.tap("/Canvas/Modes/CarSelect")
            g.wait_scene("CarSelect")
        finally:
            self.server = PageServer(("127.0.0.1", port), self.server.folder, quiet=True)
            threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def new_build(self):
        old = self.page.evaluate("tightspotPage.version")
        second = os.path.join(self.profile, "second-build")
        subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "web", "finish_page.py"),
                        os.path.join(self.build, "page-link"), second,
                        "--icons", os.path.join(self.build, "page-icons"),
                        "--loader", os.path.join(SOURCE, "src/platform/web/page/loader.js"),
                        "--worker", os.path.join(SOURCE, "src/platform/web/page/service_worker.js"),
                        "--stamp", "second", "--no-compress"], check=True, stdout=subprocess.DEVNULL)
        self.server.serve_folder(second)
        self.game.mark()
        self.page.navigate(self.url)
        self.game.wait_replaced()
        self.progress_kept("a new build")
        new = self.page.evaluate("tightspotPage.version")
        assert new != old, "the reload still runs the old build"
        self.game.wait_for("the old build's files dropped", lambda: self.page.evaluate(
            f"caches.keys().then(k => k.length == 1 && k[0] == 'tightspot-{new}')"))

    def restart(self):
        self.page.stop()
        self.page = ChromiumPage(self.profile, 844, 390)
        self.game = Game(self.page)
        self.page.start()
        self.page.navigate(self.url)
        self.progress_kept("a browser restart")

    # Pictures -----------------------------------------------------------------
    def screenshots(self):
        """The menu and the settings at both sizes; a level laid out for each."""
        os.makedirs(self.shots, exist_ok=True)
        g = self.game

        def shoot(name, width, height):
            self.orientation(width, height)
            time.sleep(1)
            shape = "portrait" if height > width else "landscape"
            self.page.screenshot(os.path.join(self.shots, f"web_{name}_{shape}.png"))

        self.page.navigate(self.url)
        g.wait_scene("Menu")
        self.past_the_splash()
        for width, height in SIZES:
            shoot("menu", width, height)
        g.tap("/Canvas/Settings")
        g.wait_for("the settings", lambda: g.rect("/Canvas/SettingsPanel/Panel/Back"))
        g.wait_frames(20)
        for width, height in SIZES:
            shoot("settings", width, height)
        for layout, (width, height) in (("Landscape", (844, 390)), ("Portrait", (390, 844))):
            self.choose_layout(layout)
            self.page.navigate(self.url + "?scene=CarDay")
            g.wait_scene("CarDay")
            time.sleep(4)  # past the level's banner
            shoot("level", width, height)

    def run(self):
        try:
            self.page.start()
            ok = self.check("the page loads into the menu", self.open_page)
            if ok:
                self.check("a first visit downloads less than 2 MB", self.first_visit_weight)
                self.check("the manifest and its icons load", self.manifest_and_icons)
            ok = ok and self.check("taps lead from the menu into a level", self.into_a_level)
            ok = ok and self.check("holding the accelerator moves the car",
                                   self.accelerator_moves_the_car)
            ok = ok and self.check("progress is kept across a reload", self.reload)
            if ok:
                self.check("the game opens again in the same tab", self.opened_again)
                self.check("every screen fits a phone and the full-screen button covers nothing",
                           self.every_screen_fits)
                # The truck course upright keeps the levels upright from then on.
                if self.check("tilt steers the car in landscape; Calibrate holds it straight",
                              self.tilt_steers):
                    self.check("tilt steers the car upright", self.tilt_steers_upright)
                self.check("a second tab loses nothing of the first one's progress",
                           self.second_tab_loses_nothing)
                self.check("the page plays offline after one visit", self.offline)
                self.check("a new build replaces the old on the next visit", self.new_build)
                self.check("progress is kept across a browser restart", self.restart)
                if self.shots:
                    self.check("screenshots at phone size", self.screenshots)
        finally:
            self.page.stop()
            shutil.rmtree(self.profile, ignore_errors=True)


class Display:
    """An Xvfb of its own, for the engines that need a display for WebGL."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.saved = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + number

    def close(self):
        if self.saved is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.saved
        self.proc.terminate()
        self.proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--engines", default="chromium,firefox,webkit")
    parser.add_argument("--screenshots")
    parser.add_argument("--only", help="run only the checks whose names hold one of these "
                        "words (comma between), after the page has loaded")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "index.html")):
        print(f"no page in {args.page}: build it with make web", file=sys.stderr)
        return 2
    folder = os.path.abspath(args.page)
    checks = Checks(args.only.split(",") if args.only else None)
    started = time.time()
    for engine in args.engines.split(","):
        server = serve(folder)
        display = None
        try:
            if engine == "chromium":
                run = ChromiumChecks(server, checks, os.path.dirname(folder), args.screenshots)
            else:
                display = Display()
                run = PlayThrough({"firefox": FirefoxPage, "webkit": WebKitPage}[engine], server,
                                  checks)
            engine_start = time.time()
            run.run()
            print(f"    {engine}: {time.time() - engine_start:.0f} s", flush=True)
        finally:
            server = getattr(run, "server", server)
            server.stop()
            if display:
                display.close()
    print(f"    the browsers took {time.time() - started:.0f} s")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
