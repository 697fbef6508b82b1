"""A headless Chromium driven over its debugging socket (the DevTools
protocol), for the web page's tests: a phone-sized screen with touch, taps
and held fingers, script evaluation, screenshots, reloads and restarts that
keep the browser's profile (its IndexedDB)."""
import base64
import json
import os
import re
import subprocess
import time
import urllib.parse
import urllib.request

import websocket  # Debian's python3-websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")


class ChromiumPage:
    name = "Chromium"

    # Sideways by default: the menus are played with a phone on its side.
    def __init__(self, profile, width=844, height=390):
        self.profile = profile
        self.width = width
        self.height = height
        self.proc = None
        self.ws = None
        self.port = None
        self.target = None
        self.next_id = 0
        self.console = []
        self.on_event = None  # called with every event the browser sends

    # The browser ---------------------------------------------------------
    def start(self):
        args = [
            CHROMIUM, "--headless=new", "--no-sandbox", "--no-first-run",
            "--no-default-browser-check", "--disable-gpu-sandbox",
            # Software WebGL2, as on a machine without a GPU.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--autoplay-policy=no-user-gesture-required",
            "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
            f"--user-data-dir={self.profile}",
            f"--window-size={self.width},{self.height}", "about:blank",
        ]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True)
        port = None
        deadline = time.time() + 60
        while time.time() < deadline and port is None:
            line = self.proc.stderr.readline()
            if not line and self.proc.poll() is not None:
                raise RuntimeError("chromium ended before it listened")
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            raise RuntimeError("chromium did not open its debugging socket")
        self.port = port
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        self.attach(next(t for t in targets if t.get("type") == "page"))

    def attach(self, target):
        self.target = target["id"]
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=120,
                                              suppress_origin=True)
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=1, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open_tab(self, url):
        """Another tab of the same browser, opened on `url`."""
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}/json/new?{urllib.parse.quote(url, safe=':/?=&')}",
            method="PUT")
        target = json.load(urllib.request.urlopen(request))
        tab = ChromiumPage(self.profile, self.width, self.height)
        tab.port = self.port
        tab.attach(target)
        return tab

    def bring_to_front(self):
        self.call("Page.bringToFront")

    def close(self):
        """Closes this tab (not the browser)."""
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{self.target}")
        self.ws.close()
        self.ws = None

    def back(self):
        self.evaluate("history.back()")

    def stop(self):
        if self.ws:
            try:
                self.call("Browser.close")
            except Exception:
                pass
            self.ws.close()
            self.ws = None
        if self.proc:
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None

    # The protocol --------------------------------------------------------
    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if self.on_event and "method" in message:
                self.on_event(message)
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def resize(self, width, height):
        self.width, self.height = width, height
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=True)

    # Fingers -------------------------------------------------------------
    def touch(self, kind, x, y, finger=0):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": finger}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.15)
        self.touch("touchEnd", x, y)
