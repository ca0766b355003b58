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

  const screenEl = document.getElementById('screen');
  const mainEl = document.querySelector('main');
  // As page.css puts the keys beside the screen; they keep this much width.
  const sideBySide = window.matchMedia('(max-height: 480px) and (min-aspect-ratio: 3/2)');
  const SIDE_KEYS_MIN = 152;
  const frameEl = document.getElementById('frame');
  const spokenEl = document.getElementById('spoken');
  // The grid is painted on a canvas in whole device pixels; the text lies
  // over it, transparent, for selection, copying and screen readers.
  const canvas = document.createElement('canvas');
  canvas.className = 'paint';
  canvas.setAttribute('aria-hidden', 'true');
  screenEl.appendChild(canvas);
  const ctx = canvas.getContext('2d', { alpha: false });
  const textEl = document.createElement('div');
  textEl.className = 'text';
  screenEl.appendChild(textEl);
  const rowEls = [];
  for (let y = 0; y < ROWS; ++y) {
    const row = document.createElement('div');
    row.className = 'row';
    textEl.appendChild(row);
    rowEls.push(row);
  }
  const cursorEl = document.createElement('div');
  cursorEl.className = 'cursor';
  cursorEl.setAttribute('aria-hidden', 'true');
  screenEl.appendChild(cursorEl);
  // What an input method is composing, shown at the cursor until committed.
  const composeEl = document.createElement('div');
  composeEl.className = 'compose';
  composeEl.setAttribute('aria-hidden', 'true');
  composeEl.hidden = true;
  screenEl.appendChild(composeEl);

  const colourStyle = document.createElement('style');
  let css = '';
  PALETTE.forEach((c, i) => { css += `.f${i}{--fg:${c}}`; });
  colourStyle.textContent = css;
  document.head.appendChild(colourStyle);

  let advance = 0.6020508;      // DejaVu Sans Mono: 1233 / 2048 of the em
  const LINE = 1.1640625;       // its ascent and descent: 2384 / 2048
  const ASCENT = 1901 / 2048;
  const MIN_ROW = 12;           // CSS pixels: the least row height read without zooming
  // The drill's working screen in two parts: the forms (columns 1 to 46)
  // and the status and menu (47 to 80).
  const PART_COLS = 46;
  let narrow = false;           // the frame narrower than the screen at a readable size
  const TOUCH_ROW = 14;         // on a touch screen, where the frame is tall enough for it
  let shown = null;             // {glyphs, attrs, width, x, y} as last presented
  let rowHtml = [];
  let rowKey = [];              // per row, what was painted
  let layoutKey = '';
  let baseDpr = 0;              // the pixel ratio at load: later changes are the browser's zoom
  let cell = { cw: 9, rh: 16, dpr: 1, cellW: 9 };  // device pixels; cellW: a column of the screen shown
  let pieces = new Map();       // glyph: its rectangles at the current cell size
  let pieceCells = new Map();   // glyph, colours: the cell painted once, drawn again as an image
  let snap = { x: 0, y: 0 };    // CSS pixels that put the grid on device pixel edges
  let snapQueued = false;

  function measureAdvance() {
    const c = document.createElement('canvas').getContext('2d');
    c.font = '100px Cell';
    const a = c.measureText('MMMMMMMMMM').width / 1000;
    if (a > 0.3 && a < 1) advance = a;
  }

  const rowFor = (cw) => Math.ceil(cw / advance * LINE);

  // Cells of whole device pixels, so that every row and column starts on a
  // pixel edge at any zoom and pixel ratio.  The grid fills the frame; the
  // browser's zoom scales that, and it is never smaller than MIN_ROW: where
  // it does not fit, the frame scrolls and follows the cursor.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    if (!baseDpr) baseDpr = dpr;
    const zoom = dpr / baseDpr;
    // Keys beside the grid: the grid takes the width it needs of the page,
    // the keys the rest, so that they never lie over it.
    const side = sideBySide.matches;
    const sideW = Math.max(0, mainEl.clientWidth - SIDE_KEYS_MIN);
    const availW = (side ? sideW : frameEl.clientWidth) * dpr, availH = frameEl.clientHeight * dpr;
    let fit = Math.max(3, Math.floor(availW / 80));
    while (fit > 3 && rowFor(fit) * ROWS > availH) --fit;
    const floor = coarse && availH >= ROWS * TOUCH_ROW * dpr ? TOUCH_ROW : MIN_ROW;
    let least = 3;
    while (rowFor(least) < floor * dpr) ++least;
    // Narrower than the screen (a phone in portrait): the drill's working
    // screen is shown a part at a time, each part as wide as the frame
    // (never below MIN_ROW), and the intro's text is laid out in the page.
    let leastRead = 3;
    while (rowFor(leastRead) < MIN_ROW * dpr) ++leastRead;
    narrow = !side && availW < 80 * least;
    if (narrow && program === 'dalvoren') least = Math.max(leastRead, Math.floor(availW / PART_COLS));
    const cw = Math.max(least, Math.floor(fit * zoom + 1e-6));
    const rh = rowFor(cw);
    // A 40-column screen's cells are twice as wide, or as wide as the
    // frame lets them be (never narrower than an 80-column cell), so that
    // all 40 columns are in view on a phone.
    const cols = shown ? shown.width : 80;
    const cellW = cols === 80 ? cw : 2 * cw * cols <= availW ? 2 * cw
                                    : Math.max(cw, Math.floor(availW / cols));
    cell = { cw, rh, dpr, cellW };
    const gridW = cols * cellW, gridH = ROWS * rh;
    if (side) mainEl.style.setProperty('--frame-w', `${Math.min(gridW / dpr, sideW)}px`);
    else mainEl.style.removeProperty('--frame-w');
    const key = `${cw}x${rh}/${cols}x${cellW}@${dpr}`;
    if (key !== layoutKey) {
      layoutKey = key;
      const s = screenEl.style;
      s.setProperty('--cw', `${cw / dpr}px`);
      s.setProperty('--rh', `${rh / dpr}px`);
      s.setProperty('--sx', String(cellW / cw));
      textEl.style.fontSize = `${cw / advance / dpr}px`;
      s.width = `${gridW / dpr}px`;
      s.height = `${gridH / dpr}px`;
      canvas.width = gridW;
      canvas.height = gridH;
      canvas.style.width = `${gridW / dpr}px`;
      canvas.style.height = `${gridH / dpr}px`;
      pieces = new Map();
      pieceCells = new Map();
      rowKey = [];
      screenEl.dataset.cell = key;
    }
    // Scrolling only where the grid is larger than its frame (not for the
    // part of a pixel that snapping moves it).
    const frameW = side ? Math.min(gridW, availW) : availW;
    const pan = gridW > frameW || gridH > availH;
    frameEl.classList.toggle('pan', pan);
    // A region that scrolls can be reached from the keyboard.
    if (pan) frameEl.tabIndex = 0;
    else frameEl.removeAttribute('tabindex');
    screenEl.style.left = `${Math.max(0, Math.floor((frameW - gridW) / 2)) / dpr}px`;
    screenEl.style.top = `${Math.max(0, Math.floor((availH - gridH) / 2)) / dpr}px`;
    snapToPixels();
    paint();
    placeCursor();
    echoStatus();
    if (!drawnYet) reflow();  // the first screen before the module draws it
  }

  // Moves the grid by the part of a device pixel that its frame's place
  // (below text of any height, scrolled by any amount) leaves it off an edge.
  function snapToPixels() {
    const dpr = cell.dpr;
    const r = screenEl.getBoundingClientRect();
    const off = (v) => (Math.round(v * dpr) - v * dpr) / dpr;
    const x = snap.x + off(r.left), y = snap.y + off(r.top);
    if (Math.abs(x - snap.x) < 1e-4 && Math.abs(y - snap.y) < 1e-4) return;
    snap = { x, y };
    screenEl.style.transform = `translate(${x}px, ${y}px)`;
  }

  function pieceOf(cp) {
    let r = pieces.get(cp);
    if (!r) {
      r = pieceRects(cp, cell.cw, cell.rh);
      pieces.set(cp, r);
    }
    return r;
  }

  // A masked piece's whole cell in its colours, painted once per cell size
  // (a shade is dozens of rectangles): copied to the grid pixel for pixel.
  function pieceCell(g, fg, bg) {
    const key = `${g} ${fg} ${bg}`;
    let c = pieceCells.get(key);
    if (c) return c;
    const { cw, rh, cellW } = cell, sx = cellW / cw;
    c = document.createElement('canvas');
    c.width = cellW;
    c.height = rh;
    const p = c.getContext('2d', { alpha: false });
    p.fillStyle = bg;
    p.fillRect(0, 0, cellW, rh);
    for (const [rx, ry, rw, rhh, on] of pieceOf(g)) {
      if (rw <= 0 || rhh <= 0) continue;
      p.fillStyle = on ? fg : bg;
      const x0 = Math.round(rx * sx);  // whole device pixels at any width
      p.fillRect(x0, ry, Math.round((rx + rw) * sx) - x0, rhh);
    }
    pieceCells.set(key, c);
    return c;
  }

  // Paints the rows that changed since they were last painted.
  function paint() {
    if (!shown) return;
    const { cw, rh } = cell;
    const w = shown.width, cellW = cell.cellW, sx = cellW / cw;
    const font = cw / advance;
    const baseline = Math.floor((rh - font * LINE) / 2) + Math.round(font * ASCENT);
    ctx.font = `${font}px Cell`;
    ctx.textBaseline = 'alphabetic';
    for (let y = 0; y < ROWS; ++y) {
      const base = y * w;
      const key = String.fromCharCode.apply(null, shown.glyphs.subarray(base, base + w)) +
                  String.fromCharCode.apply(null, shown.attrs.subarray(base, base + w));
      if (rowKey[y] === key) continue;
      rowKey[y] = key;
      const top = y * rh;
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, top, 80 * cw, rh);
      ctx.clip();
      for (let x = 0; x < w; ++x) {
        const a = shown.attrs[base + x], g = shown.glyphs[base + x];
        const fg = PALETTE[a & 15], bg = PALETTE[(a >> 4) & 7];
        const left = x * cellW;
        if (MASKED.has(g)) {
          ctx.drawImage(pieceCell(g, fg, bg), left, top);
          continue;
        }
        ctx.fillStyle = bg;
        ctx.fillRect(left, top, cellW, rh);
        if (g === 32 || g === 0 || g === 0xa0) continue;
        ctx.fillStyle = fg;
        ctx.setTransform(sx, 0, 0, 1, left, top + baseline);
        ctx.fillText(String.fromCharCode(g), 0, 0);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      }
      ctx.restore();
    }
  }

  function escapeHtml(s) {
    return s.replace(/[&<>]/g, (c) => (c === '&' ? '&amp;' : c === '<' ? '&lt;' : '&gt;'));
  }

  // One row of the text as runs of cells of one colour (and one language).
  function buildRow(glyphs, attrs, y, w) {
    let html = '';
    const base = y * w;
    const es = spanishCells(y, w);
    for (let x = 0; x < w;) {
      const a = attrs[base + x], lang = es(x);
      let n = 1;
      while (x + n < w && attrs[base + x + n] === a && es(x + n) === lang) ++n;
      const text = String.fromCharCode.apply(null, glyphs.subarray(base + x, base + x + n));
      const cls = `f${a & 15} b${(a >> 4) & 7}`;
      const l = lang && text.trim() ? ' lang="es"' : '';
      html += `<span class="${cls}"${l} style="--n:${n}">${escapeHtml(text)}</span>`;
      x += n;
    }
    return html;
  }

  function rowText(y, screen = shown) {
    return screen ? String.fromCharCode.apply(null,
      screen.glyphs.subarray(y * screen.width, (y + 1) * screen.width)) : '';
  }

  // Which cells of a row hold Spanish, where the page can tell: the forms
  // and the typed answers.
  function spanishCells(y, w) {
    const text = rowText(y);
    if (program === 'dalvoren' && w === 80) {
      if (text.includes('Infinitive:')) {
        const from = text.indexOf('Infinitive:') + 12, to = text.indexOf("'", from);
        return (x) => x >= from && (to < 0 || x < to) && x < 43;
      }
      const m = /^\S \u2502 ([123](?:sg|pl) |Pres Part |Past Part )/.exec(text);
      if (m) {
        // Not the English word after a form given up.
        const from = 4 + m[1].length, tag = text.indexOf(' shown', from);
        return (x) => x >= from && x < 43 && (tag < 0 || x < tag || x >= tag + 6);
      }
    } else if (program === 'numbers') {
      const m = /^\d+: /.exec(text);
      if (m) return (x) => x >= m[0].length;
    }
    return () => false;
  }

  function placeCursor() {
    if (!shown) return;
    const a = shown.attrs[(shown.y - 1) * shown.width + shown.x - 1];
    cursorEl.style.background = PALETTE[a & 15];
    // An underline on the cell's lower scan lines, as the PC's.
    const { rh, dpr, cellW } = cell;
    const height = Math.max(1, Math.round(rh / 8));
    const left = (shown.x - 1) * cellW, top = (shown.y - 1) * rh;
    cursorEl.style.left = `${left / dpr}px`;
    cursorEl.style.width = `${cellW / dpr}px`;
    cursorEl.style.top = `${(top + Math.round(rh * 15 / 16) - height) / dpr}px`;
    cursorEl.style.height = `${height / dpr}px`;
    composeEl.style.left = `${left / dpr}px`;
    composeEl.style.top = `${top / dpr}px`;
    composeEl.style.color = PALETTE[a & 15];
    cursorEl.dataset.x = shown.x;
    cursorEl.dataset.y = shown.y;

    const d = screenEl.dataset;
    d.cols = String(shown.width);
    d.rows = String(ROWS);
    d.cursorRow = String(shown.y);
    d.cursorCol = String(shown.x);
  }

  // Keeps the cursor's cell and the field before it in view, scrolling the
  // frame as little as it can (the visual viewport counts: a phone's
  // keyboard or a pinch zoom may cover part of the frame).
  // The part of the page where the frame shows the grid, in client pixels.
  function viewRect() {
    const f = frameEl.getBoundingClientRect();
    const vv = window.visualViewport;
    return {
      left: Math.max(f.left, vv ? vv.offsetLeft : 0),
      top: Math.max(f.top, vv ? vv.offsetTop : 0),
      right: Math.min(f.left + frameEl.clientWidth, vv ? vv.offsetLeft + vv.width : innerWidth),
      bottom: Math.min(f.top + frameEl.clientHeight, vv ? vv.offsetTop + vv.height : innerHeight),
    };
  }

  function follow() {
    if (!shown || frameEl.classList.contains('reflowed')) return;
    const { rh, dpr } = cell;
    const cellW = cell.cellW / dpr, rowH = rh / dpr;
    const g = screenEl.getBoundingClientRect();
    const view = viewRect();
    const x = shown.x - 1, y = shown.y - 1;
    const cur = { left: g.left + x * cellW, right: g.left + (x + 1) * cellW,
                  top: g.top + y * rowH, bottom: g.top + (y + 1) * rowH };
    const want = {
      left: g.left + Math.max(0, x - 12) * cellW, right: g.left + Math.min(shown.width, x + 3) * cellW,
      top: g.top + Math.max(0, y - 1) * rowH, bottom: g.top + Math.min(ROWS, y + 2) * rowH,
    };
    // In the drill's answers the verb's row too, where the view has room for it.
    const top = program === 'dalvoren' && context === 'answer' ? 2 : -1;
    if (top >= 0 && (y + 1 - top) * rowH <= view.bottom - view.top) {
      want.top = g.top + top * rowH;
      want.bottom = Math.min(want.bottom, cur.bottom + Math.max(0, view.bottom - view.top - (y + 1 - top) * rowH));
    }
    // A 40-column screen: the rows below the cursor too (the choices, the score).
    if (shown.width === 40 && (ROWS - y + 1) * rowH <= view.bottom - view.top) want.bottom = g.top + ROWS * rowH;
    // The drill's working screen in a narrow frame: the part the cursor is
    // in whole; at the menu its status and menu, or as much of the menu as
    // the view holds, from its tense names down.
    if (program === 'dalvoren' && shown.width === 80 && ['menu', 'answer', 'entry'].includes(context)) {
      const [lo, hi] = x < PART_COLS ? [0, PART_COLS] : [PART_COLS, 80];
      if ((hi - lo) * cellW <= view.right - view.left + 0.5) {
        want.left = g.left + lo * cellW;
        want.right = g.left + hi * cellW;
        cur.left = want.left;
        cur.right = want.right;
      }
      if (context === 'menu') {
        // The status box and the menu, else the menu's box, else its lines.
        const viewH = view.bottom - view.top;
        const [from, to] = 22 * rowH <= viewH ? [1, 23] : 17 * rowH <= viewH ? [7, 24] : [8, 23];
        want.top = g.top + from * rowH;
        want.bottom = Math.min(g.top + to * rowH, want.top + Math.floor(viewH / rowH) * rowH);
        cur.top = want.top;
        cur.bottom = want.bottom;
      }
    }
    const shift = (lo, hi, vlo, vhi, clo, chi) => {
      if (hi - lo > vhi - vlo) { lo = clo; hi = chi; }  // too big: the cursor's cell alone
      if (hi > vhi) return hi - vhi;
      if (lo < vlo) return lo - vlo;
      return 0;
    };
    const dx = shift(want.left, want.right, view.left, view.right, cur.left, cur.right);
    const dy = shift(want.top, want.bottom, view.top, view.bottom, cur.top, cur.bottom);
    if (dx || dy) {
      frameEl.scrollLeft += Math.round(dx * dpr) / dpr;
      frameEl.scrollTop += Math.round(dy * dpr) / dpr;
    }
  }

  // The drill's status box (the double box at the top right: what to do,
  // the forms left, right or wrong) echoed in a line by the keys while the
  // frame does not show all of it, as on a phone in portrait.
  const echoEl = document.getElementById('status-echo');
  function statusBox() {
    if (program !== 'dalvoren' || !shown || shown.width !== 80) return null;
    const top = rowText(1), left = top.indexOf('\u2554', 44), right = top.indexOf('\u2557', left + 1);
    if (left < 0 || right < 0) return null;
    let bottom = 2;
    while (bottom < ROWS && rowText(bottom)[left] === '\u2551') ++bottom;
    if (bottom >= ROWS || rowText(bottom)[left] !== '\u255a') return null;
    const lines = [];
    for (let r = 2; r < bottom; ++r) lines.push(rowText(r).slice(left + 1, right));
    // The status itself (its pointer's box at the left): its rows apart
    // (what is due, what to do, the command or a slip).  Else the verb's
    // explanation over it: its rows one text, the page's counter ("1/5" at
    // the top row's end) after it.
    const status = lines.some((l) => l.includes('\u250c\u2500\u2500\u2500\u2510'));
    let parts;
    if (status) {
      parts = lines.map(clean).filter(Boolean);
    } else {
      const counter = /\s(\d+\/\d+)\s*$/.exec(lines[0] || '');
      const prose = clean((counter ? [lines[0].slice(0, counter.index)] : lines.slice(0, 1)).concat(lines.slice(1)).join(' '));
      parts = prose ? [counter ? `${prose} (${counter[1]})` : prose] : [];
    }
    return { text: parts.join(' \u00b7 '), parts, status, left, right: right + 1, top: 1, bottom: bottom + 1 };
  }

  // numbers' and serestar's heading (what the keys do), in a frame narrower than it.
  function headingBox() {
    if (!narrow || !shown || shown.width !== 80) return null;
    const rows = program === 'serestar' ? [1, 2] : program === 'numbers' ? [0] : [];
    let left = 80, right = 0;
    const lines = [];
    for (const r of rows) {
      const t = rowText(r);
      const text = clean(t);
      if (!text) continue;
      lines.push(text);
      left = Math.min(left, t.length - t.trimStart().length);
      right = Math.max(right, t.trimEnd().length);
    }
    if (!lines.length) return null;
    return { text: lines.join(' \u00b7 '), left, right, top: rows[0], bottom: rows[rows.length - 1] + 1 };
  }

  function echoStatus() {
    const box = ended ? null : statusBox() || headingBox();
    let text = narrow && firstScreen() && firstScreen().echo || '';
    let parts = null;
    if (box && box.text) {
      const cellW = cell.cellW / cell.dpr, rowH = cell.rh / cell.dpr;
      const g = screenEl.getBoundingClientRect(), v = viewRect();
      const inView = g.left + box.left * cellW >= v.left - 0.5 && g.left + box.right * cellW <= v.right + 0.5 &&
                     g.top + box.top * rowH >= v.top - 0.5 && g.top + box.bottom * rowH <= v.bottom + 0.5;
      if (!inView) ({ text, parts } = box);
    }
    if (echoEl.textContent !== text) {
      // The status box's rows each kept whole in the line (a command never
      // broken), the line breaking between them.
      if (parts && parts.length > 1) {
        const out = [];
        parts.forEach((t, i) => {
          if (i) out.push(' \u00b7 ');
          const span = document.createElement('span');
          span.className = 'whole';
          span.textContent = t;
          out.push(span);
        });
        echoEl.replaceChildren(...out);
      } else {
        echoEl.textContent = text;
      }
    }
    if (echoEl.hidden !== !text) echoEl.hidden = !text;
  }

  // A text screen (the drill's intro and instructions, articles' title) in a narrow frame:
  // its lines as paragraphs in the page, as large as the frame holds them
  // (rows of at least MIN_ROW), over the grid, which stays for selection
  // and screen readers.
  const reflowEl = document.getElementById('reflow');
  let reflowKey = '';
  // The first screen of a plain start as the page shows it, from its first
  // paint until the module draws it: the keys it waits for, and in a narrow
  // frame the paragraphs reflow() makes of it or the heading's echo (kept
  // as they are when the module's are the same).  A browser test checks
  // them against the programs'.
  const FIRST_SCREEN = {
    dalvoren: { context: 'yes-no', paras: [
      'TELQUORAN', 'DALVOREN - Version 3.1d Spanish drills Free: MIT License',
      'Dalvoren is a complete tool to help the Spanish student learn the conjugated forms of any regular or ' +
        'irregular verb.',
      'If you wish to study "vosotros" forms, type "Dalvoren x" at the command line. If you wish to study "vos" ' +
        'forms, type "Dalvoren vos" at the command line. Otherwise Dalvoren does not quiz these forms.',
      'Part of Spanish drills, four drill programs for English-speaking students of Spanish.',
      'Copyright (c) 2026 The Spanish drills developers',
      'Free software under the MIT License: use, copy, change and share it freely; it comes with no warranty ' +
        'of any kind.',
      '>>> DO YOU WANT INSTRUCTIONS? <<<',
    ] },
    articles: { context: 'any', paras: [
      '8/14/89 BRAVELINA', 'Version 1.1', 'This little program quizzes you on the form of the definite article',
      'appropriate for selected words of the Spanish language. I sought to',
      'include as many irregular words as possible. From the Spanish drills',
      'suite: dalvoren (verbs), articles, numbers and serestar.',
      'Free software: you may use, copy, change and share it.', 'It comes with no warranty of any kind.',
      'Press a key from 1 to 5 for the article; Esc ends the quiz.', '>>>> PRESS ANY KEY TO BEGIN <<<<',
    ] },
    numbers: { context: 'digits', echo: "OMBRATEK Spanish drills, free software (MIT) <Esc> to Quit 'a = \u00e1, etc." },
    serestar: { context: 'ser-estar', echo: 'Jorpinel Spanish drills, free software <Esc> to quit. \u00b7 Press the ' +
                'spacebar if "ser" is appropriate, any other key if "estar".' },
  };
  // Before the module has drawn (a blank screen is not drawn yet): the
  // first screen of a plain start, if known.
  let drawnYet = false;
  const firstScreen = () => (!drawnYet && !ended && !args && FIRST_SCREEN[program]) || null;
  function reflow() {
    const early = narrow && firstScreen() && firstScreen().paras;
    const on = early || (narrow && !ended && shown && shown.width === 80 &&
               ((program === 'dalvoren' && (context === 'yes-no' || context === 'any')) ||
                (program === 'articles' && context === 'any')));
    frameEl.classList.toggle('reflowed', !!on);
    if (!on) {
      if (!reflowEl.hidden) reflowEl.hidden = true;
      reflowKey = '';
      return;
    }
    frameEl.scrollLeft = 0;
    frameEl.scrollTop = 0;
    const rows = [];
    if (!early) for (let r = 0; r < ROWS; ++r) rows.push(rowText(r));
    const key = `${early ? 'first' : rows.join('\n')}@${frameEl.clientWidth}x${frameEl.clientHeight}`;
    if (key === reflowKey && !reflowEl.hidden) return;
    reflowKey = key;
    // A blank line, or one indented from its box's side, starts a paragraph;
    // a centred line (as far from both sides) goes on with the one above.
    const paras = early ? early.slice() : [];
    let open = false;
    for (const row of rows) {
      const text = clean(row);
      if (!text) { open = false; continue; }
      let first = 0;
      while (first < row.length && (row[first] === ' ' || BOX.test(row[first]))) ++first;
      let indent = 0;
      while (indent < first && row[first - 1 - indent] === ' ') ++indent;
      let last = row.length;
      while (last > first && (row[last - 1] === ' ' || BOX.test(row[last - 1]))) --last;
      let right = 0;
      while (last + right < row.length && row[last + right] === ' ') ++right;
      const centred = indent >= 3 && Math.abs(indent - right) <= 1;
      if (open && (indent < 3 || centred)) paras[paras.length - 1] += ` ${text}`;
      else paras.push(text);
      open = true;
    }
    const ask = (t) => /\?\s*(<<<)?$|press|any key/i.test(t) && t.length < 60;
    // The same paragraphs (the first screen drawn at last) stay as they are.
    const kept = reflowEl.children;
    const size = `${frameEl.clientWidth}x${frameEl.clientHeight}`;
    const same = kept.length === paras.length && paras.every((t, i) => kept[i].textContent === t);
    if (!same) {
      reflowEl.replaceChildren(...paras.map((t) => {
        const p = document.createElement('p');
        p.textContent = t;
        if (ask(t)) p.className = 'ask';
        return p;
      }));
    }
    const wasHidden = reflowEl.hidden;
    reflowEl.hidden = false;
    if (same && !wasHidden && reflowEl.dataset.fit === size) return;  // as large as it was
    reflowEl.dataset.fit = size;
    // As large as fits, down to rows of MIN_ROW.
    let px = 16;
    reflowEl.style.fontSize = `${px}px`;
    while (reflowEl.scrollHeight > reflowEl.clientHeight && px * 1.2 > MIN_ROW + 0.5) {
      px -= 0.5;
      reflowEl.style.fontSize = `${px}px`;
    }
  }

  function present(glyphs, attrs, width, x, y) {
    const before = shown;
    const widthChanged = !shown || shown.width !== width;
    shown = { glyphs: glyphs.slice(), attrs: attrs.slice(), width, x, y };
    if (!drawnYet) drawnYet = shown.glyphs.some((g) => g !== 32 && g !== 0);
    if (widthChanged) {
      rowHtml = [];
      rowKey = [];
      textEl.classList.toggle('c40', width === 40);
      layout();
    }
    for (let r = 0; r < ROWS; ++r) {
      const html = buildRow(shown.glyphs, shown.attrs, r, width);
      if (html !== rowHtml[r]) {
        rowHtml[r] = html;
        rowEls[r].innerHTML = html;
      }
    }
    paint();
    placeCursor();
    updateKeys();
    // The view follows the screen as it now is, whatever came before (a
    // text screen laid out in the page leaves the frame at its corner).
    reflow();
    follow();
    echoStatus();
    speak(before);
  }

  // ---- what a screen reader hears: the words that changed, not whole
  // rows; after an answer, whether it was right and the form as it stands.

  const BOX = /[\u2500-\u259f\u25a0\u25ba\u25c4\u25bc]/;
  const isWordChar = (c) => c !== undefined && c !== ' ' && !BOX.test(c);
  const clean = (t) => t.replace(new RegExp(BOX.source, 'g'), ' ').replace(/\s+/g, ' ').trim();
  let pending = [];        // [text, spanish] heard when the program next waits
  let answer = null;       // an Enter in an answer: {y, x, typed, tones}
  let typedSinceMove = 0;  // letters typed since the cursor last changed rows
  let toneCount = 0;

  // The cells of row y around column x up to the box lines either side.
  function fieldOf(y, x, to) {
    const t = rowText(y);
    let lo = x, hi = to === undefined ? x : to;
    while (lo > 0 && !BOX.test(t[lo - 1])) --lo;
    if (to === undefined) while (hi < t.length && !BOX.test(t[hi])) ++hi;
    return t.slice(lo, hi);
  }

  // A new screen: all of it.
  function speakAll() {
    pending = [];
    for (let r = 0; r < ROWS; ++r) {
      const t = clean(rowText(r));
      if (t) pending.push([t, false]);
    }
  }

  function speak(before) {
    if (!before || before.width !== shown.width) {
      speakAll();
      return;
    }
    const parts = [];
    let rows = 0;
    for (let r = 0; r < ROWS; ++r) {
      const a = rowText(r, before), b = rowText(r);
      if (a === b) continue;
      ++rows;
      const es = spanishCells(r, shown.width);
      for (let x = 0; x < b.length;) {
        if (a[x] === b[x]) { ++x; continue; }
        let lo = x, hi = x + 1;
        while (hi < b.length && a[hi] !== b[hi]) ++hi;
        while (lo > 0 && isWordChar(b[lo - 1])) --lo;
        while (hi < b.length && isWordChar(b[hi])) ++hi;
        const t = clean(b.slice(lo, hi));
        if (t) parts.push([t, es(lo)]);
        x = hi;
      }
    }
    if (rows > 8) {
      speakAll();
      return;
    }
    for (const p of parts)
      if (!pending.length || pending[pending.length - 1][0] !== p[0]) pending.push(p);
  }

  // Said when the program waits for the next key.
  function flushSpoken() {
    if (!shown) return;
    const out = [];
    if (answer) {
      const moved = shown.y !== answer.y;
      const y0 = answer.y - 1, x0 = answer.x - 1;
      const gone = !clean(rowText(y0).slice(Math.max(0, x0 - answer.typed), x0)).length;
      if (moved || gone) {
        const wrong = toneCount > answer.tones;
        out.push([!answer.typed ? 'Shown:' : wrong ? 'Wrong.' : 'Right.', false]);
        if (moved) {
          let form = clean(fieldOf(y0, x0 - 1));
          if (!answer.typed) form = form.replace(/ shown\b/, '');  // "Shown:" has said it
          if (form) out.push([form, spanishCells(y0, shown.width)(x0 - 1)]);
          const next = clean(fieldOf(shown.y - 1, shown.x - 1, shown.x - 1));
          if (next) out.push([next, false]);
          pending = [];
        }
      }
      answer = null;
    }
    // A slip's dot (accent \u00b7 2nd try), a change of its own, said as the pause it is.
    for (const p of pending) {
      if (p[0] === '\u00b7' && out.length) out[out.length - 1][0] += ',';
      else out.push(p);
    }
    pending = [];
    if (!out.length) return;
    spokenEl.replaceChildren();
    out.forEach(([t, es], i) => {
      const span = document.createElement('span');
      if (es) span.lang = 'es';
      span.textContent = (i ? ' ' : '') + t;
      spokenEl.appendChild(span);
    });
  }

  // What the program waits for, read off its screen: it picks the
  // on-screen keys.
  function waitingFor() {
    if (ended) return 'ended';
    if (firstScreen()) return firstScreen().context;
    if (!shown) return 'none';
    const all = [];
    for (let r = 0; r < ROWS; ++r) all.push(rowText(r));
    const screen = all.join('\n'), row = all[shown.y - 1];
    switch (program) {
      case 'dalvoren':
        if (screen.includes('DO YOU WANT INSTRUCTIONS?')) return 'yes-no';
        if (row.includes('Infinitive:')) return 'entry';
        if (screen.includes('SELECT FROM BELOW')) return 'menu';
        // A review at the menu: its status line says what Enter does there.
        if (/ ENTER: /.test(all[3]) && shown.x > 46 && shown.y < 7) return 'menu';
        // The verb's explanation over the status box: still the menu.
        if (screen.includes('<W> Why This Verb') && shown.x > 46 && shown.y < 7) return 'menu';
        if (/\u2502 ([123](sg|pl)|Pres Part|Past Part|\S+) /.test(row.slice(0, shown.x)) &&
            shown.x > 5 && shown.x < 44) return 'answer';
        return 'any';
      case 'articles': return screen.includes('Enter Selection') ? 'article' : 'any';
      case 'numbers': return /NUMBER \[/.test(row) ? 'digits' : 'words';
      case 'serestar': return 'ser-estar';
    }
    return 'any';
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
    esc: 27, f1: ext(59), f2: ext(60), enter: 13, backspace: 8, left: ext(75), right: ext(77), space: 32,
  };
  const QUEUE_CAP = 32;    // keys typed ahead
  const TEXT_CAP = 1024;   // characters of a paste or a composition, taken whole

  let module = null;
  const queue = [];
  let waiter = null;
  let running = false;
  let ended = false;     // the session has ended: only Start again is offered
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
    noteKey(code);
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
  // a phone's keyboard), each character as its code page 437 byte, composed
  // first (a letter and its combining mark are one character).
  function pushText(text) {
    for (const ch of text.normalize('NFC')) {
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

  // What a key means for what is heard next: an Enter ends an answer.
  let context = 'none';
  function noteKey(code) {
    if (code === 13 && (context === 'answer' || context === 'words') && shown) {
      answer = { y: shown.y, x: shown.x, typed: typedSinceMove, tones: toneCount };
      typedSinceMove = 0;
    } else if (code === 8) {
      typedSinceMove = Math.max(0, typedSinceMove - 1);
    } else if (code >= 32 && code < 256) {
      ++typedSinceMove;
    }
  }

  function readKey() {
    if (queue.length) return Promise.resolve(queue.shift());
    flushSpoken();
    // The cursor blinks again from the start: another animation name restarts it.
    cursorEl.classList.toggle('again');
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
  // A tap or click on the screen takes the keys, and on a phone raises
  // its keyboard (a focus inside a tap is allowed to).
  frameEl.addEventListener('click', () => {
    startAudio();
    if (document.getSelection().isCollapsed) inputEl.focus({ preventScroll: true });
  });

  // What is being composed shows at the cursor until it is committed.
  inputEl.addEventListener('compositionupdate', (e) => {
    composeEl.textContent = e.data || '';
    composeEl.hidden = !e.data;
  });
  inputEl.addEventListener('compositionend', () => { composeEl.hidden = true; });

  // The on-screen keys: the ones the program waits for, then the ones it
  // always takes.
  const KEY_SETS = {
    'yes-no': ['y', 'n'],
    menu: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'c', 'l', 's', 'w', '?'],
    entry: ['\u00e1', '\u00e9', '\u00ed', '\u00f3', '\u00fa', '\u00f1', '\u00fc', 'space', 'right', 'backspace', 'enter'],
    answer: ['\u00e1', '\u00e9', '\u00ed', '\u00f3', '\u00fa', '\u00f1', '\u00fc', 'space', 'backspace', 'enter'],
    article: ['1', '2', '3', '4', '5'],
    digits: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'backspace', 'enter'],
    words: ['\u00e1', '\u00e9', '\u00ed', '\u00f3', '\u00fa', '\u00f1', '\u00fc', 'space', 'backspace', 'enter'],
    'ser-estar': ['space', 'e'],
    any: ['space', 'enter'],
    none: [],
    ended: [],
  };
  const KEY_LABELS = {
    esc: ['Esc'], f1: ['F1'], f2: ['F2', 'F2: review the forms due'], enter: ['Enter'], space: ['Space'],
    backspace: ['\u232b', 'Backspace'], left: ['\u25c4', 'Left arrow'], right: ['\u25ba', 'Right arrow'],
    y: ['Y'], n: ['N'], c: ['C', 'C: compound tenses'], w: ['W', 'W: why this verb'],
    l: ['L', 'L: what Enter draws'], s: ['S', 'S: persons in order or shuffled'],
  };
  // serestar's two answers by name.
  const SER_ESTAR_LABELS = { space: ['ser'], e: ['estar'] };
  const touchKeysEl = document.getElementById('touch-keys');
  const typeKeysEl = document.getElementById('keys-type');
  const controlKeysEl = document.getElementById('keys-control');
  const raiseEl = document.getElementById('raise-keyboard');
  let keysShown = '';

  // The keys that leave what is being done (help, exit, the quiz mode's
  // switch while an answer is typed) in a group of their own, apart from
  // the letters; once the session has ended, none (Start again remains).
  function updateKeys() {
    context = waitingFor();
    // The drill's intro asks Y or N with its cursor left in the top corner: no mark there.
    cursorEl.classList.toggle('none', program === 'dalvoren' && context === 'yes-no');
    let keys = KEY_SETS[context] || [];
    if (program === 'dalvoren' && context === 'menu') {
      // The tenses this menu page has (the compound pages have fewer).
      const tenses = new Set();
      for (let r = 7; r < 24; ++r) for (const m of rowText(r).slice(46).matchAll(/<(\d)>/g)) tenses.add(m[1]);
      if (tenses.size) keys = keys.filter((k) => !/^\d$/.test(k) || tenses.has(k));
      // In a review Enter goes on at the menu (the next tense, the next due verb).
      if (/ ENTER: /.test(rowText(3))) keys = ['enter'].concat(keys);
    }
    let control = context === 'ended' ? [] : program === 'dalvoren' ? ['f1', 'esc'] : ['esc'];
    // dalvoren's review, from the menu, the infinitive box or an answer, while forms are due.
    if (program === 'dalvoren' && ['menu', 'entry', 'answer'].includes(context) && reviewKey()) control = ['f2'].concat(control);
    if (program === 'dalvoren' && context === 'answer') control = ['?'].concat(control);
    // articles' "Press Key to Continue" (and its title): any key continues there, Esc too.
    const anyKey = program === 'articles' && context === 'any';
    if (anyKey) {
      keys = ['space'];
      control = [];
    }
    const id = `${keys.join(' ')} | ${control.join(' ')}${anyKey ? ' any' : ''}`;
    // articles and serestar take no key that is not among the on-screen ones.
    raiseEl.hidden = context === 'ended' || program === 'articles' || program === 'serestar';
    if (id === keysShown) return;
    keysShown = id;
    touchKeysEl.dataset.context = context;
    for (const b of [...touchKeysEl.querySelectorAll('button[data-key]')]) b.remove();
    for (const k of keys.concat(control)) {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.key = k;
      const [label, name] = (anyKey && ['Any key continues']) ||
                            (program === 'serestar' && SER_ESTAR_LABELS[k]) || KEY_LABELS[k] || [k];
      b.textContent = label;
      if (name) b.setAttribute('aria-label', name);
      if (/^[\u00e1-\u00fc]$/.test(k)) b.lang = 'es';
      if (keys.includes(k)) typeKeysEl.appendChild(b);
      else controlKeysEl.insertBefore(b, raiseEl);
    }
  }

  // Whether F2 does something: forms due (it starts the review), or in a
  // review forms left (it draws the next due verb, but not from an answer).
  // As last read while the verb's explanation covers the status.
  let dueShown = '';
  function reviewKey() {
    const box = statusBox();
    if (box && box.status) {
      dueShown = / due: R or F2\b/.test(box.text) ? 'due' : /\bREVIEW\b.*\d forms? left/.test(box.text) ? 'left' : '';
    }
    return dueShown === 'due' || (dueShown === 'left' && context !== 'answer');
  }

  touchKeysEl.addEventListener('pointerdown', (e) => {
    if (e.target.closest('button')) e.preventDefault();  // keep the focus (and the keyboard up)
  });
  touchKeysEl.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-key]');
    if (!b) return;
    startAudio();
    const k = b.dataset.key;
    const code = TOUCH_KEYS[k] !== undefined ? TOUCH_KEYS[k] : charCode(k);
    if (code !== undefined) pushKey(code);
  });
  raiseEl.addEventListener('click', () => {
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
    ++toneCount;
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

  // After the page's own controls (Mute, the history's buttons) the keys go
  // on to the program: to its field, or on a touch screen, where a focus
  // there raises the keyboard, to the page (the field again only if the
  // keyboard was up); a touch does not take the focus from the field.
  let fieldHadFocus = false;
  const pageControls = document.querySelectorAll('label.mute, .note button');
  for (const c of pageControls) {
    c.addEventListener('pointerdown', (e) => {
      fieldHadFocus = document.activeElement === inputEl;
      if (e.pointerType !== 'mouse' && fieldHadFocus) e.preventDefault();
    });
  }
  function giveKeysBack() {
    if (!coarse || fieldHadFocus) {
      inputEl.focus({ preventScroll: true });
    } else {
      const a = document.activeElement;
      if (a && a !== inputEl && a !== document.body) a.blur();
    }
    fieldHadFocus = false;
  }
  for (const id of ['history-csv', 'history-file', 'history-merge', 'history-delete']) {
    const b = document.getElementById(id);
    if (b) b.addEventListener('click', giveKeysBack);
  }
  const pickEl = document.getElementById('history-pick');
  if (pickEl) for (const type of ['change', 'cancel']) pickEl.addEventListener(type, giveKeysBack);

  const muteEl = document.getElementById('mute');
  muteEl.addEventListener('change', () => {
    muted = muteEl.checked;
    if (master) master.gain.setValueAtTime(muted ? 0 : VOLUME, audio.currentTime);
    giveKeysBack();  // the keys go on to the program
  });

  // ---- the session

  const params = new URLSearchParams(location.search);
  const program = params.get('program') || 'dalvoren';
  const args = params.get('args') || '';
  const statusEl = document.getElementById('status');
  const againEl = document.getElementById('again');
  document.getElementById('program').value = program;
  document.getElementById('args').value = args;
  // A name as the page repeats it: cut as the programs cut a shown argument.
  const NAME_SHOWN = 40;
  const shownName = [...program].length > NAME_SHOWN ? `${[...program].slice(0, NAME_SHOWN).join('')}...` : program;
  document.title = `${shownName} \u2013 Spanish drills`;

  const pageDevice = {
    present, readKey, delay, tone, toneOff,
    clockSeed: () => (Date.now() ^ Math.floor(performance.now() * 1000)) >>> 0,
    message: (text) => { statusEl.textContent = text; },
  };

  // The longest arguments a PC's command line takes.
  const ARGS_MAX = 126;

  async function run() {
    if ([...args].length > ARGS_MAX) {
      statusEl.textContent = `${shownName}: the arguments are too long ` +
        `(${[...args].length} characters; the command line takes ${ARGS_MAX})`;
      window.drillPage.status = 2;
      ended = true;
      updateKeys();
      setState('ended');
      return;
    }
    queue.length = 0;
    running = true;
    ended = false;
    againEl.hidden = true;
    statusEl.textContent = '';
    setState('running');
    let status;
    try {
      status = await module.ccall('web_run', 'number', ['string', 'string'], [program, args],
                                  { async: true });
    } catch (err) {
      // The module aborted and cannot run again: start again reloads.
      // In the page's words (the module's own text is for its developers).
      statusEl.textContent = `${shownName} stopped on an internal error; Start again reloads the page.`;
      againEl.hidden = false;
      againEl.onclick = () => location.reload();
      ended = true;
      updateKeys();
      setState('failed');
      throw err;
    } finally {
      running = false;
      toneOff();
      waiter = null;
    }
    flushSpoken();
    ended = true;
    updateKeys();
    echoStatus();
    // The exit status only when it says something went wrong (the program's
    // own message, when it has one, is already there).
    if (!statusEl.textContent)
      statusEl.textContent = status === 0 ? `${shownName} ended.` : `${shownName} ended with status ${status}.`;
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
  // The frame's size changes with the keys shown and the header's wrapping too.
  // The cursor followed again only if the cells changed: a frame that grows
  // or shrinks with the echo's line keeps where the student panned it.
  new ResizeObserver(() => {
    const before = layoutKey;
    layout();
    if (layoutKey !== before) follow();
  }).observe(frameEl);
  if (window.visualViewport) {
    // A phone's keyboard or a pinch zoom: the cursor stays in view.
    visualViewport.addEventListener('resize', () => { layout(); follow(); echoStatus(); });
    visualViewport.addEventListener('scroll', echoStatus);
  }
  frameEl.addEventListener('scroll', () => {
    if (!snapQueued) {
      snapQueued = true;
      requestAnimationFrame(() => { snapQueued = false; snapToPixels(); echoStatus(); });
    }
  }, { passive: true });
  // Back or Forward brings the page back as it was: its session takes
  // keys at once, whatever had the focus when the page was left.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    const a = document.activeElement;
    if (a && a !== inputEl && a !== document.body) a.blur();
    layoutKey = '';
    layout();
    focusInput();
  });
  updateKeys();
  layout();
  focusInput();
  // The module once the page's first screen is on the screen (on a phone
  // upright the intro laid out as text, in the cell font), so that it is
  // there before the module takes the network and the processor: when the
  // browser reports the intro's or the heading's paint, else two frames
  // after the font; at once in a tab not shown, and at the latest after
  // half a second.
  const fontReady = document.fonts ? document.fonts.load('16px Cell').catch(() => {}) : Promise.resolve();
  const painted = () => new Promise((resolve) => {
    if (document.visibilityState !== 'visible') { resolve(); return; }
    setTimeout(resolve, 500);
    const types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
    const first = !reflowEl.hidden ? reflowEl : !echoEl.hidden ? echoEl : null;
    if (!first || !types.includes('largest-contentful-paint')) {
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
      return;
    }
    const seen = new PerformanceObserver((list) => {
      if (!list.getEntries().some((e) => e.element && first.contains(e.element))) return;
      seen.disconnect();
      resolve();
    });
    seen.observe({ type: 'largest-contentful-paint', buffered: true });
  });
  fontReady.then(() => {
    measureAdvance();  // the grid at its size in the font, from the first paint on
    layoutKey = '';
    layout();
  }).then(painted).then(() => createDrills({ page: pageDevice }))
    // The session in a task of its own after the module's start: keys and frames go between.
    .then((m) => new Promise((resolve) => setTimeout(() => resolve(m), 0))).then((m) => {
    module = m;
    measureAdvance();
    layoutKey = '';
    layout();
    return run();
  }).catch((err) => {
    // In the page's words: the module's own text is for its developers.
    if (!module) statusEl.textContent = 'The drills could not start: their module did not load; reload the page to try again.';
    setState('failed');
    throw err;
  });
})();
