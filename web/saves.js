// What a course writes (variable files, saved courses) kept in the browser's IndexedDB,
// per course: each file by its path in the course's folder, or a mark that the course
// removed it. Nothing is ever stored for another course than the one that wrote it.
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
  });
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error);
  });
}

export class Saves {
  constructor() {
    this.db = open().catch((e) => {
      console.warn('vorlane: saves are not kept (IndexedDB):', e);
      return null;
    });
  }
  // [{path, bytes}] of a course; bytes null where the course removed the file.
  async list(course) {
    const db = await this.db;
    if (!db) return [];
    const tx = db.transaction(STORE, 'readonly');
    const request = tx.objectStore(STORE).index('course').getAll(course);
    await done(tx);
    return request.result.map((r) => ({ path: r.path, bytes: r.bytes }));
  }
  async put(course, path, bytes) {
    const db = await this.db;
    if (!db) return;
    const tx = db.transaction(STORE, 'readwrite');
    tx.objectStore(STORE).put({ course, path, bytes, at: Date.now() });
    await done(tx);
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

// The course's own files with its saves laid over them.
export function withSaves(files, saved) {
  const byPath = new Map(files.map((f) => [f.path.toUpperCase(), f]));
  for (const s of saved) {
    if (s.bytes) byPath.set(s.path.toUpperCase(), { path: s.path, bytes: s.bytes });
    else byPath.delete(s.path.toUpperCase());
  }
  return [...byPath.values()];
}
