// Scores each program's page with Lighthouse (mobile: its upright phone,
// slow network and CPU simulated), run against Debian's Chromium, the site
// served by web/serve.py: the median of RUNS runs per category, the median
// run's paint times and what it lists against the page.  A measurement,
// not a test (it is slow and its scores vary):
//   node tests/browser/lighthouse.js [RUNS] [PROGRAM...]
// Lighthouse comes from npm through npx, pinned here.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { serve } = require('./harness');

const LIGHTHOUSE = 'lighthouse@12.8.2';
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                 'cumulative-layout-shift', 'speed-index'];

(async () => {
  const args = process.argv.slice(2);
  const runs = /^\d+$/.test(args[0] || '') ? Number(args.shift()) : 3;
  const programs = args.length ? args : ['dalvoren', 'articles', 'numbers', 'serestar'];
  const { server, base } = await serve();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lighthouse-'));
  const env = { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' };
  const median = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
  try {
    for (const program of programs) {
      const reports = [];
      let failed = 0;
      for (let i = 0; i < runs; ++i) {
        const out = path.join(scratch, `${program}-${i}.json`);
        try {
          // A run now and then never ends: given up after two minutes, another one taken.
          execFileSync('npx', ['--yes', LIGHTHOUSE, `${base}?program=${program}`, '--form-factor=mobile',
                               '--chrome-flags=--headless=new --no-sandbox', '--output=json', `--output-path=${out}`,
                               '--quiet'], { env, stdio: ['ignore', 'ignore', 'inherit'], timeout: 120000 });
        } catch (err) {
          if (++failed > runs) throw err;
          console.log(`${program.padEnd(9)} a run failed (${err.signal || err.status}): another one`);
          --i;
          continue;
        }
        reports.push(JSON.parse(fs.readFileSync(out, 'utf8')));
      }
      const score = (r, c) => Math.round(r.categories[c].score * 100);
      const scores = CATEGORIES.map((c) => median(reports.map((r) => score(r, c))));
      console.log(`${program.padEnd(9)} ${CATEGORIES.map((c, i) => `${c} ${scores[i]}`).join(', ')}` +
                  `  (runs: ${reports.map((r) => CATEGORIES.map((c) => score(r, c)).join('/')).join(' ')})`);
      // The run whose performance is the median: its times and its remarks.
      const perf = reports.map((r) => score(r, 'performance'));
      const mid = reports[perf.indexOf(median(perf))];
      console.log(`          ${METRICS.map((m) => `${m.replace(/-/g, ' ')} ${mid.audits[m].displayValue}`).join(', ')}`);
      const lcp = mid.audits['largest-contentful-paint-element'];
      const node = lcp && lcp.details && JSON.stringify(lcp.details).match(/"snippet":"((?:[^"\\]|\\.)*)"/);
      if (node) console.log(`          the largest paint: ${JSON.parse(`"${node[1]}"`).slice(0, 100)}`);
      for (const c of CATEGORIES)
        for (const ref of mid.categories[c].auditRefs) {
          const a = mid.audits[ref.id];
          if (a.score !== null && a.score < 0.9 && !['informative', 'manual', 'notApplicable'].includes(a.scoreDisplayMode))
            console.log(`          ${c}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ''}${ref.weight ? '' : ' (not scored)'}`);
        }
    }
  } finally {
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
