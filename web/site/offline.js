// Keeps the site for offline use: registers the service worker (sw.js) once
// the program waits for its first key, so that fetching the whole site for
// the cache never slows the start.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  const root = document.documentElement;
  const started = () => ['waiting', 'ended', 'failed'].includes(root.dataset.state);
  function register() {
    navigator.serviceWorker.register('sw.js').catch((err) => {
      console.warn(`The site is not kept for offline use: ${err && err.message ? err.message : err}`);
    });
  }
  if (started()) {
    register();
    return;
  }
  const watch = new MutationObserver(() => {
    if (!started()) return;
    watch.disconnect();
    register();
  });
  watch.observe(root, { attributes: true, attributeFilter: ['data-state'] });
})();
