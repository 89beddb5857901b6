#!/usr/bin/env python3
"""A small static web server for trying content documents (and for tests).

    python3 tools/content_server.py --dir assets/content --port 8000
    python3 tools/content_server.py --dir assets/content --fail-first 1 --port-file /tmp/port

--fail-first N answers the first N requests with "503 Service Unavailable" and a
plain-text body, as a host under maintenance would; later requests are served.
--port 0 (the default) picks a free port; --port-file writes it for a test runner.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    failures_left = 0

    def do_GET(self):
        if Handler.failures_left > 0:
            Handler.failures_left -= 1
            body = b"maintenance"
            self.send_response(503)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        sys.stderr.write("content_server: " + (fmt % args) + "\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--dir", default="assets/content")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--port-file")
    p.add_argument("--fail-first", type=int, default=0)
    a = p.parse_args()
    Handler.failures_left = a.fail_first
    handler = functools.partial(Handler, directory=os.path.abspath(a.dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    port = server.server_address[1]
    if a.port_file:
        tmp = a.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(str(port))
        os.replace(tmp, a.port_file)
    print(f"serving {a.dir} on http://127.0.0.1:{port}/", file=sys.stderr, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
