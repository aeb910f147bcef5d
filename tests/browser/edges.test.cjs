'use strict';
// The page's edges: a reload in the middle of a character asks first and
// pull-to-refresh is held off; a link pasted into the open tab replays its
// character; what carries `hidden` stays hidden on touch screens; feedback
// shows where the eye is; Share on phones, Copy link elsewhere; a deleted
// character comes back with Undo; a character opened from a file is kept
// with one button under its own date and time; Show brings the grid into
// view; after "Make and download" the keys go back to the game.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test, after} = require('node:test');

const time = '20:15:07.42';
// A Tech, Ursoid, female, regular Tech, prepared with P.
const keys = ['b', ' ', '+', '+', 'ArrowUp', '+', 'ArrowDown', '+', 'Enter', ' ', '2', '3', '7', 'f',
              't', 'p'];
const listed = '2026-12-23 20:15:07  Tech  Ursoid  Female';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-edges-'));
after(() => fs.rmSync(scratch, {recursive: true, force: true}));

function kalvix(...args) {
  const home = path.join(scratch, 'home');
  fs.mkdirSync(home, {recursive: true});
  const result = childProcess.spawnSync('setsid', [process.env.KALVIX_PROGRAM, ...args], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data')},
  });
  return {status: result.status, out: result.stdout, err: result.stderr};
}

async function freshPage(options) {
  const page = await run.openPage(time, options);
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.deleteDatabase('kalvix');
    r.onsuccess = r.onerror = r.onblocked = resolve;
  }));
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  return page;
}

function listItems(page) {
  return page.$$eval('#character-list li .character', (items) => items.map((item) => item.textContent));
}

async function waitForList(page, count) {
  await page.waitForFunction((n) => document.querySelectorAll('#character-list li').length === n,
                             {timeout: 10000}, count);
  return listItems(page);
}

async function waitForPrompt(page, prompt) {
  await page.waitForFunction((p) => document.getElementById('screen').dataset.prompt === p &&
                                    document.getElementById('screen').dataset.state === 'waiting',
                             {timeout: 60000}, prompt);
}

// Whether the element is wholly within the window as it is scrolled now.
function inView(page, selector) {
  return page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return !element.hidden && r.height > 0 && r.top >= -1 && r.bottom <= innerHeight + 1 ? true
        : JSON.stringify([r.top, r.bottom, innerHeight, element.textContent]);
  });
}

async function reloadAsked(page) {
  page.dialogs.length = 0;
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  return page.dialogs.includes('beforeunload');
}

test('a reload asks first in the middle of a character, not before one nor once it is kept',
     async () => {
  const page = await freshPage();
  const cases = [
    {what: 'at the class menu', keys: [], asks: false},
    {what: 'at the bonus points', keys: ['a', ' '], asks: true},
    {what: 'at the closing prompts', keys: keys.slice(0, -1), asks: true},
    {what: 'once P has kept it', keys: keys, asks: false},
  ];
  for (const c of cases) {
    await support.pressKeys(page, c.keys);
    assert.equal(await reloadAsked(page), c.asks, c.what);
  }
  // Pull-to-refresh would reload the page from a drag on the grid.
  const overscroll = await page.evaluate(() => [document.documentElement, document.body]
      .map((element) => getComputedStyle(element).overscrollBehaviorY));
  assert.deepEqual(overscroll, ['contain', 'contain']);
  await page.close();
});

test('a link pasted into the tab that shows the page replays its character', async () => {
  const expected = support.expectedRun(time, keys).prepared[0];
  const sheet = path.join(scratch, 'pasted.json');
  fs.writeFileSync(sheet, expected.json);
  const code = kalvix('--code', sheet).out.trim();
  const page = await freshPage();
  await support.pressKeys(page, ['a']);
  await page.evaluate((c) => { location.hash = c; }, code);
  await waitForPrompt(page, 'prepared-sheet');
  const rows = await support.gridRows(page);
  assert.equal(rows.slice(0, 24).map((row) => row.trimEnd() + '\n').join(''), expected.text);
  assert.equal(await page.evaluate(() => location.hash), '');
  // A replayed character is not kept again, and can be kept with one tap.
  assert.deepEqual(await listItems(page), []);
  assert.equal(await page.$eval('#sheet-keep', (b) => b.hidden), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('an element with hidden stays hidden on touch screens', async () => {
  for (const viewport of [support.screens.phonePortrait, support.screens.tablet]) {
    const page = await run.openPage(time, {viewport});
    await support.waitForRow(page, 16, 11, 'Select one');
    await page.click('#batch summary');
    const shown = await page.$$eval('[hidden]', (items) => items
        .filter((item) => getComputedStyle(item).display !== 'none')
        .map((item) => item.id || item.tagName));
    assert.deepEqual(shown, [], `${viewport.width}x${viewport.height}`);
    // The form's fields are touch-sized, with text a phone does not zoom into.
    const fields = await page.$$eval('#batch-form input, #batch-form select, #batch-form button',
                                     (items) => items.map((item) => ({
                                       id: item.id || item.textContent,
                                       height: item.getBoundingClientRect().height,
                                       font: parseFloat(getComputedStyle(item).fontSize)})));
    assert.deepEqual(fields.map((f) => f.id).filter((id) => /spend|dice/.test(id)),
                     ['batch-spend', 'batch-dice']);
    for (const field of fields) {
      assert.ok(field.height >= 48 && field.font >= 16, JSON.stringify(field));
    }
    // A refused batch after a made one: the made one's link goes.
    await page.$eval('#batch-count', (field) => { field.value = '3'; });
    await page.click('#batch-form button[type="submit"]');
    await page.waitForFunction(() => !document.getElementById('batch-download').hidden);
    await page.$eval('#batch-seed', (field) => { field.value = '99999999999999999999999'; });
    await page.click('#batch-form button[type="submit"]');
    await page.waitForFunction(() => document.getElementById('batch-status').classList.contains('failed'));
    assert.equal(await page.$eval('#batch-download', (a) => getComputedStyle(a).display), 'none');
    await page.close();
  }
});

// The contrast of two CSS colours, as WCAG 2 reckons it.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b2] = css.match(/\d+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b2;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test('after Make and download the keys go to the game, and its link reads well', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.click('#batch summary');
  await page.$eval('#batch-count', (field) => { field.value = '3'; });
  await page.click('#batch-form button[type="submit"]');
  await page.waitForFunction(() => !document.getElementById('batch-download').hidden);
  await page.waitForFunction(() => document.activeElement === document.getElementById('screen'));
  const colour = await page.$eval('#batch-download', (a) => getComputedStyle(a).color);
  assert.ok(contrast(colour, 'rgb(0, 0, 0)') >= 4.5, `the download link: ${colour}`);
  await support.pressKeys(page, ['a']);
  assert.equal(await page.$eval('#screen', (s) => s.dataset.prompt), 'keep-set');
  await page.close();
});

test('feedback appears in view at a desk: after Copy link, a refused link and a refused file',
     async () => {
  const page = await freshPage({viewport: support.screens.desktop});
  await support.pressKeys(page, keys);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.click('#sheet-link');
  await page.waitForFunction(() => !document.getElementById('characters-status').hidden);
  assert.equal(await inView(page, '#characters-status'), true, 'after Copy link');

  await page.evaluate(() => window.scrollTo(0, 0));
  await page.evaluate(() => { location.hash = 'K1nothing'; });
  await page.waitForFunction(() => document.getElementById('characters-status').textContent
      .startsWith('KALVIX cannot replay'));
  assert.equal(await inView(page, '#characters-status'), true, 'after a refused link');

  await page.evaluate(() => window.scrollTo(0, 0));
  const notes = path.join(scratch, 'notes.json');
  fs.writeFileSync(notes, 'Physique - 12\n');
  await (await page.$('#open-sheet')).uploadFile(notes);
  await page.waitForFunction(() => document.getElementById('characters-status').textContent
      .startsWith("KALVIX cannot replay 'notes.json'"));
  assert.equal(await inView(page, '#characters-status'), true, 'after a refused file');
  await page.close();
});

test('Share on a phone opens the share sheet with the link; elsewhere Copy link', async () => {
  const desk = await freshPage();
  await support.pressKeys(desk, keys);
  assert.equal(await desk.$eval('#sheet-link', (b) => b.textContent), 'Copy link');
  await desk.close();

  const phone = await run.openPage(time, {viewport: support.screens.phonePortrait});
  await phone.evaluateOnNewDocument(() => {
    window.kalvixShared = [];
    navigator.share = (data) => {
      window.kalvixShared.push(data);
      return Promise.resolve();
    };
  });
  await phone.reload({waitUntil: 'load'});
  await support.waitForRow(phone, 16, 11, 'Select one');
  await support.pressKeys(phone, keys);
  assert.equal(await phone.$eval('#sheet-link', (b) => b.textContent), 'Share');
  await phone.$eval('#sheet-link', (b) => b.click());
  await phone.waitForFunction(() => window.kalvixShared.length === 1);
  const shared = await phone.evaluate(() => window.kalvixShared[0]);
  assert.match(shared.url, new RegExp(`^${run.serverUrl()}#K1[1-9A-HJ-NP-Za-km-z]+$`));
  await phone.close();
});

test('Delete can be undone; Show brings the grid into view; a character opened from a file is ' +
     'kept with one button under its own date and time', async () => {
  const page = await freshPage({viewport: support.screens.phonePortrait});
  await support.pressKeys(page, keys);
  assert.deepEqual(await waitForList(page, 1), [listed]);
  await page.$eval('#character-list li button[aria-label^="Delete"]', (b) => b.click());
  assert.deepEqual(await waitForList(page, 0), []);
  await page.$eval('#undo-delete', (b) => b.click());
  assert.deepEqual(await waitForList(page, 1), [listed]);
  await page.reload({waitUntil: 'load'});
  assert.deepEqual(await waitForList(page, 1), [listed]);

  const show = await page.$('#character-list li button[aria-label^="Show"]');
  await show.evaluate((b) => b.scrollIntoView());
  await show.evaluate((b) => b.click());
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await page.$eval('#screen', (s) => s.getBoundingClientRect().top >= -1), true,
               'the grid in view');
  // Shown from the list: kept already, nothing to keep.
  assert.equal(await page.$eval('#sheet-keep', (b) => b.hidden), true);

  // A file the terminal program kept at another time: kept under its time.
  const expected = support.expectedRun(time, keys).prepared[0];
  const file = path.join(scratch, '2026-11-05T093015-tech-ursoid.json');
  fs.writeFileSync(file, expected.json);
  await (await page.$('#open-sheet')).uploadFile(file);
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await page.$eval('#sheet-keep', (b) => b.hidden), false);
  await page.$eval('#sheet-keep', (b) => b.click());
  const items = await waitForList(page, 2);
  assert.deepEqual(items.slice().sort(), ['2026-11-05 09:30:15  Tech  Ursoid  Female', listed]);
  assert.equal(await page.$eval('#sheet-keep', (b) => b.hidden), true, 'kept once');
  assert.deepEqual(page.errors, []);
  await page.close();
});
