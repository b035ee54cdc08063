<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id" sourcelanguage="en">
<context>
    <name>Desktop</name>
    <message>
        <source>Sundanese Script Editor</source>
        <translation>Penyunting Aksara Sunda</translation>
    </message>
    <message>
        <source>Write the Sundanese script with an on-screen keyboard and paste it anywhere</source>
        <translation>Tulis aksara Sunda dengan papan ketik di layar dan tempel di mana saja</translation>
    </message>
    <message>
        <source>Sundanese;Aksara Sunda;script;keyboard;Unicode;</source>
        <extracomment>Search words, each followed by a semicolon.</extracomment>
        <translation>Sunda;Aksara Sunda;aksara;papan ketik;keyboard;Unicode;</translation>
    </message>
    <message>
        <source>Write the Sundanese script without a Sundanese keyboard</source>
        <translation>Tulis aksara Sunda tanpa papan ketik Sunda</translation>
    </message>
    <message>
        <source>Merolipa is a small editor for writing text in the Sundanese script on a computer that has no Sundanese keyboard layout. Its window holds a large text area and an on-screen keyboard with every vowel, consonant, sign and digit of the script; each click adds that character to the text.</source>
        <translation>Merolipa adalah penyunting kecil untuk menulis teks dalam aksara Sunda di komputer yang tidak memiliki tata letak papan ketik Sunda. Jendelanya memuat area teks yang lebar dan papan ketik di layar dengan setiap aksara swara, aksara ngalagena, rarangkén, dan angka; setiap klik menambahkan karakter itu ke teks.</translation>
    </message>
    <message>
        <source>One button copies the whole text to the clipboard, exactly as written, so that it can be pasted into a word processor, a browser or a chat.</source>
        <translation>Satu tombol menyalin seluruh teks ke papan klip, persis seperti yang ditulis, sehingga bisa ditempel ke pengolah kata, peramban, atau obrolan.</translation>
    </message>
    <message>
        <source>The editor with its on-screen Sundanese keyboard</source>
        <translation>Penyunting dengan papan ketik Sunda di layar</translation>
    </message>
</context>
<context>
    <name>DraftKeeper</name>
    <message>
        <source>Previous texts</source>
        <translation>Teks sebelumnya</translation>
    </message>
    <message>
        <source>Last run&apos;s text kept: %1</source>
        <translation>Teks sebelumnya tersimpan: %1</translation>
    </message>
    <message>
        <source>Damaged draft set aside</source>
        <translation>Draf yang rusak disisihkan</translation>
    </message>
    <message>
        <source>Draft of a newer Merolipa left alone</source>
        <translation>Draf dari Merolipa yang lebih baru dibiarkan</translation>
    </message>
    <message>
        <source>%1   %2 characters   %3</source>
        <translation>%1   %2 karakter   %3</translation>
    </message>
    <message>
        <source>No previous texts</source>
        <translation>Tidak ada teks sebelumnya</translation>
    </message>
    <message>
        <source>Draft unreadable: %1</source>
        <translation>Draf tidak terbaca: %1</translation>
    </message>
    <message>
        <source>Drafts off: %1</source>
        <translation>Draf mati: %1</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Open file…</source>
        <translation>Buka berkas…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Simpan sebagai…</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Berkas teks (*.txt);;Semua berkas (*)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Simpan sebagai</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Buka berkas</translation>
    </message>
    <message>
        <source>%1 (changed)</source>
        <translation>%1 (berubah)</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>Tidak bisa membuka %1:
%2</translation>
    </message>
    <message>
        <source>Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. Delete it, or pair it, and save again.</source>
        <translation>Unit kode %1 (dihitung dari 0) adalah surrogate tunggal, U+%2, yang tidak bisa ditulis dalam UTF-8. Hapus, atau pasangkan, lalu simpan lagi.</translation>
    </message>
    <message>
        <source>Not saved: %1
%2
The file on disk is as it was.</source>
        <translation>Tidak tersimpan: %1
%2
Berkas di disk tetap seperti semula.</translation>
    </message>
    <message>
        <source>%1 has changed. Save the changes?</source>
        <translation>%1 telah berubah. Simpan perubahannya?</translation>
    </message>
    <message>
        <source>Drafts cannot be written (%1), so no draft holds this text. Save it to a file?</source>
        <translation>Draf tidak bisa ditulis (%1), jadi teks ini tidak tersimpan di draf mana pun. Simpan ke file?</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Replace with:</source>
        <translation>Ganti dengan:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ganti</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Ganti semua</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Cari</translation>
    </message>
    <message>
        <source>Find (Latin or script)</source>
        <translation>Cari (Latin atau aksara)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ganti dengan</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Sebelumnya</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Berikutnya</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Cari:</translation>
    </message>
    <message>
        <source>Went on from the end</source>
        <translation>Dilanjutkan dari akhir</translation>
    </message>
    <message>
        <source>Went on from the start</source>
        <translation>Dilanjutkan dari awal</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Tidak ditemukan</translation>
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
        <translation>é diketik é, atau e diikuti backtick (`).</translation>
    </message>
    <message>
        <source>ng, ny, kh and sy are single letters.</source>
        <translation>ng, ny, kh, dan sy masing-masing satu huruf.</translation>
    </message>
    <message>
        <source>A consonant followed by y, r or l and a vowel takes the medial sign.</source>
        <translation>Konsonan yang diikuti y, r, atau l lalu vokal memakai tanda sisipan (pamingkal, panyakra, panyiku).</translation>
    </message>
    <message>
        <source>ng, r and h at the end of a syllable take the final signs.</source>
        <translation>ng, r, dan h di akhir suku kata memakai panyecek, panglayar, dan pangwisad.</translation>
    </message>
    <message>
        <source>Digits go between bars.</source>
        <translation>Angka ditulis di antara dua garis (|).</translation>
    </message>
    <message>
        <source>Backspace takes back one Latin letter, not one character of the script.</source>
        <translation>Backspace menghapus satu huruf Latin, bukan satu karakter aksara.</translation>
    </message>
    <message>
        <source>Latin mode on or off</source>
        <translation>mode Latin nyala atau mati</translation>
    </message>
    <message>
        <source>paste Latin as Aksara Sunda</source>
        <translation>menempelkan Latin sebagai Aksara Sunda</translation>
    </message>
    <message>
        <source>copy the Latin reading</source>
        <translation>menyalin bacaan Latin</translation>
    </message>
    <message>
        <source>find, next, previous: Latin typed finds the script it writes</source>
        <translation>cari, berikutnya, sebelumnya: Latin yang diketik menemukan aksaranya</translation>
    </message>
    <message>
        <source>replace one or all</source>
        <translation>ganti satu atau semua</translation>
    </message>
    <message>
        <source>undo, redo</source>
        <translation>urungkan, ulangi</translation>
    </message>
    <message>
        <source>open, save</source>
        <translation>buka, simpan</translation>
    </message>
    <message>
        <source>print, or save as PDF</source>
        <translation>cetak, atau simpan sebagai PDF</translation>
    </message>
    <message>
        <source>texts of earlier runs</source>
        <translation>teks sebelumnya</translation>
    </message>
    <message>
        <source>this help</source>
        <translation>bantuan ini</translation>
    </message>
    <message>
        <source>Typing Latin as Aksara Sunda</source>
        <translation>Mengetik Latin menjadi Aksara Sunda</translation>
    </message>
    <message>
        <source>With the Latin mode on (Ctrl+L), Latin Sundanese typed into the text becomes Aksara Sunda as you type.</source>
        <translation>Saat mode Latin menyala (Ctrl+L), bahasa Sunda yang diketik dengan huruf Latin berubah menjadi Aksara Sunda sambil diketik.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tombol</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Bantuan</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>Save as picture</source>
        <translation>Simpan sebagai gambar</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Putih</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparan</translation>
    </message>
    <message>
        <source>Text size:</source>
        <translation>Ukuran teks:</translation>
    </message>
    <message>
        <source>Wrap at width:</source>
        <translation>Lebar baris:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Latar:</translation>
    </message>
    <message>
        <source>Copy as picture</source>
        <translation>Salin sebagai gambar</translation>
    </message>
    <message>
        <source>Save as picture…</source>
        <translation>Simpan sebagai gambar…</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Gambar PNG (*.png)</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Cetak…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Simpan sebagai PDF…</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Simpan sebagai PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Dokumen PDF (*.pdf)</translation>
    </message>
    <message>
        <source>No text to make a picture of</source>
        <translation>Tidak ada teks untuk dijadikan gambar</translation>
    </message>
    <message>
        <source>Picture copied: the start of the text; Save as picture keeps it all</source>
        <translation>Gambar disalin: awal teksnya saja; Simpan sebagai gambar menyimpan semuanya</translation>
    </message>
    <message>
        <source>Picture copied</source>
        <translation>Gambar disalin</translation>
    </message>
    <message>
        <source>The picture was not saved: %1</source>
        <translation>Gambar tidak tersimpan: %1</translation>
    </message>
    <message>
        <source>Saved as %1 pictures</source>
        <translation>Tersimpan sebagai %1 gambar</translation>
    </message>
    <message>
        <source>Picture saved</source>
        <translation>Gambar tersimpan</translation>
    </message>
    <message>
        <source>The PDF was not saved: %1</source>
        <translation>PDF tidak tersimpan: %1</translation>
    </message>
    <message>
        <source>PDF saved</source>
        <translation>PDF tersimpan</translation>
    </message>
    <message>
        <source>The text is too long for pictures (more than %1 characters). Select a part of it, or save it as a PDF.</source>
        <translation>Teksnya terlalu panjang untuk gambar (lebih dari %1 karakter). Pilih sebagian, atau simpan sebagai PDF.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Lihat di:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nama berkas:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Jenis berkas:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Buka</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpan</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Folder induk</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Buat folder baru</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Tampilan daftar</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Tampilan rinci</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Ganti nama</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Hapus</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Tampilkan berkas &amp;tersembunyi</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>Folder &amp;baru</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Folder baru</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 sudah ada.
Apakah Anda ingin menggantinya?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Berkas tidak ditemukan.
Pastikan nama berkas yang diberikan benar.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Yakin ingin menghapus &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Tempat terkini</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Bilah sisi</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Daftar tempat dan markah</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Ke folder induk</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Buat folder baru</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Ubah ke tampilan daftar</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Ubah ke tampilan rinci</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Jenis</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Tanggal diubah</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Komputer Saya</translation>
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
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ya</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Tidak</translation>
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
        <translation>&amp;Urungkan</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Ula&amp;ngi</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Po&amp;tong</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Salin</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Tempel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Latin: on (Ctrl+L)</source>
        <translation>Latin: aktif (Ctrl+L)</translation>
    </message>
    <message>
        <source>Latin: off (Ctrl+L)</source>
        <translation>Latin: nonaktif (Ctrl+L)</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Bacaan: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Peringatan: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selected: characters %1, words %2</source>
        <translation>Dipilih: karakter %1, kata %2</translation>
    </message>
    <message>
        <source>Characters %1, words %2</source>
        <translation>Karakter %1, kata %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown failure</source>
        <translation>Kegagalan yang tidak diketahui</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers</source>
        <translation>Merolipa Editor versi 1.0 Beta, Agustus 2011, oleh para pengembang Merolipa</translation>
    </message>
    <message>
        <source>Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: merolipa@example.org. To show Sundanese characters, please download and install a Sundanese Unicode TTF font first.</source>
        <translation>Merolipa Editor versi 1.0 Beta oleh para pengembang Merolipa, surel kontak: merolipa@example.org. Untuk menampilkan aksara Sunda, unduh dan pasang dulu fon TTF Sundanese Unicode.</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Sudah disalin ke papan klip</translation>
    </message>
    <message>
        <source>The text was not copied to the clipboard</source>
        <translation>Teks tidak tersalin ke papan klip</translation>
    </message>
    <message>
        <source>Latin reading copied to the clipboard</source>
        <translation>Bacaan Latin sudah disalin ke papan klip</translation>
    </message>
    <message>
        <source>There is no text to copy</source>
        <translation>Tidak ada teks yang bisa disalin</translation>
    </message>
    <message>
        <source>Sundanese text</source>
        <translation>Teks Sunda</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Salin ke Papan Klip</translation>
    </message>
    <message>
        <source>Copy the whole text to the clipboard</source>
        <translation>Salin seluruh teks ke papan klip</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tentang</translation>
    </message>
    <message>
        <source>About Merolipa</source>
        <translation>Tentang Merolipa</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>HAPUS</translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation>Hapus teks</translation>
    </message>
    <message>
        <source>Latin mode: type Latin as Aksara Sunda</source>
        <translation>Mode Latin: ketik Latin menjadi Aksara Sunda</translation>
    </message>
    <message>
        <source>Paste as Aksara Sunda</source>
        <translation>Tempel sebagai Aksara Sunda</translation>
    </message>
    <message>
        <source>Copy Latin reading</source>
        <translation>Salin bacaan Latin</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Cari…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ganti…</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Cari berikutnya</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Cari sebelumnya</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Bantuan</translation>
    </message>
</context>
<context>
    <name>TTntMemo</name>
    <message>
        <source>Cannot focus a disabled or invisible window</source>
        <translation>Tidak bisa memfokuskan jendela yang nonaktif atau tidak terlihat</translation>
    </message>
</context>
<context>
    <name>Web</name>
    <message>
        <source>The text is kept in this browser, on this device only, and never leaves it.</source>
        <translation>Teks disimpan di peramban ini, hanya di perangkat ini, dan tidak pernah keluar darinya.</translation>
    </message>
    <message>
        <source>Converter</source>
        <translation>Alih aksara</translation>
    </message>
    <message>
        <source>Latin text</source>
        <translation>Teks Latin</translation>
    </message>
    <message>
        <source>Aksara Sunda text</source>
        <translation>Teks Aksara Sunda</translation>
    </message>
    <message>
        <source>Nothing to warn about</source>
        <translation>Tidak ada yang perlu diperingatkan</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Baris %1, kolom %2: %3</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>dan %1 lagi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>The clipboard could not be read</source>
        <translation>Papan klip tidak dapat dibaca</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Opened as a file, the page cannot load its Latin rules: the Latin mode, the converter and Paste as Aksara Sunda stay off. Serve the folder instead, for example with python3 -m http.server in it, and open http://127.0.0.1:8000/.</source>
        <translation>Dibuka sebagai file, halaman ini tidak dapat memuat aturan Latinnya: mode Latin, Alih aksara, dan Tempel sebagai Aksara Sunda tetap mati. Sajikan foldernya saja, misalnya dengan python3 -m http.server di dalamnya, lalu buka http://127.0.0.1:8000/.</translation>
    </message>
    <message>
        <source>A new version is ready. It opens at your next visit, once the page&apos;s tabs are closed.</source>
        <translation>Versi baru sudah siap. Versi itu terbuka pada kunjungan berikutnya, setelah tab-tab halaman ini ditutup.</translation>
    </message>
    <message>
        <source>The text cannot be kept in this browser: save it with Save as… before the page is closed.</source>
        <translation>Teks tidak dapat disimpan di peramban ini: simpan dengan Simpan sebagai… sebelum halaman ditutup.</translation>
    </message>
    <message>
        <source>Share as picture</source>
        <translation>Bagikan sebagai gambar</translation>
    </message>
</context>
<context>
    <name>aksara::Check</name>
    <message>
        <source>%1 has no letter to sit on</source>
        <translation>%1 tidak melekat pada aksara</translation>
    </message>
    <message>
        <source>%1 cannot go on the vowel letter %2; only -ng, -r or -h can</source>
        <translation>%1 tidak bisa melekat pada aksara swara %2; hanya -ng, -r, atau -h yang bisa</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one vowel sign or pamaaeh</source>
        <translation>%1 setelah %2: satu aksara hanya memakai satu tanda vokal atau pamaaeh</translation>
    </message>
    <message>
        <source>%1 after %2: a letter takes one of -y-, -r-, -l-</source>
        <translation>%1 setelah %2: satu aksara hanya memakai salah satu dari -y-, -r-, -l-</translation>
    </message>
    <message>
        <source>%1 after pamaaeh: a silenced letter takes no other sign</source>
        <translation>%1 setelah pamaaeh: aksara yang dimatikan tidak memakai tanda lain</translation>
    </message>
    <message>
        <source>%1 after %2: -y-, -r-, -l- come before the vowel sign</source>
        <translation>%1 setelah %2: -y-, -r-, -l- harus sebelum tanda vokal</translation>
    </message>
    <message>
        <source>%1 after %2: the final sign comes last</source>
        <translation>%1 setelah %2: tanda penutup harus paling akhir</translation>
    </message>
    <message>
        <source>a number goes between two bars, as |᮱᮷| for 17</source>
        <translation>angka harus diapit dua garis, seperti |᮱᮷| untuk 17</translation>
    </message>
    <message>
        <source>bars with no number between them</source>
        <translation>garis tanpa angka di antaranya</translation>
    </message>
    <message>
        <source>a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015</source>
        <translation>garis di dalam angka: satu angka hanya diapit sepasang garis, seperti |᮲᮰᮱᮵| untuk 2015</translation>
    </message>
    <message>
        <source>a bar that opens or closes no number</source>
        <translation>garis yang tidak membuka atau menutup angka</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 bytes, shorter than a draft&apos;s header</source>
        <translation>%1 bita, lebih pendek daripada header draf</translation>
    </message>
    <message>
        <source>not a draft</source>
        <translation>bukan draf</translation>
    </message>
    <message>
        <source>written by a newer Merolipa (format %1)</source>
        <translation>ditulis oleh Merolipa yang lebih baru (format %1)</translation>
    </message>
    <message>
        <source>%1 bytes where the header promises %2</source>
        <translation>%1 bita, padahal header menyebut %2</translation>
    </message>
    <message>
        <source>a header that makes no sense</source>
        <translation>header yang tidak masuk akal</translation>
    </message>
    <message>
        <source>its text does not match its checksum</source>
        <translation>teksnya tidak cocok dengan checksum-nya</translation>
    </message>
    <message>
        <source>the folder cannot be written</source>
        <translation>folder tidak bisa ditulisi</translation>
    </message>
    <message>
        <source>Draft not kept in %1: %2</source>
        <translation>Draf tidak tersimpan di %1: %2</translation>
    </message>
    <message>
        <source>%1 left alone: %2</source>
        <translation>%1 dibiarkan: %2</translation>
    </message>
    <message>
        <source>%1 set aside as %1%2: %3</source>
        <translation>%1 disisihkan sebagai %1%2: %3</translation>
    </message>
    <message>
        <source>Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 with a byte order mark, can be opened.</source>
        <translation>Bita %1 (dihitung dari 0) bukan %2. Yang bisa dibuka adalah berkas UTF-8, atau UTF-16 dengan tanda urutan bita.</translation>
    </message>
    <message>
        <source>part of a UTF-16 code unit: the file ends half-way through one</source>
        <translation>bagian dari unit kode UTF-16: berkasnya berakhir di tengah-tengahnya</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Itu folder, bukan berkas.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>disk penuh</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>kuota disk habis</translation>
    </message>
    <message>
        <source>the file is too large for the disk</source>
        <translation>file terlalu besar untuk disk</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>izin ditolak</translation>
    </message>
    <message>
        <source>the folder is gone</source>
        <translation>foldernya sudah tidak ada</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>disk hanya bisa dibaca</translation>
    </message>
    <message>
        <source>the disk failed to write</source>
        <translation>disk gagal menulis</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>file tidak bisa ditulis</translation>
    </message>
</context>
</TS>
