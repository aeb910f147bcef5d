'use strict';
// Measures the web page in headless Chromium (figures for
// docs/PERFORMANCE.md; a measurement, not a test):
//   - what a player downloads, raw and gzip-compressed;
//   - load to the class menu: navigation start until the menu's last row
//     stands in the grid, median of 15 loads from the browser's cache and of
//     15 with an empty cache;
//   - both beside the floor page (bench/floor-page: the same page driven by a
//     minimal program built with the same options), its loads taken in turn
//     with the page's;
//   - key to changed grid: a keydown event on the grid until the grid's
//     elements have changed, and until the next frame after that, median of
//     100 cursor keys walking the adjustment's highlight bar.
// Run after the default build and the floor page's:
//   cmake --build --preset web --target kalvix_floor_page
//   NODE_PATH=build/tests/browser/node_modules node tests/browser/measure-web.cjs
const support = require('./support.cjs');
support.requirePieces({scripted: false});

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const floorPage = process.env.KALVIX_FLOOR_PAGE ||
    path.join(__dirname, '..', '..', 'build-web-tree', 'floor-page');

function sizes(folder) {
  const rows = [];
  for (const name of support.pageFiles) {
    const data = fs.readFileSync(path.join(folder, name));
    rows.push({name, raw: data.length, gzip: zlib.gzipSync(data, {level: 9}).length});
  }
  return rows;
}

// `context`: the browser, whose cache keeps the files after the first load,
// or a fresh context with an empty cache.
async function loadToMenu(context, server) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((records, observer) => {
      const rows = document.querySelectorAll('#screen .row');
      if (rows.length === 25 && rows[22].textContent.startsWith('            F.)  Astronaut')) {
        window.kalvixMenuAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.kalvixMenuAt !== undefined);
  const at = await page.evaluate(() => window.kalvixMenuAt);
  await page.close();
  return at;
}

async function keyToGrid(browser, server) {
  const page = await browser.newPage();
  await page.goto(server.url, {waitUntil: 'load'});
  await support.waitForRow(page, 23, 13, 'F.)  Astronaut');
  // A Tech has six key characteristics for the bar to walk over.
  await support.pressKeys(page, ['b', ' ']);
  const times = await page.evaluate(async (count) => {
    const screen = document.getElementById('screen');
    const results = [];
    for (let i = 0; i < count; ++i) {
      const key = i % 2 === 0 ? 'ArrowDown' : 'ArrowUp';
      const result = await new Promise((resolve) => {
        let start = 0;
        const observer = new MutationObserver(() => {
          observer.disconnect();
          const changed = performance.now() - start;
          requestAnimationFrame(() => resolve([changed, performance.now() - start]));
        });
        observer.observe(screen, {subtree: true, childList: true, characterData: true,
                                  attributes: true, attributeFilter: ['class']});
        start = performance.now();
        screen.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
      });
      results.push(result);
      // Let the program reach its next wait before the next key.
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    return results;
  }, 100);
  await page.close();
  return times;
}

function spread(values) {
  return `median ${median(values).toFixed(1)} ms (min ${Math.min(...values).toFixed(1)}, ` +
      `max ${Math.max(...values).toFixed(1)}, ${values.length} loads)`;
}

function reportSizes(what, folder) {
  const files = sizes(folder);
  for (const f of files) {
    console.log(`${what} ${f.name}: ${f.raw} bytes, ${f.gzip} gzip`);
  }
  const total = (names) => files.filter((f) => names.includes(f.name))
      .reduce((sum, f) => [sum[0] + f.raw, sum[1] + f.gzip], [0, 0]);
  const [codeRaw, codeGzip] = total(['kalvix.wasm', 'kalvix.js']);
  const [allRaw, allGzip] = total(files.map((f) => f.name));
  console.log(`${what} wasm + js: ${codeRaw} bytes, ${codeGzip} gzip; every file of the page: ` +
              `${allRaw}, ${allGzip}`);
}

(async () => {
  const withFloor = fs.existsSync(path.join(floorPage, 'kalvix.wasm'));
  const server = await support.startServer();
  const floor = withFloor ? await support.startServer(floorPage) : null;
  const browser = await support.launchBrowser();
  try {
    reportSizes('page', support.site);
    if (withFloor) {
      reportSizes('floor', floorPage);
    } else {
      console.log(`no floor page in ${floorPage}: cmake --build --preset web --target kalvix_floor_page`);
    }
    // In turn, so that both meet the same moments of the machine.
    const loads = {page: [], floor: [], pageCold: [], floorCold: []};
    for (let i = 0; i < 15; ++i) {
      loads.page.push(await loadToMenu(browser, server));
      if (floor) {
        loads.floor.push(await loadToMenu(browser, floor));
      }
    }
    for (let i = 0; i < 15; ++i) {
      for (const [which, at] of floor ? [['pageCold', server], ['floorCold', floor]]
                                      : [['pageCold', server]]) {
        const context = await browser.createBrowserContext();
        loads[which].push(await loadToMenu(context, at));
        await context.close();
      }
    }
    console.log(`load to class menu: page ${spread(loads.page)}`);
    console.log(`load to class menu, empty cache: page ${spread(loads.pageCold)}`);
    if (floor) {
      console.log(`load to class menu: floor ${spread(loads.floor)}; page / floor ` +
                  `${(median(loads.page) / median(loads.floor)).toFixed(2)}`);
      console.log(`load to class menu, empty cache: floor ${spread(loads.floorCold)}; page / floor ` +
                  `${(median(loads.pageCold) / median(loads.floorCold)).toFixed(2)}`);
    }
    const keys = await keyToGrid(browser, server);
    const changed = keys.map((k) => k[0]);
    const framed = keys.map((k) => k[1]);
    console.log(`key to changed grid: median ${median(changed).toFixed(2)} ms ` +
                `(max ${Math.max(...changed).toFixed(2)}); to the next frame: median ` +
                `${median(framed).toFixed(2)} ms (${keys.length} keys)`);
  } finally {
    await browser.close();
    await server.close();
    await floor?.close();
  }
})();
