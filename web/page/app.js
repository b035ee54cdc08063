'use strict';
// The editor as a page: the keys from the desktop's key table, the Latin
// mode through the core's own rules, and the text kept on this device.
(() => {
  const data = self.MEROLIPA_DATA;
  const $ = (id) => document.getElementById(id);
  const text = $('text');
  const LANGUAGES = ['su', 'id', 'en'];
  // Browsers have no Sundanese dates; Indonesian ones are in the same order.
  const DATE_LOCALE = {su: 'id'};
  let core = null;
  let language = 'su';
  let latin = false;
  let applying = false; // our own edits raise input events too
  let compositionStart = -1;
  const graphemes = new Intl.Segmenter(undefined, {granularity: 'grapheme'});

  const t = (word) => (data.words[language] && data.words[language][word]) || word;
  const fill = (word, ...args) => args.reduce((s, a, i) => s.split('%' + (i + 1)).join(a), t(word));
  const hex = (c) => 'U+' + c.toString(16).toUpperCase().padStart(4, '0');

  function say(message) {
    // The same words twice must still be announced.
    $('announce').textContent = '';
    requestAnimationFrame(() => {
      $('announce').textContent = message;
    });
  }

  // Every edit goes through the browser's own editing, so each is one step
  // of its undo (Ctrl+Z). A long one would take the browser minutes (a
  // megabyte, a minute): it goes in at once instead, as an undo step of the
  // page's own. Putting text in so clears the browser's undo, so when its
  // undo does nothing, the page's step is the next.
  const LONG_EDIT = 1 << 16;
  const UNDO_STEPS = 20;
  const undone = {undo: [], redo: []};
  function replace(from, to, insert, caret) {
    applying = true;
    text.focus();
    if (insert.length + to - from > LONG_EDIT) {
      undone.undo = [...undone.undo.slice(1 - UNDO_STEPS), {value: text.value, caret: text.selectionStart}];
      undone.redo = [];
      text.setRangeText(insert, from, to);
    } else {
      text.setSelectionRange(from, to);
      if (insert) {
        document.execCommand('insertText', false, insert);
      } else if (from !== to) {
        document.execCommand('delete');
      }
    }
    applying = false;
    text.setSelectionRange(caret, caret);
    changed();
  }
  function undoOwn(way) {
    const step = undone[way].pop();
    if (!step) {
      return;
    }
    undone[way === 'undo' ? 'redo' : 'undo'].push({value: text.value, caret: text.selectionStart});
    applying = true;
    text.value = step.value;
    applying = false;
    text.setSelectionRange(step.caret, step.caret);
    changed();
  }
  text.addEventListener('keydown', (event) => {
    const key = event.key.toLowerCase();
    const way = !event.ctrlKey || event.altKey ? '' : key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : '';
    if (!way || !undone[way].length) {
      return;
    }
    const before = text.value;
    setTimeout(() => {
      if (text.value === before) {
        undoOwn(way);
      }
    }, 0);
  });
  // An edit of the browser's own starts a new line of steps to redo.
  text.addEventListener('input', (event) => {
    if (!applying && event.inputType !== 'historyUndo' && event.inputType !== 'historyRedo') {
      undone.redo = [];
    }
  });

  // ---- the keys ----
  // The caption a press gives a key: its label, a slash and its glyph.
  const pressed = (key) => key.caption + (key.style === 'spaced' ? '/ ' : '/') + String.fromCharCode(key.unit);
  // The bar that opens and closes a number, which the desktop's keys do not
  // have: the page's own key, after the glyphs and before Spasi.
  const BAR = {name: 'bar', caption: '|', unit: 0x7C, style: 'fixed', charName: data.names[0x7C], movesFocus: true};

  function buildKeys() {
    const pad = $('keys');
    const space = data.keys.filter((k) => k.style === 'fixed');
    for (const key of [...data.keys.filter((k) => k.style !== 'fixed'), BAR, ...space]) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = key === BAR ? 'key bar-key' : key.style === 'fixed' ? 'key space' : 'key';
      // Named by the caption it shows, so that a spoken command or a braille
      // line finds the key by what is on it; the character's name is the
      // key's description.
      const caption = document.createElement('span');
      caption.className = 'caption';
      // The desktop's start-up presses show every glyph from the start; the
      // page shows the same captions without writing their sample.
      caption.textContent = key.style === 'fixed' ? key.caption : pressed(key);
      button.append(caption);
      button.title = key.charName + ' ' + hex(key.unit);
      button.dataset.key = key.name;
      // A click with no count comes from the keyboard (Enter, Space) or
      // from assistive technology.
      button.addEventListener('click', (event) => press(key, button, caption, event.detail === 0));
      button.tabIndex = pad.children.length ? -1 : 0;
      pad.appendChild(button);
    }
    pad.addEventListener('keydown', moveInKeys);
    // The keys are one stop of Tab, which comes back to the key last used.
    pad.addEventListener('focusin', (event) => {
      for (const b of pad.children) {
        b.tabIndex = b === event.target ? 0 : -1;
      }
    });
  }

  // The arrows move among the keys as they are laid out, whatever the
  // number of columns: up and down to the key of the next row under the
  // key's left edge, or the nearest.
  function moveInKeys(event) {
    const keys = Array.from($('keys').children);
    const at = keys.indexOf(document.activeElement);
    if (at < 0 || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const boxes = keys.map((b) => b.getBoundingClientRect());
    const rowOf = (step) => {
      const tops = [...new Set(boxes.map((r) => Math.round(r.top)))].sort((x, y) => x - y);
      const top = tops[tops.indexOf(Math.round(boxes[at].top)) + step];
      if (top === undefined) {
        return at;
      }
      const x = boxes[at].left + 1;
      const off = (i) => (boxes[i].left <= x && x <= boxes[i].right ? -1 : Math.abs(boxes[i].left + boxes[i].width / 2 - x));
      return keys.map((k, i) => i).filter((i) => Math.round(boxes[i].top) === top)
          .reduce((best, i) => (off(i) < off(best) ? i : best));
    };
    const moves = {
      ArrowLeft: () => Math.max(0, at - 1),
      ArrowRight: () => Math.min(keys.length - 1, at + 1),
      ArrowUp: () => rowOf(-1),
      ArrowDown: () => rowOf(1),
      Home: () => 0,
      End: () => keys.length - 1,
    };
    if (moves[event.key]) {
      event.preventDefault();
      keys[moves[event.key]()].focus();
    }
  }

  // A caption wider than its key is set smaller, as the window's keys are;
  // all are measured first and then set, so that the page is laid out once.
  function fitCaptions() {
    const keys = Array.from($('keys').children, (b) => ({b, caption: b.firstChild}));
    keys.forEach((k) => {
      k.caption.style.fontSize = '';
    });
    for (const k of keys) {
      k.room = k.b.clientWidth - 2;
      k.width = k.caption.getBoundingClientRect().width;
      k.size = parseFloat(getComputedStyle(k.caption).fontSize);
    }
    for (const k of keys.filter((k) => k.width > k.room)) {
      k.caption.style.fontSize = Math.max(7, Math.floor(k.size * k.room / k.width * 10) / 10) + 'px';
    }
  }

  // A key writes at the very end, whatever the caret or selection, and the
  // caret follows it.
  // From the keyboard, the focus stays on the keys, so that the next key is
  // an arrow away.
  function press(key, button, caption, fromKeyboard) {
    const glyph = String.fromCharCode(key.unit);
    if (key.style !== 'fixed') {
      caption.textContent = pressed(key);
    }
    const end = text.value.length;
    replace(end, end, glyph, end + 1);
    text.scrollTop = text.scrollHeight;
    if (!key.movesFocus || fromKeyboard) {
      button.focus();
    }
  }

  // On a phone, a press puts the focus in the text with the caret at the
  // end, which would raise the system keyboard over the keys; inputmode
  // none keeps it down while the keys are in use, until the text itself is
  // tapped.
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') {
      return;
    }
    if (event.target === text) {
      text.removeAttribute('inputmode');
    } else if (event.target.closest('main button')) {
      text.inputMode = 'none';
    }
  }, {capture: true});

  // ---- the Latin mode ----
  const isBreak = (c) => c === '\n' || c === '\u2029';

  function lineBefore(s) {
    const start = Math.max(s.lastIndexOf('\n'), s.lastIndexOf('\u2029')) + 1;
    return s.slice(start);
  }

  function lineAfter(s) {
    let end = 0;
    while (end < s.length && !isBreak(s[end])) {
      ++end;
    }
    return s.slice(0, end);
  }

  // Types `keys` in place of [start, end); what each key does at the caret
  // is the core's to say. Only a stretch around the caret is read, so a key
  // costs the same in a long text.
  function typeLatin(keys, start, end) {
    const value = text.value;
    const lo = Math.max(0, start - 4 * core.keyReach);
    const hi = Math.min(value.length, end + 4 * core.keyReach);
    let head = value.slice(lo, start);
    let tail = value.slice(end, hi);
    for (const key of keys) {
      // The text area holds its breaks as line feeds.
      const typed = key === '\r' ? '\n' : key;
      const edit = core.keyAtCaret(head, tail, lo === 0, hi === value.length, 'type', typed);
      head = head.slice(0, head.length - edit.removeBefore) + edit.insert.slice(0, edit.caret);
      tail = edit.insert.slice(edit.caret) + tail.slice(edit.removeAfter);
    }
    commit(lo, hi, value.slice(lo, hi), head, tail);
  }

  // Puts the window's new text in, replacing only what differs.
  function commit(lo, hi, old, head, tail) {
    const now = head + tail;
    let p = 0;
    while (p < old.length && p < now.length && old[p] === now[p]) {
      ++p;
    }
    let s = 0;
    while (s < old.length - p && s < now.length - p && old[old.length - 1 - s] === now[now.length - 1 - s]) {
      ++s;
    }
    // The browser edits whole grapheme clusters: a range inside one, such as
    // a letter's pamaaeh alone, would be moved to its edge.
    let from = p;
    let to = old.length - s;
    for (const {index, segment} of graphemes.segment(old)) {
      if (index <= p && p < index + segment.length) {
        from = index;
      }
      if (index < to && to < index + segment.length) {
        to = index + segment.length;
      }
    }
    replace(lo + from, lo + to, now.slice(from, now.length - (old.length - to)), lo + head.length);
  }

  function deleteLatin(action) {
    const caret = text.selectionStart;
    const value = text.value;
    const lo = Math.max(0, caret - core.keyReach);
    const hi = Math.min(value.length, caret + core.keyReach);
    const head = value.slice(lo, caret);
    const tail = value.slice(caret, hi);
    const edit = core.keyAtCaret(head, tail, lo === 0, hi === value.length, action, '');
    if (!edit) {
      return false;
    }
    commit(lo, hi, head + tail, head.slice(0, head.length - edit.removeBefore) + edit.insert.slice(0, edit.caret),
           edit.insert.slice(edit.caret) + tail.slice(edit.removeAfter));
    return true;
  }

  function setLatin(on) {
    latin = on;
    $('latin').setAttribute('aria-pressed', String(on));
    showStatus();
  }

  // An edit that takes away most of the text (a select-all and Delete, or
  // typing over it) sets the text before it aside first, as CLEAR does.
  function keepBeforeLoss(from, to) {
    const value = text.value;
    if (value && (to - from) * 2 > value.length) {
      TextStore.setAside(value);
    }
  }
  text.addEventListener('beforeinput', () => {
    if (!applying) {
      keepBeforeLoss(text.selectionStart, text.selectionEnd);
    }
  });
  text.addEventListener('beforeinput', (event) => {
    if (!latin || applying || !core || event.isComposing) {
      return;
    }
    // Autocorrect's replacement brings its word in data or, as in an
    // editable element, in dataTransfer; the selection is the word replaced.
    const typed = event.inputType === 'insertReplacementText' && !event.data && event.dataTransfer
                      ? event.dataTransfer.getData('text/plain')
                      : event.data;
    if ((event.inputType === 'insertText' || event.inputType === 'insertReplacementText') && typed) {
      event.preventDefault();
      typeLatin(typed, text.selectionStart, text.selectionEnd);
    } else if ((event.inputType === 'deleteContentBackward' || event.inputType === 'deleteContentForward') &&
               text.selectionStart === text.selectionEnd) {
      if (deleteLatin(event.inputType === 'deleteContentBackward' ? 'backspace' : 'delete')) {
        event.preventDefault();
      }
    }
  });
  // A phone keyboard composes a word and commits it whole; the Latin it
  // left in the text is then typed again through the rules.
  text.addEventListener('compositionstart', () => {
    compositionStart = text.selectionStart;
  });
  text.addEventListener('compositionend', (event) => {
    const start = compositionStart;
    compositionStart = -1;
    if (!latin || !core || !event.data || start < 0) {
      return;
    }
    const end = start + event.data.length;
    if (text.value.slice(start, end) === event.data) {
      typeLatin(event.data, start, end);
    }
  });
  // Ctrl+S saves, as in the desktop editor, and not the page itself.
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey && !event.altKey && !event.shiftKey && (event.key === 's' || event.key === 'S')) {
      event.preventDefault();
      save();
    }
  });
  text.addEventListener('keydown', (event) => {
    if (event.ctrlKey && !event.altKey && !event.shiftKey && (event.key === 'l' || event.key === 'L')) {
      event.preventDefault();
      if (core) {
        setLatin(!latin);
      }
    }
  });

  // ---- Paste as Aksara, the Latin reading, the converter ----
  async function pasteAksara(latinText) {
    if (latinText === undefined) {
      try {
        latinText = await navigator.clipboard.readText();
      } catch (error) {
        say(t('The clipboard could not be read'));
        return;
      }
    }
    if (!latinText) {
      return;
    }
    await loaded;
    const start = text.selectionStart;
    keepBeforeLoss(start, text.selectionEnd);
    const script = core.toAksara(latinText);
    replace(start, text.selectionEnd, script, start + script.length);
  }

  // The selection's reading, or the whole text's.
  async function copyReading() {
    const source = text.value.slice(text.selectionStart, text.selectionEnd) || text.value;
    if (!source) {
      say(t('There is no text to copy'));
      return;
    }
    await loaded;
    try {
      await navigator.clipboard.writeText(core.toLatin(source));
      say(t('Latin reading copied to the clipboard'));
    } catch (error) {
      say(t('The text was not copied to the clipboard'));
    }
  }

  // In the text area Ctrl+Shift+V takes the browser's own paste, which needs
  // no permission to read the clipboard; its paste event follows the key at
  // once, so the mark is gone by the next task.
  let pasteAsAksara = false;
  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || !event.shiftKey || event.altKey || $('converter-box').open) {
      return;
    }
    const key = event.key.toLowerCase();
    if (key === 'v' && event.target === text) {
      pasteAsAksara = true;
      setTimeout(() => {
        pasteAsAksara = false;
      }, 0);
    } else if (key === 'v') {
      event.preventDefault();
      pasteAksara();
    } else if (key === 'c') {
      event.preventDefault();
      copyReading();
    }
  });
  text.addEventListener('paste', (event) => {
    if (pasteAsAksara) {
      pasteAsAksara = false;
      event.preventDefault();
      pasteAksara(event.clipboardData.getData('text/plain'));
    }
  });

  const MAX_WARNINGS = 50;
  // Each side converts into the other as it changes; the check's findings
  // on the script are listed by line and column (in characters). A text
  // area's value holds no CR.
  function convert(fromLatin) {
    const latinBox = $('convert-latin');
    const scriptBox = $('convert-script');
    if (fromLatin) {
      scriptBox.value = core.toAksara(latinBox.value);
    } else {
      latinBox.value = core.toLatin(scriptBox.value);
    }
    const script = scriptBox.value;
    const list = $('convert-warnings');
    list.textContent = '';
    const add = (words) => {
      const item = document.createElement('li');
      showSigns(item, words);
      list.appendChild(item);
    };
    if (!script) {
      return;
    }
    const findings = core.check(script);
    if (!findings.length) {
      add(t('Nothing to warn about'));
    }
    let line = 1;
    let column = 1;
    let at = 0;
    for (const finding of findings.slice(0, MAX_WARNINGS)) {
      for (; at < finding.position; ++at) {
        const c = script[at];
        if (isBreak(c)) {
          ++line;
          column = 1;
        } else if (!/[\uDC00-\uDFFF]/.test(c)) {
          ++column;
        }
      }
      add(fill('Line %1, column %2: %3', String(line), String(column),
               core.explain(t(finding.wording), finding.sign, finding.other)));
    }
    if (findings.length > MAX_WARNINGS) {
      add(fill('and %1 more', String(findings.length - MAX_WARNINGS)));
    }
  }

  // ---- the status line ----
  // A sign shown on its dotted circle is set apart in a box of its own:
  // after Latin, the browser would shape the circle with the Latin and give
  // the sign a second circle of its own.
  function showSigns(node, words) {
    node.textContent = '';
    for (const [i, part] of words.split(/(\u25CC[\u1B80-\u1BBF]+)/).entries()) {
      if (i % 2) {
        const sign = document.createElement('span');
        sign.className = 'sign';
        sign.textContent = part;
        node.append(sign);
      } else if (part) {
        node.append(part);
      }
    }
  }

  let statusQueued = false;
  function showStatus() {
    if (statusQueued) {
      return;
    }
    statusQueued = true;
    requestAnimationFrame(() => {
      statusQueued = false;
      const value = text.value;
      const caret = text.selectionStart;
      $('mode').textContent = t(latin ? 'Latin: on (Ctrl+L)' : 'Latin: off (Ctrl+L)');
      const line = lineBefore(value.slice(Math.max(0, caret - 4096), caret)) +
                   lineAfter(value.slice(caret, caret + 4096));
      const reading = core && line ? core.toLatin(line) : '';
      $('reading-label').textContent = reading ? t('Reading: %1').split('%1')[0] : '';
      $('reading-text').textContent = reading;
      let character = '';
      if (caret > 0) {
        const code = value.codePointAt(caret >= 2 && /[\uDC00-\uDFFF]/.test(value[caret - 1]) &&
                                               /[\uD800-\uDBFF]/.test(value[caret - 2]) ? caret - 2 : caret - 1);
        character = hex(code) + (data.names[code] ? ' ' + data.names[code] : '');
      }
      $('character').textContent = character;
      showCount();
      let warning = '';
      if (core) {
        const from = Math.max(0, caret - core.warningReach);
        const finding = core.warningAtCaret(value.slice(from, caret), from === 0);
        if (finding) {
          warning = fill('Warning: %1', core.explain(t(finding.wording), finding.sign, finding.other));
        }
      }
      if ($('warning').textContent !== warning) {
        showSigns($('warning'), warning);
      }
    });
  }
  text.addEventListener('keyup', showStatus);
  text.addEventListener('click', showStatus);
  document.addEventListener('selectionchange', showStatus);

  // ---- keeping the text ----
  // A moment after the last change, and never later than a second after the
  // first change not yet kept, however steady the keys.
  const KEEP_PAUSE = 300;
  const KEEP_AT_MOST = 1000;
  let keepTimer = 0;
  let unkeptSince = 0;
  // A browser that refuses the store (some private windows) or is out of
  // room keeps nothing: the page says so, while there is time to save.
  const unkept = () => {
    $('unkept').hidden = false;
  };
  function keepNow() {
    clearTimeout(keepTimer);
    keepTimer = 0;
    unkeptSince = 0;
    TextStore.keep(text.value).catch(unkept);
  }
  // The browser may clear a site's storage when room runs short, unless the
  // site's is asked to last; asked at the first edit, when there is a text
  // worth it (a browser that asks its user then asks about something real).
  let persistAsked = false;
  function changed() {
    if (!persistAsked && navigator.storage && navigator.storage.persist) {
      persistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
    showStatus();
    // "Copied" and the like are about the text as it was.
    $('announce').textContent = '';
    const now = performance.now();
    unkeptSince = unkeptSince || now;
    clearTimeout(keepTimer);
    // A hidden tab's timers may wait a long while.
    if (document.visibilityState === 'hidden') {
      going();
      return;
    }
    keepTimer = setTimeout(keepNow, Math.max(0, Math.min(KEEP_PAUSE, unkeptSince + KEEP_AT_MOST - now)));
  }
  text.addEventListener('input', () => {
    if (!applying) {
      changed();
    }
  });
  // A hidden page may be gone at any moment, and one going away takes its
  // unfinished writes with it: the store keeps a copy that outlasts it.
  function going() {
    clearTimeout(keepTimer);
    keepTimer = 0;
    unkeptSince = 0;
    TextStore.going(text.value).catch(unkept);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      going();
    }
  });
  window.addEventListener('pagehide', going);

  // A new text in place of the old, which goes to the earlier texts; one
  // undo step.
  async function replaceAll(value) {
    await TextStore.setAside(text.value);
    replace(0, text.value.length, value, value.length);
  }

  async function showEarlier() {
    const list = $('earlier-list');
    if (!list.hidden) {
      list.hidden = true;
      return;
    }
    list.textContent = '';
    const texts = await TextStore.earlier();
    if (!texts.length) {
      say(t('No previous texts'));
      return;
    }
    for (const item of texts) {
      const entry = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = new Date(item.time).toLocaleString(DATE_LOCALE[language] || language) + '  ' + item.text.slice(0, 40);
      button.addEventListener('click', () => {
        list.hidden = true;
        replaceAll(item.text);
        fileForm = null;
      });
      entry.appendChild(button);
      list.appendChild(entry);
    }
    list.hidden = false;
  }

  // The form of the file the text came from, so that a save writes it back
  // as it came: its name, encoding, byte order mark and kind of line break.
  // A text from no file is written as UTF-8, LF, named merolipa.txt.
  let fileForm = null;
  const PLAIN = {name: 'merolipa.txt', encoding: 'utf-8', bom: false, lineBreak: '\n'};

  // UTF-16 is read code unit by code unit, so that a lone surrogate comes
  // in as it is, as the desktop editor reads it.
  function decodeUtf16(bytes, littleEndian) {
    if (bytes.length % 2) {
      throw new Error('odd length');
    }
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    const parts = [];
    for (let at = 0; at < bytes.length; at += 16384) {
      const units = new Uint16Array(Math.min(8192, (bytes.length - at) / 2));
      for (let i = 0; i < units.length; ++i) {
        units[i] = view.getUint16(at + 2 * i, littleEndian);
      }
      parts.push(String.fromCharCode.apply(null, units));
    }
    return parts.join('');
  }

  // The kind of break the file has most of; the first kind on a tie.
  function lineBreakOf(value) {
    const counts = [['\r\n', /\r\n/g], ['\n', /(?<!\r)\n/g], ['\r', /\r(?!\n)/g]]
                       .map(([kind, pattern]) => [kind, (value.match(pattern) || []).length, value.search(pattern)]);
    const found = counts.filter(([, n]) => n > 0).sort((a, b) => b[1] - a[1] || a[2] - b[2]);
    return found.length ? found[0][0] : '\n';
  }

  async function openFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    let value;
    let form;
    try {
      if (bytes[0] === 0xff && bytes[1] === 0xfe) {
        value = decodeUtf16(bytes.subarray(2), true);
        form = {encoding: 'utf-16le', bom: true};
      } else if (bytes[0] === 0xfe && bytes[1] === 0xff) {
        value = decodeUtf16(bytes.subarray(2), false);
        form = {encoding: 'utf-16be', bom: true};
      } else {
        const bom = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
        value = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bom ? bytes.subarray(3) : bytes);
        form = {encoding: 'utf-8', bom};
      }
    } catch (error) {
      say(fill('Cannot open %1:\n%2', file.name, t('UTF-8')));
      return;
    }
    await replaceAll(value);
    fileForm = {...form, name: file.name, lineBreak: lineBreakOf(value)};
  }

  function save() {
    const form = fileForm || PLAIN;
    // The text area holds its breaks as line feeds.
    const value = text.value.replace(/\n/g, form.lineBreak);
    let body;
    if (form.encoding === 'utf-8') {
      const lone = value.search(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/);
      if (lone >= 0) {
        const at = /[\uDC00-\uDFFF]/.test(value[lone]) || /[\uD800-\uDBFF]/.test(value[lone]) ? lone : lone + 1;
        say(fill('Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. ' +
                     'Delete it, or pair it, and save again.',
                 String(at), value.charCodeAt(at).toString(16).toUpperCase()));
        return;
      }
      body = [form.bom ? '\uFEFF' : '', value];
    } else {
      const bytes = new DataView(new ArrayBuffer(2 * (value.length + 1)));
      const little = form.encoding === 'utf-16le';
      bytes.setUint16(0, 0xFEFF, little);
      for (let i = 0; i < value.length; ++i) {
        bytes.setUint16(2 * (i + 1), value.charCodeAt(i), little);
      }
      body = [bytes];
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(body, {type: 'text/plain'}));
    link.download = form.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function klip() {
    const value = text.value;
    if (!value) {
      say(t('There is no text to copy'));
      return;
    }
    try {
      await navigator.clipboard.writeText(value);
      say(t('Copied to the clipboard'));
    } catch (error) {
      say(t('The text was not copied to the clipboard'));
    }
  }

  // ---- printing ----
  // The copy the print style shows, made only for the printing, with the
  // paragraph separators as the breaks they are.
  window.addEventListener('beforeprint', () => {
    $('printed').textContent = text.value.replace(/\u2029/g, '\n');
  });
  window.addEventListener('afterprint', () => {
    $('printed').textContent = '';
  });

  // ---- the text's size ----
  // The window's steps, as ratios of its designed size, so that each
  // screen's own size for the text scales by them; the keys keep theirs.
  const SIZE_KEY = 'merolipa-text-size';
  let textSize = data.designedTextSize;
  function setTextSize(pixels) {
    const steps = data.textSizes;
    textSize = Math.min(steps[steps.length - 1], Math.max(steps[0], pixels));
    text.style.setProperty('--text-scale', String(textSize / data.designedTextSize));
    try {
      if (textSize === data.designedTextSize) {
        localStorage.removeItem(SIZE_KEY);
      } else {
        localStorage.setItem(SIZE_KEY, String(textSize));
      }
    } catch (error) {
      // A browser that keeps nothing keeps the size for this visit only.
    }
  }
  function stepTextSize(steps) {
    const sizes = data.textSizes;
    // From the offered size nearest the one in use.
    const at = sizes.reduce((best, s, i) => (Math.abs(s - textSize) < Math.abs(sizes[best] - textSize) ? i : best), 0);
    setTextSize(sizes[Math.min(sizes.length - 1, Math.max(0, at + steps))]);
  }
  // Ctrl+plus is Ctrl+= where plus shares its key; the browser's own zoom
  // would size the keys too.
  const SIZE_KEYS = {'+': 1, '=': 1, '-': -1, '_': -1, '0': 0};
  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || !(event.key in SIZE_KEYS)) {
      return;
    }
    event.preventDefault();
    const steps = SIZE_KEYS[event.key];
    if (steps) {
      stepTextSize(steps);
    } else {
      setTextSize(data.designedTextSize);
    }
  });
  text.addEventListener('wheel', (event) => {
    if (event.ctrlKey && event.deltaY) {
      event.preventDefault();
      stepTextSize(event.deltaY < 0 ? 1 : -1);
    }
  }, {passive: false});

  // ---- the count ----
  // The core counts as a person does; a long text is counted once typing
  // pauses, as the count crosses into the core whole.
  const COUNT_PAUSE = 300;
  let countTimer = 0;
  function showCount() {
    clearTimeout(countTimer);
    countTimer = 0;
    if (!core) {
      return;
    }
    const selected = text.selectionStart !== text.selectionEnd;
    const counted = selected ? text.value.slice(text.selectionStart, text.selectionEnd) : text.value;
    const put = () => {
      const count = core.count(counted);
      $('count').textContent = fill(selected ? 'Selected: characters %1, words %2' : 'Characters %1, words %2',
                                    String(count.characters), String(count.words));
    };
    if (counted.length > LONG_EDIT) {
      countTimer = setTimeout(put, COUNT_PAUSE);
    } else {
      put();
    }
  }

  // ---- find and replace ----
  // What a search matches is the core's: Latin finds the script it writes,
  // script finds itself. The match is the text area's selection.
  let search = null;
  let searchQuery = '';
  function searchFor(query) {
    if (!search || query !== searchQuery) {
      if (search) {
        search.delete();
      }
      search = new core.Search(query);
      searchQuery = query;
    }
    return search;
  }
  function showFound(match) {
    const input = document.activeElement;
    // The text area scrolls to its selection only while it has the focus.
    text.focus();
    text.setSelectionRange(match.position, match.position + match.length);
    if (input && input !== text && $('find-bar').contains(input)) {
      input.focus();
    }
    showStatus();
  }
  // The match at `from` or after it (before it, backwards), going on from
  // the other end; null for none.
  function find(from, backwards) {
    const query = $('find-text').value;
    if (!core || !query) {
      $('find-message').textContent = '';
      return null;
    }
    const s = searchFor(query);
    const value = text.value;
    let match = backwards ? s.before(value, from) : s.after(value, from);
    let message = '';
    if (!match) {
      match = backwards ? s.before(value, value.length) : s.after(value, 0);
      message = match ? t(backwards ? 'Went on from the end' : 'Went on from the start') : t('Not found');
    }
    $('find-message').textContent = message;
    if (match) {
      showFound(match);
    }
    return match;
  }
  const findNext = () => find(text.selectionEnd, false);
  const findPrevious = () => find(text.selectionStart, true);
  // The selection, where it is a match of the search, or null.
  function selectedMatch() {
    if (!core || !$('find-text').value || text.selectionStart === text.selectionEnd) {
      return null;
    }
    const match = searchFor($('find-text').value).after(text.value, text.selectionStart);
    return match && match.position === text.selectionStart && match.position + match.length === text.selectionEnd
               ? match : null;
  }
  function replaceOne() {
    const match = selectedMatch();
    if (!match) {
      findNext();
      return;
    }
    const insert = search.replacement(match, $('replace-text').value);
    replace(match.position, match.position + match.length, insert, match.position + insert.length);
    findNext();
  }
  function replaceEvery() {
    if (!core || !$('find-text').value) {
      return;
    }
    const value = text.value;
    const done = searchFor($('find-text').value).replaceAll(value, $('replace-text').value);
    if (done.count) {
      // Only what differs goes in, as one step of undo.
      commit(0, value.length, value, done.text, '');
    }
    $('find-message').textContent = done.count ? fill('Replaced: %1', String(done.count)) : t('Not found');
  }
  function openFind(replacing) {
    const selected = text.value.slice(text.selectionStart, text.selectionEnd);
    if (document.activeElement === text && selected && selected.length <= 200 && !/[\n\r\u2029]/.test(selected)) {
      $('find-text').value = selected;
    }
    $('replace-part').hidden = !replacing;
    $('find-message').textContent = '';
    $('find-bar').hidden = false;
    $('find-text').focus();
    $('find-text').select();
  }
  function closeFind() {
    $('find-bar').hidden = true;
    text.focus();
  }
  $('find-text').addEventListener('input', () => {
    // As the search grows, the match grows where it stands.
    find(text.selectionStart, false);
  });
  $('find-next').addEventListener('click', findNext);
  $('find-previous').addEventListener('click', findPrevious);
  $('replace-one').addEventListener('click', replaceOne);
  $('replace-all').addEventListener('click', replaceEvery);
  $('find-close').addEventListener('click', closeFind);
  $('find-bar').addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      closeFind();
    } else if (event.key === 'Enter' && event.target.tagName === 'INPUT') {
      event.preventDefault();
      if (event.target.id === 'replace-text') {
        (event.ctrlKey ? replaceEvery : replaceOne)();
      } else if (event.ctrlKey && !$('replace-part').hidden) {
        replaceEvery();
      } else {
        (event.shiftKey ? findPrevious : findNext)();
      }
    }
  });
  document.addEventListener('keydown', (event) => {
    const key = event.key.toLowerCase();
    if (event.ctrlKey && !event.altKey && !event.shiftKey && (key === 'f' || key === 'h')) {
      event.preventDefault();
      openFind(key === 'h');
    } else if (event.key === 'F3' && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      if ($('find-bar').hidden || !$('find-text').value) {
        openFind(false);
      } else {
        (event.shiftKey ? findPrevious : findNext)();
      }
    } else if (event.key === 'F1') {
      event.preventDefault();
      showHelp();
    }
  });

  // ---- help ----
  // The examples are the core's, each typed through the Latin mode's own
  // rules, so what the help says a word writes is what it writes.
  const HELP_TOPICS = [
    ['accent', 'é is typed as é, or as e followed by a backtick (`).'],
    ['letters', 'ng, ny, kh and sy are single letters.'],
    ['medials', 'A consonant followed by y, r or l and a vowel takes the medial sign.'],
    ['finals', 'ng, r and h at the end of a syllable take the final signs.'],
    ['numbers', 'Digits go between bars.'],
    ['backspace', 'Backspace takes back one Latin letter, not one character of the script.'],
  ];
  const HELP_KEYS = [
    ['Ctrl+L', 'Latin mode on or off'],
    ['Ctrl+Shift+V', 'paste Latin as Aksara Sunda'],
    ['Ctrl+Shift+C', 'copy the Latin reading'],
    ['Ctrl+F, F3, Shift+F3', 'find, next, previous: Latin typed finds the script it writes'],
    ['Ctrl+H', 'replace one or all'],
    ['Ctrl+Z, Ctrl+Y', 'undo, redo'],
    ['Ctrl+S', 'Save as…'],
    ['Ctrl+P', 'print, or save as PDF'],
    ['F1', 'this help'],
  ];
  function fillHelp() {
    const box = $('help-text');
    box.textContent = '';
    const add = (parent, tag, words, className) => {
      const node = document.createElement(tag);
      node.textContent = words;
      if (className) {
        node.className = className;
      }
      parent.appendChild(node);
      return node;
    };
    add(box, 'p', t('With the Latin mode on (Ctrl+L), Latin Sundanese typed into the text becomes Aksara Sunda as you type.'));
    const examples = core.helpExamples();
    for (const [topic, words] of HELP_TOPICS) {
      add(add(box, 'p', ''), 'b', t(words));
      const line = add(box, 'p', '');
      for (const example of examples.filter((e) => e.topic === topic)) {
        const item = add(line, 'span', '', 'example');
        add(item, 'code', example.typed + ' ⌫'.repeat(example.backspaces));
        add(item, 'span', ' → ');
        add(item, 'span', example.writes, 'script');
      }
    }
    add(box, 'h3', t('Keys'));
    const table = add(box, 'table', '');
    for (const [keys, words] of HELP_KEYS) {
      const row = add(table, 'tr', '');
      add(add(row, 'td', ''), 'b', keys);
      add(row, 'td', t(words));
    }
  }
  async function showHelp() {
    await loaded;
    fillHelp();
    if (!$('help-box').open) {
      $('help-box').showModal();
    }
  }

  // ---- the text as a picture ----
  // For places with no Sundanese font: the text, or the selection, drawn in
  // the page's face at the text's size, wrapped, on white, at twice the size
  // for sharpness. A text taller than one picture makes several.
  const PICTURE = {width: 800, margin: 16, scale: 2, height: 4000, most: 200000};
  function pictureLines(ctx, value, room) {
    const lines = [];
    for (const paragraph of value.split(/\r\n|[\n\r\u2029]/)) {
      let line = '';
      for (const {segment} of new Intl.Segmenter(undefined, {granularity: 'word'}).segment(paragraph)) {
        if (line && ctx.measureText(line + segment).width > room && segment.trim()) {
          lines.push(line);
          line = '';
        }
        // A word wider than the picture breaks between its characters.
        for (const {segment: piece} of graphemes.segment(segment)) {
          if (line && ctx.measureText(line + piece).width > room) {
            lines.push(line);
            line = '';
          }
          line += line || piece.trim() ? piece : '';
        }
      }
      lines.push(line);
    }
    return lines;
  }
  async function pictures() {
    const value = text.value.slice(text.selectionStart, text.selectionEnd) || text.value;
    if (!value.trim()) {
      say(t('No text to make a picture of'));
      return [];
    }
    if (value.length > PICTURE.most) {
      say(fill('The text is too long for pictures (more than %1 characters). Select a part of it, or save it as a PDF.',
               String(PICTURE.most)));
      return [];
    }
    const size = parseFloat(getComputedStyle(text).fontSize);
    const font = `${size}px 'Merolipa Sundanese', sans-serif`;
    await document.fonts.load(font, value);
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = font;
    const lines = pictureLines(measure, value, PICTURE.width - 2 * PICTURE.margin);
    const lineHeight = Math.ceil(size * 1.6);
    const perPicture = Math.max(1, Math.floor((PICTURE.height - 2 * PICTURE.margin) / lineHeight));
    const blobs = [];
    for (let first = 0; first < lines.length; first += perPicture) {
      const part = lines.slice(first, first + perPicture);
      const canvas = document.createElement('canvas');
      canvas.width = PICTURE.width * PICTURE.scale;
      canvas.height = (part.length * lineHeight + 2 * PICTURE.margin) * PICTURE.scale;
      const ctx = canvas.getContext('2d');
      ctx.scale(PICTURE.scale, PICTURE.scale);
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, PICTURE.width, canvas.height);
      ctx.fillStyle = '#111';
      ctx.font = font;
      ctx.textBaseline = 'middle';
      part.forEach((line, i) => ctx.fillText(line, PICTURE.margin, PICTURE.margin + (i + 0.5) * lineHeight));
      blobs.push(await new Promise((resolve) => canvas.toBlob(resolve, 'image/png')));
    }
    return blobs;
  }
  const pictureFiles = (blobs) => blobs.map((blob, i) =>
    new File([blob], blobs.length > 1 ? `merolipa-${i + 1}.png` : 'merolipa.png', {type: 'image/png'}));
  async function savePicture() {
    const files = pictureFiles(await pictures());
    for (const file of files) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = file.name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }
    if (files.length) {
      say(files.length > 1 ? fill('Saved as %1 pictures', String(files.length)) : t('Picture saved'));
    }
  }
  async function copyPicture() {
    const blobs = await pictures();
    if (!blobs.length) {
      return;
    }
    try {
      await navigator.clipboard.write([new ClipboardItem({'image/png': blobs[0]})]);
      say(blobs.length > 1 ? t('Picture copied: the start of the text; Save as picture keeps it all') : t('Picture copied'));
    } catch (error) {
      say(t('The text was not copied to the clipboard'));
    }
  }
  async function sharePicture() {
    const files = pictureFiles(await pictures());
    if (files.length && navigator.canShare && navigator.canShare({files})) {
      // A share the person closes unsent is no failure.
      await navigator.share({files}).catch(() => {});
    }
  }
  // A browser that shares files (a phone's) has the button; elsewhere it is
  // not there at all.
  if (navigator.canShare && navigator.canShare({files: [new File([''], 'merolipa.png', {type: 'image/png'})]})) {
    $('share-picture').hidden = false;
    $('share-picture').addEventListener('click', sharePicture);
  } else {
    $('share-picture').remove();
  }

  // ---- languages ----
  function chooseLanguage() {
    const stored = localStorage.getItem('merolipa-language');
    if (LANGUAGES.includes(stored)) {
      return stored;
    }
    for (const tag of navigator.languages || []) {
      const primary = tag.toLowerCase().split('-')[0];
      if (LANGUAGES.includes(primary)) {
        return primary;
      }
    }
    return 'su';
  }

  function setLanguage(chosen) {
    language = chosen;
    document.documentElement.lang = chosen;
    $('language').value = chosen;
    for (const node of document.querySelectorAll('[data-word]')) {
      node.textContent = t(node.dataset.word);
    }
    for (const node of document.querySelectorAll('[data-tip]')) {
      node.title = t(node.dataset.tip);
    }
    for (const node of document.querySelectorAll('[data-label]')) {
      node.setAttribute('aria-label', t(node.dataset.label));
    }
    for (const node of document.querySelectorAll('[data-placeholder]')) {
      node.placeholder = t(node.dataset.placeholder);
      node.setAttribute('aria-label', t(node.dataset.placeholder));
    }
    if ($('help-box').open && core) {
      fillHelp();
    }
    $('about-text').textContent = t('Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers');
    $('kept').textContent = t('The text is kept in this browser, on this device only, and never leaves it.');
    showStatus();
  }

  // ---- start ----
  buildKeys();
  // The keys' width changes with the window, and the captions' with the font.
  new ResizeObserver(fitCaptions).observe($('keys'));
  document.fonts.ready.then(fitCaptions);
  setLanguage(chooseLanguage());
  $('language').addEventListener('change', () => {
    localStorage.setItem('merolipa-language', $('language').value);
    setLanguage($('language').value);
  });
  $('klip').addEventListener('click', klip);
  $('clear').addEventListener('click', () => {
    TextStore.setAside(text.value);
    replace(0, text.value.length, '', 0);
  });
  $('latin').addEventListener('click', () => setLatin(!latin));
  $('about').addEventListener('click', () => $('about-box').showModal());
  $('help').addEventListener('click', showHelp);
  $('find').addEventListener('click', () => openFind(false));
  $('save-picture').addEventListener('click', savePicture);
  $('copy-picture').addEventListener('click', copyPicture);
  try {
    setTextSize(Number(localStorage.getItem(SIZE_KEY)) || data.designedTextSize);
  } catch (error) {
    setTextSize(data.designedTextSize);
  }
  $('paste-aksara').addEventListener('click', () => pasteAksara());
  $('copy-reading').addEventListener('click', copyReading);
  $('converter').addEventListener('click', () => $('converter-box').showModal());
  $('convert-latin').addEventListener('input', () => core && convert(true));
  $('convert-script').addEventListener('input', () => core && convert(false));
  $('earlier').addEventListener('click', showEarlier);
  $('open').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', () => {
    if ($('file').files[0]) {
      openFile($('file').files[0]);
    }
    $('file').value = '';
  });
  $('save').addEventListener('click', save);

  const restored = TextStore.start().then((value) => {
    if (typeof value === 'string' && !text.value) {
      text.value = value;
      text.setSelectionRange(value.length, value.length);
    }
  }).catch(unkept);
  // The keys work before the core has loaded; the Latin mode waits for it.
  // The core comes once the page is up, and the offline cache after it, so
  // that neither holds up the first key.
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') {
      resolve();
    } else {
      window.addEventListener('load', () => resolve(), {once: true});
    }
  }).then(() => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'merolipa-core.js';
    script.addEventListener('load', resolve);
    script.addEventListener('error', reject);
    document.head.appendChild(script);
  })).then(() => self.MerolipaCore()).then((module) => {
    core = module;
    $('latin').disabled = false;
  });
  Promise.all([restored, loaded]).then(() => {
    showStatus();
    document.documentElement.dataset.state = 'ready';
  });
  // A page opened from a file (index.html double-clicked) may not fetch its
  // WebAssembly; the keys work, and the page says why the rest does not.
  loaded.catch(() => {
    if (location.protocol === 'file:') {
      $('served').hidden = false;
    }
  });
  // Anything a person does makes the page theirs: no reload takes it away.
  let touched = false;
  for (const kind of ['keydown', 'pointerdown', 'input']) {
    document.addEventListener(kind, () => {
      touched = true;
    }, {capture: true, once: true});
  }
  // A new build found at this visit is taken at once, by a reload, while
  // the page is as it opened; after an edit it waits for the next visit.
  // Either way every file comes from one build.
  if ('serviceWorker' in navigator) {
    const hadWorker = Boolean(navigator.serviceWorker.controller);
    const takeOver = (worker) => {
      const ask = () => {
        if (worker.state === 'installed' && hadWorker && !touched) {
          worker.postMessage('take over');
        } else if (worker.state === 'installed' && hadWorker) {
          $('update').hidden = false;
        }
      };
      worker.addEventListener('statechange', ask);
      ask();
    };
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker && !touched) {
        location.reload();
      }
    });
    // At a first visit, filling the cache fetches every file again; it
    // waits until the page has been up a moment, so that it does not compete
    // with the first keys. A page the worker already serves only checks for
    // an update.
    const settled = loaded.catch(() => {}).then(() => new Promise((resolve) => setTimeout(resolve, hadWorker ? 0 : 2000)));
    settled.then(() => navigator.serviceWorker.register('sw.js')).then((registration) => {
      if (registration.waiting) {
        takeOver(registration.waiting);
      }
      registration.addEventListener('updatefound', () => takeOver(registration.installing));
    }).catch(() => {});
  }
})();
