// A durable copy of the game's stored entries. localStorage answers at once and outlives a closed
// or crashed tab, but the browser puts it on disk only seconds later, so a browser killed in
// between forgets the last writes. After each write the game's whole set of entries (a handful
// of short texts) also goes to IndexedDB, which has it on disk once the transaction completes, a
// few milliseconds later. Each copy carries a generation, the number of writes it has seen; at
// the next start, a copy newer than what localStorage kept is put back before the game reads it.
'use strict';
self.hoplineDurable = (() => {
  const DATABASE = 'hopline-durable', TABLE = 'copies';
  const generationKey = prefix => `generation of ${prefix}`;
  let db = null;
  const queued = new Set();
  let writing = false;
  // What tests and the curious can read: per prefix, the generation on disk; what went wrong.
  const status = {committed: {}, restored: {}, failures: 0, lastError: ''};

  const generation = prefix => Number(localStorage.getItem(generationKey(prefix))) || 0;
  function entries(prefix) {
    const all = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key !== null && key.startsWith(prefix)) all[key] = localStorage.getItem(key);
    }
    return all;
  }

  function failed(error) {
    status.failures++;
    status.lastError = String(error);
    console.warn(`durable copy: ${status.lastError}`);
  }

  // One transaction at a time; writes made meanwhile are taken by the next one.
  function flush() {
    if (writing || !db || queued.size === 0) return;
    const prefix = queued.values().next().value;
    queued.delete(prefix);
    const copy = {generation: generation(prefix), entries: entries(prefix)};
    writing = true;
    let tx;
    try {
      tx = db.transaction(TABLE, 'readwrite', {durability: 'strict'});
      tx.objectStore(TABLE).put(copy, prefix);
    } catch (e) {
      writing = false;
      failed(e);
      return;
    }
    tx.oncomplete = () => {
      status.committed[prefix] = copy.generation;
      writing = false;
      flush();
    };
    tx.onabort = () => {
      writing = false;
      failed(tx.error || 'transaction aborted');
    };
  }

  function open() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(TABLE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the copy is held open elsewhere'));
    });
  }

  // Puts back every copy newer than localStorage's entries. The game starts either way: without
  // IndexedDB (switched off, or too slow to answer) it has localStorage alone.
  async function restore(timeoutMs = 3000) {
    try {
      const opened = open();
      db = await Promise.race([opened, new Promise((_, reject) =>
        setTimeout(() => reject(new Error(`no answer in ${timeoutMs} ms`)), timeoutMs))]);
      const copies = await new Promise((resolve, reject) => {
        const store = db.transaction(TABLE).objectStore(TABLE);
        const keys = store.getAllKeys(), values = store.getAll();
        values.onsuccess = () => resolve(keys.result.map((key, i) => [key, values.result[i]]));
        values.onerror = () => reject(values.error);
      });
      for (const [prefix, copy] of copies) {
        if (copy.generation <= generation(prefix)) continue;
        for (const key of Object.keys(entries(prefix))) localStorage.removeItem(key);
        for (const [key, value] of Object.entries(copy.entries)) localStorage.setItem(key, value);
        localStorage.setItem(generationKey(prefix), String(copy.generation));
        status.restored[prefix] = copy.generation;
        console.info(`durable copy: ${prefix} put back at generation ${copy.generation}`);
      }
    } catch (e) {
      failed(e);
    }
    flush();
  }

  // Called by the game for every write, before it: counts it, then the caller writes, then
  // wrote() queues the copy.
  function counting(prefix) {
    localStorage.setItem(generationKey(prefix), String(generation(prefix) + 1));
  }
  function wrote(prefix) {
    queued.add(prefix);
    flush();
  }

  return {restore, counting, wrote, generation, status};
})();
