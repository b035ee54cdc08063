#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks where the desktop asks for none it has.
inline const QString OwnLanguage = QStringLiteral("su");

// The desktop's wish, from its environment, as gettext reads it: LANGUAGE, a
// list in order of preference, unless the locale is C or POSIX; then the
// locale, from the first of LC_ALL, LC_MESSAGES and LANG that is set.
struct LanguageWish {
    QString language;
    QString lcAll;
    QString lcMessages;
    QString lang;

    static LanguageWish FromEnvironment();
};

// The first language of `available` that the wish names, whole ("pt_BR") or
// by its language alone ("id" for "id_ID.UTF-8"); OwnLanguage otherwise.
QString ChooseLanguage(const LanguageWish& wish, const QStringList& available);

// The languages the program has translations of, and the one it speaks.
QStringList AvailableLanguages();
QString CurrentLanguage();

// Loads the chosen language's translations, the program's own and Qt's, and
// returns the language.
QString InstallTranslations();

// Qt's own words that the window shows: the text area's menu and the boxes'
// buttons. Qt has no translation of them into some of the program's
// languages, so the program's files carry them too, in Qt's contexts.
struct QtWords {
    const char* context;
    const char* text;
};
extern const QtWords QtStrings[12];
