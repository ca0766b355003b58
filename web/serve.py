#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 as a static host would: each file with
its type, and the copy compressed at build time (FILE.br, FILE.gz) when the
browser takes that encoding.

    python3 web/serve.py [--port N] [--log-bytes] SITE

--port 0 takes a free port.  The first line on standard output is the
address; with --log-bytes every response then adds a line
"PATH<TAB>STATUS<TAB>BYTES<TAB>ENCODING" (the body's bytes as sent).
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))  # preferred first


def accepted_encodings(header):
    """The codings of an Accept-Encoding header that are not refused (q=0)."""
    codings = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = 1.0
        for p in params.split(';'):
            key, _, value = p.strip().partition('=')
            if key == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.BaseHTTPRequestHandler):
    site = '.'
    log_bytes = False
    server_version = 'drills'
    protocol_version = 'HTTP/1.1'  # keep-alive, as a static host

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        """The file a request names inside the site, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        if any(p in ('.', '..') or '\\' in p or '\0' in p for p in parts):
            return None
        name = os.path.realpath(os.path.join(self.site, *parts))
        if os.path.commonpath([self.site, name]) != self.site:
            return None  # a link out of the site
        if os.path.splitext(name)[1] in ('.br', '.gz') or not os.path.isfile(name):
            return None  # the compressed copies are served only as encodings
        return name

    def inside(self, name):
        """Whether name is a file that resolves inside the site."""
        real = os.path.realpath(name)
        return os.path.commonpath([self.site, real]) == self.site and os.path.isfile(real)

    def answer(self, send_body):
        name = self.resolve()
        if name is None:
            self.finish_with(404, b'not found\n', 'text/plain; charset=utf-8', None, send_body)
            return
        kind = TYPES.get(os.path.splitext(name)[1], 'application/octet-stream')
        chosen, coding = name, None
        accepted = accepted_encodings(self.headers.get('Accept-Encoding'))
        for enc, suffix in ENCODINGS:
            if enc in accepted and self.inside(name + suffix):
                chosen, coding = name + suffix, enc
                break
        st = os.stat(chosen)
        tag = '"%x-%x%s"' % (st.st_mtime_ns, st.st_size, '-' + coding if coding else '')
        if tag in [t.strip() for t in (self.headers.get('If-None-Match') or '').split(',')]:
            self.send_response(304)
            self.common_headers(tag, coding)
            self.end_headers()
            self.logged(304, 0, coding)
            return
        with open(chosen, 'rb') as f:
            body = f.read()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', email.utils.formatdate(st.st_mtime, usegmt=True))
        self.common_headers(tag, coding)
        self.end_headers()
        if send_body:
            self.wfile.write(body)
        self.logged(200, len(body) if send_body else 0, coding)

    def common_headers(self, tag, coding):
        self.send_header('ETag', tag)
        # Revalidated on every load; the service worker keeps the copy for offline use.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        if coding:
            self.send_header('Content-Encoding', coding)

    def finish_with(self, status, body, kind, coding, send_body):
        self.send_response(status)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)
        self.logged(status, len(body) if send_body else 0, coding)

    def logged(self, status, size, coding):
        if self.log_bytes:
            path = urllib.parse.urlsplit(self.path).path
            sys.stdout.write('%s\t%d\t%d\t%s\n' % (path, status, size, coding or 'identity'))
            sys.stdout.flush()

    def log_message(self, *args):
        pass  # quiet: --log-bytes says what was sent


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)  # a browser that hung up says nothing


def fail(text, status=1):
    sys.stderr.write('serve.py: %s\n' % text)
    sys.exit(status)


def main():
    parser = argparse.ArgumentParser(description='Serve the drills site on 127.0.0.1.')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('--log-bytes', action='store_true')
    parser.add_argument('site')
    parser.error = lambda text: fail(text, 2)  # a usage error in one line too
    args = parser.parse_args()
    if not os.path.isdir(args.site):
        fail("no site folder '%s'" % args.site)
    if not 0 <= args.port <= 65535:
        fail('port %d is out of range (0 to 65535)' % args.port)
    Handler.site = os.path.realpath(args.site)
    Handler.log_bytes = args.log_bytes
    try:
        server = Server(('127.0.0.1', args.port), Handler)
    except OSError as e:
        fail('cannot listen on 127.0.0.1:%d: %s' % (args.port, e.strerror or e))
    print('http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
