// The words of the desktop entry and of the AppStream metainfo, as they stand
// in those files, marked so that lupdate puts them in each language's .ts
// file; the build writes the translations into the installed copies. Not
// compiled.
#include <QtGlobal>

[[maybe_unused]] static const char* const DesktopWords[] = {
    QT_TRANSLATE_NOOP("Desktop", "Sundanese Script Editor"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Write the Sundanese script with an on-screen keyboard and paste it anywhere"),
    //: Search words, each followed by a semicolon.
    QT_TRANSLATE_NOOP("Desktop", "Sundanese;Aksara Sunda;script;keyboard;Unicode;"),
    QT_TRANSLATE_NOOP("Desktop", "Write the Sundanese script without a Sundanese keyboard"),
    QT_TRANSLATE_NOOP(
        "Desktop",
        "Merolipa is a small editor for writing text in the Sundanese script on a computer that has "
        "no Sundanese keyboard layout. Its window holds a large text area and an on-screen keyboard "
        "with every vowel, consonant, sign and digit of the script; each click adds that character "
        "to the text."),
    QT_TRANSLATE_NOOP("Desktop",
                      "One button copies the whole text to the clipboard, exactly as written, so that it "
                      "can be pasted into a word processor, a browser or a chat."),
    QT_TRANSLATE_NOOP("Desktop", "The editor with its on-screen Sundanese keyboard"),
};
