#!/usr/bin/env python3
"""Serves the page folder on 127.0.0.1 until Ctrl+C.

  serve.py [FOLDER] [--port N]     FOLDER defaults to build/web, the port to a free one
"""
import argparse
import functools
import http.server
import pathlib
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        # A rebuilt page is taken at the next reload.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    top = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description='Serves the web build on 127.0.0.1.')
    parser.add_argument('folder', nargs='?', default=str(top / 'build' / 'web'))
    parser.add_argument('--port', type=int, default=0)
    args = parser.parse_args()
    folder = pathlib.Path(args.folder)
    if not (folder / 'index.html').is_file():
        sys.exit(f'jikenbo: {folder} holds no page (build it with tools/web/build.sh)')
    handler = functools.partial(PageHandler, directory=str(folder))
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        print(f'jikenbo: open http://127.0.0.1:{server.server_address[1]}/ in a browser (Ctrl+C stops)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            print('\njikenbo: stopped', flush=True)


if __name__ == '__main__':
    main()
