// The page on phones and at any zoom: cells large enough to read, the
// cursor in view, the keys the program waits for, box lines joined on
// whole device pixels, typed and pasted text whole, an idle page idle,
// Back and Forward, and what a screen reader hears.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { setup } = require('./harness');

let env;
before(async () => { env = await setup(); });
after(async () => { await env.teardown(); });

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const KEYBOARD_UP = { ...LANDSCAPE, height: 200 };

// The grid's contract: its box, size and cursor, and the visual viewport.
function geometry(p) {
  return p.page.evaluate(() => {
    const s = document.getElementById('screen');
    const r = s.getBoundingClientRect();
    const d = s.dataset;
    const vv = visualViewport;
    return {
      box: { left: r.left, top: r.top, width: r.width, height: r.height },
      cols: Number(d.cols), rows: Number(d.rows), row: Number(d.cursorRow), col: Number(d.cursorCol),
      view: { left: vv.offsetLeft, top: vv.offsetTop, right: vv.offsetLeft + vv.width, bottom: vv.offsetTop + vv.height },
      pageWidth: document.documentElement.scrollWidth, innerWidth,
    };
  });
}

function cursorCell(g) {
  const w = g.box.width / g.cols, h = g.box.height / g.rows;
  return { left: g.box.left + (g.col - 1) * w, top: g.box.top + (g.row - 1) * h, w, h };
}

function assertCursorInView(g, what) {
  const c = cursorCell(g);
  assert.ok(c.left >= g.view.left - 0.5 && c.left + c.w <= g.view.right + 0.5 &&
            c.top >= g.view.top - 0.5 && c.top + c.h <= g.view.bottom + 0.5,
            `${what}: the cursor's cell ${JSON.stringify(c)} outside the view ${JSON.stringify(g.view)}`);
}

const keysShown = (p) => p.page.$$eval('#touch-keys button[data-key]', (bs) => bs.map((b) => b.dataset.key));

async function tap(p, selector) {
  const box = await (await p.page.$(selector)).boundingBox();
  await p.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function tapKey(p, key) {
  await p.act(() => tap(p, `#touch-keys button[data-key="${key}"]`));
}

// The on-screen keys by group, and the least distance between a key of
// one group and a key of the other.
function keyGroups(p) {
  return p.page.evaluate(() => {
    const keys = (id) => [...document.querySelectorAll(`#${id} button[data-key]`)];
    const type = keys('keys-type'), control = keys('keys-control');
    let apart = Infinity;
    for (const a of type.map((b) => b.getBoundingClientRect()))
      for (const b of control.map((b) => b.getBoundingClientRect())) {
        const dx = Math.max(0, b.left - a.right, a.left - b.right), dy = Math.max(0, b.top - a.bottom, a.top - b.bottom);
        apart = Math.min(apart, Math.hypot(dx, dy));
      }
    return { type: type.map((b) => b.dataset.key), control: control.map((b) => b.dataset.key), apart };
  });
}

// The line that echoes the drill's status box, and its box.
function echo(p) {
  return p.page.$eval('#status-echo', (e) => {
    const r = e.getBoundingClientRect();
    return { text: e.hidden ? null : e.textContent, top: r.top, bottom: r.bottom };
  });
}

// The text inside the status box at the top right of the drill's screen.
function statusBoxText(rows) {
  const left = rows[1].indexOf('╔', 44), right = rows[1].indexOf('╗', left);
  return rows.slice(2, 5).map((r) => r.slice(left + 1, right)).join(' ')
    .replace(/[\u2500-\u259f\u25c4]/g, ' ').replace(/\s+/g, ' ').trim();
}

// Whether rectangles a and b (client boxes) overlap.
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

test('a phone in portrait: readable cells, the cursor followed, the keys of each moment', async () => {
  const p = await env.page('?program=dalvoren', { viewport: PORTRAIT });
  let g = await geometry(p);
  assert.equal(g.cols, 80);
  assert.equal(g.rows, 25);
  assert.ok(g.box.height / 25 >= 12, `a cell ${g.box.height / 25} px tall`);
  assert.ok(g.pageWidth <= g.innerWidth, 'the page is no wider than the phone');
  assert.deepEqual(await keysShown(p), ['y', 'n', 'f1', 'esc']);

  await tapKey(p, 'n');
  assert.deepEqual((await keysShown(p)).slice(0, 8), ['á', 'é', 'í', 'ó', 'ú', 'ñ', 'ü', 'space']);
  // A tap on the screen takes the focus that raises the phone's keyboard.
  await tap(p, '#screen');
  assert.equal(await p.page.evaluate(() => document.activeElement.id), 'input');
  await p.type('tener');
  await p.press('Enter');
  // Nothing due in a first visit: no F2; each menu page's own tenses.
  const menuKeys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'c', 'l', 's', 'w', '?', 'f1', 'esc'];
  assert.deepEqual(await keysShown(p), menuKeys);
  await tapKey(p, 'c');
  assert.deepEqual(await keysShown(p), ['1', '2', '3', '4', '5', '6', '7', '0', 'c', 'l', 's', 'w', '?', 'f1', 'esc']);
  await tapKey(p, 'c');
  assert.deepEqual(await keysShown(p), ['1', '2', '3', '0', 'c', 'l', 's', 'w', '?', 'f1', 'esc']);
  await tapKey(p, 'c');
  assert.deepEqual(await keysShown(p), menuKeys);
  // The verb's explanation over the status box: the menu's keys stay.
  await tapKey(p, 'w');
  assert.match(statusBoxText(await p.rows()), /^tener: /);
  assert.deepEqual(await keysShown(p), menuKeys);
  // Echoed (where the frame does not show it) as one text, its page's counter after it.
  const panned = await p.page.evaluate(() => {
    const f = document.getElementById('frame'), was = f.scrollLeft;
    f.scrollLeft = 0;
    return was;
  });
  await p.page.waitForFunction(() => !document.getElementById('status-echo').hidden);
  assert.equal((await echo(p)).text, 'tener: like entender, e\u2192ie when stressed (1/5)');
  await p.page.evaluate((x) => { document.getElementById('frame').scrollLeft = x; }, panned);
  g = await geometry(p);
  assertCursorInView(g, 'the menu');
  await tapKey(p, '1');  // the present, asked in quiz mode
  g = await geometry(p);
  assertCursorInView(g, 'the first answer');
  assert.equal(g.row, 8);
  // Answering: Space for the forms of more than one word; the keys that
  // leave the answer (the quiz mode's switch, help, exit) apart from the letters.
  const groups = await keyGroups(p);
  assert.deepEqual(groups.type, ['á', 'é', 'í', 'ó', 'ú', 'ñ', 'ü', 'space', 'backspace', 'enter']);
  assert.deepEqual(groups.control, ['?', 'f1', 'esc']);
  assert.ok(groups.apart >= 16, `the groups ${groups.apart} px apart`);
  for (const k of ['h', 'e']) await p.press(k);
  await tapKey(p, 'space');
  await p.press('x');
  assert.match((await p.rows())[7], /│ 1sg he x +│/);
  for (let i = 0; i < 4; ++i) await p.press('Backspace');
  // The status box lies beyond the frame's right edge: its text is echoed
  // by the keys, in view.
  const rows = await p.rows();
  assert.equal(statusBoxText(rows), 'ENTER CORRECT FORMS');
  const line = await echo(p);
  assert.equal(line.text, statusBoxText(rows));
  assert.ok(line.top >= g.view.top && line.bottom <= g.view.bottom, JSON.stringify(line));
  // A wrong try's slip is echoed too, until the next key.
  await p.type('teno');
  await p.press('Enter');
  assert.equal((await echo(p)).text, 'ENTER CORRECT FORMS \u00b7 stem \u00b7 2nd try');
  // The whole screen is reachable: the frame pans to its last column.
  const reach = await p.page.evaluate(() => {
    const f = document.getElementById('frame');
    f.scrollLeft = f.scrollWidth;
    const s = document.getElementById('screen').getBoundingClientRect();
    return { right: s.right, frameRight: f.getBoundingClientRect().right };
  });
  assert.ok(reach.right <= reach.frameRight + 1, JSON.stringify(reach));
  // Typing brings the cursor back into view.
  await p.type('tengo');
  assertCursorInView(await geometry(p), 'typing after panning');
  await p.close();
});

test('a phone on its side, with and without the keyboard up: the cursor and keys in view', async () => {
  for (const viewport of [LANDSCAPE, KEYBOARD_UP]) {
    const p = await env.page('?program=numbers', { viewport });
    await p.type('5');
    await p.press('Enter');
    await p.type('9');
    await p.press('Enter');
    const g = await geometry(p);
    assert.ok(g.box.height / 25 >= 12, `a cell ${g.box.height / 25} px tall`);
    assertCursorInView(g, `${viewport.width}x${viewport.height}`);
    assert.deepEqual((await keysShown(p)).slice(7, 10), ['space', 'backspace', 'enter']);
    const keys = await p.page.$$eval('#touch-keys button', (bs) => bs.map((b) => {
      const r = b.getBoundingClientRect();
      return { w: r.width, h: r.height, bottom: r.bottom };
    }));
    for (const k of keys) assert.ok(k.w >= 44 && k.h >= 44 && k.bottom <= viewport.height + 0.5, JSON.stringify(k));
    await p.close();
  }
});

test('a phone on its side: the keys lie beside the grid, never over it, and all its columns are in view', async () => {
  for (const viewport of [LANDSCAPE, KEYBOARD_UP]) {
    const p = await env.page('?program=dalvoren', { viewport });
    await p.press('n');
    await p.type('tener');
    await p.press('Enter');
    await p.press('1');
    const boxes = await p.page.evaluate(() => {
      const r = (e) => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; };
      return { screen: r(document.getElementById('screen')), frame: r(document.getElementById('frame')),
               others: [...document.querySelectorAll('#touch-keys button, #touch-keys p, .status')]
                 .filter((e) => e.getClientRects().length).map((e) => ({ what: e.dataset.key || e.id || e.className, ...r(e) })) };
    });
    const what = `${viewport.width}x${viewport.height}`;
    assert.ok(boxes.others.length > 10, what);
    for (const o of boxes.others) assert.ok(!overlap(o, boxes.screen), `${what}: ${JSON.stringify(o)} over the grid ${JSON.stringify(boxes.screen)}`);
    assert.ok(boxes.screen.left >= boxes.frame.left - 0.5 && boxes.screen.right <= boxes.frame.right + 0.5,
              `${what}: the grid ${JSON.stringify(boxes.screen)} wider than its frame ${JSON.stringify(boxes.frame)}`);
    assert.ok(boxes.screen.right <= viewport.width, what);
    await p.close();
  }
});

test('the 40-column screen on a phone: all its columns in view, the choices with the word', async () => {
  for (const viewport of [PORTRAIT, KEYBOARD_UP]) {
    const p = await env.page('?program=articles', { viewport });
    await p.press('x');
    const g = await geometry(p);
    const what = `${viewport.width}x${viewport.height}`;
    assert.equal(g.cols, 40, what);
    assert.ok(g.box.height / 25 >= 12, `${what}: a cell ${g.box.height / 25} px tall`);
    assert.ok(g.box.width / 40 >= g.box.height / 25 * 0.6, `${what}: a cell ${g.box.width / 40} px wide`);
    assert.ok(g.box.left >= g.view.left - 0.5 && g.box.left + g.box.width <= g.view.right + 0.5,
              `${what}: the grid ${JSON.stringify(g.box)} wider than the view ${JSON.stringify(g.view)}`);
    assertCursorInView(g, what);
    // The choices' and the score's rows too.
    const rowH = g.box.height / 25;
    assert.ok(g.box.top + 25 * rowH <= g.view.bottom + 0.5, `${what}: the last rows out of view`);
    const rows = await p.rows();
    assert.equal(rows[22].trim(), '1=EL   2=LA   3=LOS   4=LAS   5=EL/LA');
    await p.close();
  }
});

// Pixels of the page as the screen shows them (a screenshot, decoded in
// the page), and whether each cell border that a box line crosses is lit
// on both sides in the same device columns.
async function boxLinesJoined(p) {
  const shot = await p.page.screenshot({ encoding: 'base64' });
  return p.page.evaluate(async (png) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const dpr = devicePixelRatio;
    const s = document.getElementById('screen');
    const box = s.getBoundingClientRect();
    const cols = Number(s.dataset.cols);
    const rows = [...s.querySelectorAll('.row')].map((r) => r.textContent);
    const cw = box.width / cols, rh = box.height / 25;
    const lit = (x, y) => {
      const i = (y * c.width + x) * 4;
      return px[i] + px[i + 1] + px[i + 2] > 200;
    };
    // The lit device columns of a cell's scan line.
    const litColumns = (col, y) => {
      const out = [];
      const x0 = Math.round((box.left + col * cw) * dpr), x1 = Math.round((box.left + (col + 1) * cw) * dpr);
      for (let x = x0; x < x1; ++x) if (lit(x, y)) out.push(x - x0);
      return out.join(',');
    };
    const faults = [];
    let checked = 0;
    for (let r = 0; r + 1 < rows.length; ++r)
      for (let col = 0; col < cols; ++col) {
        const a = rows[r][col], b = rows[r + 1][col];
        if (!'│║'.includes(a) || a !== b) continue;
        const border = Math.round((box.top + (r + 1) * rh) * dpr);
        const above = litColumns(col, border - 1), below = litColumns(col, border);
        const runs = above.split(',').filter((v, i, all) => i === 0 || Number(v) !== Number(all[i - 1]) + 1).length;
        ++checked;
        if (!above || above !== below || (a === '║') !== (runs === 2))
          faults.push(`${a} row ${r + 1} col ${col + 1}: ${above} / ${below}`);
      }
    return { checked, faults: faults.slice(0, 5) };
  }, shot);
}

test('the keyboard up on a phone on its side: the verb, the tense and the answer in view', async () => {
  const p = await env.page('?program=dalvoren', { viewport: KEYBOARD_UP });
  await p.press('n');
  await p.type('tener');
  await p.press('Enter');
  await p.press('1');
  for (const form of ['tengo', 'tienes', 'tiene', 'tenemos']) {  // the vosotros form is shown
    await p.type(form);
    await p.press('Enter');
  }
  await p.type('tien');
  const g = await geometry(p);
  assert.equal(g.row, 18);  // the last person's answer
  assertCursorInView(g, 'the last answer');
  const rowH = g.box.height / 25;
  for (const row of [3, 6]) {  // the infinitive, the tense
    const top = g.box.top + (row - 1) * rowH;
    assert.ok(top >= g.view.top - 0.5 && top + rowH <= g.view.bottom + 0.5, `row ${row} out of view`);
  }
  await p.close();
});

test('box lines join and double lines stay double at each zoom and pixel ratio', async (t) => {
  // The browser's zoom and a screen's pixel ratio reach the page alike: a
  // ratio, with the window's CSS size cut by it.  Each runs a browser at
  // that ratio (an emulated one scales the whole page after painting it).
  const cases = [['100%', 1], ['110%', 1.1], ['125%', 1.25], ['150% and ratio 1.5', 1.5],
                 ['ratio 2', 2], ['ratio 2.625', 2.625], ['ratio 3', 3]];
  for (const [name, ratio] of cases) {
    await t.test(name, async () => {
      const scaled = await setup({ scale: ratio, window: [Math.round(1280 / Math.min(ratio, 1.5)), 760] });
      try {
        const p = await scaled.page('?program=dalvoren');
        await p.press('n');  // the drill's screen: single and double lines, a double box
        const { checked, faults } = await boxLinesJoined(p);
        assert.ok(checked > 40, `${checked} borders checked`);
        assert.deepEqual(faults, []);
        await p.close();
      } finally {
        await scaled.teardown();
      }
    });
  }
});

test('zooming in enlarges the screen, and the cursor stays in view', async () => {
  const p = await env.page('?program=dalvoren', { viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } });
  await p.press('n');
  const before = await geometry(p);
  await p.page.setViewport({ width: 1024, height: 640, deviceScaleFactor: 1.25 });  // Ctrl +
  await p.page.waitForFunction((w) => document.getElementById('screen').getBoundingClientRect().width !== w, {}, before.box.width);
  const after = await geometry(p);
  const devicePixels = (g, dpr) => g.box.height * dpr;
  assert.ok(devicePixels(after, 1.25) > devicePixels(before, 1) * 1.15,
            `${devicePixels(before, 1)} then ${devicePixels(after, 1.25)} device pixels tall`);
  await p.type('ser');
  assertCursorInView(await geometry(p), 'zoomed in');
  await p.close();
});

test('numbers takes accents typed directly, tapped, and a long paste whole', async () => {
  const p = await env.page('?program=numbers', { viewport: PORTRAIT });
  const cdp = await p.cdp();
  for (const k of ['1', '6', 'Enter', '1', '7', 'Enter']) await p.press(k);  // 16 and 17
  const cursorRow = async () => (await p.rows())[(await geometry(p)).row - 1];
  if (/^17:/.test(await cursorRow())) {
    await p.type('diecisiete');
    await p.press('Enter');
  }
  assert.match(await cursorRow(), /^16: *$/);
  await p.type('diecis');
  await p.typeChar('é');
  await p.type('is');
  await p.press('Enter');
  assert.ok((await p.rows()).includes('16: dieciséis'.padEnd(80)), 'dieciséis typed with é is right');
  // The next answer: é tapped on the screen's keys, a composition shown as
  // it is composed, then a paste of 50 letters.
  await tapKey(p, 'é');
  await p.page.focus('#input');
  await cdp.send('Input.imeSetComposition', { text: 'cua', selectionStart: 3, selectionEnd: 3 });
  const composing = await p.page.$eval('#screen .compose', (c) => {
    const s = document.getElementById('screen'), r = c.getBoundingClientRect(), g = s.getBoundingClientRect();
    return { text: c.textContent, shown: !c.hidden,
             col: Math.round((r.left - g.left) / (g.width / 80)) + 1, cursor: Number(s.dataset.cursorCol) };
  });
  assert.deepEqual(composing, { text: 'cua', shown: true, col: composing.cursor, cursor: composing.cursor });
  await p.act(() => cdp.send('Input.insertText', { text: 'cua' }));  // committed: keys
  assert.ok(await p.page.$eval('#screen .compose', (c) => c.hidden));
  assert.match(await cursorRow(), /^\d+: écua +$/);
  const paste = 'treinta y dos mil cuatrocientos cincuenta y nueve';
  assert.equal(paste.length + 1, 50);
  await p.act(() => cdp.send('Input.insertText', { text: paste }));
  assert.equal((await cursorRow()).replace(/^\d+: /, '').trimEnd(), `écua${paste}`);
  await p.close();
});

test('an idle page is idle: the cursor blinks on one element, then stops, and nothing else runs', async () => {
  // Work counted, not timed (node tests/browser/idle_cpu.js measures the CPU).
  const p = await env.page('?program=dalvoren');
  await p.press('n');
  const cdp = await p.cdp();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const idle = async (ms) => {
    const a = await metrics();
    await new Promise((r) => setTimeout(r, ms));
    const b = await metrics();
    return { recalcs: b.RecalcStyleCount - a.RecalcStyleCount, layouts: b.LayoutCount - a.LayoutCount };
  };
  await new Promise((r) => setTimeout(r, 300));
  // Blinking: a blink changes twice a second; a page restyled every frame would show 60.
  let work = await idle(2000);
  assert.ok(work.recalcs <= 10, `${work.recalcs} style recalculations in 2 s`);
  assert.equal(work.layouts, 0, 'layouts');
  const cursor = () => p.page.$eval('#screen .cursor', (c) => ({
    animation: getComputedStyle(c).animationName, opacity: getComputedStyle(c).opacity,
  }));
  assert.match((await cursor()).animation, /^blink/);
  // After ten blinks (run fast here) the cursor stays lit and the page does nothing.
  await cdp.send('Animation.enable');
  await cdp.send('Animation.setPlaybackRate', { playbackRate: 50 });
  await new Promise((r) => setTimeout(r, 400));
  await cdp.send('Animation.setPlaybackRate', { playbackRate: 1 });
  work = await idle(1000);
  assert.deepEqual(work, { recalcs: 0, layouts: 0 });
  assert.equal((await cursor()).opacity, '1');
  // A key sets it blinking again.
  await p.type('a');
  assert.equal(await p.page.$eval('#screen .cursor', (c) => c.getAnimations().map((a) => a.playState).join()), 'running');
  await p.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  assert.equal((await cursor()).animation, 'none');
  await p.close();
});

test('Back and Forward bring back a session that takes keys at once', async () => {
  const p = await env.page('?program=dalvoren');
  await p.press('n');
  await p.type('ir');
  // Another program, chosen in the header as a user does.
  await p.page.select('#program', 'numbers');
  await Promise.all([p.page.waitForNavigation(), p.page.click('#choice button[type="submit"]')]);
  await p.settled(-1);
  assert.ok((await p.rows()).some((r) => r.includes('BEGINNING NUMBER')));
  await p.page.goBack();
  await p.settled(-1);
  const entry = () => p.rows().then((rows) => rows.find((r) => r.includes('Infinitive:')));
  const { waits } = await p.state();
  await p.page.keyboard.press('s');
  await p.settled(waits);
  assert.match(await entry(), /Infinitive: irs /, 'the session as it was, the key taken');
  await p.page.goForward();
  await p.settled(-1);
  const w2 = (await p.state()).waits;
  await p.page.keyboard.press('7');
  await p.settled(w2);
  assert.ok((await p.rows()).some((r) => /BEGINNING NUMBER \[0\] : 7/.test(r)));
  await p.close();
});

test('over-long arguments are refused in one line, and the page stays its width', async () => {
  const p = await env.page(`?program=dalvoren&args=${'x'.repeat(10000)}`, { viewport: PORTRAIT });
  assert.equal((await p.state()).state, 'ended');
  const status = await p.page.$eval('#status', (s) => ({ text: s.textContent, lines: s.getClientRects().length }));
  assert.match(status.text, /dalvoren: the arguments are too long \(10000 characters; the command line takes 126\)/);
  const g = await geometry(p);
  assert.ok(g.pageWidth <= g.innerWidth, `the page is ${g.pageWidth} px wide`);
  await p.close();
});

test('the header controls are at least 44 px on a touch screen', async () => {
  const p = await env.page('?program=serestar', { viewport: PORTRAIT });
  const sizes = await p.page.$$eval('#choice select, #choice input#args, #choice button, #choice label.mute',
    (els) => els.map((e) => ({ what: e.id || e.tagName, h: e.getBoundingClientRect().height })));
  assert.equal(sizes.length, 4);
  for (const s of sizes) assert.ok(s.h >= 44, JSON.stringify(s));
  assert.deepEqual(await keysShown(p), ['space', 'e', 'esc']);
  assert.deepEqual(await p.page.$$eval('#touch-keys button[data-key]', (bs) => bs.map((b) => b.textContent)),
                   ['ser', 'estar', 'Esc']);
  await p.close();
});

test('a screen reader hears what changed, right or wrong, with the Spanish marked', async () => {
  const p = await env.page('?program=dalvoren');
  const spoken = () => p.page.$eval('#spoken', (s) => ({
    text: s.textContent, spanish: [...s.querySelectorAll('[lang="es"]')].map((e) => e.textContent.trim()),
  }));
  await p.press('n');
  await p.type('tener');
  await p.press('Enter');
  await p.press('1');
  await p.type('ten');
  let heard = await spoken();
  assert.equal(heard.text, 'ten');
  await p.type('go');
  await p.press('Enter');
  heard = await spoken();
  assert.match(heard.text, /^Right\. 1sg tengo 2sg$/);
  assert.deepEqual(heard.spanish, ['1sg tengo']);
  await p.type('tenes');
  await p.press('Enter');
  // The kind of slip with the result, the dot between it and the try said as a pause.
  assert.match((await spoken()).text, /^Wrong\. stem, 2nd try$/);
  await p.press('Enter');  // give up: the form is shown
  assert.match((await spoken()).text, /^Shown: 2sg tienes 3sg$/);
  // The typed forms are marked Spanish in the screen's text (a row's
  // Spanish may be runs of several colours: the letters that change).
  assert.deepEqual(await p.page.$$eval('#screen .row', (rows) => rows.map((r) =>
    [...r.querySelectorAll('[lang="es"]')].map((e) => e.textContent).join('').trim()).filter(Boolean)),
                   ['tener', 'tengo', 'tienes']);
  await p.close();
});
