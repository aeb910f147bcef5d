'use strict';
// A whole run in the page on a frozen clock, from the class menu to the
// prepared sheet and its download, then ESCAPE and a new start; at each step
// the grid must equal the same run through the scripted terminal on the same
// clock: every character, every cell's colours, the cursor and the beeps.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const {test} = require('node:test');

const time = '20:15:07.42';

// The keys in their order, cut where the screen is compared: the Tech's
// adjustment (highlight bar, blue scores), the race list (bright white
// races, two that may not be chosen and beep), the finished sheet with its
// blinking prompt letters, and the prepared sheet.
const steps = [
  {what: 'adjustment', keys: ['b', ' ', '+', '+', 'ArrowUp', '+', 'ArrowDown', '+']},
  {what: 'race choice', keys: ['Enter', ' ']},
  {what: 'technician question', keys: ['2', '3', '7', 'f']},
  {what: 'closing prompts', keys: ['t']},
  {what: 'prepared sheet', keys: ['p']},
];

async function compareAt(page, keys, what) {
  const expected = support.expectedRun(time, keys);
  await support.assertScreen(page, expected, what);
  assert.deepEqual(await support.cursorCell(page), expected.screen.cursor, `${what}: cursor`);
  const beeps = await page.$eval('#screen', (screen) => Number(screen.dataset.beeps || 0));
  assert.equal(beeps, expected.beeps, `${what}: beeps`);
  return expected;
}

test('a Tech from the class menu to the prepared sheet, its download, ESCAPE and a new start',
     async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const struck = [];
  let expected;
  for (const step of steps) {
    await support.pressKeys(page, step.keys);
    struck.push(...step.keys);
    expected = await compareAt(page, struck, step.what);
  }
  assert.equal(expected.beeps, 2, 'the two races that may not be chosen');
  assert.equal(expected.screen.codePoints[16].slice(30, 39).map((c) => String.fromCodePoint(c))
                   .join(''), 'Career SP');

  // The download offers the two files the terminal would have kept, under
  // the same name: the date and time of the page's clock, class and race.
  assert.equal(expected.prepared.length, 1);
  const offered = await page.evaluate(async () => {
    const link = async (id) => {
      const a = document.getElementById(id);
      return {shown: !a.hidden, text: a.textContent, name: a.download,
              content: await (await fetch(a.href)).text()};
    };
    return {
      shown: !document.getElementById('sheet').hidden,
      text: await link('sheet-text'),
      json: await link('sheet-json'),
    };
  });
  const sheet = expected.prepared[0];
  assert.equal(offered.shown, true);
  assert.deepEqual(offered.text, {shown: true, text: 'Download sheet (.txt)',
                                  name: '2026-12-23T201507-tech-ursoid.txt', content: sheet.text});
  assert.deepEqual(offered.json, {shown: true, text: 'Download sheet (.json)',
                                  name: '2026-12-23T201507-tech-ursoid.json', content: sheet.json});
  assert.equal(sheet.textName, offered.text.name);
  assert.equal(sheet.jsonName, offered.json.name);
  // The JSON holds the run's record: the clock reading and every key read.
  const document = JSON.parse(offered.json.content);
  assert.equal(document.format, 'kalvix-sheet');
  assert.ok(JSON.stringify(document).includes('20:15:07.42'));

  // ESCAPE at the prepared sheet: a cleared screen, and the line offering a
  // new start, which has the focus.
  await support.pressKeys(page, ['Escape']);
  struck.push('Escape');
  const ended = support.expectedRun(time, struck);
  assert.equal(ended.ending, 'cleared');
  await support.assertScreen(page, ended, 'after ESCAPE');
  const ending = await page.evaluate(() => ({
    shown: !document.getElementById('ending').hidden,
    focused: document.activeElement === document.getElementById('start-again'),
    ended: document.getElementById('screen').dataset.ended,
    cursor: document.querySelector('#screen [aria-current]'),
  }));
  assert.deepEqual(ending, {shown: true, focused: true, ended: 'cleared', cursor: null});

  // Keys struck on the ended grid are not kept for the next run.
  await page.focus('#screen');
  await page.keyboard.press('a');
  await page.focus('#start-again');
  await page.keyboard.press('Enter');
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  await support.assertScreen(page, support.expectedRun(time, []), 'after Start again');
  const restarted = await page.evaluate(() => ({
    shown: !document.getElementById('ending').hidden,
    sheet: !document.getElementById('sheet').hidden,
    focused: document.activeElement === document.getElementById('screen'),
  }));
  assert.deepEqual(restarted, {shown: false, sheet: false, focused: true});
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a beep without sound to be had flashes the grid', async () => {
  const page = await run.openPage(time, {sound: false});
  await support.waitForRow(page, 16, 11, 'Select one');
  const keys = [...steps[0].keys, ...steps[1].keys];
  await support.pressKeys(page, keys);
  const flashed = () => page.$eval('#screen', (screen) => screen.classList.contains('flash'));
  assert.equal(await flashed(), false);
  // Humanoid may not be chosen here.
  await support.pressKeys(page, ['2']);
  const expected = support.expectedRun(time, [...keys, '2']);
  assert.equal(expected.beeps, 1);
  await support.assertScreen(page, expected, 'after the beep');
  assert.equal(await flashed(), true);
  assert.deepEqual(page.errors, []);
  await page.close();
});
