// Drives the built site in headless Chromium: a static server on 127.0.0.1,
// a page per program, keys in, the page's grid (text and colours) out.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { spawn } = require('node:child_process');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const SITE = process.env.DRILL_SITE || path.resolve(__dirname, '../../build-web/site');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Serves site (SITE by default) with the site's own server (web/serve.py:
// compressed copies, types), on a free port; resolves to its address.  server.sent lists what
// it sent: {path, status, bytes, encoding}, bodies as they travelled.
function serve(site = SITE) {
  const child = spawn('python3', [path.resolve(__dirname, '../../web/serve.py'), '--port', '0', '--log-bytes', site],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  process.on('exit', () => child.kill());
  const sent = [];
  let base = null, buffered = '';
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('exit', (code) => { if (base === null) reject(new Error(`web/serve.py exited (${code})`)); });
    child.stdout.on('data', (chunk) => {
      buffered += chunk;
      let nl;
      while ((nl = buffered.indexOf('\n')) >= 0) {
        const line = buffered.slice(0, nl);
        buffered = buffered.slice(nl + 1);
        if (base === null) {
          base = line.trim();
          child.unref();  // a test that never closes the server does not hang the run
          child.stdout.unref();
          resolve({ server: { close: () => child.kill(), sent }, base });
        } else {
          const [p, status, bytes, encoding] = line.split('\t');
          sent.push({ path: p, status: Number(status), bytes: Number(bytes), encoding });
        }
      }
    });
  });
}

// options.scale: the whole browser at that device pixel ratio, as a screen
// (or the browser's zoom) puts it, with windows of options.window [w, h].
async function launch(options = {}) {
  assert.ok(fs.existsSync(path.join(SITE, 'drills.wasm')), `no site at ${SITE}: run scripts/web.sh --build-only`);
  const args = ['--headless=new', '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (options.scale) {
    args.push(`--force-device-scale-factor=${options.scale}`);
    const [w, h] = options.window || [1280, 800];
    args.push(`--window-size=${w},${h}`);
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, defaultViewport: null });
  }
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}

// One page of the site.  Every page error or console error is kept, and
// close() fails the test on any.
class DrillPage {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(`pageerror: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(`console: ${m.text()}`); });
    page.on('requestfailed', (r) => this.errors.push(`request failed: ${r.url()}`));
  }

  async open(query = '') {
    await this.page.goto(this.base + query);
    await this.settled(-1);
  }

  state() {
    return this.page.evaluate(() => ({
      state: document.documentElement.dataset.state,
      waits: Number(document.documentElement.dataset.waits || 0),
    }));
  }

  // Until the program waits for a key after `since` waits, or has ended.
  async settled(since) {
    await this.page.waitForFunction((n) => {
      const d = document.documentElement.dataset;
      return d.state === 'ended' || d.state === 'failed' ||
             (d.state === 'waiting' && Number(d.waits) > n);
    }, { timeout: 20000 }, since);
  }

  // Runs action (which sends keys) and waits for the program to take them.
  async act(action) {
    const { waits } = await this.state();
    await action();
    await this.settled(waits);
  }

  // A key as puppeteer names it: 'Enter', 'F1', 'Escape', 'a'...
  press(key) { return this.act(() => this.page.keyboard.press(key)); }

  // Plain ASCII letters one key each, each waited for.
  async type(text) {
    for (const ch of text) await this.press(ch);
  }

  // A character as a keyboard layout gives it (a Spanish key, or the key
  // after a dead key): a raw DevTools key event with its text.
  async typeChar(ch) {
    const cdp = await this.cdp();
    await this.act(async () => {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
    });
  }

  async cdp() {
    if (!this.session) this.session = await this.page.createCDPSession();
    return this.session;
  }

  // The grid as its DOM shows it: rows of text.
  rows() {
    return this.page.evaluate(() => [...document.querySelectorAll('#screen .row')].map((r) => r.textContent));
  }

  // Every cell: its character and its colours as palette numbers, from the
  // classes of the text's span that holds it (the canvas is painted from them).
  cells() {
    return this.page.evaluate(() => [...document.querySelectorAll('#screen .row')].map((row) => {
      const out = [];
      for (const span of row.children) {
        const fg = Number(/\bf(\d+)\b/.exec(span.className)[1]);
        const bg = Number(/\bb(\d+)\b/.exec(span.className)[1]);
        for (const ch of span.textContent) out.push({ ch, fg, bg });
      }
      return out;
    }));
  }

  async close() {
    await this.page.close();
    assert.deepEqual(this.errors, [], 'errors in the page');
  }
}

// A browser and a server for a test file; page() opens a fresh page.
async function setup(options = {}) {
  const { server, base } = await serve();
  const browser = await launch(options);
  const pages = [];
  return {
    base,
    browser,
    async page(query, options = {}) {
      const p = await browser.newPage();
      if (options.viewport) await p.setViewport(options.viewport);
      const d = new DrillPage(p, base);
      pages.push(d);
      if (query !== undefined) await d.open(query);
      return d;
    },
    async teardown() {
      await browser.close();
      server.close();
    },
  };
}

// The history file as the page stored it: its blocks put together, cut to its size.
const storedFile = (d) => d.page.evaluate(() => new Promise((resolve, reject) => {
  const req = indexedDB.open('drills-history');
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const tx = req.result.transaction(['blocks', 'meta']);
    const size = tx.objectStore('meta').get('size');
    const blocks = tx.objectStore('blocks').getAll();
    tx.oncomplete = () => {
      req.result.close();
      if (size.result === undefined) { resolve(null); return; }
      const out = [];
      for (const b of blocks.result) out.push(...b);
      resolve(out.slice(0, size.result));
    };
    tx.onerror = () => reject(tx.error);
  };
}));

module.exports = { setup, serve, launch, DrillPage, storedFile, SITE };
