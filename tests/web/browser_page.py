"""What every browser the web page's tests drive has in common: a phone-sized
view on a profile folder of its own, what the page wrote to its console, a tap
as a finger gives it, and the browser's programs started and ended."""
import re
import subprocess
import time


class BrowserPage:
    name = ""

    # Sideways by default: the menus are played with a phone on its side.
    def __init__(self, profile, width=844, height=390):
        self.profile = profile
        self.width = width
        self.height = height
        self.console = []

    def touch(self, kind, x, y, finger=0):
        raise NotImplementedError

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.15)
        self.touch("touchEnd", x, y)


def listened(proc, stream, pattern, program, seconds):
    """The first group of `pattern` in the first line of `stream` it matches,
    read while `proc` runs, for at most `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        line = stream.readline()
        if not line and proc.poll() is not None:
            raise RuntimeError(f"{program} ended before it listened")
        m = re.search(pattern, line)
        if m:
            return m.group(1)
    return None


def ended(proc):
    """Waits for `proc` to end, killing it after half a minute."""
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
