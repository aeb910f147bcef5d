'use strict';
// "Many characters": a batch made in the page with a seed downloads the very
// bytes `kalvix --generate` writes with the same options, in every format;
// a request the program refuses says why and downloads nothing; and the game
// the page was playing goes on as if nothing had happened.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const {test} = require('node:test');

const program = process.env.KALVIX_PROGRAM;
const time = '09:30:00.00';

// Fills the form, makes the batch and returns what it downloads.
async function makeBatch(page, fields) {
  await page.evaluate((values) => {
    document.getElementById('batch').open = true;
    window.madeBatch = null;
    document.addEventListener('kalvix-batch', (event) => { window.madeBatch = event.detail; },
                              {once: true});
    for (const [name, value] of Object.entries(values)) {
      document.getElementById('batch-' + name).value = value;
    }
  }, fields);
  await page.click('#batch-form button');
  // Made, or refused: then the status says why, at once.
  await page.waitForFunction(() => window.madeBatch ||
                                   document.getElementById('batch-status').classList
                                       .contains('failed'), {timeout: 60000});
  const refused = await page.evaluate(() => (window.madeBatch ? null :
                                             document.getElementById('batch-status').textContent));
  assert.equal(refused, null, 'the page refused the batch');
  return page.evaluate(async () => ({
    name: window.madeBatch.name,
    text: await window.madeBatch.blob.text(),
    link: document.getElementById('batch-download').download,
    status: document.getElementById('batch-status').textContent,
  }));
}

function terminalBatch(fields) {
  const args = ['--generate', fields.count, '--format', fields.format, '--seed', fields.seed];
  for (const name of ['class', 'race', 'gender', 'spend']) {
    if (fields[name]) {
      args.push('--' + name, fields[name]);
    }
  }
  if (fields.dice) {
    args.push('--dice=' + fields.dice);
  }
  return childProcess.execFileSync(program, args, {encoding: 'utf8', maxBuffer: 1 << 28});
}

test('a seeded batch downloads what the terminal program writes, and the game goes on', {
  skip: program ? false : 'KALVIX_PROGRAM names no program (run the tests through ctest)',
}, async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const before = ['b', ' ', '+'];
  await support.pressKeys(page, before);

  const batches = [
    {count: '25', class: 'armsman', race: 'feline', gender: 'female', format: 'jsonl', seed: '42'},
    {count: '30', class: 'meditech', race: '', gender: '', format: 'csv', seed: '7'},
    {count: '4', class: '', race: '', gender: 'male', format: 'text',
     seed: '18446744073709551615'},
    {count: '12', class: 'tech', race: '', gender: '', spend: 'random', dice: 'independent',
     format: 'jsonl', seed: '3'},
    {count: '6', class: '', race: '', gender: '', spend: 'none', dice: 'clock', format: 'csv',
     seed: '11'},
  ];
  for (const fields of batches) {
    const made = await makeBatch(page, {spend: 'key', dice: 'clock', ...fields});
    const expected = terminalBatch(fields);
    assert.ok(expected.length > 0);
    assert.equal(made.text, expected, `${fields.format}: the page's file and the terminal's`);
    const extension = {jsonl: 'jsonl', csv: 'csv', text: 'txt'}[fields.format];
    assert.equal(made.name, `kalvix-${fields.count}-characters-${fields.seed}.${extension}`);
    assert.equal(made.link, made.name);
    assert.match(made.status, new RegExp(`kalvix --generate ${fields.count} .*--seed ${fields.seed}`));
  }

  // The game waited through it all and takes its keys again as before.
  const after = ['+', 'ArrowDown', '+'];
  await page.focus('#screen');
  await support.pressKeys(page, after);
  await support.assertScreen(page, support.expectedRun(time, [...before, ...after]),
                             'the game after three batches');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a batch of as many characters as the form allows is made', {
  skip: program ? false : 'KALVIX_PROGRAM names no program (run the tests through ctest)',
}, async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const most = await page.$eval('#batch-count', (count) => count.max);
  assert.equal(most, '10000');
  const fields = {count: most, class: '', race: '', gender: '', format: 'csv', seed: '5'};
  const made = await makeBatch(page, fields);
  assert.equal(made.text, terminalBatch(fields));
  assert.equal(made.text.split('\r\n').length, 10000 + 2);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a batch the program refuses says why and offers nothing', async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  for (const [fields, why] of [
    [{count: '0'}, /^invalid count '0' for Count/],
    [{count: '20001'}, /1 to 10000 characters/],
    [{count: '3', seed: '-5'}, /^invalid seed '-5' for Seed \(a whole number from 0/],
    // Read as --generate reads its count, which takes digits only: the page
    // never shows a command line that the terminal program refuses.
    [{count: '1e4', seed: '1'}, /^invalid count '1e4' for Count/],
    [{count: '2.0', seed: '1'}, /^invalid count '2.0' for Count/],
    // A race that fits none of the sets: the way to the odds is the page's.
    [{count: '3', seed: '1', race: 'transhuman', spend: 'none'},
     /^no Transhuman fitted any of .*; try another race or any, or see "Show the odds"$/],
  ]) {
    await page.evaluate((values) => {
      document.getElementById('batch').open = true;
      document.getElementById('batch-form').noValidate = true;
      for (const [name, value] of Object.entries(values)) {
        document.getElementById('batch-' + name).value = value;
      }
    }, fields);
    await page.click('#batch-form button');
    await page.waitForFunction(() => document.getElementById('batch-status').classList
                                   .contains('failed'), {timeout: 30000});
    const shown = await page.evaluate(() => ({
      status: document.getElementById('batch-status').textContent,
      hidden: document.getElementById('batch-download').hidden,
    }));
    assert.match(shown.status, why);
    assert.equal(shown.hidden, true);
    await page.evaluate(() => document.getElementById('batch-status').classList.remove('failed'));
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('"Show the odds" draws the picture --stats --format svg writes, with the counts of its JSON', {
  skip: program ? false : 'KALVIX_PROGRAM names no program (run the tests through ctest)',
}, async () => {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  const fields = {count: '120', class: 'scientist:medical', gender: '', race: '', seed: '31'};
  await page.evaluate((values) => {
    document.getElementById('batch').open = true;
    for (const [name, value] of Object.entries(values)) {
      document.getElementById('batch-' + name).value = value;
    }
  }, fields);
  await page.click('#batch-show-odds');
  await page.waitForSelector('#batch-odds svg', {timeout: 60000});
  const shown = await page.evaluate(() => {
    const charts = {};
    for (const chart of document.querySelectorAll('#batch-odds svg g.chart')) {
      charts[chart.id] = [...chart.querySelectorAll('text.count')]
          .map((text) => Number(text.firstChild.textContent));
    }
    const link = document.querySelector('#batch-odds a');
    return {charts, status: document.getElementById('batch-status').textContent,
            picture: decodeURIComponent(link.href.slice(link.href.indexOf(',') + 1))};
  });
  const args = ['--generate', fields.count, '--class', fields.class, '--seed', fields.seed,
                '--stats', '--format'];
  const stats = JSON.parse(childProcess.execFileSync(program, [...args, 'json'],
                                                     {encoding: 'utf8'}));
  const expected = {'races-chosen': stats.races.map((race) => race.chosen),
                    'races-fitted': [...stats.races.map((race) => race.fitted), stats.noRaceFits]};
  stats.characteristics.forEach((c, i) => { expected[`characteristic-${i + 1}`] = c.scores; });
  for (const key of ['classes', 'genders', 'gravity', 'atmosphere', 'climate']) {
    expected[key] = stats[key].map((entry) => entry.count);
  }
  assert.deepEqual(shown.charts, expected);
  assert.equal(shown.picture, childProcess.execFileSync(program, [...args, 'svg'],
                                                        {encoding: 'utf8'}));
  assert.match(shown.status, /kalvix --generate 120 --class scientist:medical --stats --format svg --seed 31/);
  assert.deepEqual(page.errors, []);
  await page.close();
});
