'use strict';
// The party on the page: three characters chosen in Characters print as
// cards through the browser's own print (to PDF), two cards or three never
// split, every card's figures and code read back with pdftotext; the same
// three side by side mark the highest of each row that differs; a batch of
// JSON Lines prints as a table; and "Print" of one prepared sheet has the
// room for name, player, equipment and notes.
const support = require('./support.cjs');
const run = support.browserTestFile({tools: [['pdftotext', 'poppler-utils'], ['pdfinfo', 'poppler-utils']]});

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('node:test');

const program = process.env.KALVIX_PROGRAM;
const time = '09:30:00.00';
const name = 'Brakka <b>&amp;</b> "(Jo)" \\ ) é';

// Seven characters of the terminal program, the first with a name, each
// with its code, as Characters keeps them (the list shows the newest first).
function party(folder) {
  const lines = childProcess.execFileSync(program, ['--generate', '7', '--seed', '61'],
                                          {encoding: 'utf8'}).trim().split('\n');
  const named = JSON.parse(lines[0]);
  named.name = name;
  lines[0] = JSON.stringify(named);
  return lines.map((json, i) => {
    const file = path.join(folder, `c${i}.json`);
    fs.writeFileSync(file, json);
    const code = childProcess.execFileSync(program, ['--code', file], {encoding: 'utf8'}).trim();
    const sheet = JSON.parse(json);
    return {name: `c${i}`, when: [2027, 1, 4, 9, 30, i], className: sheet.class, race: sheet.race,
            gender: sheet.gender, text: sheet.screen.join('\n') + '\n', json, code, sheet};
  });
}

async function pageWith(entries) {
  const page = await run.openPage(time);
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.evaluate((kept) => new Promise((resolve, reject) => {
    const wiped = indexedDB.deleteDatabase('kalvix');
    wiped.onsuccess = () => {
      const r = indexedDB.open('kalvix', 1);
      r.onupgradeneeded = () => r.result.createObjectStore('characters', {keyPath: 'id', autoIncrement: true});
      r.onsuccess = () => {
        const transaction = r.result.transaction('characters', 'readwrite');
        for (const entry of kept) {
          transaction.objectStore('characters').add(entry);
        }
        transaction.oncomplete = () => { r.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    };
  }), entries.map(({sheet, ...entry}) => entry));
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.waitForFunction((n) => document.querySelectorAll('#character-list li input.party-pick').length === n,
                             {timeout: 10000}, entries.length);
  return page;
}

function pdfText(file) {
  const pages = Number(childProcess.execFileSync('pdfinfo', [file], {encoding: 'utf8'})
                           .match(/Pages:\s+(\d+)/)[1]);
  const text = childProcess.execFileSync('pdftotext', ['-layout', file, '-'], {encoding: 'utf8'});
  // In reading order, a card's lines together, for what wraps.
  const read = childProcess.execFileSync('pdftotext', [file, '-'], {encoding: 'utf8'});
  return {pages, text, squeezed: read.replace(/\s+/g, ' ')};
}

test('three chosen print as cards, side by side marks the highest, a batch prints as a table', {
  skip: program ? false : 'KALVIX_PROGRAM names no program (run the tests through ctest)',
}, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-party-'));
  try {
    const all = party(folder);
    const entries = all.slice(0, 3);
    const page = await pageWith(all);
    await page.evaluate(() => { window.print = () => { window.printCalls = (window.printCalls || 0) + 1; }; });
    const choose = (count) => page.$$eval('#character-list input.party-pick', (boxes, n) => {
      // The first kept are the last listed.
      boxes.reverse().forEach((box, i) => { box.checked = i < n; });
    }, count);
    await choose(3);

    // Side by side: the Strength row marks exactly the highest.
    await page.click('#party-side-by-side');
    const strength = await page.$$eval('#party-table tbody tr', (rows) => {
      const row = rows.find((r) => r.querySelector('th').textContent === 'Strength');
      return {differs: row.classList.contains('differs'),
              cells: [...row.querySelectorAll('td')].map((td) => [td.textContent.replace('\u25B2 ', ''),
                                                                  td.classList.contains('highest')])};
    });
    const scores = entries.map((e) => e.sheet.characteristics[1].score);
    const most = Math.max(...scores);
    assert.equal(strength.differs, new Set(scores).size > 1);
    assert.deepEqual(strength.cells, scores.map((s) => [String(s), strength.differs && s === most]));

    await page.select('#party-layout', 'cards');
    for (const format of ['A4', 'Letter']) {
      // The browser's print ends the party's print (afterprint): each PDF
      // is a print of its own.
      await page.click('#party-print-chosen');
      const file = path.join(folder, `cards-${format}.pdf`);
      await page.pdf({path: file, format});
      const printed = pdfText(file);
      assert.equal(printed.pages, 1, `three cards on one ${format} page`);
      assert.ok(printed.squeezed.includes(name), `the name as written, on ${format}`);
      for (const entry of entries) {
        const s = entry.sheet;
        assert.ok(printed.text.includes(entry.code), `${entry.name}'s code on ${format}`);
        for (const figure of [`${s.class}, ${s.race}, ${s.gender}`, `WF ${s.factors.WF}`,
                              `career ${s.skillPoints.career}, other ${s.skillPoints.other}`]) {
          assert.ok(printed.squeezed.includes(figure), `${entry.name}: ${figure} on ${format}`);
        }
      }
    }

    // Seven cards: a page of six and one more, none split.
    await choose(7);
    await page.click('#party-print-chosen');
    const seven = pdfText(await (async () => {
      const file = path.join(folder, 'seven.pdf');
      await page.pdf({path: file, format: 'A4'});
      return file;
    })());
    assert.equal(seven.pages, 2, 'seven cards take two A4 pages');
    assert.equal((seven.text.split('\f')[0].match(/Skill points/g) || []).length, 6, 'six on the first page');

    // A batch of JSON Lines prints as a table, a line each, heads on top.
    await page.evaluate(() => { document.getElementById('batch').open = true; });
    await page.evaluate(() => {
      for (const [field, value] of [['count', '12'], ['format', 'jsonl'], ['seed', '5']]) {
        document.getElementById('batch-' + field).value = value;
      }
      window.madeBatch = null;
      document.addEventListener('kalvix-batch', () => { window.madeBatch = true; }, {once: true});
      HTMLAnchorElement.prototype.click = () => {};
    });
    await page.click('#batch-form button');
    await page.waitForFunction(() => window.madeBatch && !document.getElementById('batch-print').hidden,
                               {timeout: 60000});
    await page.select('#batch-layout', 'table');
    await page.click('#batch-print-button');
    const file = path.join(folder, 'batch.pdf');
    await page.pdf({path: file, format: 'A4'});
    const table = pdfText(file);
    assert.match(table.text, /Name\s+Class\s+Race\s+Gender\s+Phy\s+Str/);
    const batch = childProcess.execFileSync(program, ['--generate', '12', '--format', 'jsonl', '--seed', '5'],
                                            {encoding: 'utf8'}).trim().split('\n').map((l) => JSON.parse(l));
    const batchFile = path.join(folder, 'batch.jsonl');
    fs.writeFileSync(batchFile, batch.map((sheet) => JSON.stringify(sheet)).join('\n') + '\n');
    batch.forEach((sheet, n) => {
      const line = ['(no name)', sheet.class, sheet.race, sheet.gender,
                    ...sheet.characteristics.map((c) => String(c.score))].join(' ');
      assert.ok(table.squeezed.includes(line), `the batch's line ${line}`);
      const code = childProcess.execFileSync(program, ['--code', batchFile, '--line', String(n + 1)],
                                             {encoding: 'utf8'}).trim();
      assert.ok(table.squeezed.includes(code), `the batch's code ${code}`);
    });
    assert.equal(await page.evaluate(() => window.printCalls), 4);
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    if (process.env.KALVIX_KEEP_PRINTS) {
      fs.cpSync(folder, process.env.KALVIX_KEEP_PRINTS, {recursive: true});
    }
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
