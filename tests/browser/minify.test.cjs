'use strict';
// The stylesheet as the build minifies it (web/Minify.cjs): only the spaces
// that no rule needs go, so quoted texts, a selector's parts and the words of
// a media query keep theirs.
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, test} = require('node:test');

const minify = path.join(__dirname, '..', '..', 'web', 'Minify.cjs');
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvix-minify-'));
after(() => fs.rmSync(folder, {recursive: true, force: true}));

function minifiedCss(text) {
  const input = path.join(folder, 'in.css');
  const output = path.join(folder, 'out.css');
  fs.writeFileSync(input, text);
  // The stylesheet needs no terser; the folder argument is not read for it.
  const run = childProcess.spawnSync(process.execPath, [minify, folder, input, output]);
  assert.equal(run.status, 0, String(run.stderr));
  return fs.readFileSync(output, 'utf8');
}

test('the stylesheet loses its comments and the spaces it does not need, nothing else', () => {
  const cases = [
    ['/* a note */\nhtml, body {\n  margin: 0;\n  color: #aaa;\n}\n', 'html,body{margin:0;color:#aaa}\n'],
    ['#below p { margin: 0.5em 0 0; }', '#below p{margin:0.5em 0 0}\n'],
    ['a::before { content: "[ ] " / ""; }', 'a::before{content:"[ ] " / ""}\n'],
    ['b::after { content: "x ; } , y: z"; }', 'b::after{content:"x ; } , y: z"}\n'],
    ['@media (any-pointer: coarse) and (orientation: portrait) {\n  .t { width: calc(96vw / 48.5); }\n}',
     '@media (any-pointer:coarse) and (orientation:portrait){.t{width:calc(96vw / 48.5)}}\n'],
    ['i :first-child { font: 1em "A B", monospace }', 'i :first-child{font:1em "A B",monospace}\n'],
  ];
  for (const [css, expected] of cases) {
    assert.equal(minifiedCss(css), expected, css);
  }
});
