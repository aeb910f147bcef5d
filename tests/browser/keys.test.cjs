'use strict';
// The browser's keys as the terminal's: extended keys as a zero and the
// scan code (so F8 at the class menu reads as "B"), the keys the browser
// would act on kept from it, and ESCAPE's two ends of a run.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const {test} = require('node:test');

const time = '18:42:13.57';

async function openAtMenu() {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  // Gone if the page is reloaded or navigated away.
  await page.evaluate(() => { window.kalvixTestMarker = true; });
  return page;
}

async function assertSamePage(page, what) {
  assert.equal(await page.evaluate(() => window.kalvixTestMarker), true, `${what}: page kept`);
}

test('cursor, editing and function keys are a zero and the scan code', async () => {
  const page = await openAtMenu();
  // At the class menu the scan-code character is folded and tested like a
  // typed letter: none of these is A to F but the last, F8 = 66 = "B".
  // Keys that are not the program's (Tab, F11, F12, Shift with a cursor
  // key) are left alone and read as nothing.
  const keys = ['Home', 'PageUp', 'Insert', 'Delete', 'ArrowLeft', 'ArrowRight', 'End', 'PageDown',
                'ArrowUp', 'ArrowDown', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F11', 'F8'];
  await support.pressKeys(page, keys);
  const expected = support.expectedRun(time, keys);
  await support.assertScreen(page, expected, 'class chosen by F8');
  assert.equal(expected.rows[2].slice(0, 30).trim(), 'Characteristic    Roll  Scor');
  await assertSamePage(page, 'after F5');

  // BACKSPACE at the keep prompt rolls again; the browser does not go back.
  await support.pressKeys(page, ['Backspace']);
  const rolled = support.expectedRun(time, [...keys, 'Backspace']);
  await support.assertScreen(page, rolled, 'after BACKSPACE');
  assert.notDeepEqual(rolled.rows, expected.rows);
  await assertSamePage(page, 'after BACKSPACE');

  // SPACE keeps the set without scrolling the page; the cursor keys walk
  // the adjustment, Shift with a cursor key does nothing.
  await page.keyboard.press(' ');
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.up('Shift');
  const walk = ['ArrowDown', 'ArrowDown', '+', 'F10', 'ArrowUp'];
  await support.pressKeys(page, walk);
  await support.assertScreen(page, support.expectedRun(time, [...keys, 'Backspace', ' ', ...walk]),
                             'adjustment');
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Shift gives the character it types: a capital at the class menu, and "+"
// where the keyboard needs Shift for it (as on the US layout: Shift and =).
test('Shift with a letter or with "+" is the key it types', async () => {
  const page = await openAtMenu();
  const shifted = async (code) => {
    await page.keyboard.down('Shift');
    await page.keyboard.press(code);
    await page.keyboard.up('Shift');
    await support.settle(page);
  };
  await shifted('KeyB');
  await support.assertScreen(page, support.expectedRun(time, ['B']), 'class chosen by Shift+B');
  await support.pressKeys(page, [' ']);
  await shifted('Equal');
  await support.assertScreen(page, support.expectedRun(time, ['B', ' ', '+']),
                             'a point given by Shift and =');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('ESCAPE at the class menu leaves a cleared screen', async () => {
  const page = await openAtMenu();
  await support.pressKeys(page, ['Escape']);
  const expected = support.expectedRun(time, ['Escape']);
  assert.equal(expected.ending, 'cleared');
  assert.ok(expected.rows.every((row) => row === ' '.repeat(80)));
  await support.assertScreen(page, expected, 'ended at the class menu');
  assert.equal(await page.$eval('#screen', (screen) => screen.dataset.ended), 'cleared');
  assert.equal(await page.$eval('#ending', (line) => line.hidden), false);
  await page.close();
});

test('ESCAPE at the race choice leaves the race screen standing', async () => {
  const page = await openAtMenu();
  const keys = ['c', ' ', 'Enter', ' ', 'Escape'];
  await support.pressKeys(page, keys);
  const expected = support.expectedRun(time, keys);
  assert.equal(expected.ending, 'kept');
  assert.match(expected.rows[0], /Character Race/);
  await support.assertScreen(page, expected, 'ended at the race choice');
  const ending = await page.evaluate(() => ({
    ended: document.getElementById('screen').dataset.ended,
    line: document.getElementById('ending').hidden ? '' : document.getElementById('ending').textContent,
  }));
  assert.equal(ending.ended, 'kept');
  assert.match(ending.line, /Start again/);
  await page.close();
});

test('a key text longer than any real key is ignored, and the game plays on', async () => {
  const page = await openAtMenu();
  // 6 MB: more than the program's whole stack.
  const taken = await page.$eval('#screen', (screen) => {
    const event = new KeyboardEvent('keydown', {key: 'A'.repeat(6 * 1024 * 1024), cancelable: true});
    screen.dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(taken, false);
  await support.pressKeys(page, ['a']);
  await support.assertScreen(page, support.expectedRun(time, ['a']), 'after the long key');
  assert.deepEqual(page.errors, []);
  await page.close();
});
