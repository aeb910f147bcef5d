'use strict';
// The page as an installed app: the served folder holds the page's files and
// nothing else, the service worker keeps them all so that the page starts
// with the network gone, a new build replaces them on the next visit, and
// Chromium finds the page installable.
const support = require('./support.cjs');
support.requirePieces({scripted: false, tools: [['cmake', 'cmake']]});

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');

const webSource = path.join(__dirname, '..', '..', 'web');
let browser;
const folders = [];

before(async () => {
  browser = await support.launchBrowser();
});
after(async () => {
  await browser?.close();
  for (const folder of folders) {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// A copy of the served folder, which a test may change as a new build would.
function copyOfSite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-site-'));
  folders.push(folder);
  for (const file of support.pageFiles) {
    fs.copyFileSync(path.join(support.site, file), path.join(folder, file));
  }
  return folder;
}

// Opens the page in a context of its own and waits until the service worker
// controls it with every file kept.
async function openControlled(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(url, {waitUntil: 'load'});
  await support.waitForRow(page, 16, 11, 'Select one');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
  return page;
}

function keptFiles(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    const kept = (await cache.keys()).map((request) => new URL(request.url).pathname);
    return {caches: names.length, files: kept.sort()};
  });
}

test('the served folder holds exactly the page\'s files', () => {
  assert.deepEqual(fs.readdirSync(support.site).sort(), [...support.pageFiles].sort());
});

test('with the network gone the page starts again from the kept files, and plays', async () => {
  const server = await support.startServer(copyOfSite());
  const context = await browser.createBrowserContext();
  const page = await openControlled(context, server.url);
  const kept = await keptFiles(page);
  assert.deepEqual(kept, {
    caches: 1,
    files: ['/', ...support.pageFiles.filter((file) => file !== 'sw.js').map((file) => '/' + file)].sort(),
  });

  await server.close();
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await support.waitForRow(page, 23, 13, 'F.)  Astronaut');
  await support.pressKeys(page, ['a']);
  await support.waitForRow(page, 1, 1, 'Starvellion Character Generator - Personal Characteristics');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a new build replaces the kept files on the next visit', async () => {
  const folder = copyOfSite();
  const server = await support.startServer(folder);
  const context = await browser.createBrowserContext();
  const page = await openControlled(context, server.url);
  const before = await page.evaluate(() => caches.keys());

  // The new build: a changed stylesheet and the service worker the build
  // writes for it.
  fs.appendFileSync(path.join(folder, 'kalvix.css'), 'html { --build: new; }\n');
  const files = support.pageFiles.filter((file) => file !== 'sw.js').join(',');
  childProcess.execFileSync('cmake', [`-DSITE=${folder}`, `-DFILES=${files}`,
                                      `-DTEMPLATE=${path.join(webSource, 'sw.js.in')}`, '-P',
                                      path.join(webSource, 'ServiceWorker.cmake')]);

  // The visit finds the new worker; a page not yet played starts again on
  // the new files at once.
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(
      () => getComputedStyle(document.documentElement).getPropertyValue('--build') === 'new',
      {timeout: 30000});
  await support.waitForRow(page, 16, 11, 'Select one');
  const after = await page.evaluate(() => caches.keys());
  assert.equal(after.length, 1, 'the old files are dropped');
  assert.notDeepEqual(after, before);
  assert.deepEqual(page.errors, []);
  await server.close();
  await context.close();
});

test('Chromium finds the page installable', async () => {
  const server = await support.startServer();
  // Not in a context of its own: nothing is installable in one.
  const context = browser.defaultBrowserContext();
  const page = await openControlled(context, server.url);
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const {errors} = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  await page.close();
  await server.close();
});
