// The page side of the browser terminal: the grid of character cells, the
// key queue, the beep and the end of a run. The program calls in through
// KalvixTerminal (src/web/BrowserTerminal.cpp); the page's markup is
// index.html.
//
// What the other scripts of the page may use: KalvixTerminal.press(name)
// strikes a key by its browser key name ('a', 'Enter', 'ArrowUp' ...), as
// the keyboard would; KalvixTerminal.focusGame() gives the keys back to the
// game. And these events on `document`, for parts of the page that follow
// the game:
//   'kalvix-prompt'     detail {prompt}: a prompt waits for a key (once for
//                       each new prompt, not again while it keeps waiting)
//   'kalvix-choices'    detail {prompt, data}: what the waiting prompt offers,
//                       as the program hands it over with the prompt (see
//                       src/driver/PromptChoices.h), null for a prompt that
//                       offers no choices; again whenever it changes
//   'kalvix-character'  a new character starts (the class menu stands)
//   'kalvix-sheet'      detail {textName, text, jsonName, json}: the sheet
//                       stands prepared, with its two files
//   'kalvix-ended'      detail {kept}: the run is over
var KalvixTerminal = (function () {
  'use strict';
  const rows = 25;
  const columns = 80;
  // The last word shown in each cell (character and attribute); a cell is
  // touched only when its word changes.
  const shown = new Uint32Array(rows * columns).fill(0xffffffff);
  const cells = [];
  // Key numbers as the program reads them (character code, or 256 plus the
  // scan code); keys struck while nothing waits stay queued.
  const queue = [];
  let waiting = null;
  let running = true;
  let ready = false;
  let cursorCell = null;
  let audio = null;
  let beeps = 0;
  let screen;
  let struck = false;
  let prompt = '';
  let choicesText = '';
  // Whether the sheet of the character under way has been kept (offered).
  let sheetKept = false;
  const sheetUrls = [];
  // The longest key name the program takes is 'Backspace'; a key text far
  // longer than any real key is never the program's, and is not copied.
  const longestKeyName = 32;

  function announce(name, detail) {
    document.dispatchEvent(new CustomEvent(name, {detail: detail}));
  }

  // The keys to the game; once it has ended, to the line that starts it
  // again.
  function focusGame() {
    const target = running ? screen : document.getElementById('start-again');
    if (document.activeElement !== target) {
      target.focus({preventScroll: true});
    }
  }

  function build() {
    screen = document.getElementById('screen');
    for (let r = 0; r < rows; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      for (let c = 0; c < columns; ++c) {
        const cell = document.createElement('span');
        cell.className = 'f7 b0';
        cell.textContent = ' ';
        row.appendChild(cell);
        cells.push(cell);
      }
      screen.appendChild(row);
    }
    setState('running');
    screen.addEventListener('keydown', onKeyDown);
    screen.focus();
    document.getElementById('start-again').addEventListener('click', startAgain);
  }

  function present(words, cursorRow, cursorColumn) {
    for (let i = 0; i < words.length; ++i) {
      const word = words[i];
      if (word === shown[i]) {
        continue;
      }
      shown[i] = word;
      const attribute = word >>> 24;
      const cell = cells[i];
      cell.textContent = String.fromCodePoint(word & 0xffffff);
      cell.className = 'f' + (attribute & 15) + ' b' + ((attribute >> 4) & 7) +
          (attribute & 0x80 ? ' blink' : '');
    }
    markCursor(cells[(cursorRow - 1) * columns + (cursorColumn - 1)] || null);
  }

  function markCursor(cell) {
    if (cursorCell === cell) {
      return;
    }
    if (cursorCell) {
      cursorCell.removeAttribute('aria-current');
    }
    cursorCell = cell;
    if (cell) {
      cell.setAttribute('aria-current', 'location');
    }
  }

  // The keys held with the press, in the program's bits (none before the
  // program has started, when no key is its).
  function modifiers(event) {
    const tables = KalvixTables.get();
    if (!tables) {
      return 0;
    }
    const bits = tables.keyModifiers;
    return (event.ctrlKey ? bits.ctrl : 0) | (event.altKey ? bits.alt : 0) |
        (event.metaKey ? bits.meta : 0) | (event.shiftKey ? bits.shift : 0);
  }

  // Called directly, not through ccall: while the program waits for a key,
  // ccall would take any call for one that waits too and answer a promise.
  function keyNumber(key, mods) {
    return KalvixTexts.handOver([key], ([text]) => Module['_kalvixKeyNumber'](text, mods), () => -1);
  }

  // The key's number for the program, or -1 when it is not the program's
  // or nothing can take it now.
  function numberOf(key, mods) {
    if (!ready || !running || typeof key !== 'string' || key.length > longestKeyName) {
      return -1;
    }
    return keyNumber(key, mods);
  }

  function onKeyDown(event) {
    const number = event.isComposing ? -1 : numberOf(event.key, modifiers(event));
    if (number >= 0) {
      // The key is the program's: no scrolling, no going back, no browser help.
      event.preventDefault();
      strike(number);
    }
  }

  // A key from elsewhere on the page (the key tray, a tap on the grid).
  function press(name) {
    const number = numberOf(name, 0);
    if (number >= 0) {
      strike(number);
    }
  }

  function strike(number) {
    struck = true;
    wakeAudio();
    deliver(number);
  }

  // To the program's wait, or to the queue while nothing waits.
  function deliver(number) {
    if (waiting) {
      const wake = waiting;
      waiting = null;
      setState('running');
      wake(number);
    } else {
      queue.push(number);
      screen.dataset.queued = String(queue.length);
    }
  }

  // What the program is doing, for tests and tools: 'running', 'waiting'
  // for a key, or 'ended'; and how many keys wait in the queue.
  function setState(state) {
    screen.dataset.state = state;
    screen.dataset.queued = String(queue.length);
  }

  function nextKey() {
    if (queue.length > 0) {
      const number = queue.shift();
      setState('running');
      return Promise.resolve(number);
    }
    setState('waiting');
    return new Promise((resolve) => { waiting = resolve; });
  }

  function takeKey() {
    const number = queue.length > 0 ? queue.shift() : -1;
    setState('running');
    return number;
  }

  // Browsers let a page make sound only after the player has struck a key.
  function wakeAudio() {
    try {
      if (!audio && window.AudioContext) {
        audio = new AudioContext();
      }
      if (audio && audio.state === 'suspended') {
        audio.resume();
      }
    } catch (e) {
      audio = null;
    }
  }

  function beep() {
    ++beeps;
    screen.dataset.beeps = String(beeps);
    if (audio && audio.state === 'running') {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      volume.gain.value = 0.08;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } else {
      // No sound to be had: a short flash of the grid instead.
      screen.classList.remove('flash');
      void screen.offsetWidth;
      screen.classList.add('flash');
    }
  }

  let restart = null;

  function ended(kept) {
    running = false;
    queue.length = 0;
    prompt = '';
    choicesText = '';
    setState('ended');
    markCursor(null);
    screen.dataset.ended = kept ? 'kept' : 'cleared';
    // Only the race choice ends with the screen kept: the character there
    // has no sheet yet.
    document.getElementById('ending-note').textContent =
        kept ? 'The character was not finished, so nothing of it was kept. ' : '';
    document.getElementById('ending').hidden = false;
    focusGame();
    announce('kalvix-ended', {kept: kept});
    return new Promise((resolve) => { restart = resolve; });
  }

  function startAgain() {
    if (!restart) {
      return;
    }
    const resume = restart;
    restart = null;
    document.getElementById('ending').hidden = true;
    withdrawSheet();
    delete screen.dataset.ended;
    running = true;
    setState('running');
    focusGame();
    resume();
  }

  // Another run, at once: the page opens a character (see characters.js),
  // which the program replays as its next run. The run in progress ends
  // (the program's next key is anotherRunNumber) or, once ended, starts
  // again.
  const anotherRunNumber = -2;
  function anotherRun() {
    if (restart) {
      startAgain();
      return;
    }
    queue.length = 0;
    deliver(anotherRunNumber);
  }

  // The program failed after it started (out of memory, say): nothing
  // takes keys any more, and the page says what happened.
  function stopped() {
    ready = false;
    running = false;
    setState('ended');
  }

  // The program names the prompt that is about to wait for a key, with
  // what it offers.
  function promptWaits(name, data) {
    const text = data ? JSON.stringify(data) : '';
    if (name === prompt) {
      if (text !== choicesText) {
        choicesText = text;
        announce('kalvix-choices', {prompt: name, data: data});
      }
      return;
    }
    prompt = name;
    choicesText = text;
    screen.dataset.prompt = name;
    if (name === KalvixTables.get().newCharacter) {
      sheetKept = false;
      withdrawSheet();
      announce('kalvix-character');
    }
    announce('kalvix-prompt', {prompt: name});
    announce('kalvix-choices', {prompt: name, data: data});
  }

  // The downloads of the sheet offered last are no longer needed.
  function revokeSheetUrls() {
    while (sheetUrls.length > 0) {
      URL.revokeObjectURL(sheetUrls.pop());
    }
  }

  function withdrawSheet() {
    document.getElementById('sheet').hidden = true;
    revokeSheetUrls();
  }

  function offerLink(id, name, content, type) {
    const link = document.getElementById(id);
    const url = URL.createObjectURL(new Blob([content], {type: type}));
    sheetUrls.push(url);
    link.href = url;
    link.download = name;
  }

  function offerSheet(textName, text, jsonName, json) {
    sheetKept = true;
    revokeSheetUrls();
    offerLink('sheet-text', textName, text, 'text/plain;charset=utf-8');
    offerLink('sheet-json', jsonName, json, 'application/json');
    document.getElementById('sheet').hidden = false;
    announce('kalvix-sheet', {textName: textName, text: text, jsonName: jsonName, json: json});
  }

  // A reload or a closed tab in the middle of a character, which nothing
  // has kept yet, asks first.
  function underway() {
    const tables = KalvixTables.get();
    return running && ready && tables !== null && prompt !== '' && prompt !== tables.newCharacter &&
        !sheetKept;
  }
  window.addEventListener('beforeunload', (event) => {
    if (underway()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  if (document.getElementById('screen')) {
    build();
  } else {
    document.addEventListener('DOMContentLoaded', build);
  }

  return {
    present: present,
    nextKey: nextKey,
    takeKey: takeKey,
    beep: beep,
    ended: ended,
    offerSheet: offerSheet,
    promptWaits: promptWaits,
    started: function () { ready = true; },
    anotherRun: anotherRun,
    stopped: stopped,
    press: press,
    focusGame: focusGame,
    // Whether a character is under way that nothing has kept yet.
    underway: underway,
    // Whether the player has struck any key since the page opened.
    struck: function () { return struck; },
  };
})();

let kalvixStarted = false;
Module['onRuntimeInitialized'] = function () {
  kalvixStarted = true;
  KalvixTexts.started();
  KalvixTerminal.started();
};
// The page opened from a file, a missing kalvix.wasm, a browser without
// WebAssembly: say so under the grid rather than leave it blank. A failure
// once the program runs (out of memory, say) is said as what it is, with a
// fresh start of the page.
Module['onAbort'] = function (what) {
  const line = document.getElementById('failure');
  line.hidden = false;
  if (!kalvixStarted) {
    line.textContent = 'KALVIX could not start: the page needs WebAssembly, and its files ' +
        'must come from a web server.';
    console.error('KALVIX could not start:', what);
    return;
  }
  KalvixTerminal.stopped();
  console.error('KALVIX stopped:', what);
  line.textContent = 'KALVIX stopped: ' +
      (String(what).includes('OOM') ? 'the page ran out of memory' : 'it failed (' + what + ')') +
      '. The characters kept in this browser are safe. ';
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'restart-page';
  again.textContent = 'Start again';
  again.addEventListener('click', () => location.reload());
  line.appendChild(again);
  again.focus();
};
