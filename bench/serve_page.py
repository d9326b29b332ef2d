#!/usr/bin/python3
"""Serves the browser edition over http from 127.0.0.1, compressed with gzip as a course page's
web server sends it, until stopped: the one file, and beside it the service worker, the web app
manifest and the icon that `make web` writes.

Usage: /usr/bin/python3 bench/serve_page.py build-web/kinji.html PORT
"""

import gzip
import http.server
import pathlib
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"}


def main():
    page, port = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    files = {f"/{name}": page.parent / name
             for name in (page.name, "kinji-sw.js", "kinji.webmanifest", "kinji.svg")}
    files["/"] = page
    bodies = {path: gzip.compress(file.read_bytes(), compresslevel=9) for path, file in files.items()}

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            path = self.path.split("?")[0]
            if path not in bodies:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES[files[path].suffix])
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(bodies[path])))
            self.send_header("Cache-Control", "max-age=3600")
            self.end_headers()
            self.wfile.write(bodies[path])

        def log_message(self, *args):
            pass

    http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


if __name__ == "__main__":
    main()
