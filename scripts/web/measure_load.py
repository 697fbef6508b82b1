#!/usr/bin/python3
"""Weighs a first visit to the page on a slow phone link: headless Chromium on
a fresh profile, its network held to a given speed and delay (1.6 Mbit/s and
150 ms by default, a slow mobile link), opens a served page and waits for the
game's first frame. Prints the bytes the page received (Chromium's count of
what came over the wire) and the seconds from asking for the page to the
first frame.

    measure_load.py URL [--kbit 1600] [--latency-ms 150] [--runs 1]

Serve the page first, for example with `make serve-web`."""
import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))
from chromium_page import ChromiumPage  # noqa: E402


def visit(url, kbit, latency):
    profile = tempfile.mkdtemp(prefix="tightspot-measure-")
    page = ChromiumPage(profile, 844, 390)
    received = {}
    try:
        page.start()
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                  downloadThroughput=kbit * 1000 / 8, uploadThroughput=kbit * 1000 / 8)
        page.on_event = lambda m: received.__setitem__(m["params"]["requestId"],
                                                       m["params"]["encodedDataLength"]) \
            if m.get("method") == "Network.loadingFinished" else None
        start = time.time()
        page.navigate(url)
        frames = -1
        while frames < 1:
            if time.time() - start > 600:
                raise RuntimeError("no frame in 10 minutes")
            time.sleep(0.05)
            try:
                frames = page.evaluate(
                    "(typeof Module !== 'undefined' && Module.calledRun && "
                    "Module._tightspot_probe_frames) ? Module._tightspot_probe_frames() : -1")
            except RuntimeError:
                frames = -1
        seconds = time.time() - start
        time.sleep(1)
        page.evaluate("1")  # takes in the last network events
        return sum(received.values()), seconds
    finally:
        page.stop()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("url")
    parser.add_argument("--kbit", type=float, default=1600)
    parser.add_argument("--latency-ms", type=float, default=150)
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    for _ in range(args.runs):
        size, seconds = visit(args.url, args.kbit, args.latency_ms)
        print(f"first visit: {size} bytes received, first frame after {seconds:.1f} s "
              f"({args.kbit:.0f} kbit/s, {args.latency_ms:.0f} ms)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
