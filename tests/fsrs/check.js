// Reads fsrs_cases' lines on stdin and computes each sequence of reviews
// with ts-fsrs (FSRS-6, its default parameters, short-term reviews on): the
// stability and difficulty after each review must agree to 1e-6 (relative)
// and the interval at 90% retention exactly.  Exits 1 on any difference.
'use strict';
const { fsrs } = require('ts-fsrs');
const readline = require('node:readline');

const scheduler = fsrs({ enable_short_term: true, request_retention: 0.9 });
const model = scheduler.model;
let cases = 0, reviews = 0, failures = 0;
const close = (a, b) => Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(b));

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  if (!line.trim()) return;
  const c = JSON.parse(line);
  const history = c.reviews.map(([rating, deltaT]) => ({ rating, deltaT }));
  const states = model.forward({ history });
  cases += 1;
  states.forEach((state, i) => {
    reviews += 1;
    const [s, d, interval] = c.states[i];
    const want = model.nextInterval(state, 0.9);
    if (!close(s, state.stability) || !close(d, state.difficulty) || interval !== want) {
      failures += 1;
      if (failures <= 10)
        console.error(`review ${i + 1} of ${JSON.stringify(c.reviews)}: ours S=${s} D=${d} ${interval} d,` +
                      ` ts-fsrs S=${state.stability} D=${state.difficulty} ${want} d`);
    }
  });
}).on('close', () => {
  console.log(`${cases} sequences, ${reviews} reviews: ${failures} differ from ts-fsrs`);
  process.exit(failures || cases === 0 ? 1 : 0);
});
