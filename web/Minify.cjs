'use strict';
// Minifies the page's kalvix.js in place once emscripten has written it: the
// runtime and the page's scripts together, so that the names of one script
// that the others use shrink alike in all of them. Local and top-level names
// are shortened and code that nothing reaches is dropped; properties keep
// their names (the program's calls, the DOM, the page's events), and so does
// `Module`, the runtime's one name that the world outside the file may use.
//   node Minify.cjs TERSER_FOLDER FILE
// TERSER_FOLDER is where Debian's node-terser has the library.
const fs = require('node:fs');

const [terserFolder, file] = process.argv.slice(2);
if (!terserFolder || !file) {
  process.stderr.write('usage: node Minify.cjs TERSER_FOLDER FILE\n');
  process.exit(2);
}
const terser = require(terserFolder);

(async () => {
  const result = await terser.minify(fs.readFileSync(file, 'utf8'), {
    ecma: 2020,
    toplevel: true,
    compress: {passes: 2},
    mangle: {reserved: ['Module']},
    format: {comments: false},
  });
  fs.writeFileSync(file, result.code);
})().catch((error) => {
  process.stderr.write(`cannot minify ${file}: ${error.message}\n`);
  process.exit(1);
});
