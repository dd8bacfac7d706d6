#!/usr/bin/env python3
"""Serves the web build's folder: the gzipped copy of a file when the browser takes gzip, the
types browsers insist on (application/wasm), and no caching, so a rebuild shows on reload.

  serve.py SITE [--lan] [--port N]   # prints "serving http://ADDRESS:PORT/" once it listens
"""
import argparse
import http.server
import os
import socket
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".png": "image/png",
}


def lan_address():
    """The address other machines reach this one by: the source of the default route."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.connect(("192.0.2.1", 9))  # no packet is sent: only the route is looked up
        return probe.getsockname()[0]


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gzipped = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or not takes_gzip or not os.path.isfile(gzipped):
            return super().send_head()
        body = open(gzipped, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)

    def log_message(self, format, *args):
        pass  # one line per file would bury the address


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--lan", action="store_true", help="listen on the LAN address instead of 127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="0: any free port")
    args = parser.parse_args()
    host = lan_address() if args.lan else "127.0.0.1"
    handler = lambda *a, **k: Handler(*a, directory=args.site, **k)
    with http.server.ThreadingHTTPServer((host, args.port), handler) as server:
        print(f"serving http://{host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == "__main__":
    main()
