// The page's own words, marked so that lupdate puts them in each language's
// .ts file, from which the page's build takes them. Not compiled.
#include <QtGlobal>

[[maybe_unused]] static const char* const WebWords[] = {
    QT_TRANSLATE_NOOP("Web", "The text is kept in this browser, on this device only, and never leaves it."),
};
