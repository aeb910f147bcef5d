// The numbers and names the page's scripts share with the program: the
// batch's limit, the bits of the modifier keys, the prompts' names and the
// rows and columns of the lists on the screen. The program hands them over
// once it has started (src/web/PageTables.h says what each is); no script
// keeps a copy of its own. KalvixTables.get() is null until then.
var KalvixTables = (function () {
  'use strict';
  let tables = null;

  function get() {
    if (!tables && Module['calledRun']) {
      tables = JSON.parse(Module['UTF8ToString'](Module['_kalvixPageTables']()));
    }
    return tables;
  }

  return {get: get};
})();
