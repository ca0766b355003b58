// Each program in the page: it starts, ends, leaves its last screen and
// starts again; the page's choice and its errors; the 40-column screen;
// the on-screen keys by touch.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { setup } = require('./harness');

let env;
before(async () => { env = await setup(); });
after(async () => { await env.teardown(); });

const find = (rows, text) => rows.findIndex((r) => r.includes(text));

test('each program starts, ends with its last screen kept, and starts again', async (t) => {
  // Program, what its first screen shows, keys to its end, what the end
  // shows (the article quiz ends on a cleared screen, as on the PC).
  const cases = [
    { program: 'dalvoren', first: 'DO YOU WANT INSTRUCTIONS?', keys: ['n', 'Escape'], last: '(0 forms tested)' },
    { program: 'articles', first: 'PRESS ANY KEY TO BEGIN', keys: ['x', 'Escape'], last: null },
    { program: 'numbers', first: 'BEGINNING NUMBER [0] :', keys: ['Escape'], last: 'BEGINNING NUMBER [0] :' },
    { program: 'serestar', first: 'Jorpinel', keys: [' ', 'Escape'], last: 'correct out of 1 tries' },
  ];
  for (const c of cases) {
    await t.test(c.program, async () => {
      const p = await env.page(`?program=${c.program}`);
      assert.equal((await p.state()).state, 'waiting');
      assert.match(await p.page.title(), new RegExp(`^${c.program}`));
      const first = await p.rows();
      assert.equal(first.length, 25);
      if (c.first) assert.ok(find(first, c.first) >= 0, first.join('\n'));
      assert.ok(first.some((r) => r.trim() !== ''), 'a blank first screen');
      for (const k of c.keys) await p.press(k);
      assert.equal((await p.state()).state, 'ended');
      assert.equal(await p.page.evaluate(() => window.drillPage.status), 0);
      const last = await p.rows();
      if (c.last) assert.ok(find(last, c.last) >= 0, last.join('\n'));
      assert.ok(await p.page.$eval('#again', (b) => !b.hidden));

      const { waits } = await p.state();
      await p.page.click('#again');
      await p.settled(waits);
      assert.equal((await p.state()).state, 'waiting');
      const again = await p.rows();
      assert.ok(find(again, c.first) >= 0, again.join('\n'));
      await p.close();
    });
  }
});

test('the page names the program, says it keeps the answers, and reports a bad choice', async () => {
  const p = await env.page('');
  assert.equal(await p.page.$eval('#program', (s) => s.value), 'dalvoren');
  assert.match(await p.page.$eval('.note', (n) => n.textContent), /answers are kept in this browser/);
  assert.equal((await p.state()).state, 'waiting');
  await p.close();

  // A usage error ends with the terminal's status, 2.
  const bad = [
    { query: '?program=nope', message: "unknown program 'nope'", status: 1 },
    // A long name cut as the terminal cuts a shown argument.
    { query: `?program=${'z'.repeat(60000)}`, message: `unknown program '${'z'.repeat(40)}...'`, status: 1, whole: true },
    { query: '?program=articles&args=x', message: "articles: unexpected argument 'x'", status: 2 },
    { query: '?program=numbers&args=%1b%5b2J', message: "numbers: unexpected argument '\\x1b[2J'", status: 2 },
    { query: '?program=dalvoren&args=vos --help', message: 'dalvoren: --help cannot be used in the page', status: 2 },
    { query: '?program=numbers&args=--spell 7', message: 'numbers: --spell cannot be used in the page', status: 2 },
    { query: '?program=dalvoren&args=--stats --review', message: 'dalvoren: --review cannot be used with --stats', status: 2 },
  ];
  for (const b of bad) {
    const q = await env.page(b.query);
    assert.equal((await q.state()).state, 'ended', b.query);
    const status = await q.page.$eval('#status', (s) => s.textContent);
    if (b.whole) assert.equal(status, b.message);
    else assert.ok(status.includes(b.message), status);
    assert.equal(await q.page.evaluate(() => window.drillPage.status), b.status, b.query);
    await q.close();
  }
});

test('the screen is text: a selection of it copies its rows', async () => {
  const p = await env.page('?program=articles');
  const selected = await p.page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('screen'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return getSelection().toString();
  });
  const rows = await p.rows();
  assert.deepEqual(selected.split('\n').slice(0, 25), rows);
  assert.ok(rows.some((r) => r.includes('╔══════════════════════════════════╗')));
  await p.close();
});

test('the articles quiz screen is 40 columns of double-width cells', async () => {
  const p = await env.page('?program=articles');
  const wide = await p.page.$eval('#screen', (s) => s.getBoundingClientRect().width);
  await p.press('x');
  const rows = await p.rows();
  assert.ok(rows.every((r) => r.length === 40), rows.join('\n'));
  assert.equal(rows[4].slice(9, 30), '   Enter Selection   ');
  assert.equal(rows[22], ' 1=EL   2=LA   3=LOS   4=LAS   5=EL/LA  ');
  const geometry = await p.page.evaluate(() => {
    const s = document.getElementById('screen');
    const cell = parseFloat(s.style.getPropertyValue('--cw'));
    const span = s.querySelector('.row').firstElementChild.getBoundingClientRect();
    return { width: s.getBoundingClientRect().width, cell, shown: span.width / Number(s.querySelector('.row').firstElementChild.style.getPropertyValue('--n')) };
  });
  assert.equal(geometry.width, wide, 'the 40-column screen keeps the 80-column width');
  assert.equal(geometry.shown, 2 * geometry.cell);
  // The article keys: a right or wrong answer moves the score on.
  await p.press('1');
  assert.match((await p.rows())[24], /Words: 1 /);
  await p.close();
});

test('on-screen keys work by touch', async () => {
  const viewport = { width: 800, height: 900, hasTouch: true, isMobile: true };
  const p = await env.page('?program=dalvoren', { viewport });
  const tap = async (key) => {
    const box = await (await p.page.$(`#touch-keys button[data-key="${key}"]`)).boundingBox();
    await p.act(() => p.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2));
  };
  await p.press('n');
  const entry = find(await p.rows(), 'Infinitive:');
  for (const k of ['ñ', 'á', 'backspace']) await tap(k);
  assert.match((await p.rows())[entry], /Infinitive: ñ /);
  await tap('f1');
  assert.ok(find(await p.rows(), 'DO YOU WANT INSTRUCTIONS?') >= 0, 'F1 shows the intro');
  await p.press('n');
  // The keyboard button hands the focus to the field that raises a phone's keyboard.
  await p.page.tap('#raise-keyboard');
  assert.equal(await p.page.evaluate(() => document.activeElement.id), 'input');
  await tap('esc');
  assert.equal((await p.state()).state, 'ended');
  // Ended: no key does anything, so none is offered; Start again is.
  const offered = () => p.page.$$eval('#touch-keys button, #again', (bs) =>
    bs.filter((b) => b.getClientRects().length).map((b) => b.dataset.key || b.id));
  assert.deepEqual(await offered(), ['again']);
  await p.act(() => p.page.tap('#again'));
  assert.deepEqual(await offered(), ['y', 'n', 'f1', 'esc', 'raise-keyboard']);
  await p.close();
});
