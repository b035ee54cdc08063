/*
 * Ties one window's text to its drafts and its files. A change to the text restarts an idle timer
 * whose timeout hands the text to the draft store, while the store's signals come back as a note
 * in the status line. Open and Restore replace the whole text and first pass through
 * ReplaceAllowed, which asks through Settled; closing the window asks through Settled directly.
 * The path, the file's form and the document's modified flag together say what Save writes and
 * whether a question is due, so they change only once a read or write has succeeded.
 */
#include "keeper.h"

#include "application.h"
#include "main_window.h"
#include "store/text_file.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

// One string serves as the action's key sequence and as the words in the status note, so the two
// cannot drift apart.
const char* const PreviousTextsShortcut = "Ctrl+Shift+T";

namespace {

// A second after the last change, as a person pauses.
constexpr int IdleMs = 1000;
// How much room the status line gives what the keeper says.
constexpr int StatusWidth = 460;
// How much of a draft's first line, and of its last, the list shows.
constexpr int ListedStart = 28;
constexpr int ListedEnd = 16;

// The first or last `units` of a text, never half a surrogate pair.
QString Clipped(const QString& text, int units, bool first) {
    if (text.size() <= units) {
        return text;
    }
    QString part = first ? text.left(units) : text.right(units);
    // A cut can fall inside a pair: if unit 28 of a longer text is a high surrogate, its low half
    // is unit 29, and the start shown shrinks to 27 units. The part is not empty here, as the text
    // is longer than `units` and both callers pass a positive count.
    if (first ? part.back().isHighSurrogate() : part.front().isLowSurrogate()) {
        part = first ? part.chopped(1) : part.mid(1);
    }
    return part;
}

// The first local file among the URLs, so a drop of several files opens one. An empty result tells
// the event filter to leave the drag to the widget under it.
QString LocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

QString Named(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

TextKeeper::TextKeeper(TForm1* form, const QString& draftFolder)
    : QObject(form)
    , form_(form)
    , drafts_(draftFolder, form->TntMemo1->Text())
    , status_(new QLabel(form->Status()))
    , previous_(new QMenu(form)) {
    status_->setObjectName(QStringLiteral("StatusKeep"));
    status_->setTextFormat(Qt::PlainText);
    status_->setMaximumWidth(StatusWidth);
    if (auto* layout = qobject_cast<QBoxLayout*>(form->Status()->layout())) {
        layout->addWidget(status_);
    }

    // The list shows Aksara in the Sundanese face and the rest in the window's.
    previous_->setObjectName(QStringLiteral("PreviousTexts"));
    QFont font = form->font();
    font.setFamilies({font.family(), QStringLiteral("Sundanese Unicode")});
    font.setPixelSize(16);
    previous_->setFont(font);
    // Filled anew at each opening, so the list follows the drafts as they are then.
    connect(previous_, &QMenu::aboutToShow, this, &TextKeeper::FillPreviousTexts);

    struct ActionDef {
        QAction** action;
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    };
    const ActionDef actions[] = {
        {&previousAction_, QT_TR_NOOP("Previous texts"), QKeySequence(QLatin1String(PreviousTextsShortcut)),
         [this] { ShowPreviousTexts(); }},
        {&open_, QT_TR_NOOP("Open file…"), QKeySequence::Open,
         [this] {
             const QString path = AskPath(false);
             if (!path.isEmpty()) {
                 Open(path);
             }
         }},
        {&save_, QT_TR_NOOP("Save"), QKeySequence::Save, [this] { Save(); }},
        {&saveAs_, QT_TR_NOOP("Save as…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { SaveAs(); }},
    };
    // Starts from the entries the form has already set, so that the list handed back holds those
    // and the keeper's own.
    QList<QAction*> menu = form->TntMemo1->MenuActions();
    for (const ActionDef& def : actions) {
        auto* action = new QAction(tr(def.text), form);
        action->setShortcut(def.keys);
        action->setShortcutVisibleInContextMenu(true);
        // Added to the form as well as the menu, so the shortcut works without the menu being
        // open.
        form->addAction(action);
        connect(action, &QAction::triggered, this, def.run);
        *def.action = action;
        menu << action;
    }
    previousAction_->setMenu(previous_);
    form->TntMemo1->SetMenuActions(menu);

    // A public function object, so a caller can put another in place of the dialogs. They start in
    // the open file's folder, or in the home folder when there is no file.
    AskPath = [this](bool saving) {
        const QString folder = filePath_.isEmpty() ? QDir::homePath() : QFileInfo(filePath_).path();
        const QString filter = tr("Text files (*.txt);;All files (*)");
        return saving ? QFileDialog::getSaveFileName(form_, tr("Save as"), folder, filter)
                      : QFileDialog::getOpenFileName(form_, tr("Open file"), folder, filter);
    };

    // Each change starts the wait again: changes at 0, 400 and 900 ms lead to one draft at about
    // 1900 ms.
    idle_.setSingleShot(true);
    idle_.setInterval(IdleMs);
    connect(&idle_, &QTimer::timeout, this, &TextKeeper::KeepNow);
    QTextDocument* document = form->TntMemo1->document();
    connect(form->TntMemo1, &TTntMemo::TextChanged, &idle_, qOverload<>(&QTimer::start));
    connect(form->TntMemo1, &TTntMemo::TextChanged, this, &TextKeeper::ForgetLastRun);
    // The text before a CLEAR is an entry of its own; what a delete of
    // everything takes away is handed on first, and a draft of nothing never
    // replaces a draft of something.
    connect(form->Button2, &QAbstractButton::pressed, this, [this] {
        const QString text = form_->TntMemo1->Text();
        if (!drafts_.Nothing(text)) {
            drafts_.KeepAside(text);
        }
    });
    connect(form->TntMemo1, &QPlainTextEdit::selectionChanged, this, [this] {
        const QTextCursor cursor = form_->TntMemo1->textCursor();
        // The document's count includes its closing paragraph separator: "abc" counts 4 characters
        // and a full selection ends at 3. The test for a selection leaves out the empty document,
        // where 0 would equal 0.
        if (cursor.selectionStart() == 0 && cursor.hasSelection() &&
            cursor.selectionEnd() == form_->TntMemo1->document()->characterCount() - 1) {
            KeepNow();
        }
    });
    connect(document, &QTextDocument::modificationChanged, this, &TextKeeper::ShowStatus);

    connect(&drafts_, &store::DraftStore::Started, this,
            [this](const QString& lastPath, const QString& setAside, const QString& leftAlone) {
                QStringList said;
                if (!lastPath.isEmpty()) {
                    said << tr("Last run's text kept: %1").arg(QLatin1String(PreviousTextsShortcut));
                }
                if (!setAside.isEmpty()) {
                    said << tr("Damaged draft set aside");
                }
                if (!leftAlone.isEmpty()) {
                    said << tr("Draft of a newer Merolipa left alone");
                }
                // The pattern matches any character, which drops the empty strings and leaves no
                // stray separator in the tooltip.
                const QStringList notes =
                    QStringList{setAside, leftAlone}.filter(QRegularExpression(QStringLiteral(".")));
                if (!notes.isEmpty()) {
                    status_->setToolTip(notes.join(QStringLiteral("; ")) + QStringLiteral(" — ") +
                                        Named(drafts_.Folder()));
                }
                // A note already there, such as a failure, is not overwritten. When the last run's
                // text is part of the note, the whole note goes at the next change of the text.
                if (!said.isEmpty() && draftNote_.isEmpty()) {
                    draftNote_ = said.join(QStringLiteral(" · "));
                    lastRunNoted_ = !lastPath.isEmpty();
                    ShowStatus();
                }
            });
    connect(&drafts_, &store::DraftStore::Failed, this, [this](const QString& cause, const QString& details) {
        draftNote_ = tr("Drafts off: %1").arg(cause);
        // Cleared so that typing does not wipe the failure away through ForgetLastRun.
        lastRunNoted_ = false;
        status_->setToolTip(details);
        ShowStatus();
    });
    connect(&drafts_, &store::DraftStore::Recovered, this, [this] {
        draftNote_.clear();
        status_->setToolTip(QString());
        ShowStatus();
    });

    form->installEventFilter(this);
    form->setAcceptDrops(true);
    // Drags over the text go to the viewport, not the form, so it needs the filter too.
    form->TntMemo1->viewport()->installEventFilter(this);
    // Last, so that the handlers above are connected before the store has anything to report.
    drafts_.Start();
}

TextKeeper::~TextKeeper() = default;

bool TextKeeper::Changed() const {
    return form_->TntMemo1->document()->isModified();
}

void TextKeeper::KeepNow() {
    // A pending timeout would only hand over the same text again.
    idle_.stop();
    drafts_.Keep(form_->TntMemo1->Text());
}

void TextKeeper::ShowStatus() {
    QStringList parts;
    if (!filePath_.isEmpty()) {
        const QString name = QFileInfo(filePath_).fileName();
        parts << (Changed() ? tr("%1 (changed)").arg(name) : name);
    }
    if (!draftNote_.isEmpty()) {
        parts << draftNote_;
    }
    const QString text = parts.join(QStringLiteral(" · "));
    // The label shows at most StatusWidth pixels, cut in the middle; the accessible name keeps the
    // whole text.
    status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, StatusWidth));
    status_->setAccessibleName(text);
}

void TextKeeper::OpenWhenShown(const QString& path) {
    // Made absolute now, so a later change of the working directory does not alter which file is
    // meant.
    openWhenShown_ = QFileInfo(path).absoluteFilePath();
}

void TextKeeper::ForgetLastRun() {
    if (lastRunNoted_) {
        draftNote_.clear();
        lastRunNoted_ = false;
        ShowStatus();
    }
}

bool TextKeeper::Open(const QString& path) {
    // Asked before the file is read: a save may write the very file.
    if (!ReplaceAllowed()) {
        return false;
    }
    const store::Opened opened = store::OpenTextFile(path);
    // A failed read leaves the text, the path and the modified flag as they were.
    if (!opened.ok) {
        ShowMessageBox(tr("Cannot open %1:\n%2").arg(Named(path), opened.error), QMessageBox::Warning);
        return false;
    }
    TTntMemo* memo = form_->TntMemo1;
    memo->SetText(opened.text);
    memo->SetSelStart(0);
    filePath_ = QFileInfo(path).absoluteFilePath();
    fileForm_ = opened.form;
    // After SetText, so that putting the text in does not count as a change to the file.
    memo->document()->setModified(false);
    ForgetLastRun();
    ShowStatus();
    return true;
}

bool TextKeeper::Save() {
    return filePath_.isEmpty() ? SaveAs() : SaveTo(filePath_);
}

bool TextKeeper::SaveAs() {
    const QString path = AskPath(true);
    // A declined dialog counts as not saved. Once SaveTo succeeds, the chosen path becomes the one
    // Save writes to.
    return !path.isEmpty() && SaveTo(path);
}

bool TextKeeper::SaveTo(const QString& path) {
    const QString text = form_->TntMemo1->Text();
    const bool utf8 =
        fileForm_.encoding == store::Encoding::Utf8 || fileForm_.encoding == store::Encoding::Utf8Bom;
    // An index from 0, or -1 when there is none or the encoding is not UTF-8. For "a", a lone
    // U+D800 and "b" it is 1, and the message names code unit 1 and U+D800.
    const qsizetype lone = utf8 ? store::LoneSurrogate(text) : -1;
    QString error;
    if (lone >= 0) {
        error = tr("Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. "
                   "Delete it, or pair it, and save again.")
                    .arg(lone)
                    .arg(QString::number(text[lone].unicode(), 16).toUpper());
    } else {
        error = store::SaveTextFile(path, text, &fileForm_);
    }
    if (!error.isEmpty()) {
        // Both arguments go in with one call, so a "%2" within the path is not filled by the
        // error.
        ShowMessageBox(tr("Not saved: %1\n%2\nThe file on disk is as it was.").arg(Named(path), error),
                       QMessageBox::Critical);
        // The path and the modified flag stay untouched, and the false travels back through
        // Settled, so a failed save also stops a close or a replacement.
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    form_->TntMemo1->document()->setModified(false);
    ShowStatus();
    return true;
}

void TextKeeper::ShowPreviousTexts() {
    TTntMemo* memo = form_->TntMemo1;
    const QPoint at = memo->viewport()->mapToGlobal(memo->cursorRect().bottomLeft());
    previous_->popup(at);
    // popup() has already emitted aboutToShow, so the list is filled by now. The disabled "No
    // previous texts" entry is not made active.
    if (!previous_->actions().isEmpty() && previous_->actions().front()->isEnabled()) {
        previous_->setActiveAction(previous_->actions().front());
    }
}

void TextKeeper::FillPreviousTexts() {
    previous_->clear();
    const QLocale locale;
    for (const store::DraftInfo& draft : drafts_.List()) {
        if (draft.ownRun) {
            continue;
        }
        QString shown = Clipped(draft.start, ListedStart, true);
        // With a start of 100 units from a draft of 500, the entry shows the first 28, the
        // ellipsis and the last 16.
        if (draft.start.size() < draft.length) {
            shown += QStringLiteral(" … ") + Clipped(draft.end, ListedEnd, false);
        }
        // The draft's own words go in last, so a "%1" in them is not taken for a place to fill.
        const QString label = tr("%1   %2 characters   %3")
                                  .arg(locale.toString(draft.changed, QLocale::ShortFormat))
                                  .arg(locale.toString(draft.characters))
                                  .arg(shown);
        QAction* action = previous_->addAction(label);
        // Copied for the lambda, since the list being walked is gone when the entry is chosen.
        const QString path = draft.path;
        connect(action, &QAction::triggered, this, [this, path] { Restore(path); });
    }
    if (previous_->actions().isEmpty()) {
        previous_->addAction(tr("No previous texts"))->setEnabled(false);
    }
}

bool TextKeeper::Restore(const QString& draftPath) {
    // Read before anything is asked, so an unreadable draft costs the user no question and the
    // text in the window stays.
    const store::DraftRead read = store::ReadDraft(draftPath);
    if (read.state != store::DraftState::Good) {
        draftNote_ = tr("Draft unreadable: %1").arg(read.error);
        lastRunNoted_ = false;
        ShowStatus();
        return false;
    }
    if (!ReplaceAllowed()) {
        return false;
    }
    TTntMemo* memo = form_->TntMemo1;
    // filePath_ is left alone: with a file open, the restored text stands in that file's place and
    // Save writes it there.
    memo->SetText(read.text);
    memo->SetSelStart(int(read.text.size()));
    ForgetLastRun();
    ShowStatus();
    return true;
}

bool TextKeeper::ReplaceAllowed() {
    if (!Settled(false)) {
        return false;
    }
    // With `closing` false, Settled asks nothing about a text of no file, so it is kept aside here
    // before it is replaced. Changes to a file that the user chose to discard are not kept this
    // way.
    if (filePath_.isEmpty()) {
        const QString text = form_->TntMemo1->Text();
        if (!drafts_.Nothing(text)) {
            drafts_.KeepAside(text);
        }
    }
    return true;
}

bool TextKeeper::Settled(bool closing) {
    QString question;
    // A changed file is asked about on closing and on replacing alike. A text of no file is asked
    // about only on closing, and only when the drafts are not working; otherwise its draft is
    // relied on.
    if (!filePath_.isEmpty() && Changed()) {
        question = tr("%1 has changed. Save the changes?").arg(QFileInfo(filePath_).fileName());
    } else if (closing && !drafts_.Working() && (filePath_.isEmpty() || Changed()) &&
               !drafts_.Nothing(form_->TntMemo1->Text())) {
        question = tr("Drafts cannot be written (%1), so no draft holds this text. Save it to a file?")
                       .arg(drafts_.Cause());
    }
    if (question.isEmpty()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, form_);
    box.setDefaultButton(QMessageBox::Save);
    // Escape or closing the box means Cancel, which keeps the text and the window.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // Choosing Save settles the matter only if the save succeeds; an error or a declined Save
        // as counts as a cancel.
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TextKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (watched == form_) {
            // Kept first, so the question knows whether the draft is written.
            KeepNow();
            drafts_.Flush();
            if (!Settled(true)) {
                // Ignoring the event is what keeps the window open; returning true keeps the form
                // from handling it further.
                event->ignore();
                return true;
            }
        }
        break;
    case QEvent::Show:
        if (watched == form_ && !openWhenShown_.isEmpty()) {
            const QString path = openWhenShown_;
            // Cleared first, so a later Show of the window does not open the file again.
            openWhenShown_.clear();
            // Runs from the event loop, once this Show has been dealt with, as Open may bring up a
            // box.
            QTimer::singleShot(0, this, [this, path] { Open(path); });
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. Drags without a
        // local file, such as dragged text, go on to the widget's own handling.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!LocalFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = LocalFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            // The result is not needed: Open has already told the user of a failure.
            Open(path);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
