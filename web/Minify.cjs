'use strict';
// Minifies one of the page's files for the served folder.
//   node Minify.cjs TERSER_FOLDER IN OUT      (IN and OUT may be the same)
// JavaScript (kalvix.js as emscripten wrote it: the runtime and the page's
// scripts together, so that a name one script gives the others shrinks alike
// in all of them; the service worker) goes through terser, from Debian's
// node-terser in TERSER_FOLDER: local and top-level names are shortened and
// code that nothing reaches is dropped, while properties keep their names
// (the program's calls, the DOM, the page's events), and so does `Module`,
// the runtime's one name that the world outside the file may use. The
// stylesheet loses its comments and the spaces it does not need.
const fs = require('node:fs');
const path = require('node:path');

const [terserFolder, input, output] = process.argv.slice(2);
if (!terserFolder || !input || !output) {
  process.stderr.write('usage: node Minify.cjs TERSER_FOLDER IN OUT\n');
  process.exit(2);
}

// The stylesheet without comments and without the spaces that no rule
// needs: around braces, semicolons and commas, after a colon, and the last
// semicolon of a block. Quoted texts stay as they are; no space before a
// colon goes (it would join a selector's parts).
function minifiedCss(text) {
  return text.replace(/\/\*[\s\S]*?\*\//g, '')
      .split(/("(?:[^"\\\n]|\\.)*")/)
      .map((part, i) => i % 2 ? part :
                                part.replace(/\s+/g, ' ')
                                    .replace(/ ?([{};,]) ?/g, '$1')
                                    .replace(/: /g, ':')
                                    .replace(/;}/g, '}'))
      .join('')
      .trim() + '\n';
}

async function minified(text) {
  if (path.extname(input) === '.css') {
    return minifiedCss(text);
  }
  const terser = require(terserFolder);
  const result = await terser.minify(text, {
    ecma: 2020,
    toplevel: true,
    compress: {passes: 2},
    mangle: {reserved: ['Module']},
    format: {comments: false, wrap_func_args: false},
  });
  return result.code;
}

minified(fs.readFileSync(input, 'utf8')).then((text) => fs.writeFileSync(output, text), (error) => {
  process.stderr.write(`cannot minify ${input}: ${error.message}\n`);
  process.exit(1);
});
