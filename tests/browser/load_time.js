// Times the page from navigation to the first key wait, over fresh pages
// (a first visit: no cache, no service worker), here and on a slow phone
// (150 ms round trips, 1.6 Mbit/s down, 750 kbit/s up, the CPU 4x slower:
// the mobile profile of common page audits), and prints what travels.
// A measurement, not a test:
//   node tests/browser/load_time.js [RUNS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, SITE } = require('./harness');

(async () => {
  const runs = Number(process.argv[2] || 20);
  const { server, base } = await serve();
  const browser = await launch();
  const times = {};
  const profiles = {
    here: null,
    'slow phone': { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8, cpu: 4 },
  };
  for (const [profile, net] of Object.entries(profiles))
  for (const program of ['dalvoren', 'articles', 'numbers', 'serestar']) {
    const key = `${program} (${profile})`;
    times[key] = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      if (net) {
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: false, ...net, cpu: undefined });
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: net.cpu });
      }
      await page.goto(`${base}?program=${program}`);
      await page.waitForFunction(() => window.drillPage && window.drillPage.firstWait !== null);
      times[key].push(await page.evaluate(() => window.drillPage.firstWait));
      await context.close();
    }
  }
  await browser.close();
  server.close();
  for (const [program, t] of Object.entries(times)) {
    t.sort((a, b) => a - b);
    console.log(`${program.padEnd(22)} first key wait: median ${t[t.length >> 1].toFixed(0)} ms, ` +
                `worst ${t[t.length - 1].toFixed(0)} ms (${runs} loads)`);
  }
  // What a brotli-taking browser receives of each file.
  let total = 0;
  for (const f of fs.readdirSync(SITE).sort()) {
    if (/\.(br|gz)$/.test(f)) continue;
    const sent = fs.statSync(path.join(SITE, fs.existsSync(path.join(SITE, `${f}.br`)) ? `${f}.br` : f)).size;
    total += sent;
    console.log(`${f.padEnd(22)} ${(sent / 1024).toFixed(1)} KB as sent`);
  }
  console.log(`${'the whole site'.padEnd(22)} ${(total / 1024).toFixed(1)} KB as sent`);
})().catch((e) => { console.error(e); process.exit(1); });
