'use strict';
// What the page takes from outside: links with odd codes get the terminal
// program's answer and the game starts as usual; every text handed from
// the page to the program is bounded before it is copied, at every entry
// point, and the page goes on as before; entries of the browser's storage
// that the page cannot read are listed as damaged, and the direction
// controls of a stored entry are shown escaped.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test, after} = require('node:test');

const time = '10:20:30.40';
const program = process.env.KALVIX_PROGRAM;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-hostile-'));
after(() => fs.rmSync(scratch, {recursive: true, force: true}));

function kalvix(...args) {
  const home = path.join(scratch, 'home');
  fs.mkdirSync(home, {recursive: true});
  const result = childProcess.spawnSync('setsid', [program, ...args], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28,
    env: {...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data')},
  });
  return {status: result.status, out: result.stdout, err: result.stderr};
}

function prompt(page) {
  return page.$eval('#screen', (s) => s.dataset.prompt);
}

async function waitForPrompt(page, name) {
  await page.waitForFunction((n) => document.getElementById('screen').dataset.prompt === n,
                             {timeout: 30000}, name);
}

function statusLine(page) {
  return page.$eval('#characters-status', (line) => (line.hidden ? '' : line.textContent));
}

async function waitForStatus(page) {
  await page.waitForFunction(() => {
    const line = document.getElementById('characters-status');
    return !line.hidden && line.textContent !== '';
  }, {timeout: 30000});
  return statusLine(page);
}

// A character of the terminal program whose code is longer than a file name
// may be: Down and Up, again and again, in the adjustment.
function longCode() {
  const batch = path.join(scratch, 'one.jsonl');
  assert.equal(kalvix('--generate', '1', '--seed', '7', '--output', batch).status, 0);
  const sheet = JSON.parse(fs.readFileSync(batch, 'utf8'));
  const keys = sheet.record.keys;
  const dithering = Array.from({length: 600}, (_, i) => (i % 2 ? 'Up' : 'Down'));
  keys.splice(keys.indexOf('Enter'), 0, ...dithering);
  const file = path.join(scratch, 'dithering.json');
  fs.writeFileSync(file, JSON.stringify(sheet));
  const coded = kalvix('--code', file);
  assert.equal(coded.status, 0, coded.err);
  return coded.out.trim();
}

test('a link gets the answer of the terminal program, and the game starts as usual', async () => {
  const code = longCode();
  assert.ok(code.length > 255, code);
  const cases = [
    {what: 'a lone %', fragment: '#%'},
    {what: 'an escape cut short', fragment: '#K1%E0%A4%A'},
    {what: 'a code too long for a file name', fragment: '#' + code},
    {what: "a '#' before the code's", fragment: '#menu#' + code},
    {what: 'escapes in the code', fragment: '#%4B' + code.slice(1)},
  ];
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  for (const [i, c] of cases.entries()) {
    const link = `${run.serverUrl()}?case${i}${c.fragment}`;
    const terminal = kalvix('--replay', link, '--print-to', '-');
    await page.goto(link, {waitUntil: 'load'});
    if (terminal.status === 0) {
      await waitForPrompt(page, 'prepared-sheet');
    } else {
      assert.equal(await waitForStatus(page),
                   'KALVIX ' + terminal.err.replace(/^kalvix: /, '').trimEnd() + '.', c.what);
      await support.waitForRow(page, 16, 11, 'Select one');
      assert.equal(await prompt(page), 'class-menu', c.what);
    }
    assert.deepEqual(page.errors, [], c.what);
  }
  await page.close();
});

// An entry as the page keeps a character.
function keptEntry(when, className, json = '{}') {
  return {name: 'kept', when: when, className: className, race: 'Human', gender: 'Male',
          text: 'sheet', json: json, code: 'K1'};
}

// The browser's storage of the page holding `entries` alone.
function storeEntries(page, entries) {
  return page.evaluate((list) => new Promise((resolve, reject) => {
    const r = indexedDB.open('kalvix', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('characters', {keyPath: 'id', autoIncrement: true});
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const db = r.result;
      const transaction = db.transaction('characters', 'readwrite');
      const store = transaction.objectStore('characters');
      store.clear();
      list.forEach((entry) => store.add(entry));
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), entries);
}

// Each of the program's functions that takes a text, and how the page
// hands it one over the bound; the others take none.
const takesNoText = ['_kalvixBatchNames', '_kalvixBatchMessage', '_kalvixPageTables', '_kalvixTextLimit',
                     '_kalvixOverLimit'];

test('every entry point refuses a text over the bound before copying it, and the page goes on',
     async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const limit = await page.evaluate(() => Module['_kalvixTextLimit']());
  assert.equal(limit, 8 << 20);
  const over = `it is ${limit + 1} bytes, over the limit of 8 MiB`;
  const walked = new Set();
  const batchStatus = async (field) => {
    await page.evaluate((name, size) => {
      document.getElementById('batch').open = true;
      document.getElementById('batch-form').noValidate = true;
      const form = document.getElementById('batch-form');
      const value = (name === 'seed' || name === 'count' ? '1' : 'x').repeat(size);
      const input = form[name];
      // A number field would take no such value; another script may change it.
      if (input.type === 'number') {
        input.type = 'text';
      }
      if (input.tagName === 'SELECT') {
        input.append(new Option('long', value));
      }
      input.value = value;
      document.getElementById('batch-status').classList.remove('failed');
    }, field, limit + 1);
  };
  const failedStatus = async () => {
    await page.waitForFunction(() => document.getElementById('batch-status').classList
                                   .contains('failed'), {timeout: 60000});
    return page.$eval('#batch-status', (s) => s.textContent);
  };
  const reset = () => page.evaluate(() => {
    document.getElementById('batch-form').reset();
    document.getElementById('batch-count').type = 'number';
    for (const select of document.querySelectorAll('#batch-form select')) {
      for (const option of Array.from(select.options).filter((o) => o.text === 'long')) {
        option.remove();
      }
    }
  });

  // Keys: a key name of more bytes is no key of the program's.
  await page.evaluate((size) => {
    document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown',
      {key: 'a'.repeat(size), bubbles: true, cancelable: true}));
  }, limit + 1);
  await support.settle(page);
  assert.equal(await prompt(page), 'class-menu');
  walked.add('_kalvixKeyNumber');

  // Each of the form's values, for the batch, and one for its odds.
  for (const field of ['count', 'class', 'race', 'gender', 'spend', 'dice', 'format', 'seed']) {
    await batchStatus(field);
    await page.click('#batch-form button[type=submit]');
    assert.equal(await failedStatus(), `the form's ${field} is too long: ${over}`, field);
    if (field === 'seed') {
      await page.evaluate(() => document.getElementById('batch-status').classList.remove('failed'));
      await page.click('#batch-show-odds');
      assert.equal(await failedStatus(), `the form's ${field} is too long: ${over}`, field);
    }
    await reset();
  }
  walked.add('_kalvixMakeBatch').add('_kalvixBatchOdds');
  // Under the bound, the program reads a long seed as the terminal does.
  await page.evaluate(() => {
    document.getElementById('batch-count').value = '3';
    document.getElementById('batch-seed').value = '1'.repeat(5245000);
    document.getElementById('batch-status').classList.remove('failed');
  });
  await page.click('#batch-form button[type=submit]');
  assert.match(await failedStatus(), new RegExp(`^invalid seed '${'1'.repeat(64)}\u2026' for Seed`));
  await reset();

  // A link's code, as the page opens one: an address too long to be
  // typed or followed, made by a script before the page's own run.
  const linked = await run.browser().newPage();
  linked.errors = [];
  linked.on('pageerror', (error) => linked.errors.push(String(error)));
  await linked.evaluateOnNewDocument((size) => {
    history.replaceState(null, '', location.href.replace(/#.*$/, '') + '#' + 'K'.repeat(size));
  }, limit);
  await linked.goto(run.serverUrl() + '?long', {waitUntil: 'load'});
  assert.equal(await waitForStatus(linked), `KALVIX cannot replay the link: ${over}.`);
  await support.waitForRow(linked, 16, 11, 'Select one');
  assert.deepEqual(linked.errors, []);
  await linked.close();
  walked.add('_kalvixOpenCode');

  // A file: measured before it is read, in the terminal program's words.
  const big = path.join(scratch, 'big.json');
  fs.writeFileSync(big, '');
  fs.truncateSync(big, limit + 1);
  const terminal = kalvix('--replay', big, '--print-to', '-');
  assert.equal(terminal.err, `kalvix: cannot read '${big}': ${over}\n`);
  await (await page.$('#open-sheet')).uploadFile(big);
  await page.waitForFunction(() => document.getElementById('characters-status').textContent
                                 .includes('big.json'), {timeout: 30000});
  assert.equal(await statusLine(page), `KALVIX cannot read 'big.json': ${over}.`);
  // A kept entry's sheet, of more bytes than characters.
  await storeEntries(page, [keptEntry([2026, 12, 24, 8, 0, 0], 'Armsman',
                                      '\u00e9'.repeat(limit / 2 + 1))]);
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.waitForSelector('#character-list li button');
  await page.click('#character-list li button');
  assert.equal(await waitForStatus(page),
               `KALVIX cannot read 'kept.json': it is ${limit + 2} bytes, over the limit of 8 MiB.`);
  walked.add('_kalvixOpenSheet');
  // Its exports and its name, the same.
  const clearStatus = () => page.$eval('#characters-status', (line) => {
    line.textContent = '';
    line.hidden = true;
  });
  await clearStatus();
  await page.click('#character-list li button[data-format="foundry"]');
  assert.equal(await waitForStatus(page),
               `KALVIX cannot export: it is ${limit + 2} bytes, over the limit of 8 MiB.`);
  walked.add('_kalvixExport');
  await clearStatus();
  await page.$eval('#character-list .character-name', (field) => {
    field.value = 'Ilsa';
    field.dispatchEvent(new Event('change'));
  });
  assert.equal(await waitForStatus(page),
               `KALVIX cannot name it: it is ${limit + 2} bytes, over the limit of 8 MiB.`);
  walked.add('_kalvixNameSheet');

  // A batch's line, whose code the page asks for as it offers to print
  // the batch: over the bound it gets none, and the batch still prints.
  await page.evaluate((size) => {
    const line = JSON.stringify({class: 'Tech', race: 'Human', gender: 'Male', characteristics: [],
                                 body: {heightCm: 1, massKg: 1}, skillPoints: {career: 1, other: 1},
                                 factors: {CC: 1, LC: 1, DF: 1, SR: 1, SF: 1, WF: 1},
                                 name: 'x'.repeat(size)});
    document.dispatchEvent(new CustomEvent('kalvix-batch',
                                           {detail: {blob: new Blob([line + '\n']), name: 'long.jsonl'}}));
  }, limit);
  await page.waitForFunction(() => !document.getElementById('batch-print').hidden, {timeout: 30000});
  walked.add('_kalvixSheetCode');

  const exported = await page.evaluate(() => Object.keys(Module).filter((k) => /^_kalvix/.test(k)));
  assert.deepEqual(exported.filter((name) => !walked.has(name) && !takesNoText.includes(name)), [],
                   'a function of the program that takes a text is walked here');

  // The page goes on as before: a seeded batch is the terminal program's.
  await page.evaluate(() => {
    document.getElementById('batch').open = true;
    window.madeBatch = null;
    document.addEventListener('kalvix-batch', (event) => { window.madeBatch = event.detail; },
                              {once: true});
    document.getElementById('batch-count').value = '5';
    document.getElementById('batch-seed').value = '42';
  });
  await page.click('#batch-form button[type=submit]');
  await page.waitForFunction(() => window.madeBatch, {timeout: 60000});
  const made = await page.evaluate(() => window.madeBatch.blob.text());
  assert.equal(made, kalvix('--generate', '5', '--format', 'jsonl', '--seed', '42').out);
  await page.focus('#screen');
  await support.pressKeys(page, ['a']);
  assert.equal(await prompt(page), 'keep-set');
  assert.equal(await page.$eval('#failure', (f) => f.hidden), true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('an entry the page cannot read is listed as damaged, and controls of a name are escaped',
     async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  await storeEntries(page, [
    keptEntry([2026, 12, 24, 8, 0, 0], 'Armsman'),
    keptEntry(undefined, 'Tech'),
    keptEntry([2026, 12, 25, 9, 0, 0], 'Astro\u202Enaut'),
    keptEntry('yesterday', 'Tech'),
  ]);
  await page.reload({waitUntil: 'load'});
  const items = () => page.$$eval('#character-list li', (list) => list.map((item) => ({
    text: item.querySelector('.character').textContent,
    buttons: Array.from(item.querySelectorAll('button'), (b) => b.textContent),
  })));
  await page.waitForFunction(() => document.querySelectorAll('#character-list li').length === 4,
                             {timeout: 10000});
  const all = ['Show', '.txt', '.json', 'Copy link', 'Delete', 'Foundry', 'Roll20', 'Stat block',
               'CSV', 'Copy stat block'];
  const damaged = {text: 'A damaged entry this page cannot read', buttons: ['Delete']};
  const listed = await items();
  assert.deepEqual(listed.map((item) => item.buttons.length === 1 ? item : {...item, buttons: all}),
                   [damaged, {text: '2026-12-25 09:00:00  Astro\\xe2\\x80\\xaenaut  Human  Male',
                              buttons: all},
                    damaged, {text: '2026-12-24 08:00:00  Armsman  Human  Male', buttons: all}]);
  assert.deepEqual(listed.map((item) => item.buttons), [['Delete'], all, ['Delete'], all]);
  await page.click('#character-list li button');
  await page.waitForFunction(() => document.querySelectorAll('#character-list li').length === 3,
                             {timeout: 10000});
  assert.deepEqual((await items()).map((item) => item.text.slice(0, 10)),
                   ['2026-12-25', 'A damaged ', '2026-12-24']);
  assert.deepEqual(page.errors, []);
  await page.close();
});
