// The page's "Many characters": a form that makes a batch of characters in
// the page, from the same options and by the same code as `kalvix --generate`
// (src/web/WebBatch.cpp), and downloads it as one file. A seed gives the
// same file as the terminal program; without one the page draws a seed and
// shows it, so that the batch can be made again. The parts come from the
// program as they are made and are joined here into the file.
var KalvixBatch = (function () {
  'use strict';
  const extensions = {jsonl: 'jsonl', csv: 'csv', text: 'txt'};
  let parts = [];
  let link = null;

  function names(list) {
    return Module['UTF8ToString'](Module['_kalvixBatchNames'](list)).split('\n');
  }

  function element(tag, properties, children) {
    const made = Object.assign(document.createElement(tag), properties || {});
    for (const child of children || []) {
      made.append(child);
    }
    return made;
  }

  function choice(name, label, values, any) {
    const select = element('select', {id: 'batch-' + name, name: name});
    if (any) {
      select.append(element('option', {value: '', textContent: any}));
    }
    for (const value of values) {
      select.append(element('option', {value: value, textContent: value}));
    }
    return element('label', {}, [label + ' ', select]);
  }

  // 64 bits from the browser's random source, in decimal, as --seed takes it.
  function drawnSeed() {
    const words = new Uint32Array(2);
    crypto.getRandomValues(words);
    return ((BigInt(words[0]) << BigInt(32)) | BigInt(words[1])).toString();
  }

  // The command line that makes the same file (or, with `odds`, the same
  // picture of the odds) with the terminal program.
  function commandOf(form, odds) {
    let command = `kalvix --generate ${form.count.value.trim()}`;
    for (const name of ['class', 'race', 'gender']) {
      if (form[name].value) {
        command += ` --${name} ${form[name].value}`;
      }
    }
    // The spend policy and the dice when they are not the defaults, the
    // first of each list.
    if (form.spend.selectedIndex > 0) {
      command += ` --spend ${form.spend.value}`;
    }
    if (form.dice.selectedIndex > 0) {
      command += ` --dice=${form.dice.value}`;
    }
    const format = odds ? '--stats --format svg' : `--format ${form.format.value}`;
    return command + ` ${format} --seed ${form.seed.value.trim()}`;
  }

  function say(text, failed) {
    const status = document.getElementById('batch-status');
    status.textContent = text;
    status.classList.toggle('failed', Boolean(failed));
  }

  // The form's values as the program takes them, by the names of their
  // fields.
  const fields = ['count', 'class', 'race', 'gender', 'spend', 'dice', 'format', 'seed'];
  function values(form, names) {
    return names.map((name) => (name === 'count' || name === 'seed' ? form[name].value.trim()
                                                                       : form[name].value));
  }
  // The message of a batch refused before the program saw it: a value over
  // the bound of a text.
  let refusal = '';
  function handOver(form, names, use) {
    refusal = '';
    const texts = values(form, names);
    return KalvixTexts.handOver(texts, use, (index) => {
      refusal = `the form's ${names[index]} is too long: ` +
          KalvixTexts.overLimit(lengthBytesUTF8(texts[index]));
      return null;
    });
  }

  function message() {
    return refusal || Module['UTF8ToString'](Module['_kalvixBatchMessage']());
  }

  // Called directly, not through ccall: the game waits for a key meanwhile,
  // and ccall would take the call for one that waits too. The count is
  // handed over as it was typed, for the program to read as --generate reads
  // it.
  function make(form) {
    const status = handOver(form, fields, (texts) => Module['_kalvixMakeBatch'](...texts));
    return status === null ? 2 : status;
  }

  // The odds of the batch, counted by the program as the batch is made, drawn
  // by it as an SVG picture (the one --stats --format svg writes).
  function odds(form) {
    return handOver(form, fields.filter((name) => name !== 'format'),
                    (texts) => Module['UTF8ToString'](Module['_kalvixBatchOdds'](...texts))) || '';
  }

  function showOdds(form) {
    if (!form.seed.value.trim()) {
      form.seed.value = drawnSeed();
    }
    const place = document.getElementById('batch-odds');
    place.replaceChildren();
    say('Counting the odds\u2026');
    setTimeout(() => {
      const picture = odds(form);
      if (!picture) {
        say(message(), true);
        return;
      }
      // Parsed as XML, not as HTML: the picture is taken as it was written.
      const svg = new DOMParser().parseFromString(picture, 'image/svg+xml').documentElement;
      const download = element('a', {
        href: 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(picture),
        download: `kalvix-odds-${form.count.value.trim()}-${form.seed.value.trim()}.svg`,
        textContent: 'Download the odds (.svg)'});
      place.append(document.importNode(svg, true), download);
      say(`The same odds on a terminal: ${commandOf(form, true)}`);
    }, 20);
  }

  function offer(form, blob) {
    if (link.href) {
      URL.revokeObjectURL(link.href);
    }
    const count = form.count.value.trim();
    link.href = URL.createObjectURL(blob);
    link.download = `kalvix-${count}-characters-${form.seed.value.trim()}.` +
                    extensions[form.format.value];
    link.textContent = `Download ${count} characters (.${extensions[form.format.value]})`;
    link.hidden = false;
    link.click();
  }

  function submit(event) {
    event.preventDefault();
    const form = event.target;
    if (!form.seed.value.trim()) {
      form.seed.value = drawnSeed();
    }
    link.hidden = true;
    say('Making the characters\u2026');
    form.querySelector('button').disabled = true;
    // The words above are shown before the page is busy making them.
    setTimeout(() => {
      parts = [];
      const status = make(form);
      form.querySelector('button').disabled = false;
      if (status !== 0) {
        parts = [];
        say(message(), true);
        return;
      }
      const blob = new Blob(parts, {type: 'text/plain;charset=utf-8'});
      parts = [];
      say(`Made. The same file again, here or on a terminal: ${commandOf(form)}`);
      offer(form, blob);
      // The keys go back to the game, as after any other control.
      KalvixTerminal.focusGame();
      document.dispatchEvent(new CustomEvent('kalvix-batch', {detail: {blob: blob,
        name: link.download}}));
    }, 20);
  }

  function build() {
    const most = KalvixTables.get().batchMost;
    const form = element('form', {id: 'batch-form'}, [
      element('label', {}, ['Count ', element('input', {
        id: 'batch-count', name: 'count', type: 'number', min: '1', max: String(most),
        value: '20', required: true})]),
      choice('class', 'Class', names(0), 'any'),
      choice('race', 'Race', names(1), 'any'),
      choice('gender', 'Gender', names(2), 'either'),
      choice('spend', 'Spend', names(4)),
      choice('dice', 'Dice', names(5)),
      choice('format', 'Format', names(3)),
      element('label', {}, ['Seed ', element('input', {
        id: 'batch-seed', name: 'seed', inputMode: 'numeric', autocomplete: 'off',
        placeholder: 'drawn at random', pattern: '[0-9]*'})]),
      element('button', {type: 'submit', textContent: 'Make and download'}),
      element('button', {type: 'button', id: 'batch-show-odds', textContent: 'Show the odds'}),
    ]);
    form.addEventListener('submit', submit);
    form.querySelector('#batch-show-odds').addEventListener('click', () => showOdds(form));
    link = element('a', {id: 'batch-download', hidden: true});
    const part = element('details', {id: 'batch'}, [
      element('summary', {textContent: 'Many characters'}),
      element('p', {textContent: `Up to ${most} characters at once, each one played by the ` +
                                 'program itself, in one file: JSON Lines (each line a sheet ' +
                                 'that replays), a CSV table or the text sheets.'}),
      form,
      element('p', {id: 'batch-status', role: 'status'}),
      link,
      element('div', {id: 'batch-odds'}),
    ]);
    // Its fields take typing of their own: a click there keeps the keys.
    part.dataset.keepsFocus = '';
    document.getElementById('below').append(part);
  }

  // The program's functions are there once its module has started.
  function whenReady() {
    if (Module['calledRun']) {
      build();
    } else {
      const previous = Module['onRuntimeInitialized'];
      Module['onRuntimeInitialized'] = () => {
        if (previous) {
          previous();
        }
        build();
      };
    }
  }

  if (document.getElementById('below')) {
    whenReady();
  } else {
    document.addEventListener('DOMContentLoaded', whenReady);
  }

  return {part: (bytes) => parts.push(bytes)};
})();
