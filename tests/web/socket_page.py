"""A browser driven over a web socket of its own, one command at a time: each
answer found by its number among the events the browser sends meanwhile."""
import json

from browser_page import BrowserPage, ended


class SocketPage(BrowserPage):
    close_command = ""  # the command that closes the whole browser

    def __init__(self, profile, width=844, height=390):
        super().__init__(profile, width, height)
        self.proc = None
        self.ws = None
        self.next_id = 0

    def heard(self, message):
        """An event the browser sent."""

    def refusal(self, message):
        """What the browser said of a command it refused, None where it did not."""
        raise NotImplementedError

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if "method" in message:
                self.heard(message)
            if message.get("id") == mine:
                refused = self.refusal(message)
                if refused is not None:
                    raise RuntimeError(f"{method}: {refused}")
                return message.get("result", {})

    def stop(self):
        if self.ws:
            try:
                self.call(self.close_command)
            except Exception:
                pass
            self.ws.close()
            self.ws = None
        if self.proc:
            ended(self.proc)
            self.proc = None
