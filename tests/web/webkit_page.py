"""WebKitGTK (the engine of every iPhone's browser) driven through Debian's
WebKitWebDriver and its MiniBrowser, for the web page's play-through: a
phone-sized window, taps and held fingers, script evaluation, screenshots,
reloads and restarts on the same data folder (its IndexedDB). Needs a
display: run it under Xvfb."""
import base64
import glob
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

from browser_page import BrowserPage, ended

DRIVER = os.environ.get("WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")


def minibrowser():
    found = glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")
    return os.environ.get("WEBKIT_BROWSER", found[0] if found else "")


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


class WebKitPage(BrowserPage):
    name = "WebKitGTK"

    def __init__(self, profile, width=844, height=390):
        super().__init__(profile, width, height)  # this driver reports no console
        self.driver = None
        self.port = None
        self.session = None

    def request(self, method, path, body=None, timeout=120):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", method=method,
                                     data=data, headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.load(r).get("value")
        except urllib.error.HTTPError as e:
            answer = json.load(e).get("value", {})
            raise RuntimeError(f"{method} {path}: {answer.get('error')}: {answer.get('message')}")

    def call(self, method, path, body=None):
        return self.request(method, f"/session/{self.session}{path}", body)

    def start(self):
        browser = minibrowser()
        if not browser:
            raise RuntimeError("no MiniBrowser: install webkit2gtk-driver (scripts/web/setup.sh)")
        self.port = free_port()
        # The browser keeps its data (IndexedDB, caches) in the XDG folders.
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.profile, "data"),
                   XDG_CACHE_HOME=os.path.join(self.profile, "cache"))
        self.driver = subprocess.Popen([DRIVER, f"--port={self.port}", "--host=127.0.0.1"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        deadline = time.time() + 30
        while True:
            try:
                self.request("GET", "/status", timeout=5)
                break
            except (urllib.error.URLError, ConnectionError, RuntimeError):
                if time.time() > deadline:
                    raise RuntimeError("WebKitWebDriver did not answer")
                time.sleep(0.2)
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": browser, "args": ["--automation"]}}}}
        self.session = self.request("POST", "/session", caps)["sessionId"]
        self.resize(self.width, self.height)

    def stop(self):
        if self.session:
            try:
                self.request("DELETE", f"/session/{self.session}", timeout=30)
            except Exception:
                pass
            self.session = None
        if self.driver:
            self.driver.terminate()
            ended(self.driver)
            self.driver = None

    def evaluate(self, expression):
        try:
            return self.call("POST", "/execute/async", {
                "script": "var done = arguments[arguments.length - 1];"
                          f"Promise.resolve({expression}).then(done, function (e) {{ done('error: ' + e); }});",
                "args": []})
        except RuntimeError as e:
            # A page in the middle of a reload may also answer with a result
            # the driver cannot read; the caller asks again, as after any reload.
            if "no such window" in str(e) or "unload" in str(e) or "navigat" in str(e) \
                    or "Timed out" in str(e) or "Could not parse script result" in str(e):
                raise RuntimeError("the page navigated or closed") from e
            raise

    def navigate(self, url):
        # The driver waits for the page's load event, which comes only once
        # the game's files are in: the tests wait for the game themselves.
        self.call("POST", "/execute/sync", {"script": "window.location.href = arguments[0];",
                                            "args": [url]})

    def reload(self):
        self.call("POST", "/execute/sync", {"script": "window.location.reload();", "args": []})

    def back(self):
        self.call("POST", "/execute/sync", {"script": "history.back();", "args": []})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", "/screenshot")))

    def resize(self, width, height):
        """The window made so that the page's own view is width x height."""
        self.width, self.height = width, height
        self.call("POST", "/window/rect", {"width": width, "height": height})
        inner = self.call("POST", "/execute/sync", {
            "script": "return [window.innerWidth, window.innerHeight];", "args": []})
        if inner and (inner[0] != width or inner[1] != height):
            self.call("POST", "/window/rect", {"width": 2 * width - inner[0],
                                               "height": 2 * height - inner[1]})

    def touch(self, kind, x, y, finger=0):
        step = {"type": "pointerDown", "button": 0} if kind == "touchStart" else \
            {"type": "pointerUp", "button": 0}
        actions = [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "duration": 0,
                    "origin": "viewport"}] if kind == "touchStart" else []
        self.call("POST", "/actions", {"actions": [{
            "type": "pointer", "id": f"finger{finger}", "parameters": {"pointerType": "mouse"},
            "actions": actions + [step]}]})
