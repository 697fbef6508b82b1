#!/usr/bin/python3
"""Serves the web build's page folder over HTTP, with the types browsers want
for WebAssembly, and no caching (a rebuilt page is always the one loaded).

    serve.py FOLDER [--host 127.0.0.1] [--port 8080]
"""
import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description="Serve the game's page.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    print(f"Tight Spot: http://{args.host}:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
