#include "aksara_qt.h"

#include <QCoreApplication>
#include <unicode/uchar.h>

namespace aksara {

QString Explain(const Finding& finding) {
    // The editor shows it in its language; with no translation installed, it
    // is the English.
    const QString wording = QCoreApplication::translate("aksara::Check", Wording(finding.problem));
    return ToQString(Explain(finding, View(wording)));
}

QString Describe(char32_t c) {
    QString text = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    // A code point with no name (a control, a surrogate, private use) gets
    // its label, such as "<control-0009>".
    char name[128];
    for (const UCharNameChoice choice : {U_UNICODE_CHAR_NAME, U_EXTENDED_CHAR_NAME}) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_charName(UChar32(c), choice, name, sizeof name, &error);
        if (U_SUCCESS(error) && length > 0) {
            return text + QLatin1Char(' ') + QLatin1String(name, length);
        }
    }
    return text;
}

} // namespace aksara
