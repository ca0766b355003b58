// The history file kept in IndexedDB in blocks (database drills-history:
// 'blocks', index -> bytes; 'meta', 'size'), for history.js.  Every write
// to the file in the history module marks its blocks; a store puts the
// marked blocks and the size in one transaction, so the stored file is
// always whole and an answer costs the blocks it wrote, not the file.
// A store the browser refuses leaves its blocks marked for the next.
// A file an earlier page kept whole (Emscripten's IDBFS) is moved over once.
'use strict';

window.drillHistoryFile = async function (m, FILE, stored) {
  const STORE_DB = 'drills-history';
  const BLOCK = 16384;
  const OLD_DB = '/history';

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
    stored();
  }

  trackWrites(m);
  db = await openStore();
  return { read: () => readFile(m), store: () => storeFile(m) };
};
