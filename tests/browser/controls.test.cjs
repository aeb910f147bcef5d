'use strict';
// The page's own controls and how it looks: the default palette readable
// for every colour the program shows, the PC colours exact and the choice
// kept, the races that may be chosen in bold, the printed sheet, and the
// keys back on the game after a click on any control.
const support = require('./support.cjs');
const run = support.browserTestFile({tools: [['pdftotext', 'poppler-utils'], ['pdfinfo', 'poppler-utils']]});

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');

// A Tech and an Ursoid: the highlight bar with a blue score on it, blue
// scores on black, bright white races, blinking prompt letters.
const time = '20:15:07.42';
const points = [
  {what: 'class menu', keys: []},
  {what: 'adjustment', keys: ['b', ' ', '+', '+', 'ArrowUp', '+']},
  {what: 'race choice', keys: ['ArrowDown', '+', 'Enter', ' ']},
  {what: 'gender', keys: ['2', '3', '7']},
  {what: 'technician question', keys: ['f']},
  {what: 'closing prompts', keys: ['t']},
  {what: 'prepared sheet', keys: ['p']},
];

function channels(css) {
  return css.match(/\d+/g).slice(0, 3).map(Number);
}

// WCAG 2 relative luminance and contrast.
function luminance(css) {
  const [r, g, b] = channels(css).map((value) => {
    const c = value / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

function hue(css) {
  const [r, g, b] = channels(css);
  const max = Math.max(r, g, b);
  const span = max - Math.min(r, g, b);
  if (span === 0) {
    return null;
  }
  const h = max === r ? (g - b) / span : max === g ? 2 + (b - r) / span : 4 + (r - g) / span;
  return (h * 60 + 360) % 360;
}

// Every character cell's computed colours and weight.
function cellStyles(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((row) => Array.from(row.children, (cell) => {
    const style = getComputedStyle(cell);
    return {text: cell.textContent, colour: style.color, background: style.backgroundColor,
            weight: style.fontWeight};
  })));
}

test('the default palette: every colour shown readable, recognisably the PC colour', async () => {
  const page = await run.openPage(time, {palette: null});
  await support.waitForRow(page, 16, 11, 'Select one');
  const struck = [];
  const pairs = new Map();
  for (const point of points) {
    await support.pressKeys(page, point.keys);
    struck.push(...point.keys);
    const expected = support.expectedColours(support.expectedRun(time, struck));
    const shown = await cellStyles(page);
    shown.forEach((row, r) => row.forEach((cell, c) => {
      if (cell.text === ' ') {
        return;
      }
      const [pcColour, pcBackground] = expected[r][c];
      const where = `${point.what}, row ${r + 1} column ${c + 1}`;
      const ratio = contrast(cell.colour, cell.background);
      assert.ok(ratio >= 4.5, `${where}: ${cell.colour} on ${cell.background} is ${ratio.toFixed(2)}:1`);
      assert.equal(cell.background, pcBackground, `${where}: background`);
      if (contrast(pcColour, pcBackground) >= 4.5) {
        assert.equal(cell.colour, pcColour, `${where}: a PC colour that reads stays as it is`);
      } else {
        assert.ok(Math.abs(hue(cell.colour) - hue(pcColour)) <= 10,
                  `${where}: ${cell.colour} is still the hue of ${pcColour}`);
      }
      pairs.set(`${pcColour} on ${pcBackground}`, `${cell.colour}, ${ratio.toFixed(2)}:1`);
    }));
  }
  // The pairs the program shows: normal text, the highlight bar with its
  // score, the scores, the races that may be chosen.
  assert.deepEqual([...pairs.keys()].sort(), [
    'rgb(0, 0, 0) on rgb(170, 170, 170)', 'rgb(0, 0, 170) on rgb(0, 0, 0)',
    'rgb(0, 0, 170) on rgb(170, 170, 170)', 'rgb(170, 170, 170) on rgb(0, 0, 0)',
    'rgb(255, 255, 255) on rgb(0, 0, 0)',
  ]);
  console.log('contrast in the default palette:', Object.fromEntries(pairs));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the races that may be chosen are bold, the others not', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const keys = [...points[1].keys, ...points[2].keys];
  await support.pressKeys(page, keys);
  const expected = support.expectedRun(time, keys);
  const shown = await cellStyles(page);
  const weights = new Map();
  expected.screen.attributes.forEach((row, r) => row.forEach((attribute, c) => {
    if (shown[r][c].text !== ' ') {
      const key = (attribute & 15) === 15 ? 'may be chosen' : 'other';
      weights.set(key, new Set([...(weights.get(key) || []), shown[r][c].weight]));
    }
  }));
  assert.deepEqual(weights, new Map([['other', new Set(['400'])], ['may be chosen', new Set(['700'])]]));
  await page.close();
});

test('"PC colours" shows the exact PC palette, and the choice is kept', async () => {
  const page = await run.openPage(time, {palette: null});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.pressKeys(page, ['b']);
  const keys = ['b'];
  const state = () => page.evaluate(() => ({
    pressed: document.getElementById('pc-colours').getAttribute('aria-pressed'),
    score: getComputedStyle(document.querySelector('#screen .f1.b0')).color,
  }));
  assert.deepEqual(await state(), {pressed: 'false', score: 'rgb(112, 112, 255)'});
  for (const [pressed, score] of [['true', 'rgb(0, 0, 170)'], ['false', 'rgb(112, 112, 255)']]) {
    await page.click('#pc-colours');
    assert.deepEqual(await state(), {pressed, score});
    if (pressed === 'true') {
      await support.assertScreen(page, support.expectedRun(time, keys), 'in the PC colours');
    }
    await page.reload({waitUntil: 'load'});
    await support.waitForRow(page, 16, 11, 'Select one');
    await support.pressKeys(page, ['b']);
    assert.deepEqual(await state(), {pressed, score}, 'after a reload');
  }
  await page.close();
});

// The rows of a PDF's text, with the page's margin taken off the left.
function pdfRows(file) {
  const pages = childProcess.execFileSync('pdfinfo', [file], {encoding: 'utf8'}).match(/Pages:\s+(\d+)/)[1];
  // Fixed pitch at the printed cell's width, 10pt x 0.6.
  const text = childProcess.execFileSync('pdftotext', ['-fixed', '6.02', file, '-'], {encoding: 'utf8'});
  const lines = text.replace(/\f/g, '').split('\n').map((line) => line.trimEnd());
  while (lines.length > 0 && lines[lines.length - 1] === '') {
    lines.pop();
  }
  const indent = Math.min(...lines.filter((line) => line).map((line) => line.search(/\S/)));
  return {pages: Number(pages), rows: lines.map((line) => line.slice(indent))};
}

test('printed in A4 and Letter: one page each, the 24 rows, black on white', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-print-'));
  try {
    const page = await run.openPage(time);
    await support.waitForRow(page, 16, 11, 'Select one');
    const struck = [];
    for (const point of points) {
      await support.pressKeys(page, point.keys);
      struck.push(...point.keys);
    }
    const expected = support.expectedRun(time, struck);
    const sheetRows = expected.prepared[0].text.trimEnd().split('\n').map((row) => row.trimEnd());
    // Before the print the prompts came back: what prints is still the sheet.
    await support.pressKeys(page, ['x']);
    // Before any sheet is prepared, the screen's 24 rows.
    const fresh = await run.openPage(time);
    await support.waitForRow(fresh, 16, 11, 'Select one');
    await support.pressKeys(fresh, ['c', ' ', 'Enter']);
    const screenRows = support.expectedRun(time, ['c', ' ', 'Enter']).rows.slice(0, 24)
                           .map((row) => row.trimEnd());
    while (screenRows[screenRows.length - 1] === '') {
      screenRows.pop();
    }
    for (const [what, printed, rows] of [['prepared sheet', page, sheetRows],
                                         ['planet summary', fresh, screenRows]]) {
      for (const format of ['A4', 'Letter']) {
        const file = path.join(folder, `${what}-${format}.pdf`);
        await printed.pdf({path: file, format});
        const got = pdfRows(file);
        if (printed === page) {
          // The sheet's rows whole, under the lines for name and player and
          // over the room for equipment and notes.
          const start = got.rows.indexOf(rows[0]);
          assert.deepEqual(got.rows.slice(start, start + rows.length), rows, `${what} on ${format}`);
          assert.deepEqual(got.rows.slice(0, start).filter((row) => row), ['Name:', 'Player:']);
          assert.deepEqual(got.rows.slice(start + rows.length).filter((row) => row).map((row) => row.trim()),
                           ['Equipment', 'Notes'], `${what} on ${format}`);
          assert.equal(got.pages, 1, `${what} on ${format}`);
        } else {
          assert.deepEqual(got, {pages: 1, rows}, `${what} on ${format}`);
        }
      }
      await printed.emulateMediaType('print');
      const inks = await printed.evaluate(() => {
        const seen = new Set();
        for (const element of document.querySelectorAll('#printed, #screen span')) {
          const style = getComputedStyle(element);
          if (style.display !== 'none' && element.offsetParent !== null) {
            seen.add(`${style.color} on ${style.backgroundColor}, ${style.fontFamily.split(',').pop().trim()}`);
          }
        }
        return [...seen];
      });
      assert.deepEqual(inks.map((ink) => ink.replace('rgba(0, 0, 0, 0)', 'rgb(255, 255, 255)')),
                       ['rgb(0, 0, 0) on rgb(255, 255, 255), monospace'], what);
    }
    await page.close();
    await fresh.close();
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test('after a click on any control the keys go to the game at once', async () => {
  const page = await run.openPage(time);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'deny'});
  await page.evaluate(() => {
    window.print = () => { window.printCalls = (window.printCalls || 0) + 1; };
  });
  await support.waitForRow(page, 16, 11, 'Select one');
  const struck = points.flatMap((point) => point.keys);
  await support.pressKeys(page, struck);
  for (const control of ['#sheet-text', '#sheet-json', '#print', '#pc-colours']) {
    await page.click(control);
    await page.waitForFunction(() => document.activeElement === document.getElementById('screen'));
    // Any key brings the prompts back, P prepares the sheet again.
    await support.pressKeys(page, ['x', 'p']);
    struck.push('x', 'p');
    await support.assertScreen(page, support.expectedRun(time, struck), `after a click on ${control}`);
  }
  assert.equal(await page.evaluate(() => window.printCalls), 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});
