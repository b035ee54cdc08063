/*
 * Ties the text area to the file its text came from, and puts a question between a changed text
 * and its loss. Open and a restored draft both pass ReplaceAllowed and then Replace, which stores
 * the file with the undo step; Belong applies it there and again on undo and redo. The path, the
 * file's form and the text area's modified flag together are the state, and ShowStatus shows them
 * with the drafts' note. Closing, showing and dropping arrive through the event filter.
 */
#include "file_commands.h"

#include "application.h"
#include "draft_keeper.h"
#include "main_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

// How much room the status line gives what the files and drafts say.
constexpr int StatusWidth = 460;

QString LocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return {};
    }
    // The first local file wins; further ones in the same drop are passed over, and web addresses
    // do not count.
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

FileCommands::FileCommands(TForm1* form, DraftKeeper& drafts)
    : QObject(form)
    , form_(form)
    , drafts_(&drafts)
    , status_(new QLabel(form->Status())) {
    status_->setObjectName(QStringLiteral("StatusKeep"));
    status_->setTextFormat(Qt::PlainText);
    status_->setMaximumWidth(StatusWidth);
    if (auto* layout = qobject_cast<QBoxLayout*>(form->Status()->layout())) {
        layout->addWidget(status_);
    }

    // One row per command: where to store the action, its untranslated text, its keys and what it
    // runs. The text is marked for translation in the table and translated in the loop.
    struct ActionDef {
        QAction** action;
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    };
    const ActionDef actions[] = {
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
    QList<QAction*> menu = form->TntMemo1->MenuActions();
    for (const ActionDef& def : actions) {
        auto* action = new QAction(tr(def.text), form);
        action->setShortcut(def.keys);
        action->setShortcutVisibleInContextMenu(true);
        form->addAction(action);
        connect(action, &QAction::triggered, this, def.run);
        *def.action = action;
        menu << action;
    }
    form->TntMemo1->SetMenuActions(menu);

    // A replaceable function, so the file dialogs are just the default. They start in the open
    // file's folder, or in the home folder when the text has no file.
    AskPath = [this](bool saving) {
        const QString folder = filePath_.isEmpty() ? QDir::homePath() : QFileInfo(filePath_).path();
        const QString filter = tr("Text files (*.txt);;All files (*)");
        return saving ? QFileDialog::getSaveFileName(form_, tr("Save as"), folder, filter)
                      : QFileDialog::getOpenFileName(form_, tr("Open file"), folder, filter);
    };
    drafts_->AllowReplace = [this] { return ReplaceAllowed(); };
    // A draft belongs to no file: a save must not put it into the one open.
    drafts_->Replace = [this](const QString& text) { Replace(text, {QString(), store::FileForm(), false}); };

    // Typing, undoing and saving can each flip the modified flag, and the status line's
    // "(changed)" follows it.
    connect(form->TntMemo1, &TTntMemo::modificationChanged, this, &FileCommands::ShowStatus);
    connect(drafts_, &DraftKeeper::NoteChanged, this, &FileCommands::ShowStatus);

    form->installEventFilter(this);
    form->setAcceptDrops(true);
    // A drag over the text goes to the text area's viewport and not to the form, so both are
    // watched.
    form->TntMemo1->viewport()->installEventFilter(this);
    ShowStatus();
}

// The hooks hold `this`, so a keeper that lives on must lose them. One deleted earlier has left
// the pointer null.
FileCommands::~FileCommands() {
    if (drafts_) {
        drafts_->AllowReplace = nullptr;
        drafts_->Replace = nullptr;
    }
}

FileCommands::Belonging FileCommands::Current() const {
    return {filePath_, fileForm_, Changed()};
}

void FileCommands::Replace(const QString& text, const Belonging& next) {
    // Taken before SetText, which alters the modified flag this reads.
    const Belonging before = Current();
    // Undoing the step gives back the file the text was, as well as its text.
    const QPointer<FileCommands> self(this);
    // The undo history may outlive this object, so the step holds a guarded pointer. After b.txt
    // is opened over a.txt, undo calls Belong with a.txt and redo with b.txt.
    form_->TntMemo1->SetText(text, [self, before, next](bool redone) {
        if (self) {
            self->Belong(redone ? next : before);
        }
    });
    // Without this, opening the same path again would match cleanFile_ and Belong would leave the
    // modified flag alone.
    cleanFile_.clear(); // a text put in place now is as `next` says
    Belong(next);
}

void FileCommands::Belong(const Belonging& belonging) {
    filePath_ = belonging.path;
    fileForm_ = belonging.form;
    // Where the file's last save or open left Qt's mark, Qt knows best whether
    // the text is the file's; elsewhere the step says what it was.
    if (belonging.path.isEmpty() || belonging.path != cleanFile_) {
        form_->TntMemo1->SetModified(belonging.changed);
        if (!belonging.changed) {
            cleanFile_ = belonging.path;
        }
    }
    ShowStatus();
}

bool FileCommands::Changed() const {
    return form_->TntMemo1->IsModified();
}

void FileCommands::ShowStatus() {
    QStringList parts;
    if (!filePath_.isEmpty()) {
        const QString name = QFileInfo(filePath_).fileName();
        parts << (Changed() ? tr("%1 (changed)").arg(name) : name);
    }
    if (!drafts_->Note().isEmpty()) {
        parts << drafts_->Note();
    }
    const QString text = parts.join(QStringLiteral(" · "));
    // The label shows at most 460 pixels, cut in the middle so both ends stay readable; the
    // accessible name keeps the whole text.
    status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, StatusWidth));
    status_->setAccessibleName(text);
    status_->setToolTip(drafts_->NoteDetails());
}

void FileCommands::OpenWhenShown(const QString& path) {
    // Made absolute at once, so a later change of the working directory does not redirect it.
    openWhenShown_ = QFileInfo(path).absoluteFilePath();
}

bool FileCommands::Open(const QString& path) {
    // Asked before the file is read: a save may write the very file.
    if (!ReplaceAllowed()) {
        return false;
    }
    const store::Opened opened = store::OpenTextFile(path);
    // A failed read returns before Replace, so the text, its file and its undo history stay as
    // they were.
    if (!opened.ok) {
        ShowMessageBox(tr("Cannot open %1:\n%2").arg(Named(path), opened.error), QMessageBox::Warning);
        return false;
    }
    Replace(opened.text, {QFileInfo(path).absoluteFilePath(), opened.form, false});
    form_->TntMemo1->SetSelStart(0);
    drafts_->ForgetLastRun();
    return true;
}

bool FileCommands::Save() {
    return filePath_.isEmpty() ? SaveAs() : SaveTo(filePath_);
}

bool FileCommands::SaveAs() {
    const QString path = AskPath(true);
    return !path.isEmpty() && SaveTo(path);
}

bool FileCommands::SaveTo(const QString& path) {
    const QString text = form_->TntMemo1->Text();
    const bool utf8 =
        fileForm_.encoding == store::Encoding::Utf8 || fileForm_.encoding == store::Encoding::Utf8Bom;
    // -1 stands for no lone surrogate, and for encodings other than UTF-8, where this check is not
    // made.
    const qsizetype lone = utf8 ? store::LoneSurrogate(text) : -1;
    QString error;
    QString other; // where saving elsewhere may help, the box offers it
    if (lone >= 0) {
        // For an "a" followed by an unpaired D83D the message names code unit 1 and U+D83D.
        // `other` stays empty, since the same text in the same encoding would be stopped under
        // another name too.
        error = tr("Code unit %1 (counting from 0) is a lone surrogate, U+%2, which UTF-8 cannot hold. "
                   "Delete it, or pair it, and save again.")
                    .arg(lone)
                    .arg(QString::number(text[lone].unicode(), 16).toUpper());
    } else {
        error = store::SaveTextFile(path, text, &fileForm_);
        other = tr("Save as…");
    }
    if (!error.isEmpty()) {
        const bool elsewhere =
            ShowMessageBox(tr("Not saved: %1\n%2\nThe file on disk is as it was.").arg(Named(path), error),
                           QMessageBox::Critical, other);
        // SaveAs comes back to SaveTo, so the user can try further places until one succeeds or
        // the choice is declined.
        return elsewhere && SaveAs();
    }
    // Reached after a successful write alone. The path is set before SetModified, whose signal
    // redraws the status line with it.
    filePath_ = QFileInfo(path).absoluteFilePath();
    cleanFile_ = filePath_;
    form_->TntMemo1->SetModified(false);
    // Saving an unchanged text under a new name flips no flag and so sends no signal; the new name
    // is shown from here.
    ShowStatus();
    return true;
}

// A text with a file is by now unchanged, saved or given up by the user. A text without one had no
// question, so it is kept as a draft instead.
bool FileCommands::ReplaceAllowed() {
    if (!Settled(false)) {
        return false;
    }
    if (filePath_.isEmpty()) {
        drafts_->KeepAside();
    }
    return true;
}

bool FileCommands::Settled(bool closing) {
    store::DraftStore& store = drafts_->Store();
    QString question;
    if (!filePath_.isEmpty() && Changed()) {
        // Asked whether the window closes or the text is replaced. The second question is for
        // closing alone, and in effect for a text without a file, as a changed file is caught
        // here.
        question = tr("%1 has changed. Save the changes?").arg(QFileInfo(filePath_).fileName());
    } else if (closing && !store.Working() && (filePath_.isEmpty() || Changed()) &&
               !store.Nothing(form_->TntMemo1->Text())) {
        question = tr("Drafts cannot be written (%1), so no draft holds this text. Save it to a file?")
                       .arg(store.Cause());
    }
    if (question.isEmpty()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, form_);
    box.setDefaultButton(QMessageBox::Save);
    // Escape counts as Cancel, so dismissing the box loses nothing.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save that fails or is declined gives false, which also stops the close or the
        // replacement that asked.
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (watched == form_) {
            // Kept first, so the question knows whether the draft is written.
            drafts_->KeepNow();
            drafts_->Store().Flush();
            if (!Settled(true)) {
                // Ignoring the event keeps the window open; returning true keeps the form from
                // handling it and accepting it after all.
                event->ignore();
                return true;
            }
        }
        break;
    case QEvent::Show:
        if (watched == form_ && !openWhenShown_.isEmpty()) {
            const QString path = openWhenShown_;
            // Emptied first, so hiding and showing the window again does not open the file twice.
            openWhenShown_.clear();
            // Open can put up a box, so it waits until the show event is over and the event loop
            // runs again.
            QTimer::singleShot(0, this, [this, path] { Open(path); });
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter event derives from the drag move event, so one cast serves both. Drags
        // without a local file, such as plain text, go on to the watched widget.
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
