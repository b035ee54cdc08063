<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="su" sourcelanguage="en">
<context>
    <name>Desktop</name>
    <message>
        <source>Sundanese Script Editor</source>
        <translation>Éditor Aksara Sunda</translation>
    </message>
    <message>
        <source>Write the Sundanese script with an on-screen keyboard and paste it anywhere</source>
        <translation>Nulis aksara Sunda ku keyboard dina layar, tuluy paste di mana waé</translation>
    </message>
    <message>
        <source>Sundanese;Aksara Sunda;script;keyboard;Unicode;</source>
        <extracomment>Search words, each followed by a semicolon.</extracomment>
        <translation>Sunda;Aksara Sunda;aksara;keyboard;Unicode;</translation>
    </message>
    <message>
        <source>Write the Sundanese script without a Sundanese keyboard</source>
        <translation>Nulis aksara Sunda tanpa keyboard Sunda</translation>
    </message>
    <message>
        <source>Merolipa is a small editor for writing text in the Sundanese script on a computer that has no Sundanese keyboard layout. Its window holds a large text area and an on-screen keyboard with every vowel, consonant, sign and digit of the script; each click adds that character to the text.</source>
        <translation>Merolipa téh éditor leutik pikeun nulis téks dina aksara Sunda di komputer nu teu boga tata letak keyboard Sunda. Jandélana ngawengku widang téks nu lega jeung keyboard dina layar nu eusina unggal aksara swara, aksara ngalagena, rarangkén jeung angka; unggal klik nambahkeun éta karakter kana téks.</translation>
    </message>
    <message>
        <source>One button copies the whole text to the clipboard, exactly as written, so that it can be pasted into a word processor, a browser or a chat.</source>
        <translation>Hiji tombol ngacopy sakabéh téks ka Klipboard, persis saperti ditulis, sangkan bisa di-paste dina pangolah kecap, panyungsi atawa obrolan.</translation>
    </message>
    <message>
        <source>The editor with its on-screen Sundanese keyboard</source>
        <translation>Éditor jeung keyboard Sunda dina layarna</translation>
    </message>
</context>
<context>
    <name>DraftKeeper</name>
    <message>
        <source>Previous texts</source>
        <translation>Téks saméméhna</translation>
    </message>
    <message>
        <source>Last run&apos;s text kept: %1</source>
        <translation>Téks saméméhna masih aya: %1</translation>
    </message>
    <message>
        <source>Damaged draft set aside</source>
        <translation>Draf nu ruksak disisihkeun</translation>
    </message>
    <message>
        <source>Draft of a newer Merolipa left alone</source>
        <translation>Draf ti Merolipa nu leuwih anyar diantep</translation>
    </message>
    <message>
        <source>%1   %2 characters   %3</source>
        <translation>%1   %2 karakter   %3</translation>
    </message>
    <message>
        <source>No previous texts</source>
        <translation>Teu aya téks saméméhna</translation>
    </message>
    <message>
        <source>Draft unreadable: %1</source>
        <translation>Draf teu kabaca: %1</translation>
    </message>
    <message>
        <source>Drafts off: %1</source>
        <translation>Draf pareum: %1</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Open file…</source>
        <translation>Buka file…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpen</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Simpen salaku…</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>File téks (*.txt);;Sadaya file (*)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Simpen salaku</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Buka file</translation>
    </message>
    <message>
        <source>%1 (changed)</source>
        <translation>%1 (robah)</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>Teu bisa muka %1:
%2</translation>
    </message>
    <message>
        <source>Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. Delete it, or pair it, and save again.</source>
        <translation>Unit kode %1 (diitung ti 0) mangrupa surrogate nyorangan, U+%2, nu teu bisa ditulis dina UTF-8. Pupus, atawa pasangkeun, tuluy simpen deui.</translation>
    </message>
    <message>
        <source>Not saved: %1
%2
The file on disk is as it was.</source>
        <translation>Teu kasimpen: %1
%2
File dina disk teu robah.</translation>
    </message>
    <message>
        <source>%1 has changed. Save the changes?</source>
        <translation>%1 tos robah. Simpen parobahanana?</translation>
    </message>
    <message>
        <source>Drafts cannot be written (%1), so no draft holds this text. Save it to a file?</source>
        <translation>Draf teu bisa ditulis (%1), jadi téks ieu teu aya dina draf mana waé. Simpen kana file?</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Replace with:</source>
        <translation>Ganti ku:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ganti</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Ganti sadayana</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Milarian</translation>
    </message>
    <message>
        <source>Find (Latin or script)</source>
        <translation>Milarian (Latin atawa aksara)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ganti ku</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Saméméhna</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Salajengna</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Milarian:</translation>
    </message>
    <message>
        <source>Went on from the end</source>
        <translation>Dituluykeun ti tungtung</translation>
    </message>
    <message>
        <source>Went on from the start</source>
        <translation>Dituluykeun ti awal</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Teu kapanggih</translation>
    </message>
    <message>
        <source>Replaced: %1</source>
        <translation>Diganti: %1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>é is typed as é, or as e followed by a backtick (`).</source>
        <translation>é diketik é, atawa e dituturkeun ku backtick (`).</translation>
    </message>
    <message>
        <source>ng, ny, kh and sy are single letters.</source>
        <translation>ng, ny, kh jeung sy téh hiji hurup séwang-séwangan.</translation>
    </message>
    <message>
        <source>A consonant followed by y, r or l and a vowel takes the medial sign.</source>
        <translation>Konsonan dituturkeun ku y, r atawa l jeung vokal maké rarangkén tengah (pamingkal, panyakra, panyiku).</translation>
    </message>
    <message>
        <source>ng, r and h at the end of a syllable take the final signs.</source>
        <translation>ng, r jeung h di tungtung engang maké panyecek, panglayar jeung pangwisad.</translation>
    </message>
    <message>
        <source>Digits go between bars.</source>
        <translation>Angka ditulis di antara dua garis (|).</translation>
    </message>
    <message>
        <source>Backspace takes back one Latin letter, not one character of the script.</source>
        <translation>Backspace mupus hiji hurup Latin, lain hiji karakter aksara.</translation>
    </message>
    <message>
        <source>Latin mode on or off</source>
        <translation>mode Latin hurung atawa pareum</translation>
    </message>
    <message>
        <source>paste Latin as Aksara Sunda</source>
        <translation>nempelkeun Latin jadi Aksara Sunda</translation>
    </message>
    <message>
        <source>copy the Latin reading</source>
        <translation>ngacopy bacaan Latin</translation>
    </message>
    <message>
        <source>find, next, previous: Latin typed finds the script it writes</source>
        <translation>milarian, salajengna, saméméhna: Latin nu diketik manggihan aksarana</translation>
    </message>
    <message>
        <source>replace one or all</source>
        <translation>ngaganti hiji atawa sadayana</translation>
    </message>
    <message>
        <source>undo, redo</source>
        <translation>bolaykeun, balikan deui</translation>
    </message>
    <message>
        <source>open, save</source>
        <translation>buka, simpen</translation>
    </message>
    <message>
        <source>print, or save as PDF</source>
        <translation>citak, atawa simpen salaku PDF</translation>
    </message>
    <message>
        <source>texts of earlier runs</source>
        <translation>téks saméméhna</translation>
    </message>
    <message>
        <source>this help</source>
        <translation>pitulung ieu</translation>
    </message>
    <message>
        <source>Typing Latin as Aksara Sunda</source>
        <translation>Ngetik Latin jadi Aksara Sunda</translation>
    </message>
    <message>
        <source>With the Latin mode on (Ctrl+L), Latin Sundanese typed into the text becomes Aksara Sunda as you type.</source>
        <translation>Lamun mode Latin hurung (Ctrl+L), basa Sunda nu diketik ku hurup Latin robah jadi Aksara Sunda bari diketik.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Kenop</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pitulung</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>Save as picture</source>
        <translation>Simpen salaku gambar</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bodas</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Tembus pandang</translation>
    </message>
    <message>
        <source>Text size:</source>
        <translation>Ukuran téks:</translation>
    </message>
    <message>
        <source>Wrap at width:</source>
        <translation>Lébar baris:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Latar:</translation>
    </message>
    <message>
        <source>Copy as picture</source>
        <translation>Copy salaku gambar</translation>
    </message>
    <message>
        <source>Save as picture…</source>
        <translation>Simpen salaku gambar…</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Gambar PNG (*.png)</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Citak…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Simpen salaku PDF…</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Simpen salaku PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Dokumén PDF (*.pdf)</translation>
    </message>
    <message>
        <source>No text to make a picture of</source>
        <translation>Teu aya téks nu bisa dijieun gambar</translation>
    </message>
    <message>
        <source>Picture copied: the start of the text; Save as picture keeps it all</source>
        <translation>Gambar dicopy: awal téksna wungkul; Simpen salaku gambar nyimpen sadayana</translation>
    </message>
    <message>
        <source>Picture copied</source>
        <translation>Gambar tos dicopy</translation>
    </message>
    <message>
        <source>The picture was not saved: %1</source>
        <translation>Gambar teu kasimpen: %1</translation>
    </message>
    <message>
        <source>Saved as %1 pictures</source>
        <translation>Kasimpen jadi %1 gambar</translation>
    </message>
    <message>
        <source>Picture saved</source>
        <translation>Gambar kasimpen</translation>
    </message>
    <message>
        <source>The PDF was not saved: %1</source>
        <translation>PDF teu kasimpen: %1</translation>
    </message>
    <message>
        <source>PDF saved</source>
        <translation>PDF kasimpen</translation>
    </message>
    <message>
        <source>The text is too long for pictures (more than %1 characters). Select a part of it, or save it as a PDF.</source>
        <translation>Téksna panjang teuing pikeun gambar (leuwih ti %1 karakter). Pilih sabagian, atawa simpen salaku PDF.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Tingali di:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Ngaran file:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Jinis file:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Buka</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Mundur</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Folder luhureunana</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Jieun folder anyar</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Tampilan daptar</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Tampilan jéntré</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Ganti ngaran</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Pupus</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Témbongkeun file nu &amp;disumputkeun</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>Folder &amp;anyar</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Folder anyar</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 tos aya.
Diganti waé?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
File teu kapanggih.
Pariksa deui ngaran filena.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Yakin &apos;%1&apos; rék dipupus?</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Tempat panganyarna</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Bilah sisi</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Daptar tempat jeung markah</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Mundur</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Ka folder luhureunana</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Jieun folder anyar</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Témbongkeun salaku daptar</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Témbongkeun sacara jéntré</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Ngaran</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Jinis</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Tanggal dirobah</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Komputer</translation>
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
        <translation>Simpen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Piceun</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Bolay</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Enya</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Henteu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Bolaykeun</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Ba&amp;likan deui</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Keureut</translation>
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
        <translation>Pupus</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih sadaya</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Latin: on (Ctrl+L)</source>
        <translation>Latin: hurung (Ctrl+L)</translation>
    </message>
    <message>
        <source>Latin: off (Ctrl+L)</source>
        <translation>Latin: pareum (Ctrl+L)</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Bacaan: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Awas: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selected: characters %1, words %2</source>
        <translation>Dipilih: karakter %1, kecap %2</translation>
    </message>
    <message>
        <source>Characters %1, words %2</source>
        <translation>Karakter %1, kecap %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown failure</source>
        <translation>Gagal, teu kanyahoan sababna</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers</source>
        <translation>Merolipa Editor versi 1.0 Beta, Agustus 2011, by the Merolipa developers</translation>
    </message>
    <message>
        <source>Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: merolipa@example.org. To show Sundanese characters, please download and install a Sundanese Unicode TTF font first.</source>
        <translation>Merolipa Editor versi 1.0 Beta by the Merolipa developers, contact-email: merolipa@example.org. For showing Sundanese characters please download and install Sundanese Unicode ttf font first.</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Tos dicopykeun ka Klipboard</translation>
    </message>
    <message>
        <source>The text was not copied to the clipboard</source>
        <translation>Téks teu kacopy ka Klipboard</translation>
    </message>
    <message>
        <source>Latin reading copied to the clipboard</source>
        <translation>Bacaan Latin tos dicopykeun ka Klipboard</translation>
    </message>
    <message>
        <source>There is no text to copy</source>
        <translation>Teu aya téks nu bisa dicopy</translation>
    </message>
    <message>
        <source>Sundanese text</source>
        <translation>Téks Sunda</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Klip! to Clipboard</translation>
    </message>
    <message>
        <source>Copy the whole text to the clipboard</source>
        <translation>Copy sakabéh téks ka Klipboard</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>About Merolipa</source>
        <translation>Ngeunaan Merolipa</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation>Pupus téks</translation>
    </message>
    <message>
        <source>Latin mode: type Latin as Aksara Sunda</source>
        <translation>Mode Latin: ketik Latin jadi Aksara Sunda</translation>
    </message>
    <message>
        <source>Paste as Aksara Sunda</source>
        <translation>Paste jadi Aksara Sunda</translation>
    </message>
    <message>
        <source>Copy Latin reading</source>
        <translation>Copy bacaan Latin</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Milarian…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ganti…</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Milarian salajengna</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Milarian saméméhna</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pitulung</translation>
    </message>
</context>
<context>
    <name>TTntMemo</name>
    <message>
        <source>Cannot focus a disabled or invisible window</source>
        <translation>Jandéla nu pareum atawa teu katémbong teu bisa difokuskeun</translation>
    </message>
</context>
<context>
    <name>Web</name>
    <message>
        <source>The text is kept in this browser, on this device only, and never leaves it.</source>
        <translation>Téks disimpen dina panyungsi ieu, ngan di alat ieu waé, sarta moal kaluar ti dinya.</translation>
    </message>
    <message>
        <source>Converter</source>
        <translation>Alih aksara</translation>
    </message>
    <message>
        <source>Latin text</source>
        <translation>Téks Latin</translation>
    </message>
    <message>
        <source>Aksara Sunda text</source>
        <translation>Téks Aksara Sunda</translation>
    </message>
    <message>
        <source>Nothing to warn about</source>
        <translation>Euweuh nu kudu diawaskeun</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Baris %1, kolom %2: %3</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>jeung %1 deui</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>The clipboard could not be read</source>
        <translation>Klipboard teu bisa dibaca</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Basa</translation>
    </message>
    <message>
        <source>Opened as a file, the page cannot load its Latin rules: the Latin mode, the converter and Paste as Aksara Sunda stay off. Serve the folder instead, for example with python3 -m http.server in it, and open http://127.0.0.1:8000/.</source>
        <translation>Dibuka salaku file, kaca ieu teu bisa ngamuat aturan Latinna: mode Latin, alih aksara jeung Paste jadi Aksara Sunda pareum. Sajikeun waé folderna, contona ku python3 -m http.server di jerona, tuluy buka http://127.0.0.1:8000/.</translation>
    </message>
    <message>
        <source>A new version is ready. It opens at your next visit, once the page&apos;s tabs are closed.</source>
        <translation>Vérsi anyar geus sayagi. Dibuka dina kunjungan salajengna, sanggeus tab-tab kaca ieu ditutup.</translation>
    </message>
    <message>
        <source>The text cannot be kept in this browser: save it with Save as… before the page is closed.</source>
        <translation>Téks teu bisa disimpen dina panyungsi ieu: simpen ku Simpen salaku… saméméh kacana ditutup.</translation>
    </message>
    <message>
        <source>Share as picture</source>
        <translation>Bagikeun salaku gambar</translation>
    </message>
</context>
<context>
    <name>aksara::Check</name>
    <message>
        <source>%1 has no letter to sit on</source>
        <translation>%1 teu napel kana aksara</translation>
    </message>
    <message>
        <source>%1 cannot go on the vowel letter %2; only -ng, -r or -h can</source>
        <translation>%1 teu bisa napel kana aksara swara %2; ngan -ng, -r atawa -h nu bisa</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one vowel sign or pamaaeh</source>
        <translation>%1 sanggeus %2: hiji aksara ngan meunang hiji rarangkén vokal atawa pamaaeh</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one of -y-, -r-, -l-</source>
        <translation>%1 sanggeus %2: hiji aksara ngan meunang salah sahiji -y-, -r-, -l-</translation>
    </message>
    <message>
        <source>%1 after pamaaeh: a silenced letter takes no other sign</source>
        <translation>%1 sanggeus pamaaeh: aksara nu dipaéhan teu meunang rarangkén séjén</translation>
    </message>
    <message>
        <source>%1 after %2: -y-, -r-, -l- come before the vowel sign</source>
        <translation>%1 sanggeus %2: -y-, -r-, -l- kudu saméméh rarangkén vokal</translation>
    </message>
    <message>
        <source>%1 after %2: the final sign comes last</source>
        <translation>%1 sanggeus %2: rarangkén panutup kudu pangahirna</translation>
    </message>
    <message>
        <source>a number goes between two bars, as |᮱᮷| for 17</source>
        <translation>angka kudu diapit ku dua garis, saperti |᮱᮷| pikeun 17</translation>
    </message>
    <message>
        <source>bars with no number between them</source>
        <translation>garis nu teu ngapit angka</translation>
    </message>
    <message>
        <source>a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015</source>
        <translation>garis di jero angka: hiji angka ngan diapit ku sapasang garis, saperti |᮲᮰᮱᮵| pikeun 2015</translation>
    </message>
    <message>
        <source>a bar that opens or closes no number</source>
        <translation>garis nu teu muka atawa nutup angka</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 bytes, shorter than a draft&apos;s header</source>
        <translation>%1 bita, leuwih pondok batan header draf</translation>
    </message>
    <message>
        <source>not a draft</source>
        <translation>lain draf</translation>
    </message>
    <message>
        <source>written by a newer Merolipa (format %1)</source>
        <translation>ditulis ku Merolipa nu leuwih anyar (format %1)</translation>
    </message>
    <message>
        <source>%1 bytes where the header promises %2</source>
        <translation>%1 bita, padahal header nyebutkeun %2</translation>
    </message>
    <message>
        <source>a header that makes no sense</source>
        <translation>header nu teu asup akal</translation>
    </message>
    <message>
        <source>its text does not match its checksum</source>
        <translation>téksna teu cocog jeung checksum-na</translation>
    </message>
    <message>
        <source>the folder cannot be written</source>
        <translation>folder teu bisa ditulisan</translation>
    </message>
    <message>
        <source>Draft not kept in %1: %2</source>
        <translation>Draf teu kasimpen di %1: %2</translation>
    </message>
    <message>
        <source>%1 left alone: %2</source>
        <translation>%1 diantep: %2</translation>
    </message>
    <message>
        <source>%1 set aside as %1%2: %3</source>
        <translation>%1 disisihkeun jadi %1%2: %3</translation>
    </message>
    <message>
        <source>Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 with a byte order mark, can be opened.</source>
        <translation>Bita %1 (diitung ti 0) lain %2. Nu bisa dibuka téh file UTF-8, atawa UTF-16 nu maké tanda urutan bita.</translation>
    </message>
    <message>
        <source>part of a UTF-16 code unit: the file ends half-way through one</source>
        <translation>bagian tina unit kode UTF-16: filena eureun di tengah-tengahna</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Éta téh folder, lain file.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>disk pinuh</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>jatah disk béak</translation>
    </message>
    <message>
        <source>the file is too large for the disk</source>
        <translation>file kagedéan pikeun disk</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>teu diidinan</translation>
    </message>
    <message>
        <source>the folder is gone</source>
        <translation>folderna geus euweuh</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>disk ngan bisa dibaca</translation>
    </message>
    <message>
        <source>the disk failed to write</source>
        <translation>disk gagal nulis</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>file teu bisa ditulis</translation>
    </message>
</context>
</TS>
