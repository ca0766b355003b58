// The page's history: the terminal programs' progress store, review and
// report (the history module, historydb.wasm: the progress library over
// SQLite) on a file kept in IndexedDB, so every answer outlasts the tab.
// The file is stored in blocks: a call stores only the blocks SQLite wrote
// (an answer: a few pages), in one transaction, so the stored file is
// always whole and an answer costs the same in a year of answers as in
// the first.  The drills module calls window.drillHistory; each call runs
// in turn and, across tabs, under one Web Lock: the file is read as stored
// (another tab may have written), used, and what changed stored again
// before the lock is let go.  An answer is stored before the drill goes
// on; a store the browser refuses (its quota) is said in one line, and the
// drill goes on.  The module loads after the program's first key wait (at
// once when the site is kept offline), so the start never waits for it.
'use strict';

(function () {
  const root = document.documentElement;
  const DIR = '/history';
  const FILE = `${DIR}/progress.sqlite`;
  const PICKED = '/picked';  // the files picked to merge, each in a folder of its own
  const LOCK = 'drills-history';
  const KEPT = 'drills-history-kept';  // localStorage: this browser holds a history file
  // localStorage: counts the writes of every tab, so a tab reads the file
  // again only when another wrote it since.
  const WRITES = 'drills-history-writes';
  const program = new URLSearchParams(location.search).get('program') || 'dalvoren';

  let loading = null;              // the module, its folder made
  let file = null;                 // the file as stored (history_file.js): read(), store()
  let chain = Promise.resolve();   // this tab's calls, one at a time
  let said = '';

  root.dataset.history = 'waiting';
  const statusEl = () => document.getElementById('history-status');
  function say(text) {
    said = text;
    const el = statusEl();
    if (el) el.textContent = text;
  }
  const reason = (err) => (err && err.message ? err.message : String(err));

  function kept() {
    try { return localStorage.getItem(KEPT) === '1'; } catch (err) { return true; }
  }
  function markKept(on) {
    try {
      if (on) localStorage.setItem(KEPT, '1'); else localStorage.removeItem(KEPT);
    } catch (err) { /* no localStorage: due forms are looked up every time */ }
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(`${src} did not load`));
      document.head.appendChild(s);
    });
  }

  function load() {
    if (!loading) {
      root.dataset.history = 'loading';
      loading = (async () => {
        if (!window.indexedDB) throw new Error('this browser keeps no IndexedDB');
        // The module's code fetched beside its script, not after it has run.
        const preload = document.createElement('link');
        Object.assign(preload, { rel: 'preload', href: 'historydb.wasm', as: 'fetch', crossOrigin: 'anonymous' });
        preload.type = 'application/wasm';
        document.head.appendChild(preload);
        let m;
        try {
          await Promise.all([loadScript('historydb.js'), loadScript('history_file.js')]);
          m = await createHistoryDb();
        } catch (err) {
          throw new Error('its module did not load; reload the page to try again');
        }
        m.FS.mkdir(DIR);
        file = await window.drillHistoryFile(m, FILE, () => {
          if (said.startsWith('History: not stored')) say('');  // taken again, the answers before with it
        });
        return m;
      })();
      loading.then(() => { root.dataset.history = 'ready'; }, (err) => {
        root.dataset.history = 'failed';
        say(`History not kept: ${reason(err)}`);
      });
    }
    return loading;
  }

  function writes() {
    try { return localStorage.getItem(WRITES); } catch (err) { return null; }
  }
  let readAt = null;  // the count of writes when this tab last read or wrote the file
  function countWrite() {
    try {
      localStorage.setItem(WRITES, String(Number(localStorage.getItem(WRITES) || 0) + 1));
      readAt = writes();
    } catch (err) { readAt = null; }
  }

  // Resolves when the module may load: the program's first key wait.
  let allowLoad;
  const loadAllowed = new Promise((resolve) => { allowLoad = resolve; });

  // fn(module) on the file as stored, in this tab's turn and under the lock;
  // with write (or write(result) true), what it changed is stored before the
  // lock is let go.  With now, the module loads at once; else not before the
  // first key wait.
  function withFile(fn, write, now = true) {
    if (now) allowLoad();
    const run = chain.then(async () => {
      await loadAllowed;
      const m = await load();
      const body = async () => {
        if (readAt === null || writes() !== readAt) {
          await file.read();
          readAt = writes();
        }
        const result = fn(m);
        if (typeof write === 'function' ? write(result) : write) {
          countWrite();  // before the write: a tab closed in between leaves others reading again
          await file.store();
        }
        return result;
      };
      return navigator.locks ? navigator.locks.request(LOCK, body) : body();
    });
    chain = run.catch(() => {});
    return run;
  }

  function checkStore(m) {
    const e = m.UTF8ToString(m._history_error());
    if (e && `History: ${e}` !== said) say(`History: ${e}`);
    else if (!e) markKept(true);
  }
  const failed = (err) => { if (root.dataset.history !== 'failed') say(`History: ${reason(err)}`); };

  function cString(m, ptr) {
    let end = ptr;
    while (m.HEAPU8[end]) ++end;
    return m.HEAPU8.slice(ptr, end);
  }

  // The report of a request (web_history_report in history_imports.js:
  // program, csv, heading, order, groupSql, flags, and the drills module's
  // label and drawable, which the history module asks as it goes).
  function reportText(request) {
    return withFile((m) => {
      m.reportRequest = request;
      try {
        const ok = m.ccall('history_report', 'number', ['string', 'number', 'string', 'string', 'string', 'number'],
                           [request.program, request.csv ? 1 : 0, request.heading, request.order,
                            request.groupSql, request.flags]);
        // The report names its file: here the one this browser keeps.
        const text = m.UTF8ToString(m._history_text()).replace(`(${FILE})`, '(kept in this browser)');
        if (!ok) throw new Error(text);
        return text;
      } finally {
        m.reportRequest = null;
      }
    }, false);
  }

  window.drillHistory = {
    begin(prog) {
      withFile((m) => {
        m.ccall('history_begin', null, ['string'], [prog]);
        checkStore(m);
      }, true, false).catch(failed);
    },
    record(bytes) {
      return withFile((m) => {
        const p = m._malloc(bytes.length + 1);
        m.HEAPU8.set(bytes, p);
        m._history_record(p, bytes.length);
        m._free(p);
        checkStore(m);
      }, true).catch(failed);
    },
    end(score) {
      return withFile((m) => {
        m._history_end(score);
        checkStore(m);
      }, true).catch(failed);
    },
    // The forms due, as the history module writes them.  A browser that
    // holds no history has none, without waiting for the module.
    due(prog, mode) {
      if (!loading && !kept()) return Promise.resolve(new Uint8Array(0));
      return withFile((m) => cString(m, m.ccall('history_due', 'number', ['string', 'string'], [prog, mode])),
                      false).catch((err) => { failed(err); return new Uint8Array(0); });
    },
    // --stats [--csv]: the report in the panel beside the screen.
    report(request) {
      return reportText(request).then((text) => {
        const panel = document.getElementById('report');
        if (request.csv) panel.textContent = text;
        else fillReport(panel, text);
        panel.hidden = false;
        document.getElementById('frame').hidden = true;
        return true;
      }, (err) => { failed(err); return false; });
    },
  };

  // The report's prose lines (no columns: no run of spaces after the
  // indent) wrap where the panel is narrow, under their indent; the tables
  // keep their columns (the panel scrolls for them).  The text is the same.
  function fillReport(panel, text) {
    const out = [];
    let table = '';
    for (const line of text.split(/(?<=\n)/)) {
      const indent = /^ */.exec(line)[0].length;
      if (!line.trim() || /\S {2,}\S/.test(line.slice(indent))) {
        table += line;
        continue;
      }
      if (table) out.push(document.createTextNode(table));
      table = '';
      const span = document.createElement('span');
      span.className = 'prose';
      if (indent) span.style.setProperty('--indent', `${indent}ch`);
      span.textContent = line;
      out.push(span);
    }
    if (table) out.push(document.createTextNode(table));
    panel.replaceChildren(...out);
  }

  // ---- the page's history buttons

  function download() {
    reportText({ program, csv: true, heading: '', order: '', groupSql: '', flags: 0 }).then((csv) => {
      save(new Blob([csv], { type: 'text/csv;charset=utf-8' }), `${program}-history.csv`);
      say(`${program}'s answers downloaded as ${program}-history.csv.`);
    }, failed);
  }

  // The history file itself (SQLite), as the terminal's --merge reads it:
  // what every call before this one stored, taken in its turn.
  function downloadFile() {
    withFile((m) => (m.FS.analyzePath(FILE).exists ? m.FS.readFile(FILE) : null), false).then((bytes) => {
      if (!bytes) {
        say('No history is kept in this browser yet: there is no file to download.');
        return;
      }
      const now = new Date();
      const day = [now.getFullYear(), now.getMonth() + 1, now.getDate()].map((n) => String(n).padStart(2, '0'));
      const name = `spanish-drills-history-${day.join('-')}.sqlite`;
      save(new Blob([bytes], { type: 'application/vnd.sqlite3' }), name);
      say(`The history downloaded as ${name}: another device merges it (--merge FILE in the terminal).`);
    }, failed);
  }

  // A file's name as the history module is given it: one name, nothing
  // that reads as a folder or a line.
  function fileName(name) {
    const clean = String(name).replace(/[\/\\\x00-\x1f\x7f]/g, '_').slice(0, 200);
    return clean && clean !== '.' && clean !== '..' ? clean : 'history.sqlite';
  }

  // The page's SQLite has no WAL: a file the terminal keeps in WAL mode
  // (its header's versions 2) is read as a rollback-journal file, which it
  // is once its WAL is checkpointed, as the terminal's store does when it
  // closes (the -wal file beside it is not read).
  function withoutWal(bytes) {
    const magic = 'SQLite format 3\0';
    if (bytes.length < 100 || [...magic].some((c, i) => bytes[i] !== c.charCodeAt(0))) return bytes;
    if (bytes[18] === 2 && bytes[19] === 2) bytes[18] = bytes[19] = 1;
    return bytes;
  }

  // Files picked from the device merged into the history, as --merge
  // merges them: each read first, all of them in one transaction, stored
  // only when the merge is made; a refusal in one line, nothing changed.
  async function merge(picked) {
    let files;
    try {
      files = await Promise.all([...picked].map(async (f) => ({
        name: fileName(f.name), bytes: withoutWal(new Uint8Array(await f.arrayBuffer())) })));
    } catch (err) {
      say(`${picked[0] ? fileName(picked[0].name) : 'The file'}: cannot be read (${reason(err)}); nothing merged`);
      return;
    }
    if (!files.length) return;
    say('Merging…');
    withFile((m) => {
      const paths = files.map((f, i) => `${PICKED}/${i}/${f.name}`);
      try {
        files.forEach((f, i) => {
          m.FS.mkdirTree(`${PICKED}/${i}`);
          m.FS.writeFile(paths[i], f.bytes);
        });
        const ok = m.ccall('history_merge', 'number', ['string'], [paths.map((p) => `${p}\n`).join('')]) === 1;
        return { ok, text: m.UTF8ToString(m._history_text()).trimEnd() };
      } finally {
        files.forEach((f, i) => {
          if (m.FS.analyzePath(paths[i]).exists) m.FS.unlink(paths[i]);
          if (m.FS.analyzePath(`${PICKED}/${i}`).exists) m.FS.rmdir(`${PICKED}/${i}`);
        });
      }
    }, (result) => result.ok).then(({ ok, text }) => {
      if (ok) markKept(true);
      // A session takes its forms due once, after its intro.
      say(ok ? `${text}\nIts forms due are asked from the next start.` : text);
    }, failed);
  }

  function save(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function remove() {
    if (!window.confirm('Delete the history of all four programs in this browser? It cannot be undone.')) return;
    withFile((m) => {
      for (const name of m.FS.readdir(DIR))
        if (name !== '.' && name !== '..') m.FS.unlink(`${DIR}/${name}`);
    }, true).then(() => {
      markKept(false);
      say('The history is deleted.');
    }, failed);
  }

  function start() {
    const csv = document.getElementById('history-csv');
    const del = document.getElementById('history-delete');
    const whole = document.getElementById('history-file');
    const pick = document.getElementById('history-pick');
    const add = document.getElementById('history-merge');
    if (csv) csv.addEventListener('click', download);
    if (whole) whole.addEventListener('click', downloadFile);
    if (add && pick) {
      add.addEventListener('click', () => pick.click());
      pick.addEventListener('change', () => {
        const picked = [...pick.files];
        pick.value = '';  // the same file picked again is a change again
        merge(picked);
      });
    }
    if (del) del.addEventListener('click', remove);
    if (said) say(said);
    // Kept offline: the module is in the cache, load it at once; else once
    // the program waits for its first key.
    const go = () => {
      allowLoad();
      load();
    };
    const started = () => ['waiting', 'ended', 'failed'].includes(root.dataset.state);
    // --stats shows nothing but the history: it loads beside the drills.
    const stats = /(^|\s)--stats(\s|$)/.test(new URLSearchParams(location.search).get('args') || '');
    if ((navigator.serviceWorker && navigator.serviceWorker.controller) || started() || stats) {
      go();
      return;
    }
    const watch = new MutationObserver(() => {
      if (!started()) return;
      watch.disconnect();
      go();
    });
    watch.observe(root, { attributes: true, attributeFilter: ['data-state'] });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
