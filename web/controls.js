// The page's own controls around the game: the choice of palette (kept in
// the browser), printing the prepared sheet, the keys given back to the
// game after any click on a control, and the service worker that keeps the
// page for use without a network.
(function () {
  'use strict';
  const paletteKey = 'kalvix.palette';

  // Storage may be refused (a private window, a blocked site); the choice
  // then lasts as long as the page.
  function remembered() {
    try {
      return localStorage.getItem(paletteKey);
    } catch (e) {
      return null;
    }
  }

  function remember(value) {
    try {
      localStorage.setItem(paletteKey, value);
    } catch (e) {
      // Not kept: see above.
    }
  }

  function showPalette(pc) {
    document.body.classList.toggle('pc-colours', pc);
    document.getElementById('pc-colours').setAttribute('aria-pressed', String(pc));
  }

  // The prepared sheet's 24 rows are what is printed, whatever the grid
  // shows by then; before a sheet is prepared, the grid's rows are.
  function sheetPrepared(event) {
    document.getElementById('printed').textContent = event.detail.text;
    document.body.classList.add('sheet-prepared');
  }

  function newCharacter() {
    document.getElementById('printed').textContent = '';
    document.body.classList.remove('sheet-prepared');
  }

  // After a click on a button or a link the keys go to the game again;
  // a control that takes typing of its own says so with data-keeps-focus.
  function giveKeysBack(event) {
    const control = event.target.closest('button, a, summary, input[type="checkbox"], input[type="radio"]');
    if (control && !control.closest('[data-keeps-focus]')) {
      // After the control's own action, which may be a download.
      setTimeout(KalvixTerminal.focusGame, 0);
    }
  }

  // A new build takes over once its files are kept; a page that has not
  // been played yet starts again on them at once.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      return;
    }
    const hadWorker = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker && !KalvixTerminal.struck()) {
        location.reload();
      }
    });
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('KALVIX will not work offline:', error);
    });
  }

  function setUp() {
    showPalette(remembered() === 'pc');
    document.getElementById('pc-colours').addEventListener('click', () => {
      const pc = !document.body.classList.contains('pc-colours');
      showPalette(pc);
      remember(pc ? 'pc' : 'readable');
    });
    document.getElementById('print').addEventListener('click', () => window.print());
    document.addEventListener('kalvix-sheet', sheetPrepared);
    document.addEventListener('kalvix-character', newCharacter);
    document.addEventListener('click', giveKeysBack);
    keepOffline();
  }

  if (document.getElementById('screen')) {
    setUp();
  } else {
    document.addEventListener('DOMContentLoaded', setUp);
  }
})();
