#!/usr/bin/env python3
"""Serves the browser build's site (a folder) over HTTP, compressed with gzip for every client that
accepts it: `scripts/web_serve.py SITE [--host ADDRESS] [--port N]`. Each file is compressed once, on its
first request, and kept in memory. Python's standard library only.
"""

import argparse
import functools
import gzip
import http.server
import mimetypes
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream',
         '.js': 'text/javascript', '.html': 'text/html; charset=utf-8', '.png': 'image/png'}


class Handler(http.server.SimpleHTTPRequestHandler):
    compressed = {}  # path -> (modification time, gzip bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'longshot.html')
        real, root = os.path.realpath(path), os.path.realpath(self.directory)
        if not os.path.isfile(real) or not real.startswith(root + os.sep):
            self.send_error(404, 'File not found')
            return None
        if 'gzip' not in self.headers.get('Accept-Encoding', ''):
            return super().send_head()
        stamp = os.path.getmtime(path)
        kept = self.compressed.get(path)
        if kept is None or kept[0] != stamp:
            with open(path, 'rb') as source:
                kept = (stamp, gzip.compress(source.read(), compresslevel=9))
            self.compressed[path] = kept
        body = kept[1]
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1]) or mimetypes.guess_type(path)[0]
                         or 'application/octet-stream')
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        self.wfile.write(body)
        return None

    def log_message(self, format, *args):
        if os.environ.get('LONGSHOT_SERVE_LOG'):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.site))
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    print(f'web: serving {args.site} at http://{args.host}:{server.server_port}/longshot.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        return 0


if __name__ == '__main__':
    sys.exit(main())
