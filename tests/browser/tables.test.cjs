'use strict';
// Every prompt the program names (src/console/Prompt.h, handed to the page
// at start by web/tables.js) has the page's words for it and the keys of its
// tray, so that a prompt renamed or added on the program's side cannot leave
// the page silent at it.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');

// The prompts' names as the program's own table of them lists them.
function programPromptNames() {
  const header = fs.readFileSync(path.join(__dirname, '../../src/console/Prompt.h'), 'utf8');
  const table = header.match(/names = \{([^}]*)\}/);
  assert.ok(table, 'the table of prompt names in src/console/Prompt.h');
  return [...table[1].matchAll(/"([^"]+)"/g)].map((m) => m[1]);
}

test('every prompt the program names is said and offered on the page', async () => {
  const page = await run.openPage('10:00:00.00');
  await support.waitForRow(page, 16, 11, 'Select one');
  const names = programPromptNames();
  const shown = await page.evaluate((list) => list.map((name) => {
    document.dispatchEvent(new CustomEvent('kalvix-prompt', {detail: {prompt: name}}));
    return {name: name, said: document.getElementById('spoken').textContent,
            keys: document.getElementById('tray').children.length};
  }), names);
  assert.equal(shown.length, 10);
  for (const prompt of shown) {
    assert.notEqual(prompt.said, '', `${prompt.name}: nothing said`);
    assert.ok(prompt.keys > 0, `${prompt.name}: no keys on the tray`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
