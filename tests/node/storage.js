// The page's local storage for the test programs under Node, which has none:
// the browser's Storage methods over a Map, kept for the program's run, so
// the settings store (engine/src/web/KeyValueStore.cpp) meets what it meets
// in a page. `refuseWrites` makes setItem throw as a full quota does, for
// the store's own tests (tests/node/WebStoreTest.cpp). The browser's own
// storage is tested in the browser (tests/web).
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  globalThis.localStorage = {
    refuseWrites: false,
    getItem: (name) => (items.has(String(name)) ? items.get(String(name)) : null),
    setItem(name, value) {
      if (this.refuseWrites) {
        const error = new Error('the quota is full');
        error.name = 'QuotaExceededError';
        throw error;
      }
      items.set(String(name), String(value));
    },
    removeItem: (name) => { items.delete(String(name)); },
    clear: () => { items.clear(); },
    key: (index) => Array.from(items.keys())[index] ?? null,
    get length() { return items.size; },
  };
}
