// The history in the page: answers kept through a closed tab, --stats as
// the terminal prints it for the same file (dalvoren's and articles'),
// --review the next day asking the missed form, the CSV download,
// deleting, two tabs at once, and the keys back with the drill after the
// history's buttons.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch, DrillPage, storedFile } = require('./harness');

const BIN = process.env.DRILL_BIN || path.resolve(__dirname, '../../build/bin');
const native = fs.existsSync(path.join(BIN, 'dalvoren')) ? null : `no native programs in ${BIN}`;
const DAY = 24 * 60 * 60 * 1000;

let browser, server, base;
before(async () => {
  ({ server, base } = await serve());
  browser = await launch();
});
after(async () => {
  await browser.close();
  server.close();
});

// A page in ctx, its clock moved on by shift ms.
async function open(ctx, query, shift = 0) {
  const page = await ctx.newPage();
  if (shift) await page.evaluateOnNewDocument((s) => { const now = Date.now; Date.now = () => now() + s; }, shift);
  const d = new DrillPage(page, base);
  await d.open(query);
  return d;
}

const keysOffered = (d) => d.page.$$eval('#touch-keys button[data-key]', (bs) => bs.map((b) => b.dataset.key));
const historyReady = (d) => d.page.waitForFunction(() => document.documentElement.dataset.history === 'ready');
const report = (d) => d.page.$eval('#report', (r) => (r.hidden ? null : r.textContent));

// What the terminal program prints for that file.
function terminal(program, args, file) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-history-'));
  try {
    fs.mkdirSync(path.join(home, 'spanish-drills'));
    fs.writeFileSync(path.join(home, 'spanish-drills', 'progress.sqlite'), Buffer.from(file));
    return execFileSync(path.join(BIN, program), args, { env: { ...process.env, XDG_DATA_HOME: home } }).toString();
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

// tener's preterite: tuve right, tuviste given up; the tab then closed mid-quiz.
async function playAndClose(ctx) {
  const d = await open(ctx, '?program=dalvoren');
  await d.press('n');
  await d.type('tener');
  await d.press('Enter');
  await d.press('4');
  await d.type('tuve');
  await d.press('Enter');
  await d.press('Enter');  // give up: tuviste shown
  await d.close();
}

test('answers kept through a closed tab: --stats as the terminal prints it, --review the next day', async (t) => {
  const ctx = await browser.createBrowserContext();
  try {
    await playAndClose(ctx);

    const stats = await open(ctx, '?program=dalvoren&args=--stats');
    assert.equal((await stats.state()).state, 'ended');
    const text = await report(stats);
    assert.match(text, /\b2 answers\b/, text);
    assert.match(text, /Preterite Indicative 2sg/, text);
    await t.test('the same report as the terminal for the same file', { skip: native || false }, async () => {
      const file = await storedFile(stats);
      // The page names its file as kept in the browser, the terminal by its path.
      assert.equal(text, terminal('dalvoren', ['--stats'], file).replace(/ \(\/.*progress\.sqlite\)$/m,
                                                                         ' (kept in this browser)'));
      assert.equal(await (async () => {
        const csv = await open(ctx, '?program=dalvoren&args=--stats --csv');
        const r = await report(csv);
        await csv.close();
        return r;
      })(), terminal('dalvoren', ['--stats', '--csv'], file));
    });
    // Each program's report is its own: nothing of dalvoren in articles'.
    const other = await open(ctx, '?program=articles&args=--stats');
    assert.doesNotMatch(await report(other), /tener|preterite/);
    await other.close();
    await stats.close();

    // Outside the review, forms due: F2 (which starts it) at the infinitive
    // box; on a small phone the status box's rows echoed apart, each whole.
    const plainPage = await ctx.newPage();
    await plainPage.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await plainPage.evaluateOnNewDocument((s) => { const now = Date.now; Date.now = () => now() + s; }, 1.2 * DAY);
    const plain = new DrillPage(plainPage, base);
    await plain.open('?program=dalvoren');
    await historyReady(plain);
    await plain.press('n');
    assert.ok((await keysOffered(plain)).includes('f2'), (await keysOffered(plain)).join(' '));
    const echoed = await plainPage.$eval('#status-echo', (e) => ({
      text: e.textContent, broken: [...e.querySelectorAll('.whole')].filter((w) => w.getClientRects().length > 1).length }));
    assert.deepEqual(echoed, { text: '1 due: R or F2 \u00b7 ENTER INFINITIVE \u00b7 dalvoren --review', broken: 0 });
    await plain.close();
    // The next day, offline or not: the missed form is asked first.
    const review = await open(ctx, '?program=dalvoren&args=--review', 1.2 * DAY);
    await historyReady(review);
    await review.press('n');
    await review.press('Enter');  // Enter alone draws the verb with forms due
    const rows = await review.rows();
    assert.match(rows.join('\n'), /Infinitive: tener/);
    assert.match(rows.join('\n'), /REVIEW/);
    assert.match(rows[5], /preterite/i, rows.join('\n'));
    // Given up, the form is asked again: at the menu the status line says
    // what Enter does, and Enter is among the on-screen keys with the tenses'.
    await review.press('Enter');
    assert.match((await review.rows())[3], / ENTER: /);
    const keys = await review.page.$$eval('#touch-keys button[data-key]', (bs) => bs.map((b) => b.dataset.key));
    assert.deepEqual(keys.slice(0, 3), ['enter', '1', '2'], keys.join(' '));
    // F2 draws the next due verb at the menu, not from an answer.
    assert.ok(keys.includes('f2'), keys.join(' '));
    await review.press('4');
    assert.ok(!(await keysOffered(review)).includes('f2'), 'F2 in a review\'s answer');
    await review.close();
  } finally {
    await ctx.close();
  }
});

// articles' report names its groups and groups by the right article, as
// the terminal's does: the page's report and CSV for the same file match.
test('articles: --stats and --stats --csv as the terminal prints them', { skip: native || false }, async () => {
  const ctx = await browser.createBrowserContext();
  try {
    const quiz = await open(ctx, '?program=articles');
    await historyReady(quiz);
    await quiz.press('x');  // the title screen
    for (const key of ['1', '2', '3', '4', '5', '2']) {
      await quiz.press(key);
      await quiz.press('x');  // on to the next word
    }
    await quiz.press('Escape');
    await quiz.close();

    const stats = await open(ctx, '?program=articles&args=--stats');
    const text = await report(stats);
    assert.match(text, /\b6 answers\b/, text);
    assert.match(text, / nouns\b/, text);
    const file = await storedFile(stats);
    assert.equal(text, terminal('articles', ['--stats'], file).replace(/ \(\/.*progress\.sqlite\)$/m,
                                                                     ' (kept in this browser)'));
    await stats.close();
    const csv = await open(ctx, '?program=articles&args=--stats --csv');
    assert.equal(await report(csv), terminal('articles', ['--stats', '--csv'], file));
    await csv.close();
  } finally {
    await ctx.close();
  }
});

test('the history downloaded as its CSV, and deleted once confirmed', async () => {
  const ctx = await browser.createBrowserContext();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-download-'));
  try {
    await playAndClose(ctx);
    const d = await open(ctx, '?program=dalvoren&args=--stats --csv');
    const shown = await report(d);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: ctx.id });
    await d.page.click('#history-csv');
    const file = path.join(dir, 'dalvoren-history.csv');
    await d.page.waitForFunction(() => /downloaded/.test(document.getElementById('history-status').textContent));
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    const csv = fs.readFileSync(file, 'utf8');
    assert.equal(csv, shown);
    const lines = csv.trimEnd().split('\n');
    assert.equal(lines.length, 3, csv);  // the header and two answers
    assert.match(lines[1], /tener/);
    assert.match(lines[1], /tuve/);
    assert.match(lines[2], /tuviste/);

    // A refused confirmation keeps it; an accepted one deletes it.
    let answer = false;
    d.page.on('dialog', (dialog) => (answer ? dialog.accept() : dialog.dismiss()));
    await d.page.click('#history-delete');
    await new Promise((r) => setTimeout(r, 300));
    assert.notEqual(await storedFile(d), null);
    answer = true;
    await d.page.click('#history-delete');
    await d.page.waitForFunction(() => /deleted/.test(document.getElementById('history-status').textContent));
    assert.equal(await storedFile(d), null);
    await d.close();
    const after = await open(ctx, '?program=dalvoren&args=--stats');
    assert.match(await report(after), /\b0 answers\b|no answers/i);
    await after.close();
  } finally {
    await ctx.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('two tabs answering at once both keep every answer', async () => {
  const ctx = await browser.createBrowserContext();
  try {
    const tabs = [await open(ctx, '?program=serestar'), await open(ctx, '?program=serestar')];
    for (const tab of tabs) await historyReady(tab);
    // Turn about: each tab's copy of the file is behind the other's at every answer.
    for (let i = 0; i < 5; ++i)
      for (const tab of tabs) {
        await tab.page.bringToFront();  // the tab the student types in
        await tab.press(' ');
        await tab.press('x');
      }
    for (const tab of tabs) await tab.close();
    const stats = await open(ctx, '?program=serestar&args=--stats');
    assert.match(await report(stats), /\b20 answers\b/, await report(stats));
    await stats.close();
  } finally {
    await ctx.close();
  }
});

// A store the browser refuses (its quota): one line on the page, the drill
// goes on and ends with Esc, the lock is let go; once the browser takes
// stores again, every answer of the session is stored.
test('a refused store: said in one line, the drill goes on, the lock let go, nothing lost', async () => {
  const ctx = await browser.createBrowserContext();
  const origin = new URL(base).origin;
  try {
    // The quota lasts while its DevTools session does: a page of the site left open.
    const keeper = await ctx.newPage();
    await keeper.goto(`${base}none`);
    const cdp = await keeper.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    const d = await open(ctx, '?program=serestar');
    await historyReady(d);
    await d.press(' ');  // two answers (ser, estar), each refused
    await d.press('x');
    const said = await d.page.$eval('#history-status', (s) => s.textContent);
    assert.match(said, /^History: not stored, the browser refused it \(QuotaExceededError\); the drill goes on/);
    assert.doesNotMatch(said, /\n/);
    const held = await d.page.evaluate(async () => (await navigator.locks.query()).held.length);
    assert.equal(held, 0, 'the history lock let go');
    await d.press('Escape');
    assert.equal((await d.state()).state, 'ended');
    // Stores taken again: the next session stores the first's answers with its own.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await d.act(() => d.page.click('#again'));
    await d.press(' ');
    await d.press('Escape');
    await d.close();
    const stats = await open(ctx, '?program=serestar&args=--stats');
    assert.match(await report(stats), /^serestar: 3 answers in 2 sessions/, await report(stats));
    await stats.close();
  } finally {
    await ctx.close();
  }
});

// A history kept whole by an earlier page (Emscripten's IDBFS: one record)
// is moved into the blocks once, and its old database dropped.
test('a history an earlier page kept whole is moved over', async () => {
  const ctx = await browser.createBrowserContext();
  try {
    await playAndClose(ctx);
    const first = await open(ctx, '?program=dalvoren&args=--stats');
    const file = await storedFile(first);
    await first.close();
    // On a page of the site without the history open.
    const blank = await ctx.newPage();
    await blank.goto(`${base}none`);
    await blank.evaluate((bytes) => new Promise((resolve, reject) => {
      const del = indexedDB.deleteDatabase('drills-history');
      del.onerror = () => reject(del.error);
      del.onsuccess = () => {
        const req = indexedDB.open('/history', 21);
        req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA');
        req.onerror = () => reject(req.error);
        req.onsuccess = () => {
          const tx = req.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) },
                                           '/history/progress.sqlite');
          tx.oncomplete = () => { req.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
      };
    }), file);
    await blank.close();
    const stats = await open(ctx, '?program=dalvoren&args=--stats');
    assert.match(await report(stats), /\b2 answers\b/, await report(stats));
    assert.deepEqual(await storedFile(stats), file);
    await stats.page.waitForFunction(async () => !(await indexedDB.databases()).some((db) => db.name === '/history'));
    await stats.close();
  } finally {
    await ctx.close();
  }
});

test('a history module that does not load: said in the page\'s words, the drill plays on', async () => {
  const ctx = await browser.createBrowserContext();
  try {
    const page = await ctx.newPage();
    await page.setRequestInterception(true);
    page.on('request', (r) => (/historydb\.wasm$/.test(r.url()) ? r.abort() : r.continue()));
    const d = new DrillPage(page, base);
    await d.open('?program=serestar');
    await page.waitForFunction(() => document.documentElement.dataset.history === 'failed');
    assert.equal(await page.$eval('#history-status', (s) => s.textContent),
                 'History not kept: its module did not load; reload the page to try again');
    await d.press(' ');
    await d.press('Escape');
    assert.equal((await d.state()).state, 'ended');
    d.errors = d.errors.filter((e) => !/historydb\.wasm|ERR_FAILED|Aborted/.test(e));
    await d.close();
  } finally {
    await ctx.close();
  }
});

// A store writes what the answer changed, not the file: in a history of a
// few megabytes an answer puts a few blocks.
test('an answer stores the blocks it changed, not the whole file', async () => {
  const { build, verbs } = require('./history_bench');
  const ctx = await browser.createBrowserContext();
  try {
    const maker = await ctx.newPage();
    await maker.goto(`${base}none`);
    const size = await build(maker, 5000, verbs);
    await maker.close();
    assert.ok(size > 2e6, `a history of ${size} bytes`);
    const page = await ctx.newPage();
    await page.evaluateOnNewDocument(() => {
      window.putBytes = 0;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        window.putBytes += value && value.byteLength ? value.byteLength : 0;
        return put.call(this, value, key);
      };
    });
    const d = new DrillPage(page, base);
    await d.open('?program=serestar');
    await historyReady(d);
    await d.press(' ');  // begins the session's store; then one answer
    const before = await page.evaluate(() => window.putBytes);
    await d.press('x');
    const one = (await page.evaluate(() => window.putBytes)) - before;
    // Its pages: the answer, its indexes, the tallies, the schedule, the header.
    assert.ok(one > 0 && one <= 16 * 16384 && one < size / 8, `one answer put ${one} bytes of ${size}`);
    await d.press('Escape');
    await d.close();
    const stats = await open(ctx, '?program=dalvoren&args=--stats');
    assert.match(await report(stats), /^dalvoren: 5,?000 answers/, await report(stats));
    await stats.close();
  } finally {
    await ctx.close();
  }
});

// The history's buttons and Mute hand the keys back to the drill: on a
// desktop to its field; on a touch screen to the page, without the focus
// that raises the keyboard (the field keeps it if the keyboard was up).
test('after the history\'s buttons and Mute the keys go on to the drill', async () => {
  const ctx = await browser.createBrowserContext();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-download-'));
  try {
    const d = await open(ctx, '?program=dalvoren');
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: ctx.id });
    await d.press('n');
    const notes = path.join(dir, 'notes.txt');
    fs.writeFileSync(notes, 'Monday: tener\n');
    const said = () => d.page.$eval('#history-status', (s) => s.textContent);
    const focused = () => d.page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    const typed = [];
    const steps = [
      ['history-file', () => d.page.click('#history-file')],
      ['history-csv', () => d.page.click('#history-csv')],
      ['history-merge', async () => {
        const [chooser] = await Promise.all([d.page.waitForFileChooser(), d.page.click('#history-merge')]);
        await chooser.accept([notes]);
        await d.page.waitForFunction(() => /nothing merged/.test(document.getElementById('history-status').textContent));
      }],
      ['mute', () => d.page.click('label.mute')],
    ];
    for (const [what, step] of steps) {
      const before = await said();
      await step();
      if (what !== 'mute' && what !== 'history-merge') await d.page.waitForFunction((b) => document.getElementById('history-status').textContent !== b, {}, before);
      assert.equal(await focused(), 'input', what);
      const letter = 'abcd'[typed.length];
      typed.push(letter);
      await d.press(letter);
      assert.match((await d.rows()).join('\n'), new RegExp(`Infinitive: ${typed.join('')}`), what);
    }
    await d.close();

    // A phone: a tap on Mute leaves the keys with the page, the keyboard down;
    // with the keyboard up the field keeps the focus.
    const phone = await ctx.newPage();
    await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const t = new DrillPage(phone, base);
    await t.open('?program=dalvoren');
    await t.press('n');
    const tapped = async () => {
      await phone.tap('label.mute');
      return phone.evaluate(() => [document.activeElement.id || document.activeElement.tagName, document.getElementById('mute').checked]);
    };
    assert.deepEqual(await tapped(), ['BODY', true]);
    await t.press('s');
    await phone.tap('#raise-keyboard');
    assert.deepEqual(await tapped(), ['input', false]);
    await t.press('e');
    assert.match((await t.rows()).join('\n'), /Infinitive: se/);
    await t.close();
  } finally {
    await ctx.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The --stats panel on a phone: on its side the whole width; upright its
// prose lines wrap under their indent, its tables keep their columns.
test('the --stats panel takes a phone\'s width, its prose wrapping upright', async () => {
  const ctx = await browser.createBrowserContext();
  try {
    await playAndClose(ctx);
    const phone = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    for (const vp of [{ ...phone, width: 844, height: 390, isLandscape: true }, { ...phone, width: 390, height: 844 }]) {
      const page = await ctx.newPage();
      await page.setViewport(vp);
      const d = new DrillPage(page, base);
      await d.open('?program=dalvoren&args=--stats');
      await page.waitForFunction(() => !document.getElementById('report').hidden);
      const look = await page.$eval('#report', (r) => {
        const box = r.getBoundingClientRect();
        const right = box.left + r.clientWidth;
        return {
          width: box.width, innerWidth, pageWidth: document.documentElement.scrollWidth,
          prose: [...r.querySelectorAll('.prose')].map((p) => [p.textContent.trim(), p.getBoundingClientRect().right <= right + 0.5,
                                                               p.getClientRects()[0].height / parseFloat(getComputedStyle(r).lineHeight)]),
          // A table's row in one line: its text node's line boxes.
          table: (() => {
            const t = [...r.childNodes].find((n) => n.nodeType === 3 && /Preterite Indicative 1sg +1/.test(n.textContent));
            const range = document.createRange();
            const at = t.textContent.indexOf('Preterite Indicative 1sg');
            range.setStart(t, at);
            range.setEnd(t, t.textContent.indexOf('\n', at));
            return range.getClientRects().length;
          })(),
        };
      });
      const size = `${vp.width}x${vp.height}`;
      assert.equal(look.width, look.innerWidth, `${size}: the panel's width`);
      assert.ok(look.pageWidth <= look.innerWidth, `${size}: the page widens`);
      assert.ok(look.prose.some(([t]) => /^dalvoren: \d+ answers/.test(t)) && look.prose.some(([t]) => /^Weak spots/.test(t)), JSON.stringify(look.prose));
      for (const [t, inside, lines] of look.prose) {
        assert.ok(inside, `${size}: "${t}" past the panel's edge`);
        if (vp.width === 844) assert.ok(lines < 1.5, `${size}: "${t}" wrapped`);
      }
      if (vp.width === 390) assert.ok(look.prose.some(([, , lines]) => lines > 1.5), `${size}: no prose line wrapped`);
      assert.equal(look.table, 1, `${size}: a table's row broken`);
      await d.close();
    }
  } finally {
    await ctx.close();
  }
});
