<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Desktop</name>
    <message>
        <source>Sundanese Script Editor</source>
        <translation>Sundanese Script Editor</translation>
    </message>
    <message>
        <source>Write the Sundanese script with an on-screen keyboard and paste it anywhere</source>
        <translation>Write the Sundanese script with an on-screen keyboard and paste it anywhere</translation>
    </message>
    <message>
        <source>Sundanese;Aksara Sunda;script;keyboard;Unicode;</source>
        <extracomment>Search words, each followed by a semicolon.</extracomment>
        <translation>Sundanese;Aksara Sunda;script;keyboard;Unicode;</translation>
    </message>
    <message>
        <source>Write the Sundanese script without a Sundanese keyboard</source>
        <translation>Write the Sundanese script without a Sundanese keyboard</translation>
    </message>
    <message>
        <source>Merolipa is a small editor for writing text in the Sundanese script on a computer that has no Sundanese keyboard layout. Its window holds a large text area and an on-screen keyboard with every vowel, consonant, sign and digit of the script; each click adds that character to the text.</source>
        <translation>Merolipa is a small editor for writing text in the Sundanese script on a computer that has no Sundanese keyboard layout. Its window holds a large text area and an on-screen keyboard with every vowel, consonant, sign and digit of the script; each click adds that character to the text.</translation>
    </message>
    <message>
        <source>One button copies the whole text to the clipboard, exactly as written, so that it can be pasted into a word processor, a browser or a chat.</source>
        <translation>One button copies the whole text to the clipboard, exactly as written, so that it can be pasted into a word processor, a browser or a chat.</translation>
    </message>
    <message>
        <source>The editor with its on-screen Sundanese keyboard</source>
        <translation>The editor with its on-screen Sundanese keyboard</translation>
    </message>
</context>
<context>
    <name>DraftKeeper</name>
    <message>
        <source>Previous texts</source>
        <translation>Previous texts</translation>
    </message>
    <message>
        <source>Last run&apos;s text kept: %1</source>
        <translation>Last run&apos;s text kept: %1</translation>
    </message>
    <message>
        <source>Damaged draft set aside</source>
        <translation>Damaged draft set aside</translation>
    </message>
    <message>
        <source>Draft of a newer Merolipa left alone</source>
        <translation>Draft of a newer Merolipa left alone</translation>
    </message>
    <message>
        <source>%1   %2 characters   %3</source>
        <translation>%1   %2 characters   %3</translation>
    </message>
    <message>
        <source>No previous texts</source>
        <translation>No previous texts</translation>
    </message>
    <message>
        <source>Draft unreadable: %1</source>
        <translation>Draft unreadable: %1</translation>
    </message>
    <message>
        <source>Drafts off: %1</source>
        <translation>Drafts off: %1</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Open file…</source>
        <translation>Open file…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>%1 (changed)</source>
        <translation>%1 (changed)</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>Cannot open %1:
%2</translation>
    </message>
    <message>
        <source>Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. Delete it, or pair it, and save again.</source>
        <translation>Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. Delete it, or pair it, and save again.</translation>
    </message>
    <message>
        <source>Not saved: %1
%2
The file on disk is as it was.</source>
        <translation>Not saved: %1
%2
The file on disk is as it was.</translation>
    </message>
    <message>
        <source>%1 has changed. Save the changes?</source>
        <translation>%1 has changed. Save the changes?</translation>
    </message>
    <message>
        <source>Drafts cannot be written (%1), so no draft holds this text. Save it to a file?</source>
        <translation>Drafts cannot be written (%1), so no draft holds this text. Save it to a file?</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Replace with:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Find (Latin or script)</source>
        <translation>Find (Latin or script)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Went on from the end</source>
        <translation>Went on from the end</translation>
    </message>
    <message>
        <source>Went on from the start</source>
        <translation>Went on from the start</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Replaced: %1</source>
        <translation>Replaced: %1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>é is typed as é, or as e followed by a backtick (`).</source>
        <translation>é is typed as é, or as e followed by a backtick (`).</translation>
    </message>
    <message>
        <source>ng, ny, kh and sy are single letters.</source>
        <translation>ng, ny, kh and sy are single letters.</translation>
    </message>
    <message>
        <source>A consonant followed by y, r or l and a vowel takes the medial sign.</source>
        <translation>A consonant followed by y, r or l and a vowel takes the medial sign.</translation>
    </message>
    <message>
        <source>ng, r and h at the end of a syllable take the final signs.</source>
        <translation>ng, r and h at the end of a syllable take the final signs.</translation>
    </message>
    <message>
        <source>Digits go between bars.</source>
        <translation>Digits go between bars.</translation>
    </message>
    <message>
        <source>Backspace takes back one Latin letter, not one character of the script.</source>
        <translation>Backspace takes back one Latin letter, not one character of the script.</translation>
    </message>
    <message>
        <source>Latin mode on or off</source>
        <translation>Latin mode on or off</translation>
    </message>
    <message>
        <source>paste Latin as Aksara Sunda</source>
        <translation>paste Latin as Aksara Sunda</translation>
    </message>
    <message>
        <source>copy the Latin reading</source>
        <translation>copy the Latin reading</translation>
    </message>
    <message>
        <source>find, next, previous: Latin typed finds the script it writes</source>
        <translation>find, next, previous: Latin typed finds the script it writes</translation>
    </message>
    <message>
        <source>replace one or all</source>
        <translation>replace one or all</translation>
    </message>
    <message>
        <source>undo, redo</source>
        <translation>undo, redo</translation>
    </message>
    <message>
        <source>open, save</source>
        <translation>open, save</translation>
    </message>
    <message>
        <source>print, or save as PDF</source>
        <translation>print, or save as PDF</translation>
    </message>
    <message>
        <source>texts of earlier runs</source>
        <translation>texts of earlier runs</translation>
    </message>
    <message>
        <source>this help</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Typing Latin as Aksara Sunda</source>
        <translation>Typing Latin as Aksara Sunda</translation>
    </message>
    <message>
        <source>With the Latin mode on (Ctrl+L), Latin Sundanese typed into the text becomes Aksara Sunda as you type.</source>
        <translation>With the Latin mode on (Ctrl+L), Latin Sundanese typed into the text becomes Aksara Sunda as you type.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>Save as picture</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Text size:</source>
        <translation>Text size:</translation>
    </message>
    <message>
        <source>Wrap at width:</source>
        <translation>Wrap at width:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>Copy as picture</source>
        <translation>Copy as picture</translation>
    </message>
    <message>
        <source>Save as picture…</source>
        <translation>Save as picture…</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>No text to make a picture of</source>
        <translation>No text to make a picture of</translation>
    </message>
    <message>
        <source>Picture copied: the start of the text; Save as picture keeps it all</source>
        <translation>Picture copied: the start of the text; Save as picture keeps it all</translation>
    </message>
    <message>
        <source>Picture copied</source>
        <translation>Picture copied</translation>
    </message>
    <message>
        <source>The picture was not saved: %1</source>
        <translation>The picture was not saved: %1</translation>
    </message>
    <message>
        <source>Saved as %1 pictures</source>
        <translation>Saved as %1 pictures</translation>
    </message>
    <message>
        <source>Picture saved</source>
        <translation>Picture saved</translation>
    </message>
    <message>
        <source>The PDF was not saved: %1</source>
        <translation>The PDF was not saved: %1</translation>
    </message>
    <message>
        <source>PDF saved</source>
        <translation>PDF saved</translation>
    </message>
    <message>
        <source>The text is too long for pictures (more than %1 characters). Select a part of it, or save it as a PDF.</source>
        <translation>The text is too long for pictures (more than %1 characters). Select a part of it, or save it as a PDF.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Parent Directory</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Create New Folder</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>List View</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Show &amp;hidden files</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;New Folder</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
File not found.
Please verify the correct file name was given.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Are you sure you want to delete &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Recent Places</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>List of places and bookmarks</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Go forward</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Go to the parent directory</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Create a New Folder</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Change to list view mode</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Change to detail view mode</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Date Modified</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>My Computer</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Latin: on (Ctrl+L)</source>
        <translation>Latin: on (Ctrl+L)</translation>
    </message>
    <message>
        <source>Latin: off (Ctrl+L)</source>
        <translation>Latin: off (Ctrl+L)</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Reading: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selected: characters %1, words %2</source>
        <translation>Selected: characters %1, words %2</translation>
    </message>
    <message>
        <source>Characters %1, words %2</source>
        <translation>Characters %1, words %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown failure</source>
        <translation>Unknown failure</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers</source>
        <translation>Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers</translation>
    </message>
    <message>
        <source>Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: merolipa@example.org. To show Sundanese characters, please download and install a Sundanese Unicode TTF font first.</source>
        <translation>Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: merolipa@example.org. To show Sundanese characters, please download and install a Sundanese Unicode TTF font first.</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message>
        <source>The text was not copied to the clipboard</source>
        <translation>The text was not copied to the clipboard</translation>
    </message>
    <message>
        <source>Latin reading copied to the clipboard</source>
        <translation>Latin reading copied to the clipboard</translation>
    </message>
    <message>
        <source>There is no text to copy</source>
        <translation>There is no text to copy</translation>
    </message>
    <message>
        <source>Sundanese text</source>
        <translation>Sundanese text</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>Copy the whole text to the clipboard</source>
        <translation>Copy the whole text to the clipboard</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>About Merolipa</source>
        <translation>About Merolipa</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation>Clear the text</translation>
    </message>
    <message>
        <source>Latin mode: type Latin as Aksara Sunda</source>
        <translation>Latin mode: type Latin as Aksara Sunda</translation>
    </message>
    <message>
        <source>Paste as Aksara Sunda</source>
        <translation>Paste as Aksara Sunda</translation>
    </message>
    <message>
        <source>Copy Latin reading</source>
        <translation>Copy Latin reading</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Replace…</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TTntMemo</name>
    <message>
        <source>Cannot focus a disabled or invisible window</source>
        <translation>Cannot focus a disabled or invisible window</translation>
    </message>
</context>
<context>
    <name>Web</name>
    <message>
        <source>The text is kept in this browser, on this device only, and never leaves it.</source>
        <translation>The text is kept in this browser, on this device only, and never leaves it.</translation>
    </message>
    <message>
        <source>Converter</source>
        <translation>Converter</translation>
    </message>
    <message>
        <source>Latin text</source>
        <translation>Latin text</translation>
    </message>
    <message>
        <source>Aksara Sunda text</source>
        <translation>Aksara Sunda text</translation>
    </message>
    <message>
        <source>Nothing to warn about</source>
        <translation>Nothing to warn about</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Line %1, column %2: %3</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The clipboard could not be read</source>
        <translation>The clipboard could not be read</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Opened as a file, the page cannot load its Latin rules: the Latin mode, the converter and Paste as Aksara Sunda stay off. Serve the folder instead, for example with python3 -m http.server in it, and open http://127.0.0.1:8000/.</source>
        <translation>Opened as a file, the page cannot load its Latin rules: the Latin mode, the converter and Paste as Aksara Sunda stay off. Serve the folder instead, for example with python3 -m http.server in it, and open http://127.0.0.1:8000/.</translation>
    </message>
    <message>
        <source>A new version is ready. It opens at your next visit, once the page&apos;s tabs are closed.</source>
        <translation>A new version is ready. It opens at your next visit, once the page&apos;s tabs are closed.</translation>
    </message>
    <message>
        <source>The text cannot be kept in this browser: save it with Save as… before the page is closed.</source>
        <translation>The text cannot be kept in this browser: save it with Save as… before the page is closed.</translation>
    </message>
    <message>
        <source>Share as picture</source>
        <translation>Share as picture</translation>
    </message>
</context>
<context>
    <name>aksara::Check</name>
    <message>
        <source>%1 has no letter to sit on</source>
        <translation>%1 has no letter to sit on</translation>
    </message>
    <message>
        <source>%1 cannot go on the vowel letter %2; only -ng, -r or -h can</source>
        <translation>%1 cannot go on the vowel letter %2; only -ng, -r or -h can</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one vowel sign or pamaaeh</source>
        <translation>%1 after %2: a letter takes one vowel sign or pamaaeh</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one of -y-, -r-, -l-</source>
        <translation>%1 after %2: a letter takes one of -y-, -r-, -l-</translation>
    </message>
    <message>
        <source>%1 after pamaaeh: a silenced letter takes no other sign</source>
        <translation>%1 after pamaaeh: a silenced letter takes no other sign</translation>
    </message>
    <message>
        <source>%1 after %2: -y-, -r-, -l- come before the vowel sign</source>
        <translation>%1 after %2: -y-, -r-, -l- come before the vowel sign</translation>
    </message>
    <message>
        <source>%1 after %2: the final sign comes last</source>
        <translation>%1 after %2: the final sign comes last</translation>
    </message>
    <message>
        <source>a number goes between two bars, as |᮱᮷| for 17</source>
        <translation>a number goes between two bars, as |᮱᮷| for 17</translation>
    </message>
    <message>
        <source>bars with no number between them</source>
        <translation>bars with no number between them</translation>
    </message>
    <message>
        <source>a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015</source>
        <translation>a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015</translation>
    </message>
    <message>
        <source>a bar that opens or closes no number</source>
        <translation>a bar that opens or closes no number</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 bytes, shorter than a draft&apos;s header</source>
        <translation>%1 bytes, shorter than a draft&apos;s header</translation>
    </message>
    <message>
        <source>not a draft</source>
        <translation>not a draft</translation>
    </message>
    <message>
        <source>written by a newer Merolipa (format %1)</source>
        <translation>written by a newer Merolipa (format %1)</translation>
    </message>
    <message>
        <source>%1 bytes where the header promises %2</source>
        <translation>%1 bytes where the header promises %2</translation>
    </message>
    <message>
        <source>a header that makes no sense</source>
        <translation>a header that makes no sense</translation>
    </message>
    <message>
        <source>its text does not match its checksum</source>
        <translation>its text does not match its checksum</translation>
    </message>
    <message>
        <source>the folder cannot be written</source>
        <translation>the folder cannot be written</translation>
    </message>
    <message>
        <source>Draft not kept in %1: %2</source>
        <translation>Draft not kept in %1: %2</translation>
    </message>
    <message>
        <source>%1 left alone: %2</source>
        <translation>%1 left alone: %2</translation>
    </message>
    <message>
        <source>%1 set aside as %1%2: %3</source>
        <translation>%1 set aside as %1%2: %3</translation>
    </message>
    <message>
        <source>Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 with a byte order mark, can be opened.</source>
        <translation>Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 with a byte order mark, can be opened.</translation>
    </message>
    <message>
        <source>part of a UTF-16 code unit: the file ends half-way through one</source>
        <translation>part of a UTF-16 code unit: the file ends half-way through one</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>the file is too large for the disk</source>
        <translation>the file is too large for the disk</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the folder is gone</source>
        <translation>the folder is gone</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>the disk failed to write</source>
        <translation>the disk failed to write</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>the file cannot be written</translation>
    </message>
</context>
</TS>
