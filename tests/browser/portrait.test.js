// Phones held upright: every tense name of each menu page and the intro's
// lines in view at rows of 12 px or more without panning, each program's
// quiz screen, an answer's verb, title, row and answer on a small phone,
// every on-screen key in view with the keyboard up, the header in one line,
// controls of 44 px; and axe on each program's screens, phone and desktop.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { setup, DrillPage } = require('./harness');

let env;
before(async () => { env = await setup(); });
after(async () => { await env.teardown(); });

const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const PHONES = [phone(390, 844), phone(360, 640), phone(320, 568)];
const SHOTS = process.env.DRILL_SHOTS;  // a folder: each phone's screens saved there to be looked at
const shot = (p, name) => (SHOTS ? p.page.screenshot({ path: `${SHOTS}/${name}.png` }) : null);

// The boxes of the text in row r (1-based) from column from to column to
// (exclusive, 0-based), from the grid's geometry, and the visual viewport.
function cellsBox(p, r, from, to) {
  return p.page.evaluate((r, from, to) => {
    const s = document.getElementById('screen');
    const g = s.getBoundingClientRect();
    const cw = g.width / Number(s.dataset.cols), rh = g.height / Number(s.dataset.rows);
    const f = document.getElementById('frame').getBoundingClientRect();
    const vv = visualViewport;
    return {
      left: g.left + from * cw, right: g.left + to * cw, top: g.top + (r - 1) * rh, bottom: g.top + r * rh, rh,
      view: { left: Math.max(f.left, vv.offsetLeft), right: Math.min(f.right, vv.offsetLeft + vv.width),
              top: Math.max(f.top, vv.offsetTop), bottom: Math.min(f.bottom, vv.offsetTop + vv.height) },
      pageWidth: document.documentElement.scrollWidth, innerWidth,
    };
  }, r, from, to);
}

function assertInView(b, what) {
  assert.ok(b.rh >= 12 - 1e-6, `${what}: rows of ${b.rh} px`);
  assert.ok(b.left >= b.view.left - 0.5 && b.right <= b.view.right + 0.5 &&
            b.top >= b.view.top - 0.5 && b.bottom <= b.view.bottom + 0.5,
            `${what}: ${JSON.stringify(b)} outside the view`);
  assert.ok(b.pageWidth <= b.innerWidth, `${what}: the page wider than the window`);
}

// Every "<K> Name" of the menu box (the tenses, C, F1, Esc, W, ?): its text's cells.
async function assertMenuInView(p, what) {
  const rows = await p.rows();
  const keys = [];
  for (let r = 0; r < rows.length; ++r) {
    const m = /<(\d|[A-Z]\w*|\?)>\s+[^│─]*[^│─\s]/.exec(rows[r].slice(46));
    if (!m) continue;
    const from = 46 + m.index;
    assertInView(await cellsBox(p, r + 1, from, from + m[0].length), `${what}: "${m[0]}"`);
    keys.push(m[1]);
  }
  assert.ok(keys.filter((k) => /\d/.test(k)).length >= 3, `${what}: ${keys} tense names`);
  for (const k of ['C', 'F1', 'Esc', '?']) assert.ok(keys.includes(k), `${what}: no <${k}> in ${keys}`);
}

for (const vp of PHONES) {
  const size = `${vp.width}x${vp.height}`;
  test(`dalvoren upright at ${size}: the intro, every menu page, an answer, a header of one line`, async () => {
    const p = await env.page(undefined, { viewport: vp });
    await p.open('?program=dalvoren');
    const header = await p.page.$eval('header', (h) => h.getBoundingClientRect().height);
    assert.ok(header <= 60, `the header ${header} px tall`);
    // The intro's lines, laid out in the page.
    const intro = await p.page.evaluate(() => {
      const r = document.getElementById('reflow');
      const box = r.getBoundingClientRect();
      return { hidden: r.hidden, text: r.textContent, box: { left: box.left, right: box.right, top: box.top, bottom: box.bottom },
               line: parseFloat(getComputedStyle(r).lineHeight), wide: r.scrollWidth > r.clientWidth,
               tall: r.scrollHeight > r.clientHeight + 1, innerWidth, innerHeight };
    });
    assert.equal(intro.hidden, false);
    assert.equal(await p.page.$eval('.cursor', (c) => getComputedStyle(c).display), 'none', 'no cursor mark at the intro');
    assert.match(intro.text, /Dalvoren is a complete tool to help the Spanish student learn the conjugated forms/);
    assert.match(intro.text, /DO YOU WANT INSTRUCTIONS\?/);
    assert.ok(intro.line >= 12, `intro rows of ${intro.line} px`);
    assert.ok(!intro.wide && !intro.tall, `the intro fits: ${JSON.stringify(intro)}`);
    assert.ok(intro.box.left >= 0 && intro.box.right <= intro.innerWidth && intro.box.bottom <= intro.innerHeight);
    await shot(p, `dalvoren-intro-${size}`);

    await p.press('n');
    await p.type('hablar');
    await p.press('Enter');
    // Each page of the menu (C goes on to the next, and back to the first).
    const seen = new Set();
    for (let page = 0; page < 5; ++page) {
      const rows = await p.rows();
      const first = rows.find((r) => r.includes('<1>'));
      if (seen.has(first)) break;
      seen.add(first);
      await assertMenuInView(p, `${size} menu page ${page + 1}`);
      await shot(p, `dalvoren-menu${page + 1}-${size}`);
      // The verb explained in the line under the screen, two lines on a small phone.
      await p.press('w');
      await assertMenuInView(p, `${size} menu page ${page + 1} after W`);
      await p.press('c');
    }
    assert.ok(seen.size >= 2, 'the menu has its pages');

    // An answer: the verb, the tense's title, the row asked and the answer.
    await p.press('1');
    await p.type('habl');
    const rows = await p.rows();
    const cursor = await p.page.$eval('#screen', (s) => ({ row: Number(s.dataset.cursorRow), col: Number(s.dataset.cursorCol) }));
    const verb = rows.findIndex((r) => /Infinitive: hablar/.test(r));
    assert.ok(verb >= 0, rows.join('\n'));
    assertInView(await cellsBox(p, verb + 1, rows[verb].indexOf('Infinitive'), rows[verb].indexOf('hablar') + 6),
                 `${size} the verb`);
    const title = rows.findIndex((r) => r.includes('PRESENT INDICATIVE'));
    assertInView(await cellsBox(p, title + 1, rows[title].indexOf('PRESENT'), rows[title].indexOf('PRESENT') + 18), `${size} the title`);
    assert.match(rows[cursor.row - 1], /1sg habl/);
    assertInView(await cellsBox(p, cursor.row, 4, cursor.col), `${size} the row and its answer`);
    await shot(p, `dalvoren-answer-${size}`);
    await p.close();
  });
}

// A text screen laid out in the page (the help) leaves the frame at its
// corner: back from it, the view is again the part that holds the cursor.
test('back from the help, the menu or the infinitive box is in view again', async () => {
  for (const vp of [phone(390, 844), phone(320, 568)]) {
    const size = `${vp.width}x${vp.height}`;
    const p = await env.page(undefined, { viewport: vp });
    await p.open('?program=dalvoren');
    await p.press('n');
    const cursorBox = async () => {
      const c = await p.page.$eval('#screen', (s) => ({ row: Number(s.dataset.cursorRow), col: Number(s.dataset.cursorCol) }));
      return cellsBox(p, c.row, c.col - 1, c.col);
    };
    for (const back of [['n'], ['y', 'Enter']]) {
      await p.press('F1');
      for (const k of back) await p.press(k);
      assertInView(await cursorBox(), `${size} the infinitive box after F1 ${back.join(' ')}`);
    }
    await p.type('tener');
    await p.press('Enter');
    const view = () => p.page.$eval('#frame', (f) => f.scrollLeft);
    const atMenu = await view();
    for (const back of [['n'], ['y', 'Enter']]) {
      await p.press('F1');
      for (const k of back) await p.press(k);
      assert.deepEqual(await view(), atMenu, `${size} the menu after F1 ${back.join(' ')}`);
      await assertMenuInView(p, `${size} after F1 ${back.join(' ')}`);
      for (const k of ['c', 'c', 'w', 's']) await p.press(k);
      await assertMenuInView(p, `${size} after F1 ${back.join(' ')}, C, C, W, S`);
    }
    await p.close();
  }
});

test('turning the phone mid-answer keeps the session, the focus and the typed text', async () => {
  const upright = phone(390, 844);
  const p = await env.page(undefined, { viewport: upright });
  await p.open('?program=dalvoren');
  await p.press('n');
  await p.type('hablar');
  await p.press('Enter');
  await p.press('1');
  await p.page.focus('#input');
  await p.type('hab');
  const before = await p.rows();
  for (const vp of [{ ...upright, width: 844, height: 390, isLandscape: true }, upright]) {
    await p.page.setViewport(vp);
    await p.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.deepEqual(await p.rows(), before);
    assert.equal(await p.page.evaluate(() => document.activeElement.id), 'input');
    const cursor = await p.page.$eval('#screen', (s) => Number(s.dataset.cursorCol));
    const rows = await p.rows();
    const row = rows.findIndex((r) => /1sg hab/.test(r));
    assertInView(await cellsBox(p, row + 1, 4, cursor), `${vp.width}x${vp.height}: the answer`);
  }
  await p.type('lo');
  await p.press('Enter');
  assert.match((await p.rows()).join('\n'), /1sg hablo/);
  await p.close();
});

// The first screen is on the page before the module loads (the module waits
// here until it has been looked at): the module's own first screen then
// keeps it as it is, the same paragraphs or heading and the same keys, the
// reflowed paragraphs the same elements (no new paint), nothing moved.
test('each program\'s first screen is shown before the module loads, and the module keeps it', async () => {
  for (const program of ['dalvoren', 'articles', 'numbers', 'serestar']) {
    // A first visit (a context of its own: no cache, no service worker), so the module is fetched, and held.
    const context = await env.browser.createBrowserContext();
    const p = new DrillPage(await context.newPage(), env.base);
    await p.page.setViewport(phone(390, 844));
    await p.page.setRequestInterception(true);
    let release;
    const held = new Promise((r) => { release = r; });
    p.page.on('request', async (req) => {
      if (req.url().endsWith('/drills.wasm')) await held;
      req.continue();
    });
    await p.page.goto(`${p.base}?program=${program}`, { waitUntil: 'domcontentloaded' });
    await p.page.waitForFunction(() => document.fonts.check('16px Cell'));
    const look = () => p.page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map(Math.round); };
      const echo = document.getElementById('status-echo');
      const paras = [...document.querySelectorAll('#reflow:not([hidden]) p')];
      return {
        paras: paras.map((e) => [e.textContent, e.className, box(e)]),
        echo: echo.hidden ? '' : echo.textContent,
        keys: [...document.querySelectorAll('#touch-keys button:not([hidden])')].map((b) => [b.textContent, box(b)]),
        screen: box(document.getElementById('screen')),
      };
    });
    const early = await look();
    assert.equal(await p.page.evaluate(() => document.documentElement.dataset.state), 'loading',
                 `${program}: the module ran before it was let load`);
    assert.ok(early.paras.length || early.echo, `${program}: nothing shown before the module`);
    await p.page.evaluate(() => { for (const e of document.querySelectorAll('#reflow p')) e.early = true; });
    release();
    await p.settled(-1);
    assert.deepEqual(await look(), early, `${program}: the module's first screen`);
    assert.ok(await p.page.evaluate(() => [...document.querySelectorAll('#reflow p')].every((e) => e.early)),
              `${program}: the paragraphs made anew`);
    await p.close();
    await context.close();
  }
});

test('the other programs upright at 320x568: each quiz screen in rows of 12 px, the page its width', async () => {
  const cases = [
    { program: 'articles', keys: ['x'], row: (rows) => rows.findIndex((r) => r.includes('Enter Selection')) },
    { program: 'numbers', keys: ['Enter', 'Enter'], row: (rows) => rows.findIndex((r) => /^\d+: /.test(r)),
      echo: /<Esc> to Quit 'a = á, etc\./ },
    { program: 'serestar', keys: [], row: (rows) => rows.findIndex((r) => /── \S.* ──\s*$/.test(r)),
      echo: /Press the spacebar if "ser" is appropriate, any other key if "estar"\./ },
  ];
  for (const c of cases) {
    const p = await env.page(undefined, { viewport: phone(320, 568) });
    await p.open(`?program=${c.program}`);
    for (const k of c.keys) await p.press(k);
    const rows = await p.rows();
    const r = c.row(rows);
    assert.ok(r >= 0, `${c.program}:\n${rows.join('\n')}`);
    const text = rows[r].trimEnd(), from = text.length - text.trimStart().length;
    assertInView(await cellsBox(p, r + 1, from, text.length), `${c.program} row ${r + 1}`);
    // The heading, wider than the phone, echoed in a line by the keys.
    if (c.echo) {
      const echo = await p.page.$eval('#status-echo', (e) => {
        const b = e.getBoundingClientRect();
        return { hidden: e.hidden, text: e.textContent, right: b.right, bottom: b.bottom, iw: innerWidth, ih: innerHeight };
      });
      assert.match(echo.text, c.echo);
      assert.ok(!echo.hidden && echo.right <= echo.iw && echo.bottom <= echo.ih, JSON.stringify(echo));
    }
    await shot(p, `${c.program}-quiz-320x568`);
    await p.close();
  }
});

test('articles at 320x568: every row of the quiz in view, the frame steady from question to answer', async () => {
  const p = await env.page(undefined, { viewport: phone(320, 568) });
  await p.open('?program=articles');
  await p.press('x');
  const look = async () => {
    const rows = await p.rows();
    for (let r = 0; r < rows.length; ++r) {
      const text = rows[r].trimEnd(), from = text.length - text.trimStart().length;
      if (text.trim()) assertInView(await cellsBox(p, r + 1, from, text.length), `row ${r + 1} "${text.trim()}"`);
    }
    assert.match(rows[24], /Score: .* Words: .*<Esc>=EXIT/);
    return p.page.evaluate(() => [document.getElementById('frame'), document.getElementById('screen')]
      .map((e) => { const b = e.getBoundingClientRect(); return [b.top, b.height]; }));
  };
  const question = await look();
  await p.press('1');
  assert.ok((await p.rows()).some((r) => r.includes('Press Key to Continue')));
  assert.deepEqual(await look(), question, 'the frame and the grid at "Press Key to Continue"');
  await p.press('Space');
  assert.ok((await p.rows()).some((r) => r.includes('Enter Selection')));
  assert.deepEqual(await look(), question, 'the next question');
  await p.close();
});

test('the keyboard up on a small phone (320x315): every on-screen key in view, each 44 px', async () => {
  const p = await env.page(undefined, { viewport: phone(320, 315) });
  await p.open('?program=dalvoren');
  await p.press('n');
  await p.type('hablar');
  await p.press('Enter');
  for (const moment of ['menu', 'answer']) {
    if (moment === 'answer') await p.press('1');
    const keys = await p.page.$$eval('#touch-keys button:not([hidden])', (bs) => bs.map((b) => {
      const r = b.getBoundingClientRect();
      return { key: b.dataset.key || b.id, left: r.left, right: r.right, top: r.top, bottom: r.bottom,
               w: r.width, h: r.height, iw: innerWidth, ih: innerHeight };
    }));
    assert.ok(keys.length >= 8, moment);
    for (const k of keys) {
      assert.ok(k.left >= 0 && k.right <= k.iw + 0.5 && k.top >= 0 && k.bottom <= k.ih + 0.5, `${moment}: ${JSON.stringify(k)}`);
      assert.ok(k.w >= 44 && k.h >= 44, `${moment}: ${JSON.stringify(k)}`);
    }
    await shot(p, `dalvoren-${moment}-320x315`);
  }
  await p.close();
});

test('every control is at least 44 px on a touch screen; articles says any key continues', async () => {
  const p = await env.page(undefined, { viewport: phone(390, 844) });
  await p.open('?program=articles');
  const small = await p.page.$$eval('button, select, input, label.mute', (els) => els.filter((e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && (r.width < 44 || r.height < 44) && !(e.type === 'checkbox' || e.id === 'input');
  }).map((e) => `${e.id || e.tagName} ${e.getBoundingClientRect().width}x${e.getBoundingClientRect().height}`));
  assert.deepEqual(small, []);
  const keys = await p.page.$$eval('#touch-keys button[data-key]', (bs) => bs.map((b) => b.textContent));
  assert.deepEqual(keys, ['Any key continues']);
  await p.act(() => p.page.click('#touch-keys button[data-key]'));
  assert.ok((await p.rows()).some((r) => r.includes('Enter Selection')));
  await p.close();
});

// axe-core (pinned in package.json) on each program's screens.
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
async function serious(p) {
  await p.page.evaluate(AXE);
  const found = await p.page.evaluate(async () => (await axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return found;
}

test('axe finds nothing serious on each program\'s screens, on phones and a desktop', async () => {
  const screens = [
    ['dalvoren', []], ['dalvoren', ['n', 'h', 'a', 'b', 'l', 'a', 'r', 'Enter']], ['dalvoren', ['n', 'h', 'a', 'b', 'l', 'a', 'r', 'Enter', '1']],
    ['articles', []], ['articles', ['x']], ['numbers', ['Enter', 'Enter']], ['serestar', []],
    ['dalvoren', null],
  ];
  for (const viewport of [phone(390, 844), phone(320, 568), { width: 1280, height: 800 }]) {
    for (const [program, keys] of screens) {
      const p = await env.page(undefined, { viewport });
      await p.open(keys === null ? `?program=${program}&args=--stats` : `?program=${program}`);
      for (const k of keys || []) await p.press(k);
      const what = `${program} ${(keys || ['--stats']).join('')} at ${viewport.width}`;
      assert.deepEqual(await serious(p), [], what);
      assert.ok(await p.page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `${what}: the page widens`);
      await p.close();
    }
  }
});
