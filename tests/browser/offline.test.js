// The site as a static host serves it and as an installed app keeps it: the
// server's encodings and types, the first visit's size, every program with
// the server gone, the install check, and a new version taking over.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { serve, launch, DrillPage, SITE } = require('./harness');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

function get(base, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(new URL(name, base), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// A page in a browser context of its own (its own service worker and
// caches); the default context is the one that can install the site.
async function freshPage(base, query = '', { installable = false } = {}) {
  const context = installable ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const d = new DrillPage(await context.newPage(), base);
  if (query !== null) await d.open(query);
  return { context, d };
}

// Until the service worker has the site in its cache and controls the page.
function controlled(d) {
  return d.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    return navigator.serviceWorker.controller.scriptURL;
  });
}

test('the server sends the compressed copy a browser takes, with the type of the file', async () => {
  const { server, base } = await serve();
  try {
    const cases = [
      { name: '', type: /^text\/html/, file: 'index.html' },
      { name: 'drills.wasm', type: /^application\/wasm$/ },
      { name: 'drills.js', type: /^text\/javascript/ },
      { name: 'manifest.webmanifest', type: /^application\/manifest\+json$/ },
      { name: 'sw.js', type: /^text\/javascript/ },
      { name: 'cell.woff2', type: /^font\/woff2$/, packed: false },
      { name: 'icon-192.png', type: /^image\/png$/, packed: false },
    ];
    for (const c of cases) {
      const original = fs.readFileSync(path.join(SITE, c.file || c.name));
      const plain = await get(base, c.name);
      assert.equal(plain.status, 200, c.name);
      assert.match(plain.headers['content-type'], c.type, c.name);
      assert.equal(plain.headers['content-encoding'], undefined, c.name);
      assert.ok(plain.body.equals(original), `${c.name}: the file as it is`);
      for (const [accept, coding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip']]) {
        const r = await get(base, c.name, { 'Accept-Encoding': accept });
        assert.match(r.headers['content-type'], c.type, c.name);
        assert.equal(r.headers.vary, 'Accept-Encoding');
        if (c.packed === false) {
          assert.equal(r.headers['content-encoding'], undefined, c.name);
          continue;
        }
        assert.equal(r.headers['content-encoding'], coding, `${c.name} for ${accept}`);
        assert.ok(r.body.length < original.length, `${c.name}: smaller as ${coding}`);
      }
    }
    // Only the site's files, and the compressed copies only as encodings.
    for (const name of ['drills.wasm.br', '../README.md', '%2e%2e/README.md', 'nope.js'])
      assert.equal((await get(base, name)).status, 404, name);
    // A copy not changed since the last load is not sent again.
    const first = await get(base, 'drills.wasm', { 'Accept-Encoding': 'br' });
    const again = await get(base, 'drills.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
  } finally {
    server.close();
  }
});

test('the server keeps to its folder, and refuses a missing folder and a bad port in one line', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-serve-'));
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-outside-'));
  const script = path.resolve(__dirname, '../../web/serve.py');
  try {
    fs.writeFileSync(path.join(site, 'index.html'), 'site\n');
    fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret\n');
    fs.writeFileSync(path.join(outside, 'page.js.br'), 'secret\n');
    fs.writeFileSync(path.join(site, 'page.js'), 'plain\n');
    fs.mkdirSync(path.join(site, 'in'));
    fs.writeFileSync(path.join(site, 'in', 'kept.txt'), 'kept\n');
    fs.symlinkSync('/', path.join(site, 'root'));
    fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'secret.txt'));
    fs.symlinkSync(path.join(outside, 'page.js.br'), path.join(site, 'page.js.br'));
    fs.symlinkSync(path.join(site, 'in', 'kept.txt'), path.join(site, 'kept.txt'));
    const { server, base } = await serve(site);
    try {
      for (const name of ['root/etc/passwd', 'root/etc/hostname', 'secret.txt'])
        assert.equal((await get(base, name)).status, 404, name);
      const kept = await get(base, 'kept.txt');  // a link within the folder
      assert.equal(kept.body.toString(), 'kept\n');
      const plain = await get(base, 'page.js', { 'Accept-Encoding': 'br' });  // its .br links out: not taken
      assert.equal(plain.headers['content-encoding'], undefined);
      assert.equal(plain.body.toString(), 'plain\n');
    } finally {
      server.close();
    }
    const { server: taken, base: takenBase } = await serve(site);
    const port = new URL(takenBase).port;
    try {
      for (const [args, message] of [
        [['--port', '0', path.join(site, 'nope')], /^serve\.py: no site folder '.*nope'\n$/],
        [['--port', port, site], /^serve\.py: cannot listen on 127\.0\.0\.1:\d+: .+\n$/],
        [['--port', '70000', site], /^serve\.py: port 70000 is out of range \(0 to 65535\)\n$/],
        [['--port', 'x', site], /^serve\.py: argument --port: invalid int value: 'x'\n$/],
      ]) {
        const r = spawnSync('python3', [script, ...args], { encoding: 'utf8', timeout: 10000 });
        assert.notEqual(r.status, 0, args.join(' '));
        assert.match(r.stderr, message, args.join(' '));
        assert.equal(r.stdout, '', args.join(' '));
      }
    } finally {
      taken.close();
    }
  } finally {
    fs.rmSync(site, { recursive: true, force: true });
    fs.rmSync(outside, { recursive: true, force: true });
  }
});

test('a first visit: what travels, in all and for the drill to start', async () => {
  const { server, base } = await serve();
  const { context, d } = await freshPage(base, '?program=dalvoren');
  try {
    // What the page fetched before the drill's first key wait, bodies as sent.
    const startBytes = await d.page.evaluate(() => performance.getEntries()
      .filter((e) => (e.entryType === 'navigation' || e.entryType === 'resource') &&
                     e.startTime < window.drillPage.firstWait)
      .reduce((n, e) => n + e.encodedBodySize, 0) / 1024);
    await controlled(d);
    await d.page.waitForFunction(() => document.documentElement.dataset.history === 'ready');
    const kb = (list) => list.reduce((n, s) => n + s.bytes, 0) / 1024;
    const all = kb(server.sent);
    assert.ok(startBytes < 170, `the start: ${startBytes.toFixed(1)} KB`);
    assert.ok(all < 450, `the first visit: ${all.toFixed(1)} KB`);
    for (const s of server.sent)
      if (/\.(html|js|css|wasm|webmanifest)$|\/$/.test(s.path) && s.status === 200)
        assert.equal(s.encoding, 'br', s.path);
    await d.close();
  } finally {
    await context.close();
    server.close();
  }
});

test('after one visit every program runs with the server gone, and the site installs', async () => {
  const { server, base } = await serve();
  const { context, d } = await freshPage(base, '?program=dalvoren', { installable: true });
  try {
    await controlled(d);
    const cdp = await d.cdp();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await d.close();
    server.close();
    await new Promise((r) => setTimeout(r, 100));
    assert.equal((await get(base, '').catch(() => null)), null, 'the server is gone');

    const cases = [
      { program: 'dalvoren', first: 'DO YOU WANT INSTRUCTIONS?', key: 'n', then: 'INFINITIVE' },
      { program: 'articles', first: 'PRESS ANY KEY TO BEGIN' },
      { program: 'numbers', first: 'BEGINNING NUMBER [0] :' },
      { program: 'serestar', first: 'Jorpinel' },
    ];
    for (const c of cases) {
      const p = new DrillPage(await context.newPage(), base);
      await p.open(`?program=${c.program}`);
      assert.equal((await p.state()).state, 'waiting', c.program);
      assert.ok((await p.rows()).some((r) => r.includes(c.first)), c.program);
      if (c.key) {
        await p.press(c.key);
        assert.ok((await p.rows()).some((r) => r.includes(c.then)), (await p.rows()).join('\n'));
      }
      await p.close();
    }
  } finally {
    for (const p of await context.pages()) await p.close();
    server.close();
  }
});

test('a new version of the site replaces the kept one on the next visit', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-site-'));
  fs.cpSync(SITE, dir, { recursive: true });
  const { server, base } = await serve(dir);
  const { context, d } = await freshPage(base, '');
  try {
    await controlled(d);
    const description = () => d.page.$eval('meta[name=description]', (m) => m.content);
    const before = await description();

    // The new version: another description, the worker rewritten by the build's last step.
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('content="Spanish drills', 'content="Version two'));
    execFileSync('/usr/bin/python3', [path.resolve(__dirname, '../../web/finish_site.py'), dir,
                             path.resolve(__dirname, '../../web/service_worker.js')]);
    const version = /const VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

    await d.open('');  // the visit that finds the new version
    await d.page.waitForFunction(async (v) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === `drills-${v}`;
    }, { timeout: 20000 }, version);
    await d.open('');
    assert.match(before, /^Spanish drills/);
    assert.match(await description(), /^Version two/);
    await d.close();
  } finally {
    await context.close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
