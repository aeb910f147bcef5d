'use strict';
// Measures the web page in headless Chromium (figures for
// docs/PERFORMANCE.md; a measurement, not a test):
//   - what a player downloads, raw and gzip-compressed;
//   - load to the class menu: navigation start until the menu's last row
//     stands in the grid, median of 15 loads from the browser's cache and of
//     15 with an empty cache;
//   - key to changed grid: a keydown event on the grid until the grid's
//     elements have changed, and until the next frame after that, median of
//     100 cursor keys walking the adjustment's highlight bar.
// Run after the default build: NODE_PATH=build/tests/browser/node_modules node tests/browser/measure-web.cjs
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

function sizes() {
  const rows = [];
  for (const name of support.pageFiles) {
    const data = fs.readFileSync(path.join(support.site, name));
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

(async () => {
  const server = await support.startServer();
  const browser = await support.launchBrowser();
  try {
    const files = sizes();
    for (const f of files) {
      console.log(`${f.name}: ${f.raw} bytes, ${f.gzip} gzip`);
    }
    const total = (names) => files.filter((f) => names.includes(f.name))
        .reduce((sum, f) => [sum[0] + f.raw, sum[1] + f.gzip], [0, 0]);
    const [codeRaw, codeGzip] = total(['kalvix.wasm', 'kalvix.js']);
    const [allRaw, allGzip] = total(files.map((f) => f.name));
    console.log(`wasm + js: ${codeRaw} bytes, ${codeGzip} gzip; every file of the page: ${allRaw}, ${allGzip}`);
    const loads = [];
    for (let i = 0; i < 15; ++i) {
      loads.push(await loadToMenu(browser, server));
    }
    console.log(`load to class menu: median ${median(loads).toFixed(1)} ms ` +
                `(min ${Math.min(...loads).toFixed(1)}, max ${Math.max(...loads).toFixed(1)}, 15 loads)`);
    const coldLoads = [];
    for (let i = 0; i < 15; ++i) {
      const context = await browser.createBrowserContext();
      coldLoads.push(await loadToMenu(context, server));
      await context.close();
    }
    console.log(`load to class menu, empty cache: median ${median(coldLoads).toFixed(1)} ms ` +
                `(min ${Math.min(...coldLoads).toFixed(1)}, max ${Math.max(...coldLoads).toFixed(1)}, ` +
                '15 loads)');
    const keys = await keyToGrid(browser, server);
    const changed = keys.map((k) => k[0]);
    const framed = keys.map((k) => k[1]);
    console.log(`key to changed grid: median ${median(changed).toFixed(2)} ms ` +
                `(max ${Math.max(...changed).toFixed(2)}); to the next frame: median ` +
                `${median(framed).toFixed(2)} ms (${keys.length} keys)`);
  } finally {
    await browser.close();
    await server.close();
  }
})();
