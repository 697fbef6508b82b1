"""A headless Chromium driven over its debugging socket (the DevTools
protocol), for the web page's tests: a phone-sized screen with touch, taps
and held fingers, script evaluation, screenshots, reloads and restarts that
keep the browser's profile (its IndexedDB)."""
import base64
import json
import os
import subprocess
import urllib.parse
import urllib.request

import websocket  # Debian's python3-websocket
from browser_page import listened
from socket_page import SocketPage

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")


class ChromiumPage(SocketPage):
    name = "Chromium"
    close_command = "Browser.close"

    def __init__(self, profile, width=844, height=390):
        super().__init__(profile, width, height)
        self.port = None
        self.target = None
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
        port = listened(self.proc, self.proc.stderr,
                        r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", "chromium", 60)
        if port is None:
            raise RuntimeError("chromium did not open its debugging socket")
        self.port = int(port)
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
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

    # The protocol --------------------------------------------------------
    def heard(self, message):
        if self.on_event:
            self.on_event(message)
        if message["method"] == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", "")) for a in args))

    def refusal(self, message):
        return message["error"] if "error" in message else None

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
