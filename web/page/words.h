// The page's own words, marked so that lupdate puts them in each language's
// .ts file, from which the page's build takes them. Not compiled.
#include <QtGlobal>

[[maybe_unused]] static const char* const WebWords[] = {
    QT_TRANSLATE_NOOP("Web", "The text is kept in this browser, on this device only, and never leaves it."),
    QT_TRANSLATE_NOOP("Web", "Converter"),
    QT_TRANSLATE_NOOP("Web", "Latin text"),
    QT_TRANSLATE_NOOP("Web", "Aksara Sunda text"),
    QT_TRANSLATE_NOOP("Web", "Nothing to warn about"),
    QT_TRANSLATE_NOOP("Web", "Line %1, column %2: %3"),
    QT_TRANSLATE_NOOP("Web", "and %1 more"),
    QT_TRANSLATE_NOOP("Web", "Close"),
    QT_TRANSLATE_NOOP("Web", "The clipboard could not be read"),
    QT_TRANSLATE_NOOP("Web", "Language"),
    QT_TRANSLATE_NOOP("Web", "Opened as a file, the page cannot load its Latin rules: the Latin mode, the converter and Paste as Aksara Sunda stay off. Serve the folder instead, for example with python3 -m http.server in it, and open http://127.0.0.1:8000/."),
    QT_TRANSLATE_NOOP("Web", "A new version is ready. It opens at your next visit, once the page's tabs are closed."),
    QT_TRANSLATE_NOOP("Web", "The text cannot be kept in this browser: save it with Save as… before the page is closed."),
    QT_TRANSLATE_NOOP("Web", "Share as picture"),
};
