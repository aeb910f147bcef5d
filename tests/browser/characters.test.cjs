'use strict';
// The page's characters: kept in the browser at every P and listed, shown
// again by a checked replay after a reload, deleted; storage refused said
// on the page with the downloads still working; sheets of the terminal
// program opened from the picker or dropped, and changed ones refused with
// the terminal program's own line; links made on the page replayed by the
// terminal program and its codes opened on the page, a mistyped code
// refused by both; a long game in a page whose memory grows; a failure
// after start said as what it is, with a fresh start.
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

const program = process.env.KALVIX_PROGRAM;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-characters-'));
after(() => fs.rmSync(scratch, {recursive: true, force: true}));

// The terminal program without a terminal (setsid), its home a scratch
// folder: its exit status and what it wrote.
function kalvix(...args) {
  const home = path.join(scratch, 'home');
  fs.mkdirSync(home, {recursive: true});
  const result = childProcess.spawnSync('setsid', [program, ...args], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data')},
  });
  return {status: result.status, out: result.stdout, err: result.stderr};
}

function writeScratch(name, text) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, text);
  return file;
}

// The page with nothing kept yet.
async function freshPage(options) {
  const page = await run.openPage(time, options);
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.deleteDatabase('kalvix');
    r.onsuccess = r.onerror = r.onblocked = resolve;
  }));
  await reload(page);
  return page;
}

async function reload(page) {
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
}

function listItems(page) {
  return page.$$eval('#character-list li .character', (items) => items.map((item) => item.textContent));
}

async function waitForList(page, count) {
  await page.waitForFunction((n) => document.querySelectorAll('#character-list li').length === n,
                             {timeout: 10000}, count);
  return listItems(page);
}

function statusLine(page) {
  return page.$eval('#characters-status', (line) => (line.hidden ? '' : line.textContent));
}

async function waitForStatus(page, start) {
  await page.waitForFunction((s) => {
    const line = document.getElementById('characters-status');
    return !line.hidden && line.textContent.startsWith(s);
  }, {timeout: 10000}, start);
  return statusLine(page);
}

// The prepared sheet's 24 rows on the grid, as the text file holds them.
async function gridSheetText(page) {
  const rows = await support.gridRows(page);
  return rows.slice(0, 24).map((row) => row.trimEnd() + '\n').join('');
}

async function waitForPrompt(page, prompt) {
  await page.waitForFunction((p) => document.getElementById('screen').dataset.prompt === p &&
                                    document.getElementById('screen').dataset.state === 'waiting',
                             {timeout: 60000}, prompt);
}

test('a kept character is listed, survives a reload, replays to the same rows and is deleted',
     async () => {
  const expected = support.expectedRun(time, keys);
  const sheet = expected.prepared[0];
  const page = await freshPage();
  // Every file the page offers passes through a Blob: keep their texts.
  await page.evaluateOnNewDocument(() => {
    const real = URL.createObjectURL;
    window.kalvixBlobs = [];
    URL.createObjectURL = (blob) => {
      blob.text().then((text) => window.kalvixBlobs.push(text));
      return real.call(URL, blob);
    };
  });
  await reload(page);
  await support.pressKeys(page, keys);
  assert.deepEqual(await waitForList(page, 1), [listed]);
  // A second P on the same character keeps it in the same place.
  await support.pressKeys(page, [' ', 'p']);
  assert.deepEqual(await waitForList(page, 1), [listed]);

  await reload(page);
  assert.deepEqual(await waitForList(page, 1), [listed]);
  await page.click('#character-list li button[aria-label^="Show"]');
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await gridSheetText(page), sheet.text);
  assert.equal(await statusLine(page), '');
  // The downloads of the list are the character's two files.
  await page.evaluate(() => { window.kalvixBlobs = []; });
  await page.click('#character-list li button[aria-label$="as text"]');
  await page.click('#character-list li button[aria-label$="as JSON"]');
  await page.waitForFunction(() => window.kalvixBlobs.length >= 2);
  const blobs = await page.evaluate(() => window.kalvixBlobs);
  assert.ok(blobs.includes(sheet.text), 'the .txt download');
  // Of the second P, whose record runs on to it.
  const again = support.expectedRun(time, [...keys, ' ', 'p']).prepared[1];
  assert.ok(blobs.includes(again.json), 'the .json download');
  // Shown again, the player goes on from the prepared sheet.
  await support.pressKeys(page, ['Escape']);
  assert.equal(await page.$eval('#screen', (s) => s.dataset.ended), 'cleared');

  await page.click('#character-list li button[aria-label^="Delete"]');
  assert.deepEqual(await waitForList(page, 0), []);
  await reload(page);
  assert.deepEqual(await waitForList(page, 0), []);
  assert.equal(await page.$eval('#characters-none', (p) => p.hidden), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Two characters of one visit, one prepared with P and the next left with
// ESCAPE at its closing prompts: both are in Characters, the second said to
// be kept without P, and the line under the grid says what was kept.
test('two characters in one visit to the page, both in Characters', async () => {
  const second = ['b', ' ', '+', '+', 'ArrowUp', '+', 'ArrowDown', '+', 'Enter', ' ', '2', '3', '7',
                  'f', 't'];
  const expected = support.expectedRun(time, [...keys, 'Backspace', ...second, 'Escape']);
  assert.equal(expected.prepared.length, 2);
  assert.equal(JSON.parse(expected.prepared[1].json).keptWithoutP, true);
  const page = await freshPage();
  await support.pressKeys(page, keys);
  assert.deepEqual(await waitForList(page, 1), [listed]);
  await support.pressKeys(page, ['Backspace', ...second]);
  assert.equal(await page.$eval('#kept', (line) => line.hidden), true);
  await support.pressKeys(page, ['Escape']);
  const leftWithoutP = '2026-12-23 20:15:07  Tech  Humanoid  Female';
  assert.deepEqual(await waitForList(page, 2), [`${leftWithoutP}  (kept without P)`, listed]);
  assert.equal(await page.$eval('#kept', (line) => (line.hidden ? '' : line.textContent)),
               `Kept in Characters without P, with its sheet as P shows it: ${leftWithoutP}.`);
  assert.equal(await page.$eval('#ending-note', (note) => note.textContent), '');
  // The entry holds the sheet as P shows it, which replays on the page.
  await page.click('#character-list li button[aria-label^="Show"]');
  await waitForPrompt(page, 'closing-prompts');
  await reload(page);
  assert.deepEqual(await waitForList(page, 2), [`${leftWithoutP}  (kept without P)`, listed]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// ESCAPE at the race choice: the character has no sheet, nothing is kept,
// and the line under the grid says so.
test('a character left at the race choice is not kept, and the page says so', async () => {
  const page = await freshPage();
  await support.pressKeys(page, ['b', ' ', 'Enter', ' ', 'Escape']);
  assert.equal(await page.$eval('#screen', (s) => s.dataset.ended), 'kept');
  assert.equal(await page.$eval('#ending-note', (note) => note.textContent),
               'The character was not finished, so nothing of it was kept. ');
  assert.deepEqual(await listItems(page), []);
  await page.close();
});

test('storage refused: the page says so, and the downloads still work', async () => {
  const page = await run.openPage(time);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      },
    });
  });
  await reload(page);
  await waitForStatus(page, 'Characters cannot be kept in this browser');
  await support.pressKeys(page, keys);
  assert.equal(await waitForStatus(page, 'This character could not be kept'),
               'This character could not be kept in the browser: the browser does not let this ' +
               'page store anything (a private window?). Its downloads above still work.');
  const expected = support.expectedRun(time, keys).prepared[0];
  const offered = await page.evaluate(async () => ({
    shown: !document.getElementById('sheet').hidden,
    text: await (await fetch(document.getElementById('sheet-text').href)).text(),
    json: await (await fetch(document.getElementById('sheet-json').href)).text(),
  }));
  assert.deepEqual(offered, {shown: true, text: expected.text, json: expected.json});
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a sheet the terminal program kept opens on the page, picked or dropped; a changed one is ' +
     'refused with the line of --replay', async () => {
  const expected = support.expectedRun(time, keys).prepared[0];
  // Written by the terminal program: the page's sheet replayed into a file.
  const source = writeScratch('source.json', expected.json);
  const kept = path.join(scratch, 'hero.json');
  assert.equal(kalvix('--replay', source, '--print-to', kept).status, 0);
  const page = await freshPage();

  const picker = await page.$('#open-sheet');
  await picker.uploadFile(kept);
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await gridSheetText(page), expected.text);
  // A replayed character is not kept again.
  assert.deepEqual(await listItems(page), []);

  await support.pressKeys(page, ['Escape']);
  await page.evaluate((text) => {
    const files = new DataTransfer();
    files.items.add(new File([text], 'hero.json', {type: 'application/json'}));
    document.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
  }, fs.readFileSync(kept, 'utf8'));
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await gridSheetText(page), expected.text);

  const changed = JSON.parse(fs.readFileSync(kept, 'utf8'));
  changed.gender = 'Male';
  const cases = [
    {name: 'changed.json', text: JSON.stringify(changed, null, 2), status: 1},
    {name: 'notes.json', text: 'Physique - 12\n', status: 2},
    // Nested one deeper than the reader reads.
    {name: 'deep.json', text: '{"a": [[[[[[[[]]]]]]]]}', status: 2},
  ];
  for (const c of cases) {
    const file = writeScratch(c.name, c.text);
    const terminal = kalvix('--replay', file, '--print-to', '-');
    assert.equal(terminal.status, c.status, terminal.err);
    const reason = terminal.err.replace(`kalvix: cannot replay '${file}': `, '').trimEnd();
    assert.notEqual(reason, terminal.err.trimEnd(), terminal.err);
    await picker.uploadFile(file);
    assert.equal(await waitForStatus(page, 'KALVIX cannot replay'),
                 `KALVIX cannot replay '${c.name}': ${reason}.`);
    // Refused: the game in progress goes on.
    assert.equal(await page.$eval('#screen', (s) => s.dataset.prompt), 'prepared-sheet');
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a link made on the page replays in the terminal program, a code of the terminal program ' +
     'opens on the page, and a mistyped code is refused by both', async () => {
  const expected = support.expectedRun(time, keys).prepared[0];
  const page = await freshPage();
  await support.pressKeys(page, keys);
  await page.click('#sheet-link');
  await page.waitForFunction(() => document.getElementById('characters-status').textContent.includes('#') ||
                                   !document.getElementById('character-link').hidden);
  const link = await page.evaluate(() => {
    const field = document.getElementById('character-link');
    return field.hidden ? document.getElementById('characters-status').textContent.replace(/^Link copied: /, '')
                        : field.value;
  });
  assert.match(link, new RegExp(`^${run.serverUrl()}#K1[1-9A-HJ-NP-Za-km-z]+$`));
  const replayed = kalvix('--replay', link, '--print-to', '-');
  assert.deepEqual(replayed, {status: 0, out: expected.text, err: ''});
  const code = link.slice(link.indexOf('#') + 1);

  // The terminal program's code of its own kept sheet is the page's code.
  const kept = path.join(scratch, 'linked.json');
  assert.equal(kalvix('--replay', code, '--print-to', kept).status, 0);
  assert.deepEqual(kalvix('--code', kept), {status: 0, out: code + '\n', err: ''});
  // Another address than the page's own, so that the page loads afresh.
  await page.goto(run.serverUrl() + '?shared#' + code, {waitUntil: 'load'});
  await waitForPrompt(page, 'prepared-sheet');
  assert.equal(await gridSheetText(page), expected.text);
  assert.equal(await page.evaluate(() => location.hash), '');

  const at = Math.floor(code.length / 2);
  const mistyped = code.slice(0, at) + (code[at] === 'z' ? 'y' : 'z') + code.slice(at + 1);
  const terminal = kalvix('--replay', mistyped, '--print-to', '-');
  assert.equal(terminal.status, 2);
  const reason = 'the code does not check: a character is mistyped, missing or added, or the code ' +
      'is cut short';
  assert.equal(terminal.err, `kalvix: cannot replay '${mistyped.slice(0, 24)}\u2026': ${reason}\n`);
  await page.goto(run.serverUrl() + '?mistyped#' + mistyped, {waitUntil: 'load'});
  assert.equal(await waitForStatus(page, 'KALVIX cannot replay'),
               `KALVIX cannot replay '${mistyped.slice(0, 24)}\u2026': ${reason}.`);
  await support.waitForRow(page, 16, 11, 'Select one');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Strikes keys by dispatching them on the grid, as fast as the page takes
// them, and waits until the program has read them all.
async function dispatch(page, names, repeat) {
  await page.evaluate((list, times) => {
    const screen = document.getElementById('screen');
    for (let n = 0; n < times; ++n) {
      for (const key of list) {
        screen.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
      }
    }
  }, names, repeat);
  await page.waitForFunction(() => {
    const screen = document.getElementById('screen');
    return screen.dataset.queued === '0' && screen.dataset.state !== 'running';
  }, {timeout: 120000, polling: 200});
}

test('500,000 ignored keys and 1,000 characters in one game, then a whole character', async () => {
  const page = await freshPage();
  await dispatch(page, ['x'], 500000);
  // A character to its bonus points, and ESCAPE there starts again.
  await dispatch(page, ['a', ' ', 'Escape'], 1000);
  await waitForPrompt(page, 'class-menu');
  const answers = {'class-menu': ['b'], 'keep-set': [' '], 'adjustment': ['Enter'],
                   'planet-summary': [' '], 'no-race-fits': [' '], 'race-choice': [...'123456789'],
                   'gender': ['m'], 'tech-question': ['t'], 'closing-prompts': ['p']};
  for (let step = 0; step < 40; ++step) {
    const prompt = await page.$eval('#screen', (s) => s.dataset.prompt);
    if (prompt === 'prepared-sheet') {
      break;
    }
    await dispatch(page, answers[prompt].slice(0, 1), 1);
    if (prompt === 'race-choice' && (await page.$eval('#screen', (s) => s.dataset.prompt)) === prompt) {
      answers[prompt].shift();
    }
  }
  await waitForPrompt(page, 'prepared-sheet');
  await waitForList(page, 1);
  const code = await page.evaluate(() => new Promise((resolve) => {
    indexedDB.open('kalvix').onsuccess = (event) => {
      event.target.result.transaction('characters').objectStore('characters').getAll().onsuccess =
          (e) => resolve(e.target.result[0].code);
    };
  }));
  const replayed = kalvix('--replay', code, '--print-to', '-');
  assert.equal(replayed.status, 0, replayed.err);
  assert.equal(replayed.out, await gridSheetText(page));
  assert.equal(await page.$eval('#failure', (line) => line.hidden), true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a failure after start says what happened and starts the page afresh', async () => {
  const page = await freshPage();
  // More than the page's memory may grow to.
  await page.evaluate(() => {
    try {
      Module._malloc(1024 * 1024 * 1024);
    } catch (e) {
      // The program has stopped; the page says so.
    }
  });
  const line = await page.$eval('#failure', (p) => (p.hidden ? '' : p.textContent));
  assert.equal(line, 'KALVIX stopped: the page ran out of memory. The characters kept in this ' +
                     'browser are safe. Start again');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart-page');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#restart-page')]);
  await support.waitForRow(page, 16, 11, 'Select one');
  assert.equal(await page.$eval('#failure', (p) => p.hidden), true);
  await page.close();
});
