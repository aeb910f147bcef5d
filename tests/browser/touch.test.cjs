'use strict';
// The page on touch screens: a whole character by taps alone on a phone
// held upright and sideways and on a tablet, compared with the scripted
// terminal at the same points as the whole run at a desk; the key tray
// following the program's prompt, offering exactly the keys that prompt
// takes, with targets a finger can hit, beside or under the grid and never
// over it; the prompt in words for screen readers.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const {test} = require('node:test');

const time = '20:15:07.42';

// The tray's labels by prompt, as the screen names the keys.
const trays = {
  'class-menu': ['A', 'B', 'C', 'D', 'E', 'F', 'ESC'],
  'keep-set': ['SPACE', 'BACKSPACE'],
  'adjustment': ['\u2193', '\u2191', '+', '\u2212', '!', 'RETURN', 'BACKSPACE', 'ESC'],
  'planet-summary': ['Any key'],
  'race-choice': ['1', '2', '3', '4', '5', '6', '7', '8', '9', 'BACKSPACE', 'ESC'],
  'no-race-fits': ['Any key'],
  'gender': ['M', 'F'],
  'tech-question': ['T', 'M'],
  'closing-prompts': ['P', 'ESC', 'BACKSPACE'],
  'prepared-sheet': ['Any key', 'ESC', 'BACKSPACE'],
};

// The taps of a Tech's whole character, as the whole run at a desk strikes
// its keys: a tap on a line of the grid ({line: [row, column]}) or on a key
// of the tray ({tray: label}), each with the key it strikes. Cut where the
// grid is compared.
const line = (row, column, key) => ({line: [row, column], key});
const tray = (label, key) => ({tray: label, key});
const steps = [
  {what: 'keep prompt', taps: [line(19, 20, 'b')]},
  {what: 'adjustment', taps: [tray('SPACE', ' '), tray('+', '+'), tray('+', '+'), tray('\u2191', 'ArrowUp'),
                              tray('+', '+'), tray('\u2193', 'ArrowDown'), tray('+', '+')]},
  {what: 'planet summary', taps: [tray('RETURN', 'Enter')]},
  {what: 'race choice', taps: [line(10, 5, ' ')]},
  {what: 'gender', taps: [line(8, 40, '2'), line(9, 35, '3'), tray('7', '7')]},
  {what: 'technician question', taps: [tray('F', 'f')]},
  {what: 'closing prompts', taps: [tray('T', 't')]},
  {what: 'prepared sheet', taps: [tray('P', 'p')]},
  {what: 'a new character', taps: [tray('BACKSPACE', 'Backspace')]},
  {what: 'ended', taps: [tray('ESC', 'Escape')]},
];

function trayLabels(page) {
  return page.$$eval('#tray button', (buttons) => buttons.map((button) => button.textContent));
}

// The centre of an element, or of the grid's cell at row and column.
async function centre(page, target) {
  const box = await page.evaluate((t) => {
    const element = typeof t === 'string' ? document.querySelector(t)
        : document.querySelectorAll('#screen .row')[t[0] - 1].children[t[1] - 1];
    const rect = element.getBoundingClientRect();
    return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
  }, target);
  return box;
}

async function tap(page, target) {
  const {x, y} = await centre(page, target);
  await page.touchscreen.tap(x, y);
}

// A key of the tray; upright on a phone, where the tray leaves a prompt's
// choices to the buttons beside the grid, the button of that choice.
async function tapTray(page, label) {
  const index = (await trayLabels(page)).indexOf(label);
  assert.ok(index >= 0, `"${label}" in the tray ${JSON.stringify(await trayLabels(page))}`);
  const button = (await page.$$('#tray button'))[index];
  const key = await button.evaluate((b) => (b.offsetParent === null ? b.dataset.key : null));
  const target = key === null ? button : await page.$(`#choices button[data-key="${key}"]`);
  assert.ok(target, `"${label}" shown`);
  await target.evaluate((element) => element.scrollIntoView({block: 'nearest'}));
  const box = await target.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The page's layout at this size: the grid's font size and box, whether the
// tray overlaps it, the smallest control, the note about turning the phone.
function layout(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const grid = screen.getBoundingClientRect();
    const controls = [...document.querySelectorAll('#tray button, #side button, #side a')]
        .filter((element) => element.offsetParent !== null)
        .map((element) => element.getBoundingClientRect());
    const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    return {
      font: parseFloat(getComputedStyle(screen).fontSize),
      gridWidth: grid.width,
      gridInside: grid.left >= 0 && grid.top >= 0 && grid.right <= innerWidth + 0.5,
      overGrid: controls.some((box) => overlaps(box, grid)),
      smallest: Math.min(...controls.map((box) => Math.min(box.width, box.height))),
      turnNote: document.getElementById('turn').offsetParent !== null,
      focused: document.activeElement === screen,
    };
  });
}

for (const [name, viewport] of Object.entries(support.screens)) {
  if (name === 'desktop') {
    continue;
  }
  test(`a whole character by taps alone: ${name}, ${viewport.width}x${viewport.height}`, async () => {
    const page = await run.openPage(time, {viewport});
    await support.waitForRow(page, 16, 11, 'Select one');
    await support.settle(page);
    const struck = [];
    const seen = new Set();
    let expected = support.expectedRun(time, []);
    for (const step of steps) {
      assert.deepEqual(await trayLabels(page), trays[expected.prompt], `before ${step.what}: the tray`);
      seen.add(expected.prompt);
      const shape = await layout(page);
      assert.equal(shape.overGrid, false, `${name}: nothing over the grid`);
      assert.ok(shape.smallest >= 48, `${name}: the smallest control is ${shape.smallest} px`);
      assert.equal(shape.focused, true, `${name}, before ${step.what}: the game has the focus`);
      assert.ok(shape.gridInside, `${name}: the grid within the window`);
      if (viewport.width < viewport.height && viewport.width < 600) {
        assert.ok(shape.gridWidth >= 0.97 * viewport.width, `${name}: the grid fills the width`);
        // Seen once, at the class menu, the note goes.
        assert.equal(shape.turnNote, step === steps[0], `${name}: the note about turning the phone`);
      } else {
        assert.ok(shape.font >= 10, `${name}: the grid's text is ${shape.font} px`);
        assert.equal(shape.turnNote, false, `${name}: no note about turning`);
      }
      for (const t of step.taps) {
        await (t.tray ? tapTray(page, t.tray) : tap(page, t.line));
        struck.push(t.key);
        await support.settle(page);
      }
      expected = support.expectedRun(time, struck);
      await support.assertScreen(page, expected, `${name}, ${step.what}`);
      const beeps = await page.$eval('#screen', (screen) => Number(screen.dataset.beeps || 0));
      assert.equal(beeps, expected.beeps, `${name}, ${step.what}: beeps`);
      if (step.what === 'prepared sheet') {
        assert.equal(await page.$eval('#sheet', (line) => line.hidden), false, 'the downloads offered');
      }
      if (step.what === 'a new character') {
        assert.equal(await page.$eval('#sheet', (line) => line.hidden), true,
                     'the last character\'s downloads gone');
      }
    }
    assert.deepEqual([...seen].sort(), Object.keys(trays).filter((p) => p !== 'no-race-fits').sort());
    assert.equal(expected.ending, 'cleared');
    assert.deepEqual(await trayLabels(page), [], 'no keys once the run has ended');

    // "Start again" by a tap, and the class menu by a tap on its line.
    await tap(page, '#start-again');
    await support.waitForRow(page, 16, 11, 'Select one');
    await support.settle(page);
    assert.deepEqual(await trayLabels(page), trays['class-menu']);
    assert.equal((await layout(page)).focused, true, 'the game has the focus again');
    await tap(page, [23, 20]);
    await support.settle(page);
    await support.assertScreen(page, support.expectedRun(time, ['f']), `${name}, after Start again`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The keys tried at each prompt: what the tray may offer, and what it must
// not (other letters, digits and signs). Cursor keys are tried only where
// the tray offers them: a prompt that reads letters also reads the scan code
// of a cursor key as one (Right is "M" at the gender prompt, Down "P" at the
// closing prompts), which the tray does not offer as such.
const tried = [...'abcdefghijklmnopqrstuvwxyz0123456789 +-!*.', 'Enter', 'Backspace', 'Escape'];

// Those of `candidates` the program acts on after `keys`: the screen, the
// prompt, the ending or the beeps differ from the same run without it.
function keysTaken(time, keys, candidates) {
  const outcome = (run) => JSON.stringify([run.screen, run.prompt, run.ending, run.beeps]);
  const before = outcome(support.expectedRun(time, keys));
  return candidates.filter((key) => outcome(support.expectedRun(time, [...keys, key])) !== before);
}

test('at each prompt the tray offers exactly the keys that prompt takes', async () => {
  // Every prompt of a Tech's run (with a point given at the adjustment, so
  // that minus has one to take back), and a run that no race fits.
  const runs = [
    {time, stops: [[], ['b'], [' ', '+'], ['Enter'], [' '], ['7'], ['f'], ['t'], ['p']]},
    {time: '13:07:13.17', stops: [['a', ' ', 'Enter', ' ']]},
  ];
  const met = [];
  for (const {time: at, stops} of runs) {
    const page = await run.openPage(at, {viewport: support.screens.tablet});
    await support.waitForRow(page, 16, 11, 'Select one');
    const keys = [];
    for (const stop of stops) {
      await support.pressKeys(page, stop);
      keys.push(...stop);
      const expected = support.expectedRun(at, keys);
      const offered = await page.$$eval('#tray button', (buttons) => buttons.map((button) => ({
        label: button.textContent, key: button.dataset.key})));
      assert.deepEqual(offered.map((k) => k.label), trays[expected.prompt], `${expected.prompt}: labels`);
      const anyKey = offered.some((k) => k.label === 'Any key');
      const offeredKeys = anyKey ? tried : tried.filter((key) => offered.some((k) => k.key === key));
      assert.deepEqual(offeredKeys, keysTaken(at, keys, tried), `${expected.prompt}: the keys it takes`);
      const cursorKeys = offered.map((k) => k.key).filter((key) => key.startsWith('Arrow'));
      assert.deepEqual(keysTaken(at, keys, cursorKeys), cursorKeys, `${expected.prompt}: cursor keys`);
      met.push(expected.prompt);
    }
    await page.close();
  }
  assert.deepEqual(met.sort(), Object.keys(trays).sort());
});

test('each new prompt is said in words, for screen readers', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const spoken = () => page.$eval('#spoken', (line) => ({
    live: line.getAttribute('aria-live'), text: line.textContent}));
  const heard = [];
  for (const keys of [[], ['b'], [' '], ['Enter'], [' '], ['7'], ['f'], ['t'], ['p'], ['Escape']]) {
    await support.pressKeys(page, keys);
    heard.push(await spoken());
  }
  assert.ok(heard.every((line) => line.live === 'polite'));
  assert.deepEqual(heard.map((line) => line.text), [
    'Select one of the PC classes: keys A to F. Escape ends the program.',
    'Press Backspace to re-roll, or Space to keep.',
    'Bonus points: Down and Up move the highlight, plus gives a point, minus takes one back, ' +
        'exclamation mark adds five points to the pool, Return when done. Backspace re-rolls, ' +
        'Escape starts again.',
    'Planet of birth. Strike any key to continue.',
    'Choose an available race: keys 1 to 9. Backspace starts again, Escape ends the program.',
    'Character gender: M for male, F for female.',
    'T for a regular Tech, or M for a MediTech.',
    'The character is complete. P prepares the sheet for printing; Escape ends the program, ' +
        'Backspace starts again. Either way the character is kept.',
    'The sheet is prepared for printing. Escape ends the program, Backspace starts again, ' +
        'any other key brings the prompts back.',
    '',
  ]);
  await page.close();
});
