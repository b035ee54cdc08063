// UTF-16 from the module's memory as it is. TextDecoder is fast but replaces
// a half of a pair, so text with one goes through fromCharCode, in pieces,
// as apply() takes a limited number of arguments. Given a fatal decoder, the
// text need not be known whole: the decoder finds out. A U+FEFF at the start
// is text, not a byte order mark.
var utf16Decoder = typeof TextDecoder !== 'undefined' ? new TextDecoder('utf-16le', {ignoreBOM: true}) : null;
Module['decodeUtf16'] = function (units, whole, strict) {
  if (strict) {
    try {
      return strict.decode(units);
    } catch (e) {
      whole = false;
    }
  }
  if (whole && utf16Decoder) {
    return utf16Decoder.decode(units);
  }
  var text = '';
  for (var i = 0; i < units.length; i += 8192) {
    text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
  }
  return text;
};
