#!/usr/bin/python3
"""Serves the web build's page folder over HTTP as a phone should get it: each
file in the best encoding the browser accepts of those `make web` wrote beside
it (NAME.br, NAME.gz), with the types browsers want for WebAssembly; files whose
names carry their content's hash are kept by the browser for a year, the page
itself (index.html) and its service worker are checked again on every visit.

    serve.py FOLDER [--host 127.0.0.1] [--port 8080]
"""
import argparse
import hashlib
import http.server
import os
import re
import socket
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# The encodings of the files beside the plain one, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# index.3f2a9c01b4.wasm: a name that changes whenever the content does.
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
YEAR = "public, max-age=31536000, immutable"


def accepted(header):
    """The encodings an Accept-Encoding header allows (q above 0), lower case."""
    allowed, refused, star = set(), set(), False
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if star:
        allowed |= {name for name, _ in ENCODINGS} - refused
    return allowed


class PageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TightSpotPage"
    folder = "."
    quiet = False

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile, self.server)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def local_file(self):
        """The file of the request's path inside the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or "\\" in p or p.startswith(".") for p in parts):
            return None
        if parts and os.path.splitext(parts[-1])[1] in (".gz", ".br"):
            return None  # the encoded copies are sent only as an encoding
        full = os.path.join(self.folder, *parts)
        return full if os.path.isfile(full) else None

    def serve(self, body):
        full = self.local_file()
        if full is None:
            self.send_error(404, "no such file in the page")
            return
        name = os.path.basename(full)
        ext = os.path.splitext(name)[1]
        encoding, chosen = None, full
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for token, suffix in ENCODINGS:
            if token in allowed and os.path.isfile(full + suffix):
                encoding, chosen = token, full + suffix
                break
        with open(chosen, "rb") as f:
            data = f.read()
        tag = '"' + hashlib.sha256(data).hexdigest()[:20] + (("-" + encoding) if encoding else "") + '"'
        cache = YEAR if HASHED.search(name) else "no-cache"
        encoded_too = any(os.path.isfile(full + s) for _, s in ENCODINGS)
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", cache)
            if encoded_too:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if encoded_too:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", tag)
        if name == "sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(data)


class PageServer(http.server.ThreadingHTTPServer):
    """The server, counting what it sends (headers and bodies), for the page's
    tests to weigh a visit."""
    daemon_threads = True

    def __init__(self, address, folder, quiet=False):
        handler = type("Handler", (PageHandler,), {"folder": folder, "quiet": quiet})
        super().__init__(address, handler)
        self.folder = folder
        self.sent = 0
        self.lock = threading.Lock()
        self.open = set()

    def process_request(self, request, client_address):
        with self.lock:
            self.open.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.open.discard(request)
        super().shutdown_request(request)

    def stop(self):
        """Stops serving and drops every connection a browser keeps open, as a
        server that went away would."""
        self.shutdown()
        self.server_close()
        with self.lock:
            kept = list(self.open)
        for request in kept:
            try:
                request.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def serve_folder(self, folder):
        """Serves another folder from now on (a new build of the page)."""
        self.folder = folder
        self.RequestHandlerClass.folder = folder


class CountingWriter:
    """The response stream, adding what goes through it to the server's count."""

    def __init__(self, inner, server):
        self.inner = inner
        self.server = server

    def write(self, data):
        n = self.inner.write(data)
        with self.server.lock:
            self.server.sent += len(data)
        return n

    def __getattr__(self, name):
        return getattr(self.inner, name)


def main():
    parser = argparse.ArgumentParser(description="Serve the game's page.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print(f"serve.py: no page in {args.folder}: build it with make web", file=sys.stderr)
        return 2
    server = PageServer((args.host, args.port), os.path.abspath(args.folder))
    print(f"Tight Spot: http://{args.host}:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
