// The page around the drills module: the screen as DOM text, the keys,
// the tones, and the run of one program's session.
'use strict';

(function () {
  // ---- the PC's text screen

  const ROWS = 25;
  const PALETTE = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];

  // Box pieces by their arms: up, right, down, left; 1 single, 2 double.
  const BOX_ARMS = {
    0x2500: [0, 1, 0, 1], 0x2502: [1, 0, 1, 0], 0x250c: [0, 1, 1, 0], 0x2510: [0, 0, 1, 1],
    0x2514: [1, 1, 0, 0], 0x2518: [1, 0, 0, 1], 0x251c: [1, 1, 1, 0], 0x2524: [1, 0, 1, 1],
    0x252c: [0, 1, 1, 1], 0x2534: [1, 1, 0, 1], 0x253c: [1, 1, 1, 1],
    0x2550: [0, 2, 0, 2], 0x2551: [2, 0, 2, 0], 0x2552: [0, 2, 1, 0], 0x2553: [0, 1, 2, 0],
    0x2554: [0, 2, 2, 0], 0x2555: [0, 0, 1, 2], 0x2556: [0, 0, 2, 1], 0x2557: [0, 0, 2, 2],
    0x2558: [1, 2, 0, 0], 0x2559: [2, 1, 0, 0], 0x255a: [2, 2, 0, 0], 0x255b: [1, 0, 0, 2],
    0x255c: [2, 0, 0, 1], 0x255d: [2, 0, 0, 2], 0x255e: [1, 2, 1, 0], 0x255f: [2, 1, 2, 0],
    0x2560: [2, 2, 2, 0], 0x2561: [1, 0, 1, 2], 0x2562: [2, 0, 2, 1], 0x2563: [2, 0, 2, 2],
    0x2564: [0, 2, 1, 2], 0x2565: [0, 1, 2, 1], 0x2566: [0, 2, 2, 2], 0x2567: [1, 2, 0, 2],
    0x2568: [2, 1, 0, 1], 0x2569: [2, 2, 0, 2], 0x256a: [1, 2, 1, 2], 0x256b: [2, 1, 2, 1],
    0x256c: [2, 2, 2, 2],
  };
  const BLOCKS = [0x2580, 0x2584, 0x2588, 0x258c, 0x2590, 0x2591, 0x2592, 0x2593];
  const MASKED = new Set(Object.keys(BOX_ARMS).map(Number).concat(BLOCKS));

  // The shape of a masked piece as rectangles [x, y, w, h, on] in device
  // pixels of a w x h cell, drawn in order (on false clears).
  function pieceRects(cp, w, h) {
    const t = Math.max(1, Math.round(w / 9));
    const x1 = Math.floor((w - 3 * t) / 2), y1 = Math.floor((h - 3 * t) / 2);
    const xs = x1 + t, ys = y1 + t;  // a single line; doubles at x1 and x1 + 2t
    const r = [];
    const arms = BOX_ARMS[cp];
    if (!arms) return blockRects(cp, w, h, t);
    const [u, rt, d, l] = arms;
    const vDouble = u === 2 || d === 2, hDouble = l === 2 || rt === 2;
    // Double arms: a band three lines wide, its middle cleared after.
    const gaps = [];
    if (u === 2) {
      const end = hDouble ? y1 + 3 * t : ys + t;
      r.push([x1, 0, 3 * t, end, true]);
      gaps.push([xs, 0, t, hDouble ? y1 + 2 * t : end]);
    }
    if (d === 2) {
      const from = hDouble ? y1 : ys;
      r.push([x1, from, 3 * t, h - from, true]);
      const g = hDouble ? ys : from;
      gaps.push([xs, g, t, h - g]);
    }
    if (l === 2) {
      const end = vDouble ? x1 + 3 * t : xs + t;
      r.push([0, y1, end, 3 * t, true]);
      gaps.push([0, ys, vDouble ? x1 + 2 * t : end, t]);
    }
    if (rt === 2) {
      const from = vDouble ? x1 : xs;
      r.push([from, y1, w - from, 3 * t, true]);
      const g = vDouble ? xs : from;
      gaps.push([g, ys, w - g, t]);
    }
    for (const g of gaps) r.push([g[0], g[1], g[2], g[3], false]);
    // Single arms, drawn last: through the middle when the opposite arm is
    // there too, else to the near double line of a straight run or the far
    // one of a corner.
    if (u === 1) {
      const end = d ? ys + t : !hDouble ? ys + t : (l && rt) ? y1 + t : y1 + 3 * t;
      r.push([xs, 0, t, end, true]);
    }
    if (d === 1) {
      const from = u ? ys : !hDouble ? ys : (l && rt) ? y1 + 2 * t : y1;
      r.push([xs, from, t, h - from, true]);
    }
    if (l === 1) {
      const end = rt ? xs + t : !vDouble ? xs + t : (u && d) ? x1 + t : x1 + 3 * t;
      r.push([0, ys, end, t, true]);
    }
    if (rt === 1) {
      const from = l ? xs : !vDouble ? xs : (u && d) ? x1 + 2 * t : x1;
      r.push([from, ys, w - from, t, true]);
    }
    return r;
  }

  function blockRects(cp, w, h, t) {
    const hw = Math.round(w / 2), hh = Math.round(h / 2);
    switch (cp) {
      case 0x2588: return [[0, 0, w, h, true]];
      case 0x2580: return [[0, 0, w, hh, true]];
      case 0x2584: return [[0, hh, w, h - hh, true]];
      case 0x258c: return [[0, 0, hw, h, true]];
      case 0x2590: return [[hw, 0, w - hw, h, true]];
    }
    // Shades: dots of a line's thickness, a quarter, half or three quarters.
    const r = [];
    if (cp === 0x2593) r.push([0, 0, w, h, true]);
    for (let y = 0, row = 0; y < h; y += t, ++row)
      for (let x = 0, col = 0; x < w; x += t, ++col) {
        const lit = cp === 0x2592 ? (row + col) % 2 === 0
                                  : row % 2 === 0 ? col % 4 === 0 : col % 4 === 2;
        if (cp === 0x2591 && lit) r.push([x, y, t, t, true]);
        if (cp === 0x2592 && lit) r.push([x, y, t, t, true]);
        if (cp === 0x2593 && lit) r.push([x, y, t, t, false]);
      }
    return r;
  }

  function maskUrl(cp, w, h) {
    let body = '';
    for (const [x, y, rw, rh, on] of pieceRects(cp, w, h))
      if (rw > 0 && rh > 0)
        body += `<rect x="${x}" y="${y}" width="${rw}" height="${rh}" fill="${on ? '#fff' : '#000'}"/>`;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" ` +
      `viewBox="0 0 ${w} ${h}" preserveAspectRatio="none" shape-rendering="crispEdges">` +
      `<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="${w}" height="${h}">${body}</mask>` +
      `<rect width="${w}" height="${h}" fill="#fff" mask="url(#m)"/></svg>`;
    return `url("data:image/svg+xml,${encodeURIComponent(svg)}")`;
  }

  const screenEl = document.getElementById('screen');
  const frameEl = document.getElementById('frame');
  const spokenEl = document.getElementById('spoken');
  const rowEls = [];
  for (let y = 0; y < ROWS; ++y) {
    const row = document.createElement('div');
    row.className = 'row';
    screenEl.appendChild(row);
    rowEls.push(row);
  }
  const cursorEl = document.createElement('div');
  cursorEl.className = 'cursor';
  cursorEl.setAttribute('aria-hidden', 'true');
  screenEl.appendChild(cursorEl);

  const colourStyle = document.createElement('style');
  let css = '';
  PALETTE.forEach((c, i) => { css += `.f${i}{color:${c};--fg:${c}}`; });
  PALETTE.slice(0, 8).forEach((c, i) => { css += `.b${i}{background:${c}}`; });
  colourStyle.textContent = css;
  document.head.appendChild(colourStyle);
  const maskStyle = document.createElement('style');
  document.head.appendChild(maskStyle);

  let advance = 0.6020508;  // DejaVu Sans Mono: 1233 / 2048 of the em
  const LINE = 1.1640625;   // its ascent and descent: 2384 / 2048
  let shown = null;         // {glyphs, attrs, width, x, y} as last presented
  let rowHtml = [];
  let layoutKey = '';
  let cell = { cw: 9, rh: 16, dpr: 1 };  // CSS pixels

  function measureAdvance() {
    const c = document.createElement('canvas').getContext('2d');
    c.font = '100px Cell';
    const a = c.measureText('MMMMMMMMMM').width / 1000;
    if (a > 0.3 && a < 1) advance = a;
  }

  // Cells of whole CSS pixels, so that every row and column starts on the
  // same pixel edge whatever the zoom; the pieces' masks are drawn in
  // device pixels.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const availW = frameEl.clientWidth, availH = frameEl.clientHeight;
    let cw = Math.max(3, Math.floor(availW / 80));
    let rh;
    for (;;) {
      rh = Math.ceil(cw / advance * LINE);
      if (rh * ROWS <= availH || cw <= 3) break;
      --cw;
    }
    cell = { cw, rh, dpr };
    const key = `${cw}x${rh}@${dpr}`;
    if (key !== layoutKey) {
      layoutKey = key;
      const s = screenEl.style;
      s.setProperty('--cw', `${cw}px`);
      s.setProperty('--rh', `${rh}px`);
      s.fontSize = `${cw / advance}px`;
      const w = Math.max(1, Math.round(cw * dpr)), h = Math.max(1, Math.round(rh * dpr));
      let masks = '';
      for (const cp of MASKED) masks += `.u${cp.toString(16)}{--mask:${maskUrl(cp, w, h)}}`;
      maskStyle.textContent = masks;
      screenEl.dataset.cell = key;
    }
    const width = shown ? shown.width : 80;
    screenEl.style.width = `${width * cw}px`;
    screenEl.style.height = `${ROWS * rh}px`;
    screenEl.style.left = `${Math.max(0, Math.floor((availW - 80 * cw) / 2))}px`;
    screenEl.style.top = `${Math.max(0, Math.floor((availH - ROWS * rh) / 2))}px`;
    placeCursor();
  }

  function escapeHtml(s) {
    return s.replace(/[&<>]/g, (c) => (c === '&' ? '&amp;' : c === '<' ? '&lt;' : '&gt;'));
  }

  // One row as runs of cells of one colour, each masked piece a run of its own.
  function buildRow(glyphs, attrs, y, w) {
    let html = '';
    const base = y * w;
    for (let x = 0; x < w;) {
      const a = attrs[base + x], g = glyphs[base + x], masked = MASKED.has(g);
      let n = 1;
      while (x + n < w && attrs[base + x + n] === a &&
             (masked ? glyphs[base + x + n] === g : !MASKED.has(glyphs[base + x + n]))) ++n;
      const text = String.fromCharCode.apply(null, glyphs.subarray(base + x, base + x + n));
      const cls = `f${a & 15} b${(a >> 4) & 7}` + (masked ? ` m u${g.toString(16)}` : '');
      html += `<span class="${cls}" style="--n:${n}">${escapeHtml(text)}</span>`;
      x += n;
    }
    return html;
  }

  function rowText(y) {
    return shown ? String.fromCharCode.apply(null,
      shown.glyphs.subarray(y * shown.width, (y + 1) * shown.width)) : '';
  }

  function placeCursor() {
    if (!shown) return;
    const a = shown.attrs[(shown.y - 1) * shown.width + shown.x - 1];
    cursorEl.style.background = PALETTE[a & 15];
    // An underline on the cell's lower scan lines, as the PC's.
    const { cw, rh, dpr } = cell;
    const height = Math.max(1, Math.round(rh * dpr / 8)) / dpr;
    cursorEl.style.left = `${(shown.x - 1) * cw}px`;
    cursorEl.style.top = `${(shown.y - 1) * rh + Math.round(rh * dpr * 15 / 16) / dpr - height}px`;
    cursorEl.style.height = `${height}px`;
    cursorEl.dataset.x = shown.x;
    cursorEl.dataset.y = shown.y;
  }

  function present(glyphs, attrs, width, x, y) {
    const widthChanged = !shown || shown.width !== width;
    shown = { glyphs: glyphs.slice(), attrs: attrs.slice(), width, x, y };
    if (widthChanged) {
      rowHtml = [];
      screenEl.classList.toggle('c40', width === 40);
      layout();
    }
    const changed = [];
    for (let r = 0; r < ROWS; ++r) {
      const html = buildRow(shown.glyphs, shown.attrs, r, width);
      if (html !== rowHtml[r]) {
        rowHtml[r] = html;
        rowEls[r].innerHTML = html;
        changed.push(r);
      }
    }
    placeCursor();
    // Changed rows for a screen reader, without the box pieces.
    if (changed.length) {
      const lines = [];
      for (const r of changed) {
        const line = rowText(r).replace(/[\u2500-\u259f\u25a0]/g, ' ').replace(/\s+/g, ' ').trim();
        if (line) lines.push(line);
      }
      if (lines.length) spokenEl.textContent = lines.join('\n');
    }
  }

  // ---- keys

  const KEY_EXTENDED = 0x100;
  const ext = (scan) => KEY_EXTENDED | scan;
  const NAMED_KEYS = {
    Enter: 13, Backspace: 8, Escape: 27, Esc: 27,
    F1: ext(59), F2: ext(60), F3: ext(61), F4: ext(62), F5: ext(63),
    F6: ext(64), F7: ext(65), F8: ext(66), F9: ext(67), F10: ext(68),
    Home: ext(71), ArrowUp: ext(72), PageUp: ext(73), ArrowLeft: ext(75), ArrowRight: ext(77),
    End: ext(79), ArrowDown: ext(80), PageDown: ext(81), Insert: ext(82), Delete: ext(83),
  };
  const TOUCH_KEYS = {
    esc: 27, f1: ext(59), enter: 13, backspace: 8, left: ext(75), right: ext(77),
  };
  const QUEUE_CAP = 32;    // keys typed ahead
  const TEXT_CAP = 1024;   // characters of a paste or a composition, taken whole

  let module = null;
  const queue = [];
  let waiter = null;
  let running = false;
  let waits = 0;
  const inputEl = document.getElementById('input');

  let firstWait = null;  // ms from the page's start to the first key wait

  function setState(state) {
    if (state === 'waiting' && firstWait === null) firstWait = performance.now();
    document.documentElement.dataset.state = state;
    document.documentElement.dataset.waits = String(waits);
  }

  function pushKey(code, cap = QUEUE_CAP) {
    if (!running) return;
    if (waiter) {
      const resolve = waiter;
      waiter = null;
      setState('running');
      resolve(code);
    } else if (queue.length < cap) {
      queue.push(code);
    }
  }

  // Text typed through the input field (dead keys, compose, input methods,
  // a phone's keyboard), each character as its code page 437 byte.
  function pushText(text) {
    for (const ch of text) {
      const code = charCode(ch);
      if (code !== undefined) pushKey(code, TEXT_CAP);
    }
  }

  function charCode(ch) {
    if (ch === '\n' || ch === '\r') return 13;
    if (!module) return undefined;
    const b = module._web_cp437_of(ch.codePointAt(0));
    return b > 0 ? b : undefined;
  }

  function readKey() {
    if (queue.length) return Promise.resolve(queue.shift());
    ++waits;
    setState('waiting');
    return new Promise((resolve) => { waiter = resolve; });
  }

  function isOwnTarget(t) {
    return t === inputEl || t === document.body || t === document.documentElement ||
           screenEl.contains(t) || t === frameEl;
  }

  document.addEventListener('keydown', (e) => {
    startAudio();
    if (!isOwnTarget(e.target)) return;
    if (e.isComposing || e.keyCode === 229) return;  // the input event brings it
    let code = NAMED_KEYS[e.key];
    if (code === undefined && [...e.key].length === 1 && !e.metaKey && e.ctrlKey === e.altKey)
      code = charCode(e.key);  // neither, or both for AltGr
    if (code === undefined) return;  // Tab, F11, F12, Ctrl+C... stay the browser's
    e.preventDefault();
    pushKey(code);
  });
  function takeInput() {
    const text = inputEl.value;
    inputEl.value = '';
    pushText(text);
  }
  inputEl.addEventListener('input', (e) => { if (!e.isComposing) takeInput(); });
  inputEl.addEventListener('compositionend', takeInput);
  inputEl.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      e.preventDefault();
      pushKey(8);
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      pushKey(13);
    }
  });

  const coarse = window.matchMedia('(pointer: coarse)').matches;
  function focusInput() {
    if (!coarse) inputEl.focus({ preventScroll: true });
  }
  frameEl.addEventListener('click', () => {
    if (document.getSelection().isCollapsed) focusInput();
  });

  for (const b of document.querySelectorAll('#touch-keys button[data-key]')) {
    b.addEventListener('pointerdown', (e) => e.preventDefault());  // keep the focus
    b.addEventListener('click', () => {
      startAudio();
      const k = b.dataset.key;
      const code = TOUCH_KEYS[k] !== undefined ? TOUCH_KEYS[k] : charCode(k);
      if (code !== undefined) pushKey(code);
    });
  }
  document.getElementById('raise-keyboard').addEventListener('click', () => {
    startAudio();
    inputEl.focus({ preventScroll: true });
  });

  // ---- tones: a square wave scheduled on the audio clock, so that a tone
  // lasts exactly the delays between its start and its end.

  const VOLUME = 0.06;
  const LEAD = 0.01;  // seconds from now to a tone's start
  let audio = null, master = null, osc = null, cursor = 0;
  let muted = false;
  const toneLog = [];

  function startAudio() {
    try {
      if (!audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = new Context();
        master = audio.createGain();
        master.gain.value = muted ? 0 : VOLUME;
        master.connect(audio.destination);
      }
      if (audio.state === 'suspended') audio.resume().catch(() => {});
    } catch (err) {
      audio = null;  // no sound device: the programs run silent
    }
  }

  function logTone(entry) {
    toneLog.push(entry);
    if (toneLog.length > 200) toneLog.shift();
  }

  function tone(hertz) {
    if (!audio || audio.state !== 'running') return;
    const hz = Math.min(Math.max(hertz, 1), audio.sampleRate / 2);
    if (!osc) {
      cursor = Math.max(cursor, audio.currentTime + LEAD);
      osc = audio.createOscillator();
      osc.type = 'square';
      osc.frequency.setValueAtTime(hz, cursor);
      osc.connect(master);
      osc.start(cursor);
      const o = osc;
      o.onended = () => o.disconnect();
    } else {
      osc.frequency.setValueAtTime(hz, cursor);
      toneLog[toneLog.length - 1].stop = cursor;
    }
    logTone({ hz: hertz, start: cursor, stop: null });
  }

  function toneOff() {
    if (!osc) return;
    osc.stop(cursor);
    osc = null;
    toneLog[toneLog.length - 1].stop = cursor;
  }

  function delay(ms) {
    if (audio && audio.state === 'running')
      cursor = (osc ? cursor : Math.max(cursor, audio.currentTime)) + ms / 1000;
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  const muteEl = document.getElementById('mute');
  muteEl.addEventListener('change', () => {
    muted = muteEl.checked;
    if (master) master.gain.setValueAtTime(muted ? 0 : VOLUME, audio.currentTime);
    focusInput();  // the keys go on to the program
  });

  // ---- the session

  const params = new URLSearchParams(location.search);
  const program = params.get('program') || 'dalvoren';
  const args = params.get('args') || '';
  const statusEl = document.getElementById('status');
  const againEl = document.getElementById('again');
  document.getElementById('program').value = program;
  document.getElementById('args').value = args;
  document.title = `${program} \u2013 Spanish drills`;

  const pageDevice = {
    present, readKey, delay, tone, toneOff,
    clockSeed: () => (Date.now() ^ Math.floor(performance.now() * 1000)) >>> 0,
    message: (text) => { statusEl.textContent = text; },
  };

  async function run() {
    queue.length = 0;
    running = true;
    againEl.hidden = true;
    statusEl.textContent = '';
    setState('running');
    let status;
    try {
      status = await module.ccall('web_run', 'number', ['string', 'string'], [program, args],
                                  { async: true });
    } catch (err) {
      // The module aborted and cannot run again: start again reloads.
      statusEl.textContent = `${program} stopped: ${err && err.message ? err.message : err}`;
      againEl.hidden = false;
      againEl.onclick = () => location.reload();
      setState('failed');
      throw err;
    } finally {
      running = false;
      toneOff();
      waiter = null;
    }
    if (!statusEl.textContent) statusEl.textContent = `${program} ended (status ${status}).`;
    againEl.hidden = false;
    window.drillPage.status = status;
    setState('ended');
  }
  againEl.addEventListener('click', () => {
    focusInput();
    run();
  });

  // Test hooks: the tones as scheduled, in seconds of the audio clock.
  window.drillPage = {
    tones: toneLog,
    status: null,
    get waits() { return waits; },
    get firstWait() { return firstWait; },
    audioTime: () => (audio ? audio.currentTime : null),
    gain: () => (master ? master.gain.value : null),
  };

  window.addEventListener('resize', layout);
  layout();
  focusInput();
  const fontReady = document.fonts ? document.fonts.load('16px Cell').catch(() => {}) : Promise.resolve();
  Promise.all([fontReady, createDrills({ page: pageDevice })]).then(([, m]) => {
    module = m;
    measureAdvance();
    layoutKey = '';
    layout();
    return run();
  }).catch((err) => {
    statusEl.textContent = `The drills could not start: ${err && err.message ? err.message : err}`;
    setState('failed');
    throw err;
  });
})();
