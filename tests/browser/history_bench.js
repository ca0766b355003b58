// The page's history at scale: for histories of 1,000, 10,000, 50,000 and
// 200,000 answers (built through the store, as a year of daily practice is
// about 50,000: a third of the answers missed, so a third of the forms due)
// it times, in headless Chromium at the CPU's speed and slowed four times:
//   start   the page's start with its history: from the page's start to the
//           drill's first key wait (its intro) and to the history being
//           ready; then N at the intro to the working screen, the forms due
//           looked up and their count shown;
//   enter   Enter to the next form in a quiz (the answer stored), the median
//           and the longest of five;
//   stats   --stats in the page: from the page's start to the report shown.
//
//   node tests/browser/history_bench.js [ANSWERS...]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, DrillPage } = require('./harness');

const SIZES = process.argv.slice(2).map(Number).filter((n) => n > 0);
const sizes = SIZES.length ? SIZES : [1000, 10000, 50000, 200000];
const DAY = 24 * 3600 * 1000;

const verbs = fs.readFileSync(path.resolve(__dirname, '../../data/infinitives.txt'), 'utf8')
  .split('\n').filter((v) => /^[a-z]+r$/.test(v)).filter((v, i) => i % 6 === 0).slice(0, 1500);

// In a page of the site: the history module records n answers, a year of
// sessions of 50, its clock moved on as it goes; then the file is stored
// as the page stores it.
async function build(page, n, verbList) {
  return page.evaluate(async (n, verbList, DAY) => {
    const load = (src) => new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = reject;
      document.head.appendChild(s);
    });
    await load('historydb.js');
    await load('history_file.js');
    const m = await createHistoryDb();
    m.FS.mkdir('/history');
    const file = await window.drillHistoryFile(m, '/history/progress.sqlite', () => {});
    const put = (out, f) => { const t = String(f); out.push(`${new TextEncoder().encode(t).length}:${t}`); };
    const tenses = ['present', 'future', 'imperfect', 'preterite', 'present_subjunctive',
                    'imperfect_subjunctive', 'conditional'];
    const persons = ['1sg', '2sg', '3sg', '1pl', '2pl', '3pl'];
    const realNow = Date.now;
    const end = realNow();
    const perSession = 50, sessions = Math.ceil(n / perSession);
    let t = end - 365 * DAY;
    Date.now = () => t;
    try {
      for (let s = 0, i = 0; s < sessions; ++s) {
        t = end - 365 * DAY + Math.floor((s * 365 * DAY) / sessions);
        m.ccall('history_begin', null, ['string'], ['dalvoren']);
        for (let k = 0; k < perSession && i < n; ++k, ++i) {
          t += 5000;
          const missed = i % 3 === 0;
          const person = 1 + (i % 6);
          const tense = tenses[Math.floor(i / 6) % tenses.length];
          const out = [];
          put(out, verbList[(i * 7919) % verbList.length]);
          put(out, `${tense} ${persons[person - 1]}`);
          put(out, tense);
          put(out, person);
          put(out, 'plain');
          put(out, 'forma');
          put(out, missed ? 3 : 1);
          put(out, missed ? 0 : 4);
          put(out, missed ? 0 : 1);
          put(out, missed ? 1 : 0);
          const typed = missed ? ['formo', 'forme', ''] : ['forma'];
          put(out, typed.length);
          for (const x of typed) put(out, x);
          put(out, typed.length);
          for (let j = 0; j < typed.length; ++j) put(out, '');
          const bytes = new TextEncoder().encode(out.join(''));
          const p = m._malloc(bytes.length + 1);
          m.HEAPU8.set(bytes, p);
          m._history_record(p, bytes.length);
          m._free(p);
        }
        m._history_end(80);
      }
    } finally {
      Date.now = realNow;
    }
    const error = m.UTF8ToString(m._history_error());
    if (error) throw new Error(error);
    await file.store();
    localStorage.setItem('drills-history-kept', '1');
    return m.FS.stat('/history/progress.sqlite').size;
  }, n, verbList, DAY);
}

// Times from the page's start, in the page: the first key wait, the history
// ready, the session ended; and each Enter's time to the next key wait.
function watch() {
  const marks = { enters: [] };
  window.benchMarks = marks;
  let enterAt = null, nAt = null;
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') enterAt = performance.now();
    if (e.key === 'n') nAt = performance.now();
  }, true);
  new MutationObserver(() => {
    const d = document.documentElement.dataset, now = performance.now();
    if (d.history === 'ready' && marks.ready === undefined) marks.ready = now;
    if (d.state === 'ended' && marks.ended === undefined) marks.ended = now;
    if (d.state === 'waiting' && marks.firstWait === undefined) marks.firstWait = now;
    if (d.state === 'waiting' && nAt !== null) {
      marks.due = now - nAt;
      nAt = null;
    }
    if (d.state === 'waiting' && enterAt !== null) {
      marks.enters.push(now - enterAt);
      enterAt = null;
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state', 'data-waits', 'data-history'] });
}

async function pageAt(ctx, base, rate) {
  const page = await ctx.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluateOnNewDocument(watch);
  return new DrillPage(page, base);
}

const marks = (d) => d.page.evaluate(() => window.benchMarks);
const ms = (v) => (v === undefined ? '-' : `${Math.round(v)}`);

async function measure(ctx, base, rate) {
  const start = await pageAt(ctx, base, rate);
  await start.open('?program=dalvoren');
  await start.page.waitForFunction(() => document.documentElement.dataset.history === 'ready', { timeout: 600000 });
  const started = await marks(start);
  // The present of hablar, asked: five forms in plain mode.
  await start.press('n');
  const due = (await start.rows()).join('\n').match(/(\d+) (?:forms? )?due/);
  if (!due) throw new Error(`no forms due shown:\n${(await start.rows()).join('\n')}`);
  await start.type('hablar');
  await start.press('Enter');
  await start.press('1');
  for (const form of ['hablo', 'hablas', 'habla', 'hablamos', 'hablan']) {
    await start.type(form);
    await start.press('Enter');
  }
  const after = await marks(start);
  const enters = after.enters.slice(-5).sort((a, b) => a - b);
  await start.press('Escape');
  await start.close();

  const stats = await pageAt(ctx, base, rate);
  await stats.page.goto(`${base}?program=dalvoren&args=--stats`);
  await stats.page.waitForFunction(() => window.benchMarks.ended !== undefined, { timeout: 600000 });
  const report = await stats.page.$eval('#report', (r) => r.textContent.split('\n')[0]);
  if (!/answers/.test(report)) throw new Error(`no report: ${report}`);
  const stat = await marks(stats);
  await stats.close();
  return { firstWait: started.firstWait, ready: started.ready, due: after.due, dueForms: due[1], enter: enters[2], enterMax: enters[4],
           stats: stat.ended };
}

async function main() {
  const { server, base } = await serve();
  const browser = await launch();
  console.log('answers  file MB  CPU  first key wait  history ready  N to the forms due (shown)  Enter: median / max  --stats  (ms)');
  try {
    for (const n of sizes) {
      const ctx = await browser.createBrowserContext();
      try {
        const maker = await ctx.newPage();
        await maker.goto(`${base}none`);
        const size = await build(maker, n, verbs);
        await maker.close();
        for (const rate of [1, 4]) {
          const r = await measure(ctx, base, rate);
          console.log(`${String(n).padStart(7)}  ${(size / 1048576).toFixed(1).padStart(7)}  ${rate}x  ` +
                      `${ms(r.firstWait).padStart(14)}  ${ms(r.ready).padStart(13)}  ${ms(r.due).padStart(18)} ${`(${r.dueForms})`.padStart(7)}` +
                      `  ${ms(r.enter).padStart(13)} / ${ms(r.enterMax).padStart(3)}  ${ms(r.stats).padStart(7)}`);
        }
      } finally {
        await ctx.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
}

module.exports = { build, verbs };
if (require.main === module) {
  main().catch((err) => {
    console.error(err);
    process.exit(1);
  });
}
