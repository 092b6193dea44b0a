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
  let writing = null;  // the prefix whose copy is being committed
  // What tests and the curious can read: per prefix, the generation on disk; what went wrong.
  const status = {committed: {}, restored: {}, damaged: {}, failures: 0, lastError: ''};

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
    if (writing !== null || !db || queued.size === 0) return settle();
    const prefix = queued.values().next().value;
    queued.delete(prefix);
    const copy = {generation: generation(prefix), entries: entries(prefix)};
    writing = prefix;
    let tx;
    try {
      tx = db.transaction(TABLE, 'readwrite', {durability: 'strict'});
      tx.objectStore(TABLE).put(copy, prefix);
    } catch (e) {
      writing = null;
      failed(e);
      return settle();
    }
    tx.oncomplete = () => {
      status.committed[prefix] = copy.generation;
      writing = null;
      flush();
    };
    tx.onabort = () => {
      writing = null;
      failed(tx.error || 'transaction aborted');
      flush();
    };
  }

  // Callbacks waiting for the writes counted before them: each runs once every one of those has
  // a committed copy, or once a copy failed (and said so), or at once with no copy to wait for.
  let waiting = [];
  function settle() {
    const due = waiting.filter(w => !db || w.failures !== status.failures ||
                                    Object.entries(w.generations).every(([p, g]) => (status.committed[p] || 0) >= g));
    waiting = waiting.filter(w => !due.includes(w));
    due.forEach(w => w.then());
  }
  function afterCopies(then) {
    const generations = {};
    for (const prefix of [...queued, ...(writing === null ? [] : [writing])]) generations[prefix] = generation(prefix);
    waiting.push({generations, failures: status.failures, then});
    settle();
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

  // What is wrong with a stored copy of `prefix`, or nothing: it must be whole before any of it
  // goes back.
  function fault(prefix, copy) {
    if (copy === null || typeof copy !== 'object') return 'it is not an object';
    if (!Number.isSafeInteger(copy.generation) || copy.generation < 0) return 'its generation is not a count';
    const e = copy.entries;
    if (e === null || typeof e !== 'object' || Array.isArray(e)) return 'its entries are not a set of entries';
    for (const [key, value] of Object.entries(e)) {
      if (!key.startsWith(prefix)) return `its entry "${key}" is not one of ${prefix}`;
      if (typeof value !== 'string') return `its entry "${key}" is not a text`;
    }
    return '';
  }

  // Replaces the entries of `prefix` with the copy's, or leaves them as they were: the reason it
  // could not (the quota), or nothing. The generation goes last, so a half-done one never counts.
  function putBack(prefix, copy) {
    const old = entries(prefix);
    const oldGeneration = localStorage.getItem(generationKey(prefix));
    try {
      for (const [key, value] of Object.entries(copy.entries)) localStorage.setItem(key, value);
      for (const key of Object.keys(old)) if (!(key in copy.entries)) localStorage.removeItem(key);
      localStorage.setItem(generationKey(prefix), String(copy.generation));
      return '';
    } catch (e) {
      // Only what was there before, which fitted: the copy's own keys go first to make room.
      for (const key of Object.keys(copy.entries)) if (!(key in old)) localStorage.removeItem(key);
      for (const [key, value] of Object.entries(old)) localStorage.setItem(key, value);
      if (oldGeneration === null) localStorage.removeItem(generationKey(prefix));
      else localStorage.setItem(generationKey(prefix), oldGeneration);
      return String(e);
    }
  }

  // A copy that cannot go back moves to the first free "<prefix> damaged", "... damaged.2" key,
  // so that the next write's copy does not overwrite it; the key it went to.
  async function keepAside(prefix, copy, keys) {
    let aside = `${prefix} damaged`;
    for (let n = 2; keys.includes(aside); n++) aside = `${prefix} damaged.${n}`;
    await new Promise((resolve, reject) => {
      const tx = db.transaction(TABLE, 'readwrite', {durability: 'strict'});
      tx.objectStore(TABLE).put(copy, aside);
      tx.objectStore(TABLE).delete(prefix);
      tx.oncomplete = resolve;
      tx.onabort = () => reject(tx.error);
    });
    return aside;
  }

  const isCopyKey = key => typeof key === 'string' && !/ damaged(\.\d+)?$/.test(key);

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
      const keys = copies.map(([key]) => key);
      for (const [prefix, copy] of copies) {
        if (!isCopyKey(prefix)) continue;
        const wrong = fault(prefix, copy);
        if (!wrong && copy.generation <= generation(prefix)) continue;
        const refused = wrong ? '' : putBack(prefix, copy);
        if (!wrong && !refused) {
          status.restored[prefix] = copy.generation;
          console.info(`durable copy: ${prefix} put back at generation ${copy.generation}`);
          continue;
        }
        const aside = await keepAside(prefix, copy, keys);
        keys.push(aside);
        status.damaged[prefix] = aside;
        console.error(`durable copy: the copy of ${prefix} cannot be put back (` +
                      `${wrong || `the browser refused it: ${refused}`}); the entries in localStorage are kept ` +
                      `and the copy is kept as "${aside}"`);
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

  return {restore, counting, wrote, afterCopies, generation, status};
})();
