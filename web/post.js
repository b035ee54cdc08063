// toAksara and toLatin on long texts: embind hands a string over one code
// unit at a time, so well-formed text goes into the module's memory as UTF-8
// instead, written by the browser's own encoder, and the result comes back
// through TextDecoder. Text with half a pair, which UTF-8 cannot hold, and
// anything that is no string take embind's way, unit for unit.
addOnInit(function () {
  var textRoom = Module['textRoom'];
  var startConverting = Module['startConverting'];
  var convertPiece = Module['convertPiece'];
  var convertedText = Module['convertedText'];
  delete Module['textRoom'];
  delete Module['startConverting'];
  delete Module['convertPiece'];
  delete Module['convertedText'];
  if (typeof TextEncoder === 'undefined' || typeof TextDecoder === 'undefined') {
    return;
  }
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-16le');
  var strict = new TextDecoder('utf-16le', {fatal: true});
  var loneHalf = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  function wellFormed(text) {
    return typeof text.isWellFormed === 'function' ? text.isWellFormed() : !loneHalf.test(text);
  }
  function through(convert, toLatin) {
    return function (text) {
      if (arguments.length !== 1 || typeof text !== 'string' || !wellFormed(text)) {
        return convert.apply(this, arguments);
      }
      // Three bytes at most for each code unit.
      var room = textRoom(text.length);
      var written = encoder.encodeInto(text, HEAPU8.subarray(room, room + text.length * 3)).written;
      startConverting(toLatin, written);
      // Each piece is read as soon as it is made, while it is in the cache.
      // From ASCII the result holds no surrogate, as the rules write none but
      // those they copy; otherwise the fatal decoder reads it, and should a
      // piece end inside a pair, it is read unit for unit.
      var ascii = written === text.length;
      var at = convertedText() >> 1;
      var result = '';
      for (var units; (units = convertPiece()) >= 0;) {
        var piece = HEAPU16.subarray(at, at + units);
        result += ascii ? decoder.decode(piece) : Module['decodeUtf16'](piece, true, strict);
      }
      return result;
    };
  }
  Module['toAksara'] = through(Module['toAksara'], false);
  Module['toLatin'] = through(Module['toLatin'], true);
});
