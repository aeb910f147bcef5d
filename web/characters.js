// The characters of the page: every sheet prepared with P is kept in the
// browser (IndexedDB), as the terminal program keeps it in its folder, and
// listed under "Characters" with its date and time, class, race and gender;
// each can be shown again (replayed from its record and checked by the
// program), downloaded, shared as a link and deleted. A kept .json sheet,
// the terminal program's or the page's, opens from a file picker or dropped
// on the page; a link whose address ends in '#' and a share code opens its
// character. The program calls in through KalvixCharacters
// (src/web/PageCharacters.cpp); the markup is the "characters" section of
// index.html.
var KalvixCharacters = (function () {
  'use strict';
  const databaseName = 'kalvix';
  const storeName = 'characters';

  // The open database, or null when the browser refuses storage (a private
  // window, a blocked site) or has none; `storageProblem` then says why.
  let database = null;
  let storageProblem = null;
  let opening = null;
  // The store's key of each entry kept in this visit, by the program's
  // number for it: the program says which entry a sheet replaces.
  const keptEntries = new Map();
  // What the page waits to hand the program once it runs.
  let pendingOpen = null;
  let running = false;
  // While the runtime starts, before the program's first run.
  let starting = false;

  const element = (id) => document.getElementById(id);

  // The list's status line, brought into view: it answers a click that may
  // have been far from it (Copy link under the grid, a refused file).
  function say(text, action) {
    const line = element('characters-status');
    line.textContent = text;
    line.hidden = text === '';
    if (action) {
      line.append(' ', action);
    }
    if (text !== '') {
      line.scrollIntoView({block: 'nearest'});
    }
  }

  function request(store, make) {
    return new Promise((resolve, reject) => {
      const r = make(store);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  // The store in a transaction of its own; resolves when the transaction is
  // done (so a put is on disk), with the request's result.
  function withStore(mode, make) {
    return openDatabase().then((db) => {
      if (!db) {
        throw new Error(storageProblem);
      }
      return new Promise((resolve, reject) => {
        const transaction = db.transaction(storeName, mode);
        let result;
        request(transaction.objectStore(storeName), make).then((r) => { result = r; }, reject);
        transaction.oncomplete = () => resolve(result);
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error || new Error('the browser stopped it'));
      });
    });
  }

  function openDatabase() {
    if (!opening) {
      opening = new Promise((resolve) => {
        const refused = (why) => {
          storageProblem = why;
          resolve(null);
        };
        try {
          if (!window.indexedDB) {
            refused('this browser has no storage for pages');
            return;
          }
          const r = indexedDB.open(databaseName, 1);
          r.onupgradeneeded = () => {
            r.result.createObjectStore(storeName, {keyPath: 'id', autoIncrement: true});
          };
          r.onsuccess = () => {
            database = r.result;
            // Another tab of a later build takes the storage over.
            database.onversionchange = () => {
              database.close();
              database = null;
              opening = null;
            };
            resolve(database);
          };
          r.onerror = () => refused(reason(r.error));
          r.onblocked = () => refused('another tab of this page holds its storage');
        } catch (e) {
          refused(reason(e));
        }
      });
    }
    return opening;
  }

  function reason(error) {
    if (!error) {
      return 'the browser refused it';
    }
    if (error.name === 'QuotaExceededError') {
      return "the browser's storage for this page is full";
    }
    if (error.name === 'SecurityError' || error.name === 'InvalidStateError') {
      return 'the browser does not let this page store anything (a private window?)';
    }
    return error.message || error.name || String(error);
  }

  const two = (n) => String(n).padStart(2, '0');
  function whenText(when) {
    const date = when[0] === null ? 'date unknown' : `${when[0]}-${two(when[1])}-${two(when[2])}`;
    const time = when[3] === null ? 'time unknown' : `${two(when[3])}:${two(when[4])}:${two(when[5])}`;
    return `${date} ${time}`;
  }

  function link(code) {
    return location.href.replace(/#.*$/, '') + '#' + code;
  }

  const download = KalvixExports.download;

  // On a phone the system's share sheet takes the link; elsewhere it goes
  // on the clipboard.
  function sharesLinks() {
    return typeof navigator.share === 'function' && matchMedia('(any-pointer: coarse)').matches;
  }

  function linkLabel() {
    return sharesLinks() ? 'Share' : 'Copy link';
  }

  // The link on the clipboard (or to the share sheet); where the browser
  // refuses, shown to copy by hand.
  function copyLink(code) {
    if (!code) {
      say('This character has no link: its record is too long for one. Share its .json file.');
      return;
    }
    const url = link(code);
    if (sharesLinks()) {
      navigator.share({title: 'KALVIX character', url: url}).then(() => say(''), (e) => {
        if (!e || e.name !== 'AbortError') {
          say('The link could not be shared: ' + reason(e) + '.');
        }
      });
      return;
    }
    const shown = element('character-link');
    const showToCopy = () => {
      shown.value = url;
      shown.hidden = false;
      shown.focus();
      shown.select();
      say('Copy the link below.');
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(url).then(() => {
        shown.hidden = true;
        say('Link copied: ' + url);
      }, showToCopy);
    } else {
      showToCopy();
    }
  }

  function button(text, action, label) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    if (label) {
      b.setAttribute('aria-label', label);
    }
    b.addEventListener('click', action);
    return b;
  }

  // An entry as its line in the list says it: when, who, and how it came
  // to be kept where that is worth a game master's notice.
  function describe(entry) {
    let what = `${whenText(entry.when)}  ${entry.className}  ${entry.race}  ${entry.gender}`;
    if (entry.characterName) {
      what = `${entry.characterName}  ${what}`;
    }
    if (entry.pointsAdded) {
      what += `  ("!" added ${entry.pointsAdded} points)`;
    }
    if (entry.withoutP) {
      what += '  (kept without P)';
    }
    return what;
  }

  // The entries as the list last showed them, oldest first: a selection
  // exports in that order.
  let listed = [];
  // The name of each entry by its key, which a second P of the same
  // character keeps.
  const names = new Map();

  // A name field: the name is checked and saved at once, as the program
  // names a kept sheet (the JSON written anew with it); a name it refuses
  // is said and the field shows the name as it was.
  function nameField(current, label, save) {
    const field = document.createElement('input');
    field.type = 'text';
    field.value = current || '';
    field.placeholder = 'Name';
    field.setAttribute('aria-label', label);
    field.setAttribute('data-keeps-focus', '');
    field.className = 'character-name';
    field.addEventListener('change', () => {
      if (!save(field.value)) {
        field.value = current || '';
      }
    });
    return field;
  }

  // Names the entry: true when the name was taken.
  function nameEntry(entry, name) {
    const result = KalvixExports.named(entry.json, name);
    if (result.error) {
      say('KALVIX ' + result.error + '.');
      return false;
    }
    const renamed = Object.assign({}, entry, {json: result.text});
    if (name) {
      renamed.characterName = name;
    } else {
      delete renamed.characterName;
    }
    withStore('readwrite', (store) => store.put(renamed)).then(() => {
      say('');
      if (lastOffered && lastOffered.id === entry.id) {
        lastOffered.entry = renamed;
        offerNamed(renamed.json, name);
      }
      return refresh();
    }, (e) => say('The name could not be kept: ' + reason(e) + '.'));
    return true;
  }

  function selected() {
    const chosen = new Set(Array.from(document.querySelectorAll('#character-list .character-select'))
        .filter((box) => box.checked).map((box) => Number(box.dataset.id)));
    return listed.filter((entry) => chosen.has(entry.id));
  }

  function showList(entries) {
    listed = entries;
    entries.forEach((entry) => names.set(entry.id, entry.characterName || ''));
    const list = element('character-list');
    list.textContent = '';
    element('characters-none').hidden = entries.length > 0;
    element('character-selection').hidden = entries.length === 0;
    for (const entry of entries.slice().reverse()) {
      const item = document.createElement('li');
      item.dataset.id = String(entry.id);
      const text = document.createElement('span');
      text.className = 'character';
      item.appendChild(text);
      list.appendChild(item);
      if (!readable(entry)) {
        // Another program or a changed browser wrote what this page cannot
        // read: said, and offered to delete, without hiding the others.
        text.textContent = 'A damaged entry this page cannot read';
        item.append(button('Delete', () => remove(entry), 'Delete the damaged entry'));
        continue;
      }
      const what = KalvixTexts.shown(describe(entry));
      text.textContent = what;
      const box = document.createElement('input');
      box.type = 'checkbox';
      // One box chooses the entry for the party (web/party.js) and for
      // the export of a selection alike.
      box.className = 'character-select party-pick';
      box.dataset.id = String(entry.id);
      box.setAttribute('aria-label', 'Choose ' + what);
      text.prepend(box);
      item.append(nameField(entry.characterName, 'Name of ' + what,
                            (name) => nameEntry(entry, name)));
      item.append(
          button('Show', () => open('sheet', entry.json, entry.name + '.json', true),
                 'Show ' + what),
          button('.txt', () => download(entry.name + '.txt', entry.text, 'text/plain;charset=utf-8'),
                 'Download ' + what + ' as text'),
          button('.json', () => download(entry.name + '.json', entry.json, 'application/json'),
                 'Download ' + what + ' as JSON'),
          button(linkLabel(), () => copyLink(entry.code), linkLabel() + ' the link of ' + what),
          button('Delete', () => remove(entry), 'Delete ' + what),
          ...KalvixExports.buttons(() => [entry.json], () => entry.name, say, what));
    }
    document.dispatchEvent(new CustomEvent('kalvix-characters', {detail: {entries: entries}}));
  }

  // Whether an entry holds what the list and its buttons need.
  function readable(entry) {
    const texts = ['name', 'className', 'race', 'gender', 'text', 'json'];
    return entry !== null && typeof entry === 'object' && Array.isArray(entry.when) &&
        entry.when.length === 6 && entry.when.every((v) => v === null || Number.isInteger(v)) &&
        texts.every((field) => typeof entry[field] === 'string') &&
        (!entry.code || typeof entry.code === 'string');
  }

  function refresh() {
    return withStore('readonly', (store) => store.getAll()).then(showList, (e) => {
      showList([]);
      say('Characters cannot be kept in this browser: ' + reason(e) +
          '. Download each sheet to keep it.');
    });
  }

  // Deleted at once, and for a few seconds one tap puts it back as it was.
  const undoSeconds = 8;
  let undoTimer = null;
  function remove(entry) {
    withStore('readwrite', (store) => store.delete(entry.id))
        .then(() => {
          keptEntries.forEach((key, number) => {
            if (key === entry.id) {
              keptEntries.delete(number);
            }
          });
          clearTimeout(undoTimer);
          const undo = button('Undo', () => {
            clearTimeout(undoTimer);
            withStore('readwrite', (store) => store.put(entry)).then(() => {
              say('');
              return refresh();
            }, (e) => say('The character could not be put back: ' + reason(e) + '.'));
          }, 'Undo the deletion');
          undo.id = 'undo-delete';
          say('Deleted: ' + (readable(entry) ? KalvixTexts.shown(describe(entry)) : 'a damaged entry') +
              '.', undo);
          undoTimer = setTimeout(() => {
            if (element('undo-delete')) {
              say('');
            }
          }, undoSeconds * 1000);
          return refresh();
        }, (e) => say('The character could not be deleted: ' + reason(e) + '.'));
  }

  // The line under the grid that says what was kept when the player left
  // the closing prompts without P; it stays until the next character is
  // under way.
  function sayKept(text) {
    const line = element('kept');
    if (line) {
      line.textContent = text;
      line.hidden = text === '';
    }
  }

  // From the program: a sheet, to keep (prepared by the player, or left by
  // the player without P) or only to offer (the end of a replay). The
  // program numbers the entries it keeps and says when a sheet replaces the
  // entry of that number (a second P of the same character); every other
  // sheet kept is a new entry.
  // The sheet offered after P: its JSON as it stands (named or not) and
  // the entry it is kept in, if any.
  let lastOffered = null;

  // The sheet after P took a name: its JSON download and exports are of
  // the named sheet.
  function offerNamed(json, name) {
    lastOffered.json = json;
    element('sheet-name').value = name;
    if (name) {
      element('printed').dataset.name = name;
    } else {
      delete element('printed').dataset.name;
    }
    const link = element('sheet-json');
    const old = link.href;
    link.href = URL.createObjectURL(new Blob([json], {type: 'application/json'}));
    if (old.startsWith('blob:')) {
      URL.revokeObjectURL(old);
    }
  }

  function offered(sheet) {
    const copy = element('sheet-link');
    copy.hidden = false;
    copy.textContent = linkLabel();
    copy.onclick = () => copyLink(sheet.code);
    lastOffered = {json: sheet.json, id: null, base: sheet.name};
    element('sheet-name').value = '';
    delete element('printed').dataset.name;
    const keepButton = element('sheet-keep');
    keepButton.hidden = sheet.keep || openedListed;
    if (!sheet.keep) {
      keepButton.onclick = () => keepOpened(sheet);
      return;
    }
    const entry = {name: sheet.name, when: sheet.when, className: sheet.className, race: sheet.race,
                   gender: sheet.gender, text: sheet.text, json: sheet.json, code: sheet.code};
    if (sheet.withoutP) {
      entry.withoutP = true;
    }
    if (sheet.pointsAdded) {
      entry.pointsAdded = sheet.pointsAdded;
    }
    const replaced = sheet.replaces ? keptEntries.get(sheet.entry) : undefined;
    if (replaced !== undefined) {
      entry.id = replaced;
      const name = names.get(replaced);
      const renamed = name ? KalvixExports.named(entry.json, name) : {};
      if (renamed.text) {
        entry.json = renamed.text;
        entry.characterName = name;
        lastOffered.json = renamed.text;
        element('sheet-name').value = name;
        element('printed').dataset.name = name;
      }
    }
    withStore('readwrite', (store) => (replaced !== undefined ? store.put(entry) : store.add(entry)))
        .then((id) => {
          keptEntries.set(sheet.entry, id);
          if (lastOffered && lastOffered.json === entry.json) {
            lastOffered.id = id;
            lastOffered.entry = Object.assign({id: id}, entry);
          }
          say('');
          if (sheet.withoutP) {
            sayKept('Kept in Characters without P, with its sheet as P shows it: ' +
                    describe(Object.assign({}, entry, {withoutP: false})) + '.');
          }
          return refresh();
        }, (e) => {
          say('This character could not be kept in the browser: ' + reason(e) +
              '. Its downloads above still work.');
          if (sheet.withoutP) {
            sayKept('This character could not be kept in the browser: ' + reason(e) + '.');
          }
        });
  }

  // The date and time a character opened from a file or a link was kept
  // at: from the name of the file the terminal program or the page kept it
  // under; for a link, which holds only its record, the time of day of the
  // record's last clock reading and no date.
  let openedName = '';
  // Shown from the list: it is kept already.
  let openedListed = false;
  function keptWhen(sheet) {
    const stamp = /(\d{4})-(\d\d)-(\d\d)T(\d\d)(\d\d)(\d\d)/.exec(openedName);
    if (stamp) {
      return stamp.slice(1).map(Number);
    }
    try {
      const readings = JSON.parse(sheet.json).record.clockReadings;
      const last = readings[readings.length - 1].split(/[:.]/).map(Number);
      return [null, null, null, last[0], last[1], last[2]];
    } catch (e) {
      return [null, null, null, null, null, null];
    }
  }

  // A character opened from a file or a link, kept with one tap, under its
  // own record's date and time.
  function keepOpened(sheet) {
    const when = keptWhen(sheet);
    const entry = {name: sheet.name, when: when, className: sheet.className, race: sheet.race,
                   gender: sheet.gender, text: sheet.text, json: sheet.json, code: sheet.code};
    if (sheet.withoutP) {
      entry.withoutP = true;
    }
    if (sheet.pointsAdded) {
      entry.pointsAdded = sheet.pointsAdded;
    }
    withStore('readwrite', (store) => store.add(entry)).then(() => {
      element('sheet-keep').hidden = true;
      say('Kept: ' + describe(entry) + '.');
      return refresh();
    }, (e) => say('This character could not be kept in the browser: ' + reason(e) + '.'));
  }

  // Hands the program texts in its memory; returns its answer, the empty
  // text when it took the character.
  function call(name, ...texts) {
    return KalvixTexts.handOver(texts, ([first, second], lengths) => {
      const args = name === 'kalvixOpenSheet' ? [first, second, lengths[1]] : [first];
      return UTF8ToString(Module['_' + name](...args));
    }, (index) => {
      const over = KalvixTexts.overLimit(lengthBytesUTF8(texts[index]));
      return name === 'kalvixOpenSheet'
          ? `cannot read '${KalvixTexts.shown(texts[0].slice(0, 64))}': ${over}`
          : `cannot replay the link: ${over}`;
    });
  }

  // A character to open: checked by the program, then replayed as its next
  // run (at once, or as its first when the program has not started yet), or
  // refused with the line that says why.
  function open(kind, text, name, listed) {
    if (!running) {
      pendingOpen = {kind: kind, text: text, name: name};
      return;
    }
    if (kind === 'file') {
      openFiles([text]);
      return;
    }
    const answer = kind === 'code' ? call('kalvixOpenCode', text)
                                   : call('kalvixOpenSheet', name, text);
    if (answer) {
      say('KALVIX ' + answer + '.');
      return;
    }
    say('');
    openedName = kind === 'sheet' ? name : '';
    openedListed = Boolean(listed);
    element('character-link').hidden = true;
    if (!starting) {
      KalvixTerminal.anotherRun();
    }
    KalvixTerminal.focusGame();
    element('screen').scrollIntoView({block: 'start'});
  }

  function openSheet(text, name) {
    open('sheet', text, name);
  }

  function openFiles(files) {
    if (files.length === 0) {
      return;
    }
    const file = files[0];
    if (!running) {
      open('file', file);
      return;
    }
    // Measured before it is read: a file past the bound is never read in.
    const name = KalvixTexts.shown(file.name);
    if (!KalvixTexts.fits(file.size)) {
      say(`KALVIX cannot read '${name}': ${KalvixTexts.overLimit(file.size)}.`);
      return;
    }
    file.text().then((text) => openSheet(text, file.name),
                     (e) => say(`KALVIX cannot read '${name}': ${reason(e)}.`));
  }

  // The address's fragment as it stands: the program takes the code after
  // its last '#' and decodes its escapes, as --replay takes a link.
  function linkCode() {
    const code = location.hash;
    if (code === '') {
      return null;
    }
    // Taken once: a reload starts afresh, the Characters list keeps it.
    history.replaceState(null, '', location.href.replace(/#.*$/, ''));
    return code;
  }

  // The program's runtime is up, before its first run: a link's character
  // is its first run.
  function started() {
    running = true;
    starting = true;
    const code = linkCode();
    if (code !== null) {
      open('code', code);
    } else if (pendingOpen) {
      open(pendingOpen.kind, pendingOpen.text, pendingOpen.name);
    }
    pendingOpen = null;
    starting = false;
  }

  function setUp() {
    const picker = element('open-sheet');
    picker.addEventListener('change', () => {
      openFiles(picker.files);
      picker.value = '';
    });
    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      }
    });
    document.addEventListener('drop', (event) => {
      if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        event.preventDefault();
        openFiles(event.dataTransfer.files);
      }
    });
    document.addEventListener('kalvix-character', () => {
      element('sheet-link').hidden = true;
      lastOffered = null;
      delete element('printed').dataset.name;
      element('sheet-keep').hidden = true;
    });
    // A link pasted into this tab while it shows the page.
    window.addEventListener('hashchange', () => {
      const code = linkCode();
      if (code !== null) {
        open('code', code);
      }
    });
    element('character-selection').append(...KalvixExports.buttons(
        () => selected().map((entry) => entry.json), () => 'kalvix-characters', say,
        'the selected characters'));
    const sheetControls = element('sheet-exports');
    sheetControls.append(
        nameField('', 'Name of this character', (name) => {
          if (!lastOffered) {
            return false;
          }
          if (lastOffered.entry) {
            return nameEntry(lastOffered.entry, name);
          }
          const result = KalvixExports.named(lastOffered.json, name);
          if (result.error) {
            say('KALVIX ' + result.error + '.');
            return false;
          }
          offerNamed(result.text, name);
          return true;
        }),
        ...KalvixExports.buttons(() => [lastOffered.json], () => lastOffered.base, say,
                                 'this character'));
    sheetControls.querySelector('input').id = 'sheet-name';
    // A class chosen: the next character is under way.
    document.addEventListener('kalvix-prompt', (event) => {
      if (event.detail.prompt === 'keep-set') {
        sayKept('');
      }
    });
    refresh();
  }

  if (document.getElementById('characters')) {
    setUp();
  } else {
    document.addEventListener('DOMContentLoaded', setUp);
  }

  return {offered: offered, started: started, open: open};
})();

(function () {
  'use strict';
  const before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    before();
    KalvixCharacters.started();
  };
})();
