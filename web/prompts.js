// What each of the program's prompts asks, for those who cannot strike a
// key or see the screen: the key tray of touch screens (the keys the prompt
// takes, named as the screen names them), taps on the lines of a list, and
// the prompt in words for screen readers. The program names the prompt
// that waits (the 'kalvix-prompt' event); nothing here reads the screen.
(function () {
  'use strict';
  // A key of the tray: its label, the browser key name it strikes, and its
  // name for a screen reader where the label says too little.
  const key = (label, name, spoken) => ({label: label, name: name, spoken: spoken});
  const letters = (text) => Array.from(text, (c) => key(c, c.toLowerCase()));
  const esc = key('ESC', 'Escape', 'Escape');
  const backspace = key('BACKSPACE', 'Backspace', 'Backspace');
  const anyKey = key('Any key', ' ');

  // By the prompt's name: what it asks, in words with its keys; the keys of
  // the tray; and whether a tap on the grid strikes a key: 'list' where the
  // screen is a list of lines, each a key (where the lines are, the program
  // says: KalvixTables), 'any' where a tap anywhere is the key any key
  // would be.
  const prompts = {
    'class-menu': {
      say: 'Select one of the PC classes: keys A to F. Escape ends the program.',
      keys: [...letters('ABCDEF'), esc],
      lines: 'list',
    },
    'keep-set': {
      say: 'Press Backspace to re-roll, or Space to keep.',
      keys: [backspace, key('SPACE', ' ', 'Space')],
    },
    'adjustment': {
      say: 'Bonus points: Down and Up move the highlight, plus gives a point, minus takes ' +
          'one back, exclamation mark adds five points to the pool, Return when done. Backspace re-rolls, Escape starts again.',
      keys: [key('\u2193', 'ArrowDown', 'Down'), key('\u2191', 'ArrowUp', 'Up'), key('+', '+', 'plus'),
             key('\u2212', '-', 'minus'), key('!', '!', 'exclamation mark: five more points'), key('RETURN', 'Enter', 'Return'),
             backspace, esc],
    },
    'planet-summary': {say: 'Planet of birth. Strike any key to continue.', keys: [anyKey], lines: 'any'},
    'race-choice': {
      say: 'Choose an available race: keys 1 to 9. Backspace starts again, Escape ends the program.',
      keys: [...letters('123456789'), backspace, esc],
      lines: 'list',
    },
    'no-race-fits': {say: 'No race fits. Strike any key for new rolls.', keys: [anyKey], lines: 'any'},
    'gender': {
      say: 'Character gender: M for male, F for female.',
      keys: [key('M', 'm', 'M, male'), key('F', 'f', 'F, female')],
    },
    'tech-question': {
      say: 'T for a regular Tech, or M for a MediTech.',
      keys: [key('T', 't', 'T, regular Tech'), key('M', 'm', 'M, MediTech')],
    },
    'closing-prompts': {
      say: 'The character is complete. P prepares the sheet for printing; Escape ends the ' +
          'program, Backspace starts again. Either way the character is kept.',
      keys: [key('P', 'p'), esc, backspace],
    },
    'prepared-sheet': {
      say: 'The sheet is prepared for printing. Escape ends the program, Backspace starts again, ' +
          'any other key brings the prompts back.',
      keys: [esc, backspace, anyKey],
    },
  };

  let current = null;
  let currentName = '';

  function showPrompt(event) {
    currentName = event.detail.prompt;
    current = prompts[currentName] || null;
    const tray = document.getElementById('tray');
    tray.textContent = '';
    document.getElementById('spoken').textContent = current ? current.say : '';
    for (const k of current ? current.keys : []) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = k.label;
      button.dataset.key = k.name;
      if (k.spoken) {
        button.setAttribute('aria-label', k.spoken);
      }
      tray.appendChild(button);
    }
  }

  function clearPrompt() {
    showPrompt({detail: {prompt: ''}});
  }

  // A tap on the tray strikes its key.
  function onTray(event) {
    const button = event.target.closest('button');
    if (button) {
      KalvixTerminal.press(button.dataset.key);
    }
  }

  // A tap on a line of the prompt's list strikes that line's key.
  function onGrid(event) {
    const lines = current && current.lines === 'list' ? KalvixTables.get().lists[currentName] :
        current && current.lines;
    const cell = event.target;
    const row = cell.parentNode;
    if (!lines || !row.classList || !row.classList.contains('row')) {
      return;
    }
    if (lines === 'any') {
      KalvixTerminal.press(' ');
      return;
    }
    const index = Array.prototype.indexOf.call(row.parentNode.children, row) + 1 - lines.row;
    const column = Array.prototype.indexOf.call(row.children, cell) + 1;
    if (index >= 0 && index < lines.keys.length && column >= lines.column) {
      KalvixTerminal.press(lines.keys[index]);
    }
  }

  // The tray never takes the focus from the game.
  function keepFocus(event) {
    event.preventDefault();
  }

  function setUp() {
    const tray = document.getElementById('tray');
    tray.addEventListener('click', onTray);
    tray.addEventListener('pointerdown', keepFocus);
    tray.addEventListener('mousedown', keepFocus);
    document.getElementById('screen').addEventListener('click', onGrid);
    document.addEventListener('kalvix-prompt', showPrompt);
    document.addEventListener('kalvix-ended', clearPrompt);
  }

  if (document.getElementById('screen')) {
    setUp();
  } else {
    document.addEventListener('DOMContentLoaded', setUp);
  }
})();
