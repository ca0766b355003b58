// How much of a core an idle page takes: a program waiting for a key (its
// cursor blinking, and after it has stopped), measured over SECONDS as the CPU time of the whole
// browser (every process under it, from /proc) and of the page's main
// thread (Chromium's own count).  A measurement, not a test:
//   node tests/browser/idle_cpu.js [SECONDS]
'use strict';

const fs = require('node:fs');
const { serve, launch } = require('./harness');

const TICKS = 100;  // clock ticks a second (USER_HZ)

// CPU seconds of a process and all under it.
function treeSeconds(pid) {
  const children = new Map();
  let own = 0;
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8'); } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(f[1]), ticks = Number(f[11]) + Number(f[12]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push([Number(d), ticks]);
    if (Number(d) === pid) own = ticks;
  }
  let total = own;
  const walk = (p) => { for (const [c, t] of children.get(p) || []) { total += t; walk(c); } };
  walk(pid);
  return total / TICKS;
}

(async () => {
  const seconds = Number(process.argv[2] || 10);
  const { server, base } = await serve();
  // An empty page first: what the browser takes of itself.
  // The cursor blinks for ten blinks after a key, then stays lit: measured
  // while it blinks and after.
  const cases = [['blank', false, false], ['dalvoren', false, true], ['dalvoren', false, false],
                 ['numbers', false, false], ['dalvoren', true, true]];
  for (const [program, reduce, blinking] of cases) {
    const browser = await launch();  // a browser each, so that no other page's processes count
    const page = await browser.newPage();
    if (reduce) await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    if (program === 'blank') {
      await page.goto('about:blank');
    } else {
      await page.goto(`${base}?program=${program}`);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting');
    }
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    await new Promise((r) => setTimeout(r, 1000 * (blinking ? 1 : 12)));
    const a = await metrics(), ca = treeSeconds(browser.process().pid);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const b = await metrics(), cb = treeSeconds(browser.process().pid);
    const s = b.Timestamp - a.Timestamp;
    const what = `${program}${reduce ? ', no motion' : blinking ? ', blinking' : ''}`;
    console.log(`${what.padEnd(20)} idle ${s.toFixed(1)} s: the browser ${(100 * (cb - ca) / s).toFixed(2)}% of a core, ` +
                `the page's main thread ${(100 * (b.TaskDuration - a.TaskDuration) / s).toFixed(2)}%, ` +
                `${b.RecalcStyleCount - a.RecalcStyleCount} style recalculations, ${b.LayoutCount - a.LayoutCount} layouts`);
    await browser.close();
  }
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
