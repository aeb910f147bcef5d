// Names and exports on the page, made by the program (src/web/PageExport.cpp)
// with the terminal program's own code, so that a file downloaded here is
// byte for byte what `kalvix --export` writes of the same sheets: the
// formats for the tabletops, as downloads and "Copy stat block", for the
// sheet after P, for each entry of Characters and for a selection of them.
var KalvixExports = (function () {
  'use strict';
  // The formats, as --export names them, with how the page offers them.
  const formats = [
    {name: 'foundry', label: 'Foundry', extension: '.json', type: 'application/json'},
    {name: 'roll20', label: 'Roll20', extension: '.json', type: 'application/json'},
    {name: 'statblock', label: 'Stat block', extension: '.txt', type: 'text/plain;charset=utf-8'},
    {name: 'csv', label: 'CSV', extension: '.csv', type: 'text/csv;charset=utf-8'},
  ];

  // Calls the program with texts in its memory (through KalvixTexts, which
  // measures each first): its answer, "T" and the text made or "E" and why
  // not, as {text} or {error}.
  function call(name, failing, first, texts) {
    const all = [first, ...texts];
    const answer = KalvixTexts.handOver(all, (pointers, lengths) => {
      const args = [pointers[0]];
      for (let i = 1; i < pointers.length; ++i) {
        args.push(pointers[i], lengths[i]);
      }
      return UTF8ToString(Module['_' + name](...args));
    }, (index) => `E${failing}: ${KalvixTexts.overLimit(lengthBytesUTF8(all[index]))}`);
    return answer[0] === 'T' ? {text: answer.slice(1)} : {error: answer.slice(1)};
  }

  // The sheets (kept JSON texts) in the format, as one file.
  function exported(format, sheets) {
    return call('kalvixExport', 'cannot export', format, [sheets.join('\u001e')]);
  }

  // The sheet with the name (the empty one takes it away), or why not.
  function named(sheet, name) {
    return call('kalvixNameSheet', 'cannot name it', name, [sheet]);
  }

  // Downloads a text as a file of that name, from the page's memory.
  function download(name, content, type) {
    const url = URL.createObjectURL(new Blob([content], {type: type}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // The file of the sheets in the format, downloaded as `base` and the
  // format's name; the event says what was downloaded, for the tests.
  function downloadExport(format, sheets, base, say) {
    const result = exported(format.name, sheets);
    if (result.error) {
      say('KALVIX ' + result.error + '.');
      return;
    }
    const name = `${base}-${format.name}${format.extension}`;
    download(name, result.text, format.type);
    document.dispatchEvent(new CustomEvent('kalvix-export', {detail: {name: name, text: result.text}}));
  }

  function copyStatBlock(sheets, say) {
    const result = exported('statblock', sheets);
    if (result.error) {
      say('KALVIX ' + result.error + '.');
      return;
    }
    document.dispatchEvent(new CustomEvent('kalvix-export', {detail: {name: 'clipboard', text: result.text}}));
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(result.text).then(() => say('Stat block copied.'),
                                                      () => say('The browser did not let the page copy it.'));
    } else {
      say('The browser did not let the page copy it.');
    }
  }

  // The buttons of the formats and "Copy stat block" for the sheets that
  // `sheets` gives when one is clicked.
  function buttons(sheets, base, say, about) {
    const made = formats.map((format) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = format.label;
      b.dataset.format = format.name;
      b.setAttribute('aria-label', `Download ${about} for ${format.label}`);
      b.addEventListener('click', () => downloadExport(format, sheets(), base(), say));
      return b;
    });
    const copy = document.createElement('button');
    copy.type = 'button';
    copy.textContent = 'Copy stat block';
    copy.dataset.format = 'copy-statblock';
    copy.setAttribute('aria-label', `Copy the stat block of ${about}`);
    copy.addEventListener('click', () => copyStatBlock(sheets(), say));
    made.push(copy);
    return made;
  }

  return {formats: formats, exported: exported, named: named, buttons: buttons, download: download};
})();
