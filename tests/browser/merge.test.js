// One history on every device: the page's file downloaded whole and merged
// by the terminal's --merge, a terminal file picked in the page and merged
// there (its forms due asked by --review, its device in --stats), and a
// foreign, damaged or newer file refused in one line with the page's
// history as it was.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch, DrillPage, storedFile } = require('./harness');

const BIN = process.env.DRILL_BIN || path.resolve(__dirname, '../../build/bin');
const DAY = 24 * 60 * 60 * 1000;
const haveTmux = (() => {
  try { execFileSync('tmux', ['-V']); return true; } catch { return false; }
})();
const native = !fs.existsSync(path.join(BIN, 'dalvoren')) ? `no native programs in ${BIN}`
  : !haveTmux ? 'tmux is not installed' : false;

let browser, server, base, scratch;
before(async () => {
  ({ server, base } = await serve());
  browser = await launch();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'drills-merge-'));
});
after(async () => {
  await browser.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A page in ctx, its clock moved on by shift ms.
async function open(ctx, query, shift = 0) {
  const page = await ctx.newPage();
  if (shift) await page.evaluateOnNewDocument((s) => { const now = Date.now; Date.now = () => now() + s; }, shift);
  const d = new DrillPage(page, base);
  await d.open(query);
  await d.page.waitForFunction(() => document.documentElement.dataset.history === 'ready');
  return d;
}

const report = (d) => d.page.$eval('#report', (r) => (r.hidden ? null : r.textContent));
const said = (d) => d.page.$eval('#history-status', (s) => s.textContent);

// The terminal's dalvoren on the history in home (device "laptop").
function terminal(home, ...args) {
  return execFileSync(path.join(BIN, 'dalvoren'), args,
                      { env: { ...process.env, XDG_DATA_HOME: home, DRILL_DEVICE_NAME: 'laptop' } }).toString();
}

// A terminal history made by playing dalvoren in tmux: tener's preterite,
// tuve right and tuviste given up.  Its file (in WAL mode, as the terminal
// keeps it).
function terminalHistory(home) {
  const sock = `drills-merge-${process.pid}`;
  const tmux = (...a) => execFileSync('tmux', ['-f', '/dev/null', '-L', sock, ...a],
                                            { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const waitFor = (text) => {
    for (let i = 0; i < 200; ++i) {
      if (tmux('capture-pane', '-p', '-t', 'drill').includes(text)) return;
      execFileSync('sleep', ['0.05']);
    }
    assert.fail(`the terminal never showed ${text}`);
  };
  try {
    tmux('new-session', '-d', '-s', 'drill', '-x', '80', '-y', '25', 'env', `XDG_DATA_HOME=${home}`,
         'DRILL_DEVICE_NAME=laptop', path.join(BIN, 'dalvoren'));
    waitFor('INSTRUCTIONS?');
    tmux('send-keys', '-t', 'drill', 'n');
    waitFor('Infinitive:');
    tmux('send-keys', '-t', 'drill', 'tener', 'Enter');
    waitFor('Preterite Indicative');
    tmux('send-keys', '-t', 'drill', '4');
    waitFor('PRETERITE INDICATIVE');
    tmux('send-keys', '-t', 'drill', 'tuve', 'Enter');
    waitFor('1sg tuve');
    tmux('send-keys', '-t', 'drill', 'Enter');
    waitFor('tuviste shown');
    tmux('send-keys', '-t', 'drill', 'Escape');
    for (let i = 0; i < 200 && tmux('list-sessions').includes('drill'); ++i) execFileSync('sleep', ['0.05']);
  } catch (err) {
    if (!/no server running|can't find session|error connecting/.test(String(err))) throw err;
  } finally {
    try { tmux('kill-server'); } catch { /* ended with the session */ }
  }
  const file = path.join(home, 'spanish-drills', 'progress.sqlite');
  assert.ok(fs.existsSync(file), 'the terminal kept no history');
  return file;
}

// dalvoren in the page: an answer or two to a verb's tense.
async function answer(d, verb, tense, forms) {
  await d.press('n');
  await d.type(verb);
  await d.press('Enter');
  await d.press(tense);
  for (const form of forms) {
    if (form) await d.type(form);
    await d.press('Enter');  // alone: given up
  }
}

// The files at paths picked through the page's Merge button; resolves to
// what the page then says.
async function pick(d, paths) {
  const before = await said(d);
  const [chooser] = await Promise.all([d.page.waitForFileChooser(), d.page.click('#history-merge')]);
  assert.ok(chooser.isMultiple());
  await chooser.accept(paths);
  await d.page.waitForFunction((b) => {
    const t = document.getElementById('history-status').textContent;
    return t !== b && t !== 'Merging…';
  }, {}, before);
  return said(d);
}

test('the page\'s history file, downloaded whole, merges into a terminal history once', { skip: native }, async () => {
  const ctx = await browser.createBrowserContext();
  const dir = path.join(scratch, 'download');
  const home = path.join(scratch, 'laptop');
  fs.mkdirSync(dir);
  try {
    const d = await open(ctx, '?program=dalvoren');
    await answer(d, 'tener', '4', ['tuve', '']);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: ctx.id });
    // Straight after the answers, in the tab that gave them.
    await d.page.click('#history-file');
    await d.page.waitForFunction(() => /downloaded as/.test(document.getElementById('history-status').textContent));
    const now = new Date();
    const name = `spanish-drills-history-${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-` +
                 `${String(now.getDate()).padStart(2, '0')}.sqlite`;
    assert.match(await said(d), new RegExp(name.replace(/\./g, '\\.')));
    const file = path.join(dir, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    assert.deepEqual([...fs.readFileSync(file)], await storedFile(d), 'the file as stored, whole');
    await d.close();
    const csv = await open(ctx, '?program=dalvoren&args=--stats --csv');
    const pageRows = (await report(csv)).trimEnd().split('\n');
    await csv.close();

    // The terminal's own answers, then the page's merged in: once, and again adding nothing.
    terminalHistory(home);
    assert.match(terminal(home, '--merge', file), /: 2 answers and 1 session added, 0 answers already there\n$/);
    assert.match(terminal(home, '--merge', file), /: 0 answers and 0 sessions added, 2 answers already there\n$/);
    const stats = terminal(home, '--stats');
    assert.match(stats, /^dalvoren: 4 answers in 2 sessions/, stats);
    assert.match(stats, /^Devices: laptop 2 answers \(this one\), this browser 2 answers$/m, stats);
    // Every row of the page's CSV, tries and typed text included, in the terminal's.
    const merged = terminal(home, '--stats', '--csv').trimEnd().split('\n');
    assert.equal(merged.length, 5, merged.join('\n'));
    assert.equal(merged[0], pageRows[0]);
    for (const row of pageRows.slice(1)) assert.ok(merged.includes(row), `${row} not in\n${merged.join('\n')}`);
  } finally {
    await ctx.close();
  }
});

test('a terminal file merged into the page: its forms due asked by --review, its device in --stats', { skip: native },
     async () => {
  const ctx = await browser.createBrowserContext();
  const home = path.join(scratch, 'desk');
  try {
    const file = terminalHistory(home);
    const bytes = fs.readFileSync(file);
    const notes = path.join(scratch, 'notes.txt');
    fs.writeFileSync(notes, 'Monday: tener\n');

    // The page's own answer, hablo right, and its file as stored.
    const d = await open(ctx, '?program=dalvoren');
    await answer(d, 'hablar', '1', ['hablo']);
    const own = await storedFile(d);
    // One file refused: none merged.
    assert.equal(await pick(d, [file, notes]),
                 'notes.txt: not a progress history (not an SQLite database); nothing merged');
    assert.deepEqual(await storedFile(d), own);
    const merged = (await pick(d, [file])).split('\n');
    assert.deepEqual(merged, ['progress.sqlite: 2 answers and 1 session added, 0 answers already there',
                              'Its forms due are asked from the next start.']);
    assert.equal((await pick(d, [file])).split('\n')[0],
                 'progress.sqlite: 0 answers and 0 sessions added, 2 answers already there');
    assert.deepEqual(fs.readFileSync(file), bytes, 'the picked file as it was');
    await d.close();

    const stats = await open(ctx, '?program=dalvoren&args=--stats');
    const text = await report(stats);
    assert.match(text, /^dalvoren: 3 answers in 2 sessions/, text);
    assert.match(text, /^Devices: this browser 1 answer \(this one\), laptop 2 answers$/m, text);
    await stats.close();

    // The next day the form missed on the terminal is asked here.
    const review = await open(ctx, '?program=dalvoren&args=--review', 1.2 * DAY);
    await review.press('n');
    await review.press('Enter');  // Enter alone draws the verb with forms due
    const rows = (await review.rows()).join('\n');
    assert.match(rows, /Infinitive: tener/, rows);
    assert.match(rows, /REVIEW/, rows);
    assert.match(rows, /PRETERITE INDICATIVE/, rows);
    await review.close();
  } finally {
    await ctx.close();
  }
});

test('a foreign, damaged or newer file picked is refused in one line, the history as it was', async () => {
  const ctx = await browser.createBrowserContext();
  const dir = path.join(scratch, 'foreign');
  fs.mkdirSync(dir);
  try {
    const d = await open(ctx, '?program=serestar');
    await d.press(' ');  // two answers: ser, estar
    await d.press('x');
    const own = await storedFile(d);
    assert.ok(own && own.length > 0);
    const other = path.join(dir, 'other.sqlite');
    execFileSync('python3', ['-c', 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); '
                             + 'c.execute("CREATE TABLE t(x)"); c.execute("INSERT INTO t VALUES(1)"); c.commit()', other]);
    const newer = Buffer.from(own);
    newer.writeUInt32BE(99, 60);  // the header's user_version: the schema's
    const cases = [
      ['notes.txt', 'ser, estar\n', 'notes.txt: not a progress history (not an SQLite database); nothing merged'],
      ['other.sqlite', null,
       'other.sqlite: not a progress history (an SQLite database of another kind); left as it was; nothing merged'],
      ['cut.sqlite', Buffer.from(own).subarray(0, Math.floor(own.length / 2)),
       'cut.sqlite: damaged (database disk image is malformed); nothing merged'],
      ['newer.sqlite', newer, /^newer\.sqlite: its schema \(version 99\) is newer than this program's \(\d+\); nothing merged$/],
      ['empty.sqlite', '', 'empty.sqlite: not a progress history (nothing in it); nothing merged'],
    ];
    for (const [name, content, message] of cases) {
      const file = path.join(dir, name);
      if (content !== null) fs.writeFileSync(file, content);
      const line = await pick(d, [file]);
      if (message instanceof RegExp) assert.match(line, message);
      else assert.equal(line, message);
      assert.deepEqual(await storedFile(d), own, name);
    }
    await d.close();
    const stats = await open(ctx, '?program=serestar&args=--stats');
    assert.match(await report(stats), /^serestar: 2 answers in 1 session/, await report(stats));
    await stats.close();
  } finally {
    await ctx.close();
  }
});
