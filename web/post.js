// toAksara and toLatin on long texts: embind hands a string over one code
// unit at a time, so well-formed text goes into the module's memory as UTF-8
// instead, written by the browser's own encoder, and the result comes back
// through TextDecoder. Text with half a pair, which UTF-8 cannot hold, and
// anything that is no string take embind's way, unit for unit.
addOnInit(function () {
  var textRoom = Module['textRoom'];
  var convertRoom = Module['convertRoom'];
  var convertedText = Module['convertedText'];
  delete Module['textRoom'];
  delete Module['convertRoom'];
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
  // Decoding a long text in pieces takes a third less time than at once.
  var piece = 65536;
  function through(convert, toLatin) {
    return function (text) {
      if (arguments.length !== 1 || typeof text !== 'string' || !wellFormed(text)) {
        return convert.apply(this, arguments);
      }
      // Three bytes at most for each code unit.
      var room = textRoom(text.length);
      var written = encoder.encodeInto(text, HEAPU8.subarray(room, room + text.length * 3)).written;
      var units = convertRoom(toLatin, written);
      var at = convertedText() >> 1;
      if (written !== text.length) {
        return Module['decodeUtf16'](HEAPU16.subarray(at, at + units), true, strict);
      }
      // ASCII in: the result holds no surrogate, as the rules write none
      // but those they copy, so no piece can end in half a pair.
      var result = '';
      for (var i = 0; i < units; i += piece) {
        result += decoder.decode(HEAPU16.subarray(at + i, at + Math.min(i + piece, units)));
      }
      return result;
    };
  }
  Module['toAksara'] = through(Module['toAksara'], false);
  Module['toLatin'] = through(Module['toLatin'], true);
});
