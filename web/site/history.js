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
  // IndexedDB: the file in blocks ('blocks': index -> bytes) and its size ('meta': 'size').
  const STORE_DB = 'drills-history';
  const BLOCK = 16384;
  // An earlier page kept the file whole in Emscripten's IDBFS: moved over once.
  const OLD_DB = '/history';
  const LOCK = 'drills-history';
  const KEPT = 'drills-history-kept';  // localStorage: this browser holds a history file
  // localStorage: counts the writes of every tab, so a tab reads the file
  // again only when another wrote it since.
  const WRITES = 'drills-history-writes';
  const program = new URLSearchParams(location.search).get('program') || 'dalvoren';

  let loading = null;              // the module, its folder mounted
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

  // IndexedDB's requests and transactions as promises; an aborted
  // transaction (the quota, a closing browser) rejects with its reason.
  const done = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const committed = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onabort = () => reject(tx.error || new Error('the browser did not store it'));
  });

  function openStore() {
    const r = indexedDB.open(STORE_DB, 1);
    r.onupgradeneeded = () => {
      r.result.createObjectStore('blocks');
      r.result.createObjectStore('meta');
    };
    return done(r);
  }

  // The file an earlier page kept, or null (the database not made if absent).
  function oldFile() {
    return new Promise((resolve) => {
      let r;
      try { r = indexedDB.open(OLD_DB); } catch (err) { resolve(null); return; }
      r.onupgradeneeded = (e) => { if (e.oldVersion === 0) r.transaction.abort(); };
      r.onerror = () => resolve(null);
      r.onsuccess = () => {
        const old = r.result;
        if (!old.objectStoreNames.contains('FILE_DATA')) { old.close(); resolve(null); return; }
        const get = old.transaction('FILE_DATA').objectStore('FILE_DATA').get(FILE);
        get.onsuccess = () => { old.close(); resolve(get.result ? get.result.contents : null); };
        get.onerror = () => { old.close(); resolve(null); };
      };
    });
  }

  let db = null;
  let storedSize = null;      // the file's size as stored; null: none stored
  const dirty = new Set();    // blocks written since they were stored
  let reading = false;        // the file being put in place as stored: not a change

  // Every write to the file marks its blocks.
  function trackWrites(m) {
    const write = m.FS.write;
    m.FS.write = function (stream, buffer, offset, length, position, canOwn) {
      const at = typeof position === 'number' ? position : stream.position;
      const n = write.call(this, stream, buffer, offset, length, position, canOwn);
      if (!reading && stream.path === FILE && n > 0)
        for (let b = Math.floor(at / BLOCK); b <= Math.floor((at + n - 1) / BLOCK); ++b) dirty.add(b);
      return n;
    };
  }

  function placeFile(m, bytes) {
    reading = true;
    try {
      m.FS.writeFile(FILE, bytes, { canOwn: true });  // the same file (inode) when it is there
    } finally {
      reading = false;
    }
  }

  // The file as stored, in place of this tab's copy.
  async function readFile(m) {
    const tx = db.transaction(['blocks', 'meta'], 'readonly');
    const blocks = tx.objectStore('blocks');
    const [size, keys, values] = await Promise.all([
      done(tx.objectStore('meta').get('size')), done(blocks.getAllKeys()), done(blocks.getAll())]);
    dirty.clear();
    if (size === undefined) {
      storedSize = null;
      const old = await oldFile();
      if (old) {
        placeFile(m, old);
        await storeFile(m);
        indexedDB.deleteDatabase(OLD_DB);
      } else if (m.FS.analyzePath(FILE).exists) {
        m.FS.unlink(FILE);  // deleted in another tab
      }
      return;
    }
    const bytes = new Uint8Array(size);
    keys.forEach((k, i) => {
      const from = k * BLOCK;
      if (from < size) bytes.set(values[i].subarray(0, Math.min(BLOCK, size - from)), from);
    });
    placeFile(m, bytes);
    storedSize = size;
  }

  // The blocks written since the last store (all of them the first time),
  // and the size, in one transaction.  On failure they stay marked.
  async function storeFile(m) {
    const info = m.FS.analyzePath(FILE);
    const tx = db.transaction(['blocks', 'meta'], 'readwrite');
    const blocks = tx.objectStore('blocks'), meta = tx.objectStore('meta');
    let size = null;
    if (!info.exists) {
      if (storedSize === null) return;
      blocks.clear();
      meta.delete('size');
    } else {
      const node = info.object;
      size = node.usedBytes;
      const count = Math.ceil(size / BLOCK);
      const had = storedSize === null ? 0 : Math.ceil(storedSize / BLOCK);
      const from = storedSize === null ? 0 : Math.floor(Math.min(storedSize, size) / BLOCK);
      if (storedSize === null || size > storedSize) for (let b = from; b < count; ++b) dirty.add(b);
      for (const b of dirty)
        if (b < count) blocks.put(node.contents.slice(b * BLOCK, Math.min(size, (b + 1) * BLOCK)), b);
      if (count < had) blocks.delete(IDBKeyRange.lowerBound(count));
      if (size !== storedSize) meta.put(size, 'size');
    }
    try {
      await committed(tx);
    } catch (err) {
      throw new Error(`not stored, the browser refused it (${err && err.name ? err.name : err}); ` +
                      'the drill goes on, and what was stored before is kept');
    }
    dirty.clear();
    storedSize = size;
    if (said.startsWith('History: not stored')) say('');  // taken again, the answers before with it
  }

  function load() {
    if (!loading) {
      root.dataset.history = 'loading';
      loading = (async () => {
        if (!window.indexedDB) throw new Error('this browser keeps no IndexedDB');
        let m;
        try {
          await loadScript('historydb.js');
          m = await createHistoryDb();
        } catch (err) {
          throw new Error('its module did not load; reload the page to try again');
        }
        m.FS.mkdir(DIR);
        trackWrites(m);
        db = await openStore();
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
  // with write, what it changed is stored before the lock is let go.  With
  // now, the module loads at once; else not before the first key wait.
  function withFile(fn, write, now = true) {
    if (now) allowLoad();
    const run = chain.then(async () => {
      await loadAllowed;
      const m = await load();
      const body = async () => {
        if (readAt === null || writes() !== readAt) {
          await readFile(m);
          readAt = writes();
        }
        const result = fn(m);
        if (write) {
          countWrite();  // before the write: a tab closed in between leaves others reading again
          await storeFile(m);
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
        const text = m.UTF8ToString(m._history_text()).replace(`(${DIR}/progress.sqlite)`, '(kept in this browser)');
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
        panel.textContent = text;
        panel.hidden = false;
        document.getElementById('frame').hidden = true;
        return true;
      }, (err) => { failed(err); return false; });
    },
  };

  // ---- the page's history buttons

  function download() {
    reportText({ program, csv: true, heading: '', order: '', groupSql: '', flags: 0 }).then((csv) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv;charset=utf-8' }));
      a.download = `${program}-history.csv`;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
      say(`${program}'s answers downloaded as ${a.download}.`);
    }, failed);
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
    if (csv) csv.addEventListener('click', download);
    if (del) del.addEventListener('click', remove);
    if (said) say(said);
    // Kept offline: the module is in the cache, load it at once; else once
    // the program waits for its first key.
    const go = () => {
      allowLoad();
      load();
    };
    const started = () => ['waiting', 'ended', 'failed'].includes(root.dataset.state);
    if ((navigator.serviceWorker && navigator.serviceWorker.controller) || started()) {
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
