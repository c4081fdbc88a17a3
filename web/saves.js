// What a course writes (variable files, saved courses) kept in the browser's IndexedDB,
// per course: each file by its path in the course's folder, or a mark that the course
// removed one of its own files. Nothing is ever stored for another course than the one
// that wrote it.
const DB = 'vorlane', STORE = 'saves';

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const store = request.result.createObjectStore(STORE, { keyPath: ['course', 'path'] });
      store.createIndex('course', 'course');
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('another tab holds an older version of the page\'s storage open'));
  });
}

// A failed transaction as an error that says why: a browser gives a full quota as a
// QuotaExceededError whose message may be empty, or an abort with no error at all.
function reason(error) {
  if (error && error.name === 'QuotaExceededError') {
    return new Error('the browser\'s storage for this site is full (its quota is used up): ' +
                     'free some with Clear saves, or allow the site more storage');
  }
  if (error && error.message) return error;
  return new Error(error && error.name ? error.name : 'the browser ended the write without saying why');
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(reason(tx.error));
  });
}

export class Saves {
  // onUnavailable(why): once, when IndexedDB cannot be opened (saves then last as long
  // as the page).
  constructor(onUnavailable = () => {}) {
    this.db = open().catch((e) => {
      console.warn('vorlane: saves are not kept (IndexedDB):', e);
      onUnavailable(e && e.message ? e.message : String(e && e.name || e));
      return null;
    });
  }
  // [{path, bytes, at}] of a course; bytes null where the course removed the file, at
  // when it was written (ms since 1970).
  async list(course) {
    const db = await this.db;
    if (!db) return [];
    const tx = db.transaction(STORE, 'readonly');
    const request = tx.objectStore(STORE).index('course').getAll(course);
    await done(tx);
    return request.result.map((r) => ({ path: r.path, bytes: r.bytes, at: r.at }));
  }
  async put(course, path, bytes) {
    const db = await this.db;
    if (!db) return;
    const tx = db.transaction(STORE, 'readwrite');
    tx.objectStore(STORE).put({ course, path, bytes, at: Date.now() });
    await done(tx);
  }
  // Forgets a path of a course (a file the course made and removed again).
  async remove(course, paths) {
    const db = await this.db;
    if (!db || paths.length === 0) return;
    const tx = db.transaction(STORE, 'readwrite');
    for (const path of paths) tx.objectStore(STORE).delete([course, path]);
    await done(tx);
  }
  // Gives the records of course `from` to course `to` (saves kept under an older key).
  async move(from, to) {
    const db = await this.db;
    if (!db) return 0;
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    const records = store.index('course').getAll(from);
    records.onsuccess = () => {
      for (const r of records.result) {
        store.delete([from, r.path]);
        store.put({ ...r, course: to });
      }
    };
    await done(tx);
    return records.result.length;
  }
  async clear(course) {
    const db = await this.db;
    if (!db) return;
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    const keys = store.index('course').getAllKeys(course);
    keys.onsuccess = () => { for (const key of keys.result) store.delete(key); };
    await done(tx);
  }
}

// The course's own files with its saves laid over them (those with the date they were
// written, `at`).
export function withSaves(files, saved) {
  const byPath = new Map(files.map((f) => [f.path.toUpperCase(), f]));
  for (const s of saved) {
    if (s.bytes) byPath.set(s.path.toUpperCase(), { path: s.path, bytes: s.bytes, at: s.at || 1 });
    else byPath.delete(s.path.toUpperCase());
  }
  return [...byPath.values()];
}

// Records that need not be kept: marks of removal for files the course never had, and
// files with no DOS name (a name beginning with '.': the player's own temporaries, as
// earlier pages kept them).
export function needless(files, saved) {
  const own = new Set(files.map((f) => f.path.toUpperCase()));
  const hidden = (path) => path.split('/').pop().startsWith('.');
  return saved.filter((s) => hidden(s.path) || (!s.bytes && !own.has(s.path.toUpperCase()))).map((s) => s.path);
}
