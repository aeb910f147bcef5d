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
  // Keys that end the program or throw something away stand apart on the
  // tray, so that a finger meant for another key does not hit them.
  const esc = Object.assign(key('ESC', 'Escape', 'Escape'), {away: true});
  const backspace = Object.assign(key('BACKSPACE', 'Backspace', 'Backspace'), {away: true});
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

  function trayButton(k) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = k.label;
    button.dataset.key = k.name;
    if (k.spoken) {
      button.setAttribute('aria-label', k.spoken);
    }
    if (k.name === '+' || k.name === '-') {
      button.dataset.repeat = '';
    }
    return button;
  }

  function showPrompt(event) {
    currentName = event.detail.prompt;
    current = prompts[currentName] || null;
    const tray = document.getElementById('tray');
    tray.textContent = '';
    document.getElementById('spoken').textContent = current ? current.say : '';
    const keys = current ? current.keys : [];
    const near = document.createElement('div');
    near.className = 'keys';
    const away = document.createElement('div');
    away.className = 'keys away';
    for (const k of keys) {
      (k.away ? away : near).appendChild(trayButton(k));
    }
    for (const group of [near, away]) {
      if (group.children.length > 0) {
        tray.appendChild(group);
      }
    }
  }

  function clearPrompt() {
    showPrompt({detail: {prompt: ''}});
    showChoices({detail: {prompt: '', data: null}});
  }

  // The choices of the waiting prompt as buttons (shown on a phone held
  // upright), from what the program hands over with the prompt: a list of
  // choices, each a key, or the lines of the bonus points, where a tap moves
  // the highlight to the line.
  function showChoices(event) {
    const panel = document.getElementById('choices');
    const data = event.detail.data;
    panel.textContent = '';
    panel.dataset.prompt = event.detail.prompt;
    panel.hidden = !data;
    document.body.classList.toggle('with-choices', Boolean(data));
    if (!data) {
      return;
    }
    const tray = document.getElementById('tray');
    const keys = new Set((data.choices || []).map((choice) => choice.key));
    for (const button of tray.querySelectorAll('button')) {
      button.toggleAttribute('data-choice', keys.has(button.dataset.key));
    }
    if (data.choices) {
      for (const choice of data.choices) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'choice';
        button.dataset.key = choice.key;
        button.disabled = !choice.enabled;
        button.classList.toggle('available', choice.enabled);
        const mark = document.createElement('span');
        mark.className = 'mark';
        mark.textContent = choice.mark;
        const label = document.createElement('span');
        label.className = 'label';
        label.textContent = choice.label;
        button.append(mark, label);
        if (choice.note) {
          const note = document.createElement('span');
          note.className = 'note';
          note.textContent = choice.note;
          button.append(note);
        }
        panel.appendChild(button);
      }
      return;
    }
    const selectable = [];
    const heading = document.createElement('div');
    heading.className = 'line fixed heading';
    for (const text of ['Characteristic', 'Roll', 'Scor', 'Next', 'Bonus']) {
      const cell = document.createElement('span');
      cell.textContent = text;
      heading.appendChild(cell);
    }
    panel.appendChild(heading);
    data.lines.forEach((line, i) => {
      const number = i + 1;
      // Only the lines the highlight moves over are buttons; the others
      // stand as the lines they are.
      const button = document.createElement(line.selectable ? 'button' : 'div');
      button.className = line.selectable ? 'line' : 'line fixed';
      if (line.selectable) {
        button.type = 'button';
        button.setAttribute('aria-pressed', String(number === data.selected));
      }
      const next = line.next === null ? '' : `(${line.next})`;
      const cells = line.selectable
          ? [line.name, String(line.roll), String(line.score), next, `+${line.bonus}`]
          : [line.name, String(line.roll), String(line.score), '', ''];
      for (const text of cells) {
        const cell = document.createElement('span');
        cell.textContent = text;
        button.appendChild(cell);
      }
      if (line.selectable) {
        button.dataset.line = String(selectable.length);
        selectable.push(number);
      }
      panel.appendChild(button);
    });
    panel.dataset.selected = String(selectable.indexOf(data.selected));
    panel.dataset.lines = String(selectable.length);
    const pool = document.createElement('p');
    pool.className = 'pool';
    pool.textContent = `Bonus: ${data.pool} points`;
    panel.appendChild(pool);
  }

  // A tap on a choice strikes its key; on a line of the bonus points, the
  // keys that move the highlight there the shorter way round.
  function onChoice(event) {
    const button = event.target.closest('button');
    if (!button || button.disabled) {
      return;
    }
    if (button.dataset.key) {
      KalvixTerminal.press(button.dataset.key);
      return;
    }
    const panel = document.getElementById('choices');
    const count = Number(panel.dataset.lines);
    const from = Number(panel.dataset.selected);
    const to = Number(button.dataset.line);
    const down = (to - from + count) % count;
    const steps = down <= count - down ? down : count - down;
    const name = down <= count - down ? 'ArrowDown' : 'ArrowUp';
    for (let i = 0; i < steps; ++i) {
      KalvixTerminal.press(name);
    }
  }

  // + and − repeat while held: a first press at once, then, after a pause,
  // one every tenth of a second until the finger lifts.
  let repeating = null;
  function stopRepeat() {
    if (repeating) {
      clearTimeout(repeating.timer);
      repeating = null;
    }
  }
  function startRepeat(event) {
    const button = event.target.closest('button[data-repeat]');
    if (!button) {
      return;
    }
    stopRepeat();
    const name = button.dataset.key;
    KalvixTerminal.press(name);
    const again = () => {
      KalvixTerminal.press(name);
      repeating.timer = setTimeout(again, 100);
    };
    repeating = {timer: setTimeout(again, 400)};
  }

  // A tap on the tray strikes its key (a key that repeats has struck
  // already as it was pressed, unless the click came from the keyboard).
  function onTray(event) {
    const button = event.target.closest('button');
    if (button && (!('repeat' in button.dataset) || event.detail === 0)) {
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

  // The note about turning the phone, until the player has seen it: it
  // goes once the first key is struck, for this visit and the next ones.
  const turnSeenKey = 'kalvix.turn-seen';
  function showTurnNote() {
    let seen = false;
    try {
      seen = localStorage.getItem(turnSeenKey) === 'yes';
    } catch (e) {
      seen = false;
    }
    if (seen) {
      document.body.classList.add('turn-seen');
      return;
    }
    const note = document.getElementById('turn');
    const seenNow = (event) => {
      if (event.detail.prompt === 'class-menu' || getComputedStyle(note).display === 'none') {
        return;
      }
      document.removeEventListener('kalvix-prompt', seenNow);
      document.body.classList.add('turn-seen');
      try {
        localStorage.setItem(turnSeenKey, 'yes');
      } catch (e) {
        // Not remembered: it goes for this visit all the same.
      }
    };
    document.addEventListener('kalvix-prompt', seenNow);
  }

  function setUp() {
    const tray = document.getElementById('tray');
    tray.addEventListener('click', onTray);
    tray.addEventListener('pointerdown', keepFocus);
    tray.addEventListener('mousedown', keepFocus);
    tray.addEventListener('pointerdown', startRepeat);
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
      tray.addEventListener(end, stopRepeat);
    }
    const choices = document.getElementById('choices');
    choices.addEventListener('click', onChoice);
    choices.addEventListener('pointerdown', keepFocus);
    choices.addEventListener('mousedown', keepFocus);
    document.addEventListener('kalvix-choices', showChoices);
    document.getElementById('screen').addEventListener('click', onGrid);
    document.addEventListener('kalvix-prompt', showPrompt);
    document.addEventListener('kalvix-ended', clearPrompt);
    showTurnNote();
  }

  if (document.getElementById('screen')) {
    setUp();
  } else {
    document.addEventListener('DOMContentLoaded', setUp);
  }
})();
