// Every text the page hands the program goes through here: a key, the
// values of a form, a link's fragment, a file's contents. Each is measured
// before it is copied into the program's memory, and one longer than the
// program's bound (handed over at start: kalvixTextLimit(), the size of the
// largest sheet file) is not copied at all; the caller says why, in the
// words of overLimit(). Texts are copied onto the program's heap, never onto
// its stack, which a long text would overrun. shown() writes a text for the
// page as the program's messages write a name: controls, the marks and
// overrides of the text's direction and the backslash as escapes.
var KalvixTexts = (function () {
  'use strict';
  // Nothing is handed over before the program has started.
  let limit = 0;

  function started() {
    limit = Module['_kalvixTextLimit']();
  }

  // The bytes of `text` in UTF-8, or -1 when it is over the bound (counted
  // without copying, and not even counted when it has more UTF-16 units).
  function bytesOf(text) {
    if (typeof text !== 'string' || text.length > limit) {
      return -1;
    }
    const bytes = lengthBytesUTF8(text);
    return bytes > limit ? -1 : bytes;
  }

  // Calls use(pointers, lengths) with each of `texts` copied into the
  // program's memory as UTF-8 with a zero after it, and frees them after.
  // When one is over the bound none is copied: returns tooLong(index) instead.
  function handOver(texts, use, tooLong) {
    const lengths = texts.map(bytesOf);
    const over = lengths.findIndex((bytes) => bytes < 0);
    if (over >= 0) {
      return tooLong(over);
    }
    const pointers = [];
    try {
      texts.forEach((text, i) => {
        const pointer = Module['_malloc'](lengths[i] + 1);
        if (!pointer) {
          throw new Error('the page ran out of memory');
        }
        pointers.push(pointer);
        stringToUTF8Array(text, HEAPU8, pointer, lengths[i] + 1);
      });
      return use(pointers, lengths);
    } finally {
      pointers.forEach((pointer) => Module['_free'](pointer));
    }
  }

  // Why a text or file of `bytes` bytes is not taken: "it is N bytes, over
  // the limit of 8 MiB".
  function overLimit(bytes) {
    return UTF8ToString(Module['_kalvixOverLimit'](bytes));
  }

  function fits(bytes) {
    return limit > 0 && bytes <= limit;
  }

  // U+0000..U+001F, DEL, U+0080..U+009F, the direction marks, embeddings,
  // overrides and isolates, the line and paragraph separators, the
  // backslash: each as the bytes of its UTF-8, "\xe2\x80\xae", as
  // src/text/QuotedName.cpp writes them.
  const escaped = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028\u2029\u202a-\u202e\u2066-\u2069\\]/g;
  function shown(text) {
    return String(text).replace(escaped, (c) => {
      if (c === '\\') {
        return '\\\\';
      }
      if (c === '\n') {
        return '\\n';
      }
      if (c === '\t') {
        return '\\t';
      }
      return Array.from(new TextEncoder().encode(c),
                        (byte) => '\\x' + byte.toString(16).padStart(2, '0')).join('');
    });
  }

  return {started: started, handOver: handOver, overLimit: overLimit, fits: fits, shown: shown};
})();
