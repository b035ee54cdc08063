/*
 * Builds the help page as one HTML string and shows it in a dialog. HelpHtml walks the Topics and
 * Keys tables, translating their words as it goes, and asks aksara::HelpWrites for the script of
 * each example it shows. ShowHelp puts the result in a text browser, and finds a page already open
 * by its object name.
 */
#include "help_page.h"

#include "aksara/help.h"
#include "aksara_qt/aksara_qt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Must equal the context spelt out in each QT_TRANSLATE_NOOP here, or lookups miss and the words
// stay in English.
const char* const Context = "HelpPage";

// The words are kept untranslated, since the table exists before a translator is installed; Tr
// turns them when the page is built.
struct TopicWords {
    aksara::HelpTopic topic;
    const char* words;
};

// The page follows this order. An example whose topic has no entry here is not shown.
const TopicWords Topics[] = {
    {aksara::HelpTopic::Accent,
     QT_TRANSLATE_NOOP("HelpPage", "é is typed as é, or as e followed by a backtick (`).")},
    {aksara::HelpTopic::Letters, QT_TRANSLATE_NOOP("HelpPage", "ng, ny, kh and sy are single letters.")},
    {aksara::HelpTopic::Medials,
     QT_TRANSLATE_NOOP("HelpPage", "A consonant followed by y, r or l and a vowel takes the medial sign.")},
    {aksara::HelpTopic::Finals,
     QT_TRANSLATE_NOOP("HelpPage", "ng, r and h at the end of a syllable take the final signs.")},
    {aksara::HelpTopic::Numbers, QT_TRANSLATE_NOOP("HelpPage", "Digits go between bars.")},
    {aksara::HelpTopic::Backspace,
     QT_TRANSLATE_NOOP("HelpPage",
                       "Backspace takes back one Latin letter, not one character of the script.")},
};

struct KeyWords {
    const char* keys;
    const char* words;
};

// These only describe the shortcuts; the actions set their own keys, so a change there needs one
// here. The keys column goes into the page unescaped and read as Latin-1, so keep markup
// characters out of it.
const KeyWords Keys[] = {
    {"Ctrl+L", QT_TRANSLATE_NOOP("HelpPage", "Latin mode on or off")},
    {"Ctrl+Shift+V", QT_TRANSLATE_NOOP("HelpPage", "paste Latin as Aksara Sunda")},
    {"Ctrl+Shift+C", QT_TRANSLATE_NOOP("HelpPage", "copy the Latin reading")},
    {"Ctrl+F, F3, Shift+F3",
     QT_TRANSLATE_NOOP("HelpPage", "find, next, previous: Latin typed finds the script it writes")},
    {"Ctrl+H", QT_TRANSLATE_NOOP("HelpPage", "replace one or all")},
    {"Ctrl+Z, Ctrl+Y", QT_TRANSLATE_NOOP("HelpPage", "undo, redo")},
    {"Ctrl+O, Ctrl+S", QT_TRANSLATE_NOOP("HelpPage", "open, save")},
    {"Ctrl+P", QT_TRANSLATE_NOOP("HelpPage", "print, or save as PDF")},
    {"Ctrl+Shift+T", QT_TRANSLATE_NOOP("HelpPage", "texts of earlier runs")},
    {"F1", QT_TRANSLATE_NOOP("HelpPage", "this help")},
};

QString Tr(const char* words) {
    return QCoreApplication::translate(Context, words);
}

// Takes plain text and returns markup: escaping the result again would show the tags.
QString Script(const QString& text) {
    return QStringLiteral("<span style=\"font-family: 'Sundanese Unicode'; font-size: 24px\">%1</span>")
        .arg(text.toHtmlEscaped());
}

// Backspaces come after all the typed letters: with 2 of them, the code element is followed by " ⌫
// ⌫".
QString Typed(const aksara::HelpExample& example) {
    QString typed = QStringLiteral("<code>%1</code>").arg(aksara::ToQString(example.typed).toHtmlEscaped());
    for (int i = 0; i < example.backspaces; ++i) {
        typed += QStringLiteral(" ⌫");
    }
    return typed;
}

} // namespace

QString HelpHtml() {
    QString html =
        QStringLiteral("<h2>%1</h2><p>%2</p>")
            .arg(Tr(QT_TRANSLATE_NOOP("HelpPage", "Typing Latin as Aksara Sunda")).toHtmlEscaped(),
                 Tr(QT_TRANSLATE_NOOP("HelpPage",
                                      "With the Latin mode on (Ctrl+L), Latin Sundanese typed into the "
                                      "text becomes Aksara Sunda as you type."))
                     .toHtmlEscaped());
    for (const TopicWords& topic : Topics) {
        // A topic's examples side by side, each kept whole on its line.
        html += QStringLiteral("<p><b>%1</b></p><p>").arg(Tr(topic.words).toHtmlEscaped());
        for (const aksara::HelpExample& example : aksara::HelpExamples) {
            // The whole list is gone through for each topic, so examples need not be grouped, and
            // keep their own order within a topic.
            if (example.topic == topic.topic) {
                // The plain space after the span is where a line may break. Both values go in
                // through one arg call, so a "%2" within the first is not taken for a placeholder.
                html += QStringLiteral("<span style=\"white-space: "
                                       "nowrap\">%1&nbsp;→&nbsp;%2</span>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; ")
                            .arg(Typed(example), Script(aksara::ToQString(aksara::HelpWrites(example))));
            }
        }
        html += QStringLiteral("</p>");
    }
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">")
                .arg(Tr(QT_TRANSLATE_NOOP("HelpPage", "Keys")).toHtmlEscaped());
    for (const KeyWords& key : Keys) {
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromLatin1(key.keys), Tr(key.words).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// The parent must not be null, as its children are searched first.
QDialog* ShowHelp(QWidget* parent) {
    // One page at a time: F1 again brings it forward.
    if (auto* open = parent->findChild<QDialog*>(QStringLiteral("HelpPage"), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("HelpPage"));
    // Once closed, the dialog is deleted and the pointer returned earlier dangles; the next call
    // builds a new page.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Tr(QT_TRANSLATE_NOOP("HelpPage", "Help")));
    auto* page = new QTextBrowser(dialog);
    page->setObjectName(QStringLiteral("HelpText"));
    page->setHtml(HelpHtml());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button has the reject role, so its click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(page);
    layout->addWidget(buttons);
    dialog->resize(640, 620);
    // Returns at once without blocking the parent, so the user can type with the page open.
    dialog->show();
    return dialog;
}
