// toAksara and toLatin on long texts: embind hands a string over one code
// unit at a time, so the text goes into the module's memory another way, and
// the result comes back a piece at a time. Where the browser lets
// WebAssembly read and make JavaScript strings (its js-string builtins), a
// small module of our own copies the code units in and out as they are;
// elsewhere well-formed text goes in as UTF-8, written by the browser's own
// encoder, and comes back through TextDecoder. Text with half a pair, which
// UTF-8 cannot hold, and anything that is no string take embind's way.

// The copier: read(at, units) makes a string of the code units at byte
// address `at`, at most `chunk` of them, and write(text, at) puts a text's
// code units there and returns how many. Each copies through one array of
// `chunk` units, four units as one 64-bit word: arrays of 64 Ki units,
// 128 KiB and more, made the copy four times slower. Null where the browser
// cannot build it. The module is written out here in WebAssembly's binary
// form, as no tool of the build writes its arrays and builtins.
function unitCopier(memory) {
  var chunk = 32768;
  var i32 = 0x7f, i64 = 0x7e, externref = 0x6f, units = [0x63, 0]; // (ref null $units)
  var get = 0x20, set = 0x21, global = 0x23, setGlobal = 0x24, constant = 0x41, constant64 = 0x42;
  var add = 0x6a, shl = 0x74, geU = 0x4f, gtU = 0x4b, ltU = 0x49, select = 0x1b, call = 0x10;
  var or64 = 0x84, shl64 = 0x86, shrU64 = 0x88, wrap = 0xa7, extendU = 0xad;
  var load16 = [0x2f, 1, 0], store16 = [0x3b, 1, 0], load64 = [0x29, 3, 0], store64 = [0x37, 3, 0];
  var newArray = [0xfb, 7, 0], getU = [0xfb, 13, 0], setArray = [0xfb, 14, 0];
  // A loop in a block: exitIf leaves it, next goes round again and ends it.
  var loop = [0x02, 0x40, 0x03, 0x40], next = [0x0c, 0, 0x0b, 0x0b], exitIf = [0x0d, 1];
  // LEB128, unsigned; the constants here are small enough to read the same signed.
  function leb(n) {
    var bytes = [];
    do {
      bytes.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
      n >>>= 7;
    } while (n);
    return bytes;
  }
  function name(text) {
    return [text.length].concat(text.split('').map(function (c) { return c.charCodeAt(0); }));
  }
  function list(items) {
    return [].concat.apply(leb(items.length), items);
  }
  function section(id, items) {
    var body = list(items);
    return [id].concat(leb(body.length), body);
  }
  function flat(parts) {
    return [].concat.apply([], parts.map(function (part) { return Array.isArray(part) ? flat(part) : [part]; }));
  }
  function body(locals, code) {
    var bytes = flat([list(locals), code, 0x0b]);
    return leb(bytes.length).concat(bytes);
  }
  // read(at, n): for i < n, array[i] = the unit at at + 2 i; then the string
  // of array[0, n). Locals: array 2, i 3, address 4, word 5.
  function unit(lane) {
    return [get, 2, get, 3, constant, lane, add, get, 5, constant64, 16 * lane, shrU64, wrap, setArray];
  }
  var read = body([[1].concat(units), [2, i32], [1, i64]], [
    get, 0, set, 4, global, 0, set, 2,
    loop, get, 3, constant, 4, add, get, 1, gtU, exitIf,
    get, 4, load64, set, 5, unit(0), unit(1), unit(2), unit(3),
    get, 4, constant, 8, add, set, 4, get, 3, constant, 4, add, set, 3, next,
    loop, get, 3, get, 1, geU, exitIf,
    get, 2, get, 3, get, 4, load16, setArray,
    get, 4, constant, 2, add, set, 4, get, 3, constant, 1, add, set, 3, next,
    get, 2, constant, 0, get, 1, call, 0]);
  // write(text, at): for each chunk [start, end) of the text, its units into
  // the array, then from the array into memory at at + 2 (start + i).
  // Locals: length 2, start 3, count 4, i 5, array 6, end 7.
  function lane(k) {
    return [get, 6, get, 5, constant, k, add, getU, extendU, constant64, 16 * k, shl64, or64];
  }
  var address = [get, 1, get, 3, get, 5, add, constant, 1, shl, add];
  var write = body([[4, i32], [1].concat(units), [1, i32]], [
    get, 0, call, 2, set, 2, global, 0, set, 6,
    loop, get, 3, get, 2, geU, exitIf,
    get, 3, constant, leb(chunk), add, set, 7, get, 7, get, 2, get, 7, get, 2, ltU, select, set, 7,
    get, 0, get, 3, get, 7, call, 3, get, 6, constant, 0, call, 1, set, 4, constant, 0, set, 5,
    loop, get, 5, constant, 4, add, get, 4, gtU, exitIf,
    address, get, 6, get, 5, getU, extendU, lane(1), lane(2), lane(3), store64,
    get, 5, constant, 4, add, set, 5, next,
    loop, get, 5, get, 4, geU, exitIf,
    address, get, 6, get, 5, getU, store16, get, 5, constant, 1, add, set, 5, next,
    get, 7, set, 3, next, get, 2]);
  var start = body([], [constant, leb(chunk), newArray, setGlobal, 0]);
  var types = [
    [0x5e, 0x77, 1],                                           // $units: (array (mut i16))
    [0x60, 3].concat(units, [i32, i32, 1, 0x64, externref]),   // fromCharCodeArray
    [0x60, 3, externref].concat(units, [i32, 1, i32]),         // intoCharCodeArray
    [0x60, 1, externref, 1, i32],                              // length
    [0x60, 3, externref, i32, i32, 1, 0x64, externref],        // substring
    [0x60, 2, i32, i32, 1, externref],                         // read
    [0x60, 2, externref, i32, 1, i32],                         // write
    [0x60, 0, 0]];                                             // start
  var builtin = 'wasm:js-string';
  var imports = [
    name(builtin).concat(name('fromCharCodeArray'), [0, 1]),
    name(builtin).concat(name('intoCharCodeArray'), [0, 2]),
    name(builtin).concat(name('length'), [0, 3]),
    name(builtin).concat(name('substring'), [0, 4]),
    name('m').concat(name('memory'), [2, 0, 0])];
  var bytes = flat([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0,
    section(1, types), section(2, imports), section(3, [[5], [6], [7]]),
    section(6, [units.concat([1, 0xd0, 0, 0x0b])]),
    section(7, [name('read').concat([0, 4]), name('write').concat([0, 5])]),
    [8, 1, 6], section(10, [read, write, start])]);
  try {
    var module = new WebAssembly.Module(new Uint8Array(bytes), {builtins: ['js-string']});
    var copier = new WebAssembly.Instance(module, {m: {memory: memory}}).exports;
    return {read: copier.read, write: copier.write, chunk: chunk};
  } catch (e) {
    return null; // no builtins, no arrays of the garbage-collected heap, or a policy against it
  }
}

addOnInit(function () {
  var textRoom = Module['textRoom'];
  var startConverting = Module['startConverting'];
  var convertPiece = Module['convertPiece'];
  var convertedText = Module['convertedText'];
  delete Module['textRoom'];
  delete Module['startConverting'];
  delete Module['convertPiece'];
  delete Module['convertedText'];
  // MerolipaCore({noUnitCopier: true}) takes the way without the builtins,
  // as the tests do; unitCopier tells which way a module takes.
  var copier = Module['noUnitCopier'] ? null : unitCopier(wasmMemory);
  Module['unitCopier'] = copier !== null;
  if (!copier && (typeof TextEncoder === 'undefined' || typeof TextDecoder === 'undefined')) {
    return;
  }
  var encoder = typeof TextEncoder !== 'undefined' ? new TextEncoder() : null;
  // pre.js's decoder, which takes a U+FEFF at the start of a piece for text.
  var decoder = utf16Decoder;
  var strict = decoder && new TextDecoder('utf-16le', {fatal: true, ignoreBOM: true});
  var loneHalf = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  function wellFormed(text) {
    return typeof text.isWellFormed === 'function' ? text.isWellFormed() : !loneHalf.test(text);
  }
  var unitsForm = 0, asciiForm = 1, utf8Form = 2; // as the module's Exchange::Form
  function through(convert, toLatin) {
    return function (text) {
      if (arguments.length !== 1 || typeof text !== 'string' || (!copier && !wellFormed(text))) {
        return convert.apply(this, arguments);
      }
      var at = convertedText();
      var result = '';
      var units;
      if (copier) {
        // Latin is mostly ASCII, which the browser's encoder writes fastest,
        // as bytes the module widens: were it ASCII, it takes one byte for
        // each code unit. Anything else is copied unit for unit.
        var bytes = encoder && !toLatin ? textRoom(text.length, true) : 0;
        if (bytes && encoder.encodeInto(text, HEAPU8.subarray(bytes, bytes + text.length)).read === text.length) {
          startConverting(toLatin, text.length, asciiForm);
        } else {
          copier.write(text, textRoom(text.length, false));
          startConverting(toLatin, text.length, unitsForm);
        }
        // Each piece is read as soon as it is made, while it is in the cache.
        while ((units = convertPiece()) >= 0) {
          for (var from = 0; from < units; from += copier.chunk) {
            result += copier.read(at + 2 * from, Math.min(copier.chunk, units - from));
          }
        }
        return result;
      }
      // Three bytes at most for each code unit.
      var room = textRoom(text.length, true);
      var written = encoder.encodeInto(text, HEAPU8.subarray(room, room + text.length * 3)).written;
      startConverting(toLatin, written, utf8Form);
      // From ASCII the result holds no surrogate, as the rules write none but
      // those they copy; otherwise the fatal decoder reads it, and should a
      // piece end inside a pair, it is read unit for unit.
      var ascii = written === text.length;
      while ((units = convertPiece()) >= 0) {
        var piece = HEAPU16.subarray(at >> 1, (at >> 1) + units);
        result += ascii ? decoder.decode(piece) : Module['decodeUtf16'](piece, true, strict);
      }
      return result;
    };
  }
  Module['toAksara'] = through(Module['toAksara'], false);
  Module['toLatin'] = through(Module['toLatin'], true);
});
