'use strict';
// Names and exports on the page: the table of bad names refused in the name
// field as the terminal program refuses them, a good one saved at once into
// the kept sheet; the formats and "Copy stat block" of the sheet after P, of
// an entry of Characters and of a selection, byte for byte what
// `kalvix --export` writes of the same sheets.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test, after} = require('node:test');

const program = process.env.KALVIX_PROGRAM;
const time = '20:15:07.42';
// A Tech, Ursoid, female, prepared with P; then an Armsman prepared too.
const first = ['b', ' ', '+', '+', 'ArrowUp', '+', 'ArrowDown', '+', 'Enter', ' ', '2', '3', '7',
               'f', 't', 'p'];
const second = ['Backspace', 'a', ' ', 'Enter', ' ', '1', 'm', 'p'];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-exports-'));
after(() => fs.rmSync(scratch, {recursive: true, force: true}));

function kalvix(...args) {
  const home = path.join(scratch, 'home');
  fs.mkdirSync(home, {recursive: true});
  const result = childProcess.spawnSync('setsid', [program, ...args], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data')},
  });
  return {status: result.status, out: result.stdout, err: result.stderr};
}

// What the page exported last (a download or the clipboard), after `act`.
async function exportedBy(page, act) {
  await page.evaluate(() => {
    window.kalvixExported = null;
    document.addEventListener('kalvix-export', (e) => { window.kalvixExported = e.detail; },
                              {once: true});
  });
  await act();
  await page.waitForFunction(() => window.kalvixExported, {timeout: 20000});
  return page.evaluate(() => window.kalvixExported);
}

async function keptSheets(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('kalvix', 1);
    r.onsuccess = () => {
      const get = r.result.transaction('characters').objectStore('characters').getAll();
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    };
  }));
}

async function nameIn(page, selector, name) {
  await page.$eval(selector, (field, value) => {
    field.value = value;
    field.dispatchEvent(new Event('change'));
  }, name);
}

test('names and exports on the page are the terminal program\'s', {
  skip: program ? false : 'KALVIX_PROGRAM names no program (run the tests through ctest)',
}, async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.deleteDatabase('kalvix');
    r.onsuccess = r.onerror = r.onblocked = resolve;
  }));
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  await support.pressKeys(page, first);
  await page.waitForFunction(() => document.querySelectorAll('#character-list li').length === 1);

  // The table of bad names: each refused with the terminal's reason, the
  // field back to the name as it was, the kept sheet left alone.
  const [before] = await keptSheets(page);
  const bad = [
    ['Ilsa\nVarn', 'a name is one line'],
    ['\u001b[2JIlsa', 'a name holds no control characters'],
    ['Ilsa\u009b1m', 'a name holds no control characters'],
    ['Ilsa\u202eraV', 'a name holds no control characters'],
    ['x'.repeat(65), 'a name is at most 64 characters'],
  ];
  for (const [name, why] of bad) {
    // A text field holds no line end (the browser drops it as it is set):
    // that name reaches the program only on the terminal.
    if (!name.includes('\n')) {
      await nameIn(page, '#character-list .character-name', name);
      const status = await page.$eval('#characters-status', (line) => line.textContent);
      assert.equal(status, `KALVIX cannot use that name: ${why}.`, JSON.stringify(name));
      assert.equal(await page.$eval('#character-list .character-name', (f) => f.value), '');
    }
    const terminal = kalvix('--name', path.join(scratch, 'none.json'), name);
    assert.equal(terminal.status, 2);
    assert.ok(terminal.err.endsWith(`: ${why}\n`), terminal.err);
  }
  assert.deepEqual((await keptSheets(page))[0], before);

  // A name with markup and quotes is saved at once, in the list and in
  // the sheet; it is the sheet the terminal program names the same way.
  const name = '<b>"Ilsa"</b> & \'Varn\'';
  const kept = path.join(scratch, 'kept.json');
  fs.writeFileSync(kept, before.json);
  await nameIn(page, '#sheet-name', name);
  await page.waitForFunction((n) => document.querySelector('#character-list .character')
                                        .textContent.startsWith(n), {timeout: 10000}, name);
  const [named] = await keptSheets(page);
  assert.equal(kalvix('--name', kept, name).status, 0);
  assert.equal(named.json, fs.readFileSync(kept, 'utf8'));
  assert.equal(await page.$eval('#character-list .character-name', (f) => f.value), name);
  assert.equal(await page.$$eval('#character-list b', (b) => b.length), 0, 'no markup made');
  // The print of the sheet starts with the name, as text.
  await page.emulateMediaType('print');
  assert.equal(await page.$eval('#printed', (p) => getComputedStyle(p, '::before').content),
               `"${name.replace(/"/g, '\\"')}\\a \\a "`);
  await page.emulateMediaType('screen');

  // Every format of the sheet after P and of its entry, and the stat block
  // copied, as the terminal program exports the kept file.
  await page.evaluate(() => {
    navigator.clipboard.writeText = (text) => Promise.resolve(text);
  });
  for (const format of ['foundry', 'roll20', 'statblock', 'csv']) {
    const expected = kalvix('--export', format, kept);
    assert.equal(expected.status, 0, expected.err);
    for (const place of ['#sheet-exports', '#character-list li']) {
      const made = await exportedBy(page, () => page.click(`${place} button[data-format="${format}"]`));
      assert.equal(made.text, expected.out, `${format} from ${place}`);
    }
  }
  const block = kalvix('--export', 'statblock', kept).out;
  for (const place of ['#sheet-exports', '#character-list li']) {
    const copied = await exportedBy(page, () => page.click(`${place} button[data-format="copy-statblock"]`));
    assert.equal(copied.text, block, `Copy stat block from ${place}`);
  }

  // A selection of two entries is one file of both, in the order kept.
  await page.focus('#screen');
  await support.pressKeys(page, second);
  await page.waitForFunction(() => document.querySelectorAll('#character-list li').length === 2);
  const sheets = await keptSheets(page);
  const files = sheets.map((sheet, i) => {
    const file = path.join(scratch, `entry-${i}.json`);
    fs.writeFileSync(file, sheet.json);
    return file;
  });
  await page.$$eval('#character-list .character-select', (boxes) => boxes.forEach((b) => { b.checked = true; }));
  for (const format of ['foundry', 'roll20', 'statblock', 'csv']) {
    const made = await exportedBy(page, () => page.click(`#character-selection button[data-format="${format}"]`));
    assert.equal(made.text, kalvix('--export', format, ...files).out, `${format} of the selection`);
    assert.equal(made.name, `kalvix-characters-${format}${format === 'statblock' ? '.txt' : format === 'csv' ? '.csv' : '.json'}`);
  }
  const copied = await exportedBy(page, () => page.click('#character-selection button[data-format="copy-statblock"]'));
  assert.equal(copied.text, kalvix('--export', 'statblock', ...files).out);
  assert.deepEqual(page.errors, []);
  await page.close();
});
