'use strict';
// A phone held upright: the choices of each prompt as buttons beside the
// grid, made from what the program hands over with the prompt. A whole
// character by those buttons and the tray alone, each prompt's buttons
// compared with its data and with the screen the scripted terminal shows;
// + held down gives point after point; the buttons' sizes and gaps as the
// browser lays them out; the note about turning the phone gone once seen.
const support = require('./support.cjs');
const run = support.browserTestFile();

const assert = require('node:assert/strict');
const {test} = require('node:test');

const time = '20:15:07.42';
const upright = {
  360: {width: 360, height: 780, hasTouch: true, isMobile: true},
  390: {width: 390, height: 844, hasTouch: true, isMobile: true},
};

// Every prompt's data as the page was handed it, kept as it comes.
async function openUpright(viewport) {
  const page = await run.openPage(time, {viewport});
  await page.evaluateOnNewDocument(() => {
    window.kalvixChoices = [];
    document.addEventListener('kalvix-choices', (event) => window.kalvixChoices.push(event.detail));
  });
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  return page;
}

function lastData(page) {
  return page.evaluate(() => window.kalvixChoices[window.kalvixChoices.length - 1]);
}

// The choice buttons as shown: their key, text and whether they may be
// tapped; and the lines of the bonus points.
function shownChoices(page) {
  return page.$$eval('#choices button, #choices .line', (items) => items
      .filter((item) => item.offsetParent !== null && !item.classList.contains('heading'))
      .map((item) => ({
        key: item.dataset.key || null,
        text: Array.from(item.children, (part) => part.textContent),
        enabled: item.tagName === 'BUTTON' && !item.disabled,
        pressed: item.getAttribute('aria-pressed'),
      })));
}

async function tapElement(page, handle) {
  await handle.evaluate((element) => element.scrollIntoView({block: 'center'}));
  const box = await handle.boundingBox();
  assert.ok(box, 'the button is shown');
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await support.settle(page);
}

async function tapChoice(page, key) {
  const handle = await page.$(`#choices button[data-key="${key}"]`);
  assert.ok(handle, `a choice strikes "${key}"`);
  await tapElement(page, handle);
}

async function tapTray(page, label) {
  for (const handle of await page.$$('#tray button')) {
    const text = await handle.evaluate((b) => (b.offsetParent === null ? null : b.textContent));
    if (text === label) {
      await tapElement(page, handle);
      return;
    }
  }
  assert.fail(`"${label}" shown in the tray`);
}

// The buttons agree with the data, and the data with the screen the
// scripted terminal shows for the same keys: the class menu's lines, the
// races drawn in bright white, the adjustment's numbers.
async function checkChoices(page, expected) {
  const {prompt, data} = await lastData(page);
  assert.equal(prompt, expected.prompt);
  const shown = await shownChoices(page);
  const rows = expected.rows;
  const attributes = expected.screen.attributes;
  if (prompt === 'adjustment') {
    assert.equal(shown.length, 14);
    data.lines.forEach((line, i) => {
      const row = rows[i + 4];
      assert.equal(row.slice(0, line.name.length), line.name, `line ${i + 1}'s name`);
      assert.equal(Number(row.slice(18, 21)), line.roll, `${line.name}: roll`);
      assert.equal(Number(row.slice(25, 27)), line.score, `${line.name}: score`);
      assert.equal(shown[i].text[0], line.name);
      assert.equal(shown[i].enabled, line.selectable, `${line.name}: may be selected`);
      if (line.selectable) {
        assert.equal(Number(row.slice(39, 42)), line.bonus, `${line.name}: bonus`);
        assert.equal(shown[i].text.slice(1).join('|'), [line.roll, line.score,
          line.next === null ? '' : `(${line.next})`, `+${line.bonus}`].join('|'));
        assert.equal(shown[i].pressed, String(i + 1 === data.selected));
      }
      // The highlight bar stands on the selected line.
      assert.equal(attributes[i + 4][0] === 0x70, i + 1 === data.selected, `${line.name}: highlight`);
    });
    assert.equal(Number(rows[20].match(/Bonus:\s+(\d+)/)[1]), data.pool, 'the pool');
    return data;
  }
  assert.deepEqual(shown.map((c) => c.key), data.choices.map((c) => c.key));
  assert.deepEqual(shown.map((c) => c.text.slice(0, 2)), data.choices.map((c) => [c.mark, c.label]));
  assert.deepEqual(shown.map((c) => c.enabled), data.choices.map((c) => c.enabled));
  if (prompt === 'class-menu') {
    data.choices.forEach((c, i) => assert.equal(rows[17 + i].trim(), `${c.mark}.)  ${c.label}`));
  }
  if (prompt === 'race-choice') {
    data.choices.forEach((c, i) => {
      assert.ok(rows[6 + i].slice(32).startsWith(`${c.mark}.) ${c.label}`), `race line ${i + 1}`);
      assert.equal((attributes[6 + i][32] & 15) === 15, c.enabled, `${c.label}: drawn as available`);
      assert.equal(c.note === '', c.enabled && !/[A-Z][a-z][a-z][-+]\d/.test(rows[6 + i]),
                   `${c.label}: a note where one is due`);
    });
  }
  return data;
}

test('a whole character by the upright phone\'s choice buttons alone, at 360x780', async () => {
  const page = await openUpright(upright[360]);
  const struck = [];
  const check = async (what) => {
    const expected = support.expectedRun(time, struck);
    await support.assertScreen(page, expected, what);
    return expected;
  };
  const met = new Set();
  const step = async (what, act) => {
    const expected = await check(what);
    met.add(expected.prompt);
    if (['class-menu', 'adjustment', 'race-choice', 'gender', 'tech-question']
        .includes(expected.prompt)) {
      await checkChoices(page, expected);
    } else {
      assert.equal(await page.$eval('#choices', (panel) => panel.hidden), true, `${what}: no choices`);
    }
    await act();
  };
  await step('class menu', async () => { await tapChoice(page, 'b'); struck.push('b'); });
  await step('keep prompt', async () => { await tapTray(page, 'SPACE'); struck.push(' '); });
  // A tap on GTA's line moves the highlight there, then a point for it.
  await step('adjustment', async () => {
    const lines = await page.$$('#choices button.line');
    const names = await Promise.all(lines.map((l) => l.evaluate((b) => b.children[0].textContent)));
    await tapElement(page, lines[names.indexOf('GTA')]);
  });
  let data = (await lastData(page)).data;
  assert.equal(data.lines[data.selected - 1].name, 'GTA');
  // The tap struck cursor keys: those the grid after it matches.
  const afterTap = JSON.stringify(await support.gridRows(page));
  const moves = [['ArrowDown'], ['ArrowUp'], ['ArrowDown', 'ArrowDown'], ['ArrowUp', 'ArrowUp']]
      .find((keys) => JSON.stringify(support.expectedRun(time, [...struck, ...keys]).rows) === afterTap);
  assert.ok(moves, 'the tap moved the highlight as cursor keys do');
  struck.push(...moves);
  await step('a point for GTA', async () => { await tapTray(page, '+'); struck.push('+'); });
  await step('done', async () => { await tapTray(page, 'RETURN'); struck.push('Enter'); });
  await step('planet summary', async () => { await tapTray(page, 'Any key'); struck.push(' '); });
  data = await checkChoices(page, support.expectedRun(time, struck));
  const race = data.choices.find((c) => c.enabled);
  // A race that may not be chosen cannot be tapped.
  const refused = data.choices.find((c) => !c.enabled);
  assert.ok(refused && refused.note.length > 0, 'a race that does not fit says why');
  assert.equal(await page.$eval(`#choices button[data-key="${refused.key}"]`, (b) => b.disabled), true);
  await step('race choice', async () => { await tapChoice(page, race.key); struck.push(race.key); });
  await step('gender', async () => { await tapChoice(page, 'f'); struck.push('f'); });
  await step('tech question', async () => { await tapChoice(page, 'm'); struck.push('m'); });
  await step('closing prompts', async () => { await tapTray(page, 'P'); struck.push('p'); });
  const expected = await check('prepared sheet');
  assert.equal(expected.prepared.length, 1);
  assert.deepEqual([...met].sort(), ['adjustment', 'class-menu', 'closing-prompts', 'gender',
    'keep-set', 'planet-summary', 'race-choice', 'tech-question']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('+ held down gives point after point', async () => {
  const page = await openUpright(upright[390]);
  await support.pressKeys(page, ['a', ' ']);
  const before = (await lastData(page)).data.pool;
  const plus = await (async () => {
    for (const handle of await page.$$('#tray button')) {
      if (await handle.evaluate((b) => b.textContent === '+')) {
        return handle;
      }
    }
    return null;
  })();
  await plus.evaluate((element) => element.scrollIntoView({block: 'center'}));
  const box = await plus.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 1200));
  await page.mouse.up();
  await support.settle(page);
  const after = (await lastData(page)).data.pool;
  assert.ok(before - after >= 4, `a held + gave ${before - after} points`);
  // And not one more once the finger is up.
  await new Promise((resolve) => setTimeout(resolve, 400));
  await support.settle(page);
  assert.equal((await lastData(page)).data.pool, after);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Every button the player taps, as laid out: its box and font size, and
// whether it ends or throws something away.
function buttonBoxes(page) {
  return page.$$eval('#choices button, #tray button, #below button, #below a, #turn',
                     (items) => items.filter((item) => item.offsetParent !== null).map((item) => {
                       const r = item.getBoundingClientRect();
                       return {
                         text: item.textContent.trim().slice(0, 20),
                         tap: item.tagName !== 'P',
                         away: Boolean(item.closest('.away')),
                         left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                         font: parseFloat(getComputedStyle(item).fontSize),
                       };
                     }));
}

function distance(a, b) {
  const dx = Math.max(0, Math.max(a.left, b.left) - Math.min(a.right, b.right));
  const dy = Math.max(0, Math.max(a.top, b.top) - Math.min(a.bottom, b.bottom));
  return Math.hypot(dx, dy);
}

for (const width of [360, 390]) {
  test(`sizes and gaps of the buttons, ${width} px wide`, async () => {
    const page = await openUpright(upright[width]);
    const stops = [['class menu', []], ['keep prompt', ['c']], ['bonus points', [' ']],
                   ['race choice', ['Enter', ' ']]];
    for (const [what, keys] of stops) {
      await support.pressKeys(page, keys);
      const boxes = await buttonBoxes(page);
      const taps = boxes.filter((b) => b.tap);
      assert.ok(taps.length > 0);
      for (const b of taps) {
        assert.ok(b.right - b.left >= 48 && b.bottom - b.top >= 48,
                  `${what}: "${b.text}" is ${b.right - b.left}x${b.bottom - b.top}`);
        assert.ok(b.font >= 14, `${what}: "${b.text}" text ${b.font} px`);
        assert.ok(b.left >= 0 && b.right <= width + 0.5, `${what}: "${b.text}" within the width`);
      }
      for (let i = 0; i < taps.length; ++i) {
        for (let j = i + 1; j < taps.length; ++j) {
          const [a, b] = [taps[i], taps[j]];
          const gap = distance(a, b);
          assert.ok(gap >= 8 - 0.5, `${what}: "${a.text}" and "${b.text}" ${gap} px apart`);
          if (a.away !== b.away) {
            assert.ok(gap >= 24 - 0.5, `${what}: "${a.away ? a.text : b.text}" only ${gap} px ` +
                      `from "${a.away ? b.text : a.text}"`);
          }
        }
      }
      assert.ok(taps.some((b) => b.away), `${what}: a key that ends or throws away`);
    }
    await page.close();
  });
}

test('the note about turning the phone goes once it has been seen', async () => {
  const page = await openUpright(upright[390]);
  // Not seen yet in this browser.
  await page.evaluate(() => localStorage.removeItem('kalvix.turn-seen'));
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await support.settle(page);
  const shown = () => page.$eval('#turn', (note) => note.offsetParent !== null);
  assert.equal(await shown(), true);
  await support.pressKeys(page, ['a']);
  assert.equal(await shown(), false);
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  assert.equal(await shown(), false, 'nor after a reload');
  await page.close();
});
