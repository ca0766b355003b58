// The verb drill in the page: a quiz answered with ñ and accents typed
// every way a keyboard sends them, its tones with their lengths, F1, Esc,
// and the command-line arguments.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { setup } = require('./harness');

let env;
before(async () => { env = await setup(); });
after(async () => { await env.teardown(); });

// Person p (1 to 6) is on row 6 + 2p, its form from column 9.
const formAt = (rows, p) => rows[6 + 2 * p - 1].slice(8, 42).trimEnd();
const tones = (p) => p.page.evaluate(() => window.drillPage.tones.map((t) => ({ ...t })));

async function enterVerb(p, keys) {
  await p.press('n');  // no instructions
  await keys();
  await p.press('Enter');
}

test('a quiz answered with ñ and accents typed each way', async () => {
  const p = await env.page('?program=dalvoren');
  const cdp = await p.cdp();
  await enterVerb(p, async () => {
    await p.type('so');
    await p.typeChar('ñ');  // a Spanish keyboard's key
    await p.type('ar');
  });
  assert.match((await p.rows()).find((r) => r.includes('Infinitive:')), /Infinitive: soñar /);
  await p.press('4');  // preterite, asked in quiz mode

  // Preterite of soñar (a regular -ar preterite): soñé soñaste soñó soñamos
  // (soñasteis, a vosotros form, is shown, not asked) soñaron.
  await p.type("so~'e");  // the drill's own rule: ~ for ñ, ' then a vowel for é
  await p.press('Enter');
  await p.type('so');
  await p.typeChar('ñ');
  await p.type('aste');
  await p.press('Enter');
  await p.type('so~');
  await p.typeChar('ó');  // a direct ó
  await p.press('Enter');
  await p.type('so');
  // A dead key, then the letter it composes, as a US-International layout sends them.
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Dead', code: 'Quote' });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Dead', code: 'Quote' });
  await p.typeChar('ñ');
  await p.type('amos');
  await p.press('Enter');

  // An input method (compose, a phone's keyboard): text into the input field.
  await p.type('so');
  await p.act(async () => {
    await cdp.send('Input.imeSetComposition', { text: '~', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: 'ñ' });
  });
  await p.type('aran');  // wrong: a click, a second's pause, and again
  assert.equal(formAt(await p.rows(), 6), 'soñaran');
  const before = (await tones(p)).length;
  await p.press('Enter');
  const click = (await tones(p)).slice(before);
  assert.equal(click.length, 1, JSON.stringify(click));
  assert.equal(click[0].hz, 2200);
  assert.ok(Math.abs(click[0].stop - click[0].start - 0.005) < 1e-9, JSON.stringify(click[0]));
  await p.type('so~aron');
  await p.press('Enter');

  const rows = await p.rows();
  assert.deepEqual([1, 2, 3, 4, 5, 6].map((n) => formAt(rows, n)),
    ['soñé', 'soñaste', 'soñó', 'soñamos', 'soñasteis', 'soñaron']);

  await p.press('Escape');
  assert.equal((await p.state()).state, 'ended');
  const summary = (await p.rows()).join('\n');
  // 4 points for each of four first tries, 3 for the second try: 19 × 25 / 5.
  assert.match(summary, /Quiz Score: 95/);
  assert.match(summary, /\(5 forms tested\)/);
  await p.close();
});

// Text in decomposed form (a letter, then its combining mark) is composed;
// an infinitive written with its accent is taken as written.
test('decomposed text and an accented infinitive are taken', async () => {
  const p = await env.page('?program=dalvoren');
  const cdp = await p.cdp();
  await enterVerb(p, async () => {
    await p.act(async () => { await cdp.send('Input.insertText', { text: 'son\u0303ar' }); });
  });
  assert.match((await p.rows()).find((r) => r.includes('Infinitive:')), /Infinitive: soñar /);
  await p.press('0');
  await p.act(async () => { await cdp.send('Input.insertText', { text: 'oi\u0301r' }); });
  await p.press('Enter');
  assert.match((await p.rows()).find((r) => r.includes('Infinitive:')), /Infinitive: oír /);
  assert.equal((await tones(p)).length, 0);  // neither refused
  await p.close();
});

test('F1 shows the intro while typing, a rejected verb beeps for its length, Esc ends', async () => {
  const p = await env.page('?program=dalvoren');
  await p.press('n');
  await p.type('zz');
  await p.press('F1');
  assert.ok((await p.rows()).some((r) => r.includes('DO YOU WANT INSTRUCTIONS?')));
  await p.press('n');
  const working = await p.rows();
  assert.ok(working.some((r) => r.includes('Infinitive:')), working.join('\n'));

  await p.type('zz');
  const before = (await tones(p)).length;
  await p.press('Enter');
  // Shown for the second the beep and the pause last; then the field is empty again.
  assert.match((await p.rows()).find((r) => r.includes('Infinitive:')), /Infinitive: {20}/);
  const beep = (await tones(p)).slice(before);
  assert.equal(beep.length, 1, JSON.stringify(beep));
  assert.equal(beep[0].hz, 1111);
  assert.ok(Math.abs(beep[0].stop - beep[0].start - 0.008) < 1e-9, JSON.stringify(beep[0]));
  // Scheduled on the audio clock, after it stood when the key came.
  assert.ok(beep[0].start > 0);

  await p.press('Escape');
  assert.equal((await p.state()).state, 'ended');
  assert.ok((await p.rows()).some((r) => r.includes('(0 forms tested)')));
  await p.close();
});

test('the arguments reach the drill: vos labels the fifth person row', async () => {
  const p = await env.page('?program=dalvoren&args=vos');
  await enterVerb(p, () => p.type('tener'));
  const rows = await p.rows();
  assert.equal(rows[6 + 2 * 5 - 1].slice(4, 7), 'vos', rows.join('\n'));
  await p.close();
});

test('the mute switch silences the tones, which keep their schedule', async () => {
  const p = await env.page('?program=dalvoren');
  await p.page.click('#mute');
  await p.press('n');
  await p.type('zz');
  await p.press('Enter');
  const gain = await p.page.evaluate(() => window.drillPage.gain());
  assert.equal(gain, 0);
  const beep = (await tones(p)).at(-1);
  assert.equal(beep.hz, 1111);
  await p.close();
});

// The same keys in the page: a pronominal verb asked with its pronouns, one
// blank typed between the words, and key C to the compound tenses.
test('a pronominal verb and the compound tenses, as on the terminal', async () => {
  const p = await env.page('?program=dalvoren');
  await enterVerb(p, () => p.type('acostarse'));
  assert.match((await p.rows()).find((r) => r.includes('Infinitive:')), /Infinitive: acostarse\s+'to go to bed'/);
  await p.press('1');
  for (const f of ['me acuesto', 'te acuestas', 'se acuesta', 'nos acostamos', 'se acuestan']) {
    await p.type(f);
    await p.press('Enter');
  }
  let rows = await p.rows();
  assert.equal(formAt(rows, 1), 'me acuesto');
  assert.equal(formAt(rows, 5), 'os acostáis');  // shown, not asked
  await p.press('c');
  rows = await p.rows();
  assert.match(rows[18], /<C> Progressive, Ir a/);  // the next page
  assert.match(rows[8], /<1> Present Perfect/);
  await p.press('1');
  await p.type('me he acostado');
  await p.press('Enter');
  rows = await p.rows();
  assert.match(rows[5], /PRESENT PERFECT/);
  assert.equal(formAt(rows, 1), 'me he acostado');
  assert.deepEqual((await tones(p)).filter((t) => t.hertz === 2200), []);  // no wrong try
  await p.close();
});
