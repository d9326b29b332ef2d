#!/usr/bin/python3
"""Serves the browser edition's one file over http from 127.0.0.1, compressed with gzip as a
course page's web server sends it, until stopped.

Usage: /usr/bin/python3 bench/serve_page.py build-web/kinji.html PORT
"""

import gzip
import http.server
import pathlib
import sys


def main():
    page, port = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    body = gzip.compress(page.read_bytes(), compresslevel=9)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path.split("?")[0] not in ("/", "/kinji.html"):
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "max-age=3600")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


if __name__ == "__main__":
    main()
