// The page shows what the terminal shows: the same keys into the native
// program in tmux and into the page give the same cells (characters,
// foreground of every visible character, background of every cell) and
// the same cursor.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { setup } = require('./harness');

const BIN = process.env.DRILL_BIN || path.resolve(__dirname, '../../build/bin');
const haveTmux = (() => {
  try { execFileSync('tmux', ['-V']); return true; } catch { return false; }
})();
const skip = !haveTmux ? 'tmux is not installed'
  : !fs.existsSync(path.join(BIN, 'articles')) ? `no native programs in ${BIN}` : false;

let env;
before(async () => { if (!skip) env = await setup(); });
after(async () => { if (env) await env.teardown(); });

const ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7];

// capture-pane -e output as rows of {ch, fg, bg} in PC colour numbers.
function parseCapture(text) {
  let fg = 7, bg = 0, bold = false;
  const rows = [];
  for (const line of text.split('\n').slice(0, 25)) {
    const row = [];
    for (let i = 0; i < line.length;) {
      if (line[i] === '\x1b' && line[i + 1] === '[') {
        const end = line.indexOf('m', i);
        const ps = line.slice(i + 2, end).split(';').map((s) => Number(s || 0));
        for (let k = 0; k < ps.length; ++k) {
          const n = ps[k];
          if (n === 0) { fg = 7; bg = 0; bold = false; }
          else if (n === 1) bold = true;
          else if (n === 22) bold = false;
          else if (n >= 30 && n <= 37) fg = ANSI_TO_PC[n - 30];
          else if (n >= 90 && n <= 97) fg = ANSI_TO_PC[n - 90] + 8;
          else if (n >= 40 && n <= 47) bg = ANSI_TO_PC[n - 40];
          else if (n === 39) fg = 7;
          else if (n === 49) bg = 0;
          else if ((n === 38 || n === 48) && ps[k + 1] === 5) {
            const c = ps[k + 2];
            const pc = c < 8 ? ANSI_TO_PC[c] : c < 16 ? ANSI_TO_PC[c - 8] + 8 : -1;
            if (n === 38) fg = pc; else bg = pc;
            k += 2;
          }
        }
        i = end + 1;
        continue;
      }
      const ch = String.fromCodePoint(line.codePointAt(i));
      row.push({ ch, fg: bold && fg < 8 ? fg + 8 : fg, bg });
      i += ch.length;
    }
    rows.push(row);
  }
  return rows;
}

// Runs program in an 80x25 tmux, sends keys (tmux key names), waits until
// the screen holds `until`; returns its cells and cursor.
function terminalScreen(program, keys, until) {
  const sock = `drills-web-${process.pid}`;
  const tmux = (...a) => execFileSync('tmux', ['-f', '/dev/null', '-L', sock, ...a], { encoding: 'utf8' });
  const waitFor = (text) => {
    for (let i = 0; i < 200; ++i) {
      const screen = tmux('capture-pane', '-p', '-t', 'drill');
      if (screen.includes(text)) return;
      execFileSync('sleep', ['0.05']);
    }
    assert.fail(`the terminal never showed ${text}`);
  };
  try {
    tmux('new-session', '-d', '-s', 'drill', '-x', '80', '-y', '25',
         `env TERM=tmux-256color DRILL_SOUND=off DRILL_PROGRESS=off ${path.join(BIN, program)}`);
    for (const k of keys) {
      if (k.wait) waitFor(k.wait);
      else tmux('send-keys', '-t', 'drill', ...k.send);
    }
    waitFor(until);
    const cells = parseCapture(tmux('capture-pane', '-p', '-e', '-N', '-t', 'drill'));
    const [x, y] = tmux('display-message', '-p', '-t', 'drill', '#{cursor_x} #{cursor_y}').trim().split(' ').map(Number);
    return { cells, cursor: { x: x + 1, y: y + 1 } };
  } finally {
    try { tmux('kill-server'); } catch { /* already gone */ }
  }
}

function compare(page, term) {
  const diffs = [];
  for (let y = 0; y < 25; ++y)
    for (let x = 0; x < 80; ++x) {
      const p = page[y][x], t = term[y][x] || { ch: ' ', fg: 7, bg: 0 };
      if (p.ch !== t.ch || p.bg !== t.bg || (p.ch !== ' ' && p.fg !== t.fg))
        diffs.push(`(${x + 1},${y + 1}) page ${JSON.stringify(p)} terminal ${JSON.stringify(t)}`);
    }
  assert.deepEqual(diffs.slice(0, 10), []);
}

// Screen, program, keys for the page (puppeteer names) and for tmux, a text
// the finished screen shows.
const screens = [
  { name: 'the article quiz title', program: 'articles', page: [], term: [], until: 'PRESS ANY KEY' },
  { name: "the verb drill's preterite of tener, quiz mode off", program: 'dalvoren',
    page: ['n', 't', 'e', 'n', 'e', 'r', 'Enter', '?', '4'],
    term: [{ wait: 'INSTRUCTIONS?' }, { send: ['n'] }, { wait: 'Infinitive' }, { send: ['tener', 'Enter'] },
           { wait: 'to have' }, { send: ['?'] }, { wait: 'Quiz Mode is Off' }, { send: ['4'] }],
    until: 'tuvieron' },
];

for (const s of screens) {
  test(`cell for cell as in the terminal: ${s.name}`, { skip }, async () => {
    const term = terminalScreen(s.program, s.term, s.until);
    const p = await env.page(`?program=${s.program}`);
    for (const k of s.page) await p.press(k);
    const cells = await p.cells();
    assert.ok(cells.every((r) => r.length === 80));
    compare(cells, term.cells);
    const cursor = await p.page.$eval('.cursor', (c) => ({ x: Number(c.dataset.x), y: Number(c.dataset.y) }));
    assert.deepEqual(cursor, term.cursor);
    await p.close();
  });
}
