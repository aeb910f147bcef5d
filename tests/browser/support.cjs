'use strict';
// What the browser tests share: the checks that they can run at all, a
// static server for build-web/ on the loopback interface, headless Chromium
// through puppeteer-core, the scripted run that gives the expected screens,
// and readers of the page's grid.
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const site = process.env.KALVIX_WEB_SITE || path.join(__dirname, '..', '..', 'build-web');
const chromiumPath = process.env.KALVIX_CHROMIUM || '/usr/bin/chromium';
const scriptedRun = process.env.KALVIX_SCRIPTED_RUN;

// Every file of the page, which the served folder holds and nothing else.
const pageFiles = ['icon.svg', 'index.html', 'kalvix.css', 'kalvix.js', 'kalvix.wasm', 'manifest.json',
                   'sw.js'];

// Exits at once when a piece is missing: status 77 (a skip, with the reason)
// on a developer's machine, a failure in CI, where every piece must be there.
function requirePieces({scripted = true, tools = []} = {}) {
  const missing = [];
  for (const file of pageFiles) {
    if (!fs.existsSync(path.join(site, file))) {
      missing.push(`${path.join(site, file)} (build the web page: cmake --preset web && ` +
                   'cmake --build --preset web, which needs emscripten)');
    }
  }
  if (!fs.existsSync(chromiumPath)) {
    missing.push(`${chromiumPath} (install Debian's chromium: scripts/install-deps.sh test)`);
  }
  for (const [tool, pkg] of tools) {
    if (childProcess.spawnSync(tool, ['-v']).error) {
      missing.push(`${tool} (install Debian's ${pkg}: scripts/install-deps.sh test)`);
    }
  }
  if (scripted && (!scriptedRun || !fs.existsSync(scriptedRun))) {
    missing.push('the scripted-run helper (run the tests through ctest)');
  }
  try {
    require.resolve('puppeteer-core');
  } catch (e) {
    missing.push('puppeteer-core (npm ci, which the default build runs)');
  }
  if (missing.length > 0) {
    process.stderr.write(`cannot run the browser tests; missing:\n  ${missing.join('\n  ')}\n`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
  }
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
};

// Serves the page's files (of `folder`, build-web/ unless told), and nothing
// else, on 127.0.0.1 at a free port.
async function startServer(folder = site) {
  const files = new Map();
  for (const name of fs.readdirSync(folder)) {
    if (contentTypes[path.extname(name)]) {
      files.set('/' + name, name);
    }
  }
  files.set('/', 'index.html');
  const server = http.createServer((request, response) => {
    const name = files.get(new URL(request.url, 'http://127.0.0.1').pathname);
    if (!name) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': contentTypes[path.extname(name)]});
    response.end(fs.readFileSync(path.join(folder, name)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

async function launchBrowser() {
  const puppeteer = require('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args,
    // The page's local time of day is the dice's seed: keep it the same
    // wherever the tests run.
    env: {...process.env, TZ: 'UTC', HOME: profile, XDG_CONFIG_HOME: profile,
          XDG_CACHE_HOME: profile, XDG_DATA_HOME: profile},
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// 'HH:MM:SS.hh' as the Date of that time today (UTC, as the browser runs).
function frozenTimeValue(time) {
  const [h, m, rest] = time.split(':');
  const [s, hh] = rest.split('.');
  return Date.UTC(2026, 11, 23, +h, +m, +s, +hh * 10);
}

// The sizes the page is tried at, with touch emulation on the first three.
const screens = {
  phonePortrait: {width: 390, height: 844, hasTouch: true, isMobile: true},
  phoneLandscape: {width: 844, height: 390, hasTouch: true, isMobile: true, isLandscape: true},
  tablet: {width: 820, height: 1180, hasTouch: true, isMobile: true},
  desktop: {width: 1280, height: 800},
};

// Opens the page on `server` with its clock frozen at `time` (Date is
// replaced before any script of the page runs), without Web Audio when
// `sound` is false, on the `viewport` given (a desktop window unless told).
// `palette` is the one chosen when the page first opens: the PC colours
// unless told, which the tests compare cell by cell with the scripted run;
// null is none, the page's default. Reloads keep what the page chose since.
// Keeps every request the page makes in page.requests.
async function openPage(browser, server, time,
                        {sound = true, palette = 'pc', viewport = screens.desktop} = {}) {
  const page = await browser.newPage();
  if (!sound) {
    await page.evaluateOnNewDocument(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
  }
  await page.evaluateOnNewDocument((chosen) => {
    if (!sessionStorage.getItem('kalvix-test-opened')) {
      sessionStorage.setItem('kalvix-test-opened', 'yes');
      if (chosen) {
        localStorage.setItem('kalvix.palette', chosen);
      } else {
        localStorage.removeItem('kalvix.palette');
      }
    }
  }, palette);
  await page.setViewport(viewport);
  page.requests = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  // The page asks before a reload in the middle of a character: the tests
  // that reload say yes, and page.dialogs keeps what was asked.
  page.dialogs = [];
  page.on('dialog', (dialog) => {
    page.dialogs.push(dialog.type());
    dialog.type() === 'beforeunload' ? dialog.accept() : dialog.dismiss();
  });
  if (time) {
    await page.evaluateOnNewDocument((frozen) => {
      const RealDate = Date;
      class FrozenDate extends RealDate {
        constructor(...args) {
          super(...(args.length === 0 ? [frozen] : args));
        }
        static now() {
          return frozen;
        }
      }
      globalThis.Date = FrozenDate;
    }, frozenTimeValue(time));
  }
  await page.goto(server.url, {waitUntil: 'load'});
  return page;
}

// The expected run: the program through the scripted terminal on the fixed
// clock `time`, given the same browser key names.
function expectedRun(time, keys) {
  const out = childProcess.execFileSync(scriptedRun, [time, ...keys], {encoding: 'utf8'});
  const run = JSON.parse(out);
  run.rows = run.screen.codePoints.map((row) => String.fromCodePoint(...row));
  return run;
}

function gridRows(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((row) => row.textContent));
}

// Waits until row `row` (1-based) of the grid holds `text` from `column` on.
async function waitForRow(page, row, column, text) {
  await page.waitForFunction((r, c, t) => {
    const rows = document.querySelectorAll('#screen .row');
    return rows.length >= r && rows[r - 1].textContent.substr(c - 1, t.length) === t;
  }, {timeout: 30000}, row, column, text);
}

// Waits until the program has read every key struck and waits for the next
// one, or the run has ended.
async function settle(page) {
  await page.waitForFunction(() => {
    const screen = document.getElementById('screen');
    return screen.dataset.queued === '0' && screen.dataset.state !== 'running';
  }, {timeout: 30000});
}

async function pressKeys(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
  }
  await settle(page);
}

// The PC palette as CSS computes it.
const palette = [
  'rgb(0, 0, 0)', 'rgb(0, 0, 170)', 'rgb(0, 170, 0)', 'rgb(0, 170, 170)',
  'rgb(170, 0, 0)', 'rgb(170, 0, 170)', 'rgb(170, 85, 0)', 'rgb(170, 170, 170)',
  'rgb(85, 85, 85)', 'rgb(85, 85, 255)', 'rgb(85, 255, 85)', 'rgb(85, 255, 255)',
  'rgb(255, 85, 85)', 'rgb(255, 85, 255)', 'rgb(255, 255, 85)', 'rgb(255, 255, 255)',
];

// Every cell's computed colours and blinking, as [foreground, background,
// blinking] by row and column.
function gridColours(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((row) => Array.from(row.children, (cell) => {
    const style = getComputedStyle(cell);
    return [style.color, style.backgroundColor, style.animationName.includes('blink')];
  })));
}

function expectedColours(run) {
  return run.screen.attributes.map((row) => row.map((attribute) => [
    palette[attribute & 15], palette[(attribute >> 4) & 7], (attribute & 0x80) !== 0,
  ]));
}

// The grid equals the expected run's screen: text, colours and cursor.
async function assertScreen(page, run, what) {
  assert.deepEqual(await gridRows(page), run.rows, `${what}: rows`);
  const colours = await gridColours(page);
  const expected = expectedColours(run);
  for (let r = 0; r < expected.length; ++r) {
    assert.deepEqual(colours[r], expected[r], `${what}: colours of row ${r + 1}`);
  }
}

// The marked cursor cell as [row, column], or null.
function cursorCell(page) {
  return page.$$eval('#screen .row', (rows) => {
    for (let r = 0; r < rows.length; ++r) {
      const cells = Array.from(rows[r].children);
      const c = cells.findIndex((cell) => cell.hasAttribute('aria-current'));
      if (c >= 0) {
        return [r + 1, c + 1];
      }
    }
    return null;
  });
}

// One test file's page server and browser: checks that every piece is there,
// starts both before the file's first test and closes them after its last.
// The returned object opens pages on them and tells the server's address.
function browserTestFile(pieces) {
  requirePieces(pieces);
  const {after, before} = require('node:test');
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return {
    openPage: (time, options) => openPage(shared.browser, shared.server, time, options),
    browser: () => shared.browser,
    serverUrl: () => shared.server.url,
  };
}

module.exports = {
  requirePieces, startServer, launchBrowser, openPage, browserTestFile, expectedRun, gridRows, waitForRow,
  settle, pressKeys, assertScreen, cursorCell, site, pageFiles, screens, palette, expectedColours,
};
