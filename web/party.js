// The party on the page: characters chosen in Characters (a box on each
// line) set side by side, the highest number of each row marked, and
// printed through the browser's print as sheets (a page each, with room for
// name, player, equipment and notes), cards (six a page) or a table (a line
// each, its heads on every page), as `kalvix --roster` lays them out on
// paper. A batch of JSON Lines made with "Many characters" prints the same
// way. What prints is built from the JSON sheets the program wrote.
(function () {
  'use strict';
  // The kept entries by the store's key, as the list last showed them.
  let entries = new Map();
  // The last batch of JSON Lines, as sheets.
  let batch = [];

  const element = (id) => document.getElementById(id);

  function make(tag, properties, children) {
    const made = Object.assign(document.createElement(tag), properties || {});
    for (const child of children || []) {
      made.append(child);
    }
    return made;
  }

  // A character from its JSON sheet: the figures every layout shows, in
  // the order the terminal program shows them, numbers as the sheet rounds
  // them (the body and the capacities to a tenth).
  function character(json, code) {
    const sheet = JSON.parse(json);
    const tenth = (value) => Number(value).toFixed(1);
    const figures = [['Class', sheet.class], ['Race', sheet.race], ['Gender', sheet.gender]];
    for (const c of sheet.characteristics) {
      figures.push([c.name, String(c.score), c.score]);
    }
    figures.push(['Height cm', tenth(sheet.body.heightCm), sheet.body.heightCm],
                 ['Mass kg', tenth(sheet.body.massKg), sheet.body.massKg],
                 ['CC', tenth(sheet.factors.CC), sheet.factors.CC],
                 ['LC', tenth(sheet.factors.LC), sheet.factors.LC]);
    for (const factor of ['DF', 'SR', 'SF', 'WF']) {
      figures.push([factor, String(sheet.factors[factor]), sheet.factors[factor]]);
    }
    figures.push(['Career SP', String(sheet.skillPoints.career), sheet.skillPoints.career],
                 ['Other SP', String(sheet.skillPoints.other), sheet.skillPoints.other]);
    const planet = sheet.birthPlanet || {};
    figures.push(['Gravity', planet.gravity || ''], ['Atmosphere', planet.atmosphere || ''],
                 ['Climate', planet.climate || '']);
    return {name: sheet.name || '', screen: sheet.screen || [], code: code || '', figures};
  }

  function chosen() {
    const picked = [];
    for (const box of document.querySelectorAll('#character-list input.party-pick:checked')) {
      const entry = entries.get(Number(box.closest('li').dataset.id));
      if (entry) {
        picked.push(character(entry.json, entry.code));
      }
    }
    // The list shows the newest first; the party goes in the order kept.
    return picked.reverse();
  }

  function say(text) {
    const line = element('party-status');
    line.textContent = text;
    line.hidden = text === '';
  }

  // Side by side: a column a character, a row a figure; a row whose
  // figures differ is marked, and in it the highest numbers.
  function compare() {
    const party = chosen();
    const place = element('party-compare');
    place.replaceChildren();
    if (party.length < 2) {
      say('Choose two characters or more to set side by side.');
      return;
    }
    say('');
    const head = make('tr', {}, [make('th', {scope: 'col', textContent: ''})]);
    party.forEach((c) => head.append(make('th', {scope: 'col', textContent: c.name || '(no name)'})));
    const body = make('tbody');
    const rows = party[0].figures.map((figure, i) => [figure[0], party.map((c) => c.figures[i])]);
    rows.push(['Code', party.map((c) => ['Code', c.code])]);
    // (No destructuring in the loop's head: the build's minifier drops it.)
    for (const pair of rows) {
      const heading = pair[0];
      const cells = pair[1];
      const differs = cells.some((cell) => cell[1] !== cells[0][1]);
      const numbers = cells.every((cell) => typeof cell[2] === 'number');
      const most = numbers ? Math.max(...cells.map((cell) => cell[2])) : null;
      const row = make('tr', {className: differs ? 'differs' : ''},
                       [make('th', {scope: 'row', textContent: heading})]);
      for (const cell of cells) {
        const highest = differs && numbers && cell[2] === most;
        const td = make('td', {textContent: cell[1]});
        if (highest) {
          td.className = 'highest';
          td.prepend(make('span', {className: 'mark', textContent: '\u25B2 '}));
          td.title = 'highest';
        }
        row.append(td);
      }
      body.append(row);
    }
    place.append(make('table', {id: 'party-table'}, [make('thead', {}, [head]), body]));
  }

  function roomLine(label, value) {
    return make('p', {className: 'room-line'}, [make('b', {textContent: label + ' '}),
                                               make('span', {textContent: value || ''})]);
  }

  function sheetPage(c) {
    return make('section', {className: 'party-sheet'}, [
      roomLine('Name:', c.name), roomLine('Player:', ''),
      make('pre', {textContent: c.screen.join('\n')}),
      make('div', {className: 'room equipment'}, [make('b', {textContent: 'Equipment'})]),
      make('div', {className: 'room notes'}, [make('b', {textContent: 'Notes'})]),
      make('p', {className: 'code', textContent: c.code ? 'Share code: ' + c.code : ''}),
    ]);
  }

  function card(c) {
    const f = Object.fromEntries(c.figures.map((figure) => [figure[0], figure[1]]));
    const scores = c.figures.slice(3, 17);
    const table = make('table', {className: 'scores'});
    for (let row = 0; row < 7; ++row) {
      table.append(make('tr', {}, [0, 7].flatMap((column) => [
        make('th', {textContent: scores[row + column][0]}),
        make('td', {textContent: scores[row + column][1]})])));
    }
    return make('section', {className: 'party-card'}, [
      make('h3', {textContent: c.name || '(no name)'}),
      make('p', {textContent: `${f.Class}, ${f.Race}, ${f.Gender}`}),
      table,
      make('p', {textContent: `Height ${f['Height cm']} cm  Mass ${f['Mass kg']} kg`}),
      make('p', {textContent: `CC ${f.CC} kg  LC ${f.LC} kg`}),
      make('p', {textContent: `DF ${f.DF}  SR ${f.SR}  SF ${f.SF}  WF ${f.WF}`}),
      make('p', {textContent: `Skill points: career ${f['Career SP']}, other ${f['Other SP']}`}),
      make('p', {className: 'code', textContent: c.code ? 'Code ' + c.code : ''}),
    ]);
  }

  // Six cards a page, each page a block of its own that fits the page, so
  // that no card is ever split between two.
  function cardPages(party) {
    const pages = [];
    for (let start = 0; start < party.length; start += 6) {
      pages.push(make('div', {className: 'party-card-page'}, party.slice(start, start + 6).map(card)));
    }
    return pages;
  }

  // The table's heads, short as on the terminal program's table, so that a
  // line with its code fits across a page on its side.
  const shortHeads = ['Class', 'Race', 'Gender', 'Phy', 'Str', 'Con', 'Agi', 'Dex', 'Emp', 'Int',
                      'Psi', 'Itu', 'Bra', 'Lea', 'GTA', 'Mec', 'Ele', 'Ht cm', 'kg', 'CC', 'LC',
                      'DF', 'SR', 'SF', 'WF', 'CSP', 'OSP'];

  function tableOf(party) {
    const heads = ['Name', ...shortHeads, 'Code'];
    return make('table', {className: 'party-lines'}, [
      make('thead', {}, [make('tr', {}, heads.map((h) => make('th', {textContent: h})))]),
      make('tbody', {}, party.map((c) => make('tr', {}, [
        make('td', {textContent: c.name || '(no name)'}),
        ...c.figures.slice(0, 27).map((figure) => make('td', {textContent: figure[1]})),
        make('td', {textContent: c.code})]))),
    ]);
  }

  // The party laid out for print in #party-print; the print stylesheet
  // shows only that while body has the class party-printing.
  function layOut(party, layout) {
    const place = element('party-print');
    place.className = 'party-' + layout;
    place.replaceChildren(...(layout === 'sheets' ? party.map(sheetPage)
                              : layout === 'cards' ? cardPages(party) : [tableOf(party)]));
  }

  function print(party, layout) {
    if (party.length === 0) {
      say('Choose the characters to print first.');
      return;
    }
    say('');
    layOut(party, layout);
    document.body.classList.add('party-printing');
    window.print();
  }

  function layoutChoice(id) {
    const select = make('select', {id: id});
    for (const layout of ['sheets', 'cards', 'table']) {
      select.append(make('option', {value: layout, textContent: layout}));
    }
    return select;
  }

  // From Characters, each time it shows its list.
  function listed(shown) {
    entries = new Map(shown.map((entry) => [entry.id, entry]));
    for (const item of document.querySelectorAll('#character-list li')) {
      if (!item.querySelector('input.party-pick')) {
        const box = make('input', {type: 'checkbox', className: 'party-pick'});
        const line = item.querySelector('.character');
        box.setAttribute('aria-label', 'Choose ' + line.textContent);
        line.prepend(box);
      }
    }
    element('party').hidden = shown.length === 0;
  }

  // A batch's sheet's code, from the program, which replays it first; none
  // for a line over the program's bound, which is not handed over.
  function codeOf(line) {
    return KalvixTexts.handOver([line], ([pointer], [bytes]) =>
      UTF8ToString(Module['_kalvixSheetCode'](pointer, bytes)), () => '');
  }

  // Under the batch's status line, made once the batch form is there.
  function batchOffer() {
    if (!element('batch-print')) {
      element('batch-status').after(make('p', {id: 'batch-print', hidden: true}, [
        make('label', {}, ['Print this batch as ', layoutChoice('batch-layout')]), ' ',
        make('button', {type: 'button', id: 'batch-print-button', textContent: 'Print',
                        onclick: () => print(batch, element('batch-layout').value)}),
      ]));
    }
    return element('batch-print');
  }

  function batchMade(detail) {
    const offer = batchOffer();
    batch = [];
    if (detail.name.endsWith('.jsonl')) {
      detail.blob.text().then((text) => {
        batch = text.split('\n').filter((line) => line).map((line) => character(line, codeOf(line)));
        offer.hidden = false;
      }).catch(() => {
        // Not sheets the page can read: nothing to print.
        batch = [];
        offer.hidden = true;
      });
    } else {
      offer.hidden = true;
    }
  }

  function setUp() {
    const list = element('character-list');
    const party = make('div', {id: 'party', hidden: true}, [
      make('button', {type: 'button', id: 'party-side-by-side', textContent: 'Side by side'}),
      make('label', {}, ['Print as ', layoutChoice('party-layout')]),
      make('button', {type: 'button', id: 'party-print-chosen', textContent: 'Print chosen'}),
      make('p', {id: 'party-status', role: 'status', hidden: true}),
      make('div', {id: 'party-compare'}),
    ]);
    list.after(party);
    element('party-side-by-side').addEventListener('click', compare);
    element('party-print-chosen').addEventListener(
        'click', () => print(chosen(), element('party-layout').value));
    document.body.append(make('div', {id: 'party-print', 'aria-hidden': 'true'}));
    window.addEventListener('afterprint', () => document.body.classList.remove('party-printing'));
    document.addEventListener('kalvix-characters', (event) => listed(event.detail.entries));
    document.addEventListener('kalvix-batch', (event) => batchMade(event.detail));
  }

  if (document.getElementById('characters')) {
    setUp();
  } else {
    document.addEventListener('DOMContentLoaded', setUp);
  }

})();
