#!/usr/bin/env python3
"""Serves the web build's site folder (scripts/play --web runs it; the browser tests use its
handler). 127.0.0.1 unless told otherwise: a browser counts that address as a secure context, so
the service worker (offline play) and installing work there; any other plain-HTTP address plays
but can do neither.

    web/serve.py SITE [--host ADDRESS] [--port N]
"""
import argparse
import functools
import http.server
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        '.wasm': 'application/wasm',
        '.webmanifest': 'application/manifest+json',
        '.data': 'application/octet-stream',
        '.js': 'text/javascript',
        '.svg': 'image/svg+xml',
    })

    def end_headers(self):
        # Every visit asks again (a changed file is seen at once); offline, the service worker
        # answers from its own cache.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(site, host='127.0.0.1', port=0):
    return Server((host, port), functools.partial(Handler, directory=site))


def main():
    parser = argparse.ArgumentParser(description='Serve the web build of Xmas Escape.')
    parser.add_argument('site', help='the site folder (build/web/site)')
    parser.add_argument('--host', default='127.0.0.1',
                        help='address to listen on (default 127.0.0.1; 0.0.0.0 for every network)')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    try:
        server = make_server(args.site, args.host, args.port)
    except OSError as e:
        sys.exit('serve: cannot listen on %s:%d: %s' % (args.host, args.port, e.strerror))
    host = '127.0.0.1' if args.host in ('127.0.0.1', '0.0.0.0', '') else args.host
    print('Xmas Escape is served at http://%s:%d/ (Ctrl+C stops)' % (host, server.server_address[1]), flush=True)
    if args.host not in ('127.0.0.1', 'localhost'):
        print('  on other machines: http://<this machine\'s address>:%d/ plays, but cannot install or work '
              'offline over plain HTTP' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
