// Times the page from navigation to the first key wait, over fresh pages
// (no cache), and prints the site's gzipped size.  A measurement, not a test:
//   node tests/browser/load_time.js [RUNS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, SITE } = require('./harness');

(async () => {
  const runs = Number(process.argv[2] || 20);
  const { server, base } = await serve();
  const browser = await launch();
  const times = {};
  for (const program of ['dalvoren', 'articles', 'numbers', 'serestar']) {
    times[program] = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.goto(`${base}?program=${program}`);
      await page.waitForFunction(() => window.drillPage && window.drillPage.firstWait !== null);
      times[program].push(await page.evaluate(() => window.drillPage.firstWait));
      await context.close();
    }
  }
  await browser.close();
  server.close();
  for (const [program, t] of Object.entries(times)) {
    t.sort((a, b) => a - b);
    console.log(`${program.padEnd(9)} first key wait: median ${t[t.length >> 1].toFixed(0)} ms, ` +
                `worst ${t[t.length - 1].toFixed(0)} ms (${runs} loads)`);
  }
  let total = 0;
  for (const f of fs.readdirSync(SITE)) {
    if (f.endsWith('.txt')) continue;
    const gz = zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), { level: 9 }).length;
    total += gz;
    console.log(`${f.padEnd(12)} ${(gz / 1024).toFixed(1)} KB gzipped`);
  }
  console.log(`page total   ${(total / 1024).toFixed(1)} KB gzipped`);
})().catch((e) => { console.error(e); process.exit(1); });
