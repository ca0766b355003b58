#!/usr/bin/env python3
"""The last step of the site's build: writes the service worker from its
template with the site's version (a hash of every file) and the list of
files it keeps for offline use, then a brotli and a gzip copy of each file
that compresses, for the server to send as it is.

    python3 web/finish_site.py SITE SW_TEMPLATE
"""
import gzip
import hashlib
import json
import os
import sys

import brotli

COMPRESSED = ('.html', '.js', '.css', '.wasm', '.webmanifest', '.svg', '.txt')
# Not kept for offline use: the font's licence (no program needs it) and the
# large icon (a browser takes it when it installs the site, online).
NOT_KEPT = ('LICENSE-font.txt', 'icon-512.png')


def main():
    site, template = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n))
                   and not n.endswith(('.br', '.gz')) and n != 'sw.js')
    digest = hashlib.sha256()
    for n in names:
        digest.update(n.encode() + b'\0')
        with open(os.path.join(site, n), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16])
    # The page as './' (every address of it is that one page).
    worker = worker.replace('@FILES@', json.dumps(['./'] + [n for n in names if n != 'index.html' and n not in NOT_KEPT]))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)

    for n in names + ['sw.js']:
        path = os.path.join(site, n)
        for suffix in ('.br', '.gz'):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        if not n.endswith(COMPRESSED):
            continue
        with open(path, 'rb') as f:
            data = f.read()
        for suffix, packed in (('.br', brotli.compress(data, quality=11)),
                               ('.gz', gzip.compress(data, compresslevel=9, mtime=0))):
            if len(packed) < len(data):
                with open(path + suffix, 'wb') as f:
                    f.write(packed)


if __name__ == '__main__':
    main()
