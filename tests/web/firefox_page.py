"""Firefox (Debian's firefox-esr) driven over WebDriver BiDi, its own socket
(no separate driver program), for the web page's play-through: a phone-sized
view, taps and held fingers, script evaluation, screenshots, reloads and
restarts that keep the profile (its IndexedDB). WebGL needs a display: run it
under Xvfb."""
import base64
import json
import os
import subprocess

import websocket  # Debian's python3-websocket
from browser_page import listened
from socket_page import SocketPage

FIREFOX = os.environ.get("FIREFOX", "/usr/bin/firefox-esr")

# A quiet profile: no first-run pages, no updates, no reports.
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.sessionstore.resume_from_crash": False,
    "dom.w3c_touch_events.enabled": 1,
}


def plain(value):
    """A BiDi remote value as a Python value."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [plain(v) for v in value.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else plain(k): plain(v) for k, v in value.get("value", [])}
    if kind == "number" and isinstance(value.get("value"), str):
        return float("nan")
    return value.get("value")


class FirefoxPage(SocketPage):
    name = "Firefox"
    close_command = "browser.close"

    def __init__(self, profile, width=844, height=390):
        super().__init__(profile, width, height)
        self.context = None

    def start(self):
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in PREFS.items():
                f.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.proc = subprocess.Popen(
            [FIREFOX, "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
             "--new-instance", "about:blank"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        address = listened(self.proc, self.proc.stdout, r"WebDriver BiDi listening on (ws://\S+)",
                           "firefox", 90)
        if address is None:
            raise RuntimeError("firefox did not open its WebDriver BiDi socket")
        # Firefox keeps writing to its output: drained, so that it never blocks.
        self.proc.stdout = _drain(self.proc.stdout)
        self.ws = websocket.create_connection(address + "/session", timeout=120,
                                              suppress_origin=True)
        self.call("session.new", capabilities={"alwaysMatch": {"unhandledPromptBehavior": "accept"}})
        self.call("session.subscribe", events=["log.entryAdded"])
        tree = self.call("browsingContext.getTree")
        self.context = tree["contexts"][0]["context"]
        self.resize(self.width, self.height)

    def heard(self, message):
        if message["method"] == "log.entryAdded":
            self.console.append(message["params"].get("text", ""))

    def refusal(self, message):
        if message.get("type") == "error":
            return f"{message.get('error')}: {message.get('message')}"
        return None

    def evaluate(self, expression):
        try:
            result = self.call("script.evaluate", expression=expression,
                               target={"context": self.context}, awaitPromise=True)
        except RuntimeError as e:
            if "no such frame" in str(e) or "DiscardedBrowsingContext" in str(e):
                raise RuntimeError("the page navigated or closed") from e
            raise
        if result.get("type") == "exception":
            text = result.get("exceptionDetails", {}).get("text", "")
            if "navigated" in text or "unloaded" in text or "destroyed" in text:
                raise RuntimeError("the page navigated or closed")
            raise RuntimeError(f"{expression}: {text}")
        return plain(result["result"])

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="none")

    def back(self):
        self.call("browsingContext.traverseHistory", context=self.context, delta=-1)

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def resize(self, width, height):
        self.width, self.height = width, height
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})

    def touch(self, kind, x, y, finger=0):
        step = {"type": "pointerDown", "button": 0} if kind == "touchStart" else \
            {"type": "pointerUp", "button": 0}
        actions = [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "duration": 0}] \
            if kind == "touchStart" else []
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": f"finger{finger}", "parameters": {"pointerType": "touch"},
            "actions": actions + [step]}])


class _drain:
    """Reads a stream to its end on a thread of its own."""

    def __init__(self, stream):
        import threading
        self.stream = stream
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        for _ in self.stream:
            pass

    def close(self):
        self.stream.close()
