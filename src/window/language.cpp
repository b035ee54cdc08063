#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>

namespace {

// Where the build puts the program's translations, one file a language.
const QString Folder = QStringLiteral(":/i18n");
const QString Prefix = QStringLiteral("merolipa_");

QString current = OwnLanguage;

// "id_ID.UTF-8@euro" without its codeset and modifier.
QString Bare(const QString& locale) {
    qsizetype end = locale.size();
    for (const QChar c : {u'.', u'@'}) {
        const qsizetype at = locale.indexOf(c);
        if (at >= 0) {
            end = std::min(end, at);
        }
    }
    return locale.left(end);
}

} // namespace

LanguageWish LanguageWish::FromEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString ChooseLanguage(const LanguageWish& wish, const QStringList& available) {
    QString locale;
    for (const QString* variable : {&wish.lcAll, &wish.lcMessages, &wish.lang}) {
        if (!variable->isEmpty()) {
            locale = *variable;
            break;
        }
    }
    // As gettext: only the plain C and POSIX locales turn LANGUAGE off;
    // C.UTF-8, many a small install's default, does not.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")) {
        return OwnLanguage;
    }
    QStringList wanted = wish.language.split(u':', Qt::SkipEmptyParts);
    wanted << Bare(locale);
    for (const QString& entry : std::as_const(wanted)) {
        const QString whole = Bare(entry);
        for (const QString& name : {whole, whole.section(u'_', 0, 0)}) {
            if (available.contains(name)) {
                return name;
            }
        }
    }
    return OwnLanguage;
}

QStringList AvailableLanguages() {
    QStringList languages;
    const QStringList files = QDir(Folder).entryList({Prefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files) {
        languages << file.mid(Prefix.size()).chopped(3);
    }
    return languages;
}

QString CurrentLanguage() {
    return current;
}

QString InstallTranslations() {
    current = ChooseLanguage(LanguageWish::FromEnvironment(), AvailableLanguages());
    // Dates and numbers as the language writes them, where the locale is of
    // another (C, or one the program has no translation of).
    if (QLocale::system().name().section(u'_', 0, 0) != current) {
        QLocale::setDefault(QLocale(current));
    }
    // Qt's own strings first, so the program's, installed last and asked
    // first, cover those Qt has no translation of.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + current, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
    auto* own = new QTranslator(QCoreApplication::instance());
    if (own->load(Prefix + current, Folder)) {
        QCoreApplication::installTranslator(own);
    }
    return current;
}
