// UTF-16 from the module's memory as it is, halves of pairs included, which
// TextDecoder would replace. In pieces, as apply() takes a limited number of
// arguments.
Module['decodeUtf16'] = function (units) {
  var text = '';
  for (var i = 0; i < units.length; i += 8192) {
    text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
  }
  return text;
};
