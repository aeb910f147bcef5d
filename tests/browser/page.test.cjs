'use strict';
// The page as it opens: the title block and class menu exactly as the
// scripted terminal shows them, the grid's structure for assistive
// technology, the focus, and no request beyond the page's own files.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const {test} = require('node:test');

const time = '09:15:30.25';

test('title and class menu, row by row, in their colours', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 23, 13, 'F.)  Astronaut');
  await support.settle(page);
  const expected = support.expectedRun(time, []);
  assert.equal(expected.ending, 'waiting');
  const rows = await support.gridRows(page);
  assert.equal(rows.length, 25);
  for (const row of rows) {
    assert.equal(row.length, 80);
  }
  assert.equal(rows[15], '          Select one of the following PC Classes (2.0)'.padEnd(80));
  await support.assertScreen(page, expected, 'class menu');
  assert.deepEqual(await support.cursorCell(page), expected.screen.cursor);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the grid is named, focused at once, and the only things fetched are the page\'s own',
     async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const grid = await page.evaluate(() => {
    const screen = document.getElementById('screen');
    return {
      label: screen.getAttribute('aria-label'),
      role: screen.getAttribute('role'),
      focused: document.activeElement === screen,
      rows: screen.querySelectorAll('.row').length,
      title: document.title,
    };
  });
  assert.match(grid.label, /80 by 25/);
  assert.equal(grid.role, 'application');
  assert.equal(grid.focused, true);
  assert.equal(grid.rows, 25);
  assert.equal(grid.title, 'KALVIX');
  // A key works without a click first.
  await support.pressKeys(page, ['a']);
  await support.waitForRow(page, 1, 1, 'Starvellion Character Generator - Personal Characteristics');
  const foreign = page.requests.filter((url) => !url.startsWith(run.serverUrl()));
  assert.deepEqual(foreign, []);
  const own = ['/', ...support.pageFiles.map((file) => '/' + file)];
  const fetched = page.requests.map((url) => new URL(url).pathname);
  assert.deepEqual(fetched.filter((name) => !own.includes(name)), []);
  for (const name of ['/', '/kalvix.css', '/kalvix.js', '/kalvix.wasm']) {
    assert.ok(fetched.includes(name), `${name} fetched`);
  }
  await page.close();
});

test('the grid scales with the window, its aspect kept, and fits it', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const shapes = [];
  for (const [width, height] of [[1280, 800], [700, 900], [1920, 1080], [640, 360]]) {
    await page.setViewport({width, height});
    const box = await page.$eval('#screen', (screen) => {
      const rect = screen.getBoundingClientRect();
      return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom};
    });
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
              `${width}x${height}: the grid ${JSON.stringify(box)} fits the window`);
    shapes.push({size: `${width}x${height}`, width: box.right - box.left,
                 aspect: (box.right - box.left) / (box.bottom - box.top)});
  }
  for (const shape of shapes) {
    assert.ok(Math.abs(shape.aspect / shapes[0].aspect - 1) < 0.02,
              `aspect at ${shape.size}: ${shape.aspect} against ${shapes[0].aspect}`);
  }
  assert.ok(shapes[2].width > shapes[0].width && shapes[0].width > shapes[1].width,
            'a wider window shows a larger grid');
  await page.close();
});
