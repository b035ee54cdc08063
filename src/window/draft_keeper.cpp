/*
 * Watches the text area and hands its text to the draft store, by timer after a change and at once
 * before a loss. Both timers end in KeepNow; KeepAside makes a separate draft, and Restore brings
 * an earlier one back through the AllowReplace and Replace hooks where they are set. What the
 * store reports on start, failure and recovery becomes a note, and NoteChanged tells the status
 * line to read it again.
 */
#include "draft_keeper.h"

#include "main_window.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <utility>

const char* const PreviousTextsShortcut = "Ctrl+Shift+T";

namespace {

// How much of a draft's first line, and of its last, the list shows.
constexpr int ListedStart = 28;
constexpr int ListedEnd = 16;

// The first or last `units` of a text, never half a surrogate pair.
QString Clipped(const QString& text, int units, bool first) {
    if (text.size() <= units) {
        return text;
    }
    // The text is longer than `units` here, so with `units` above zero the part is not empty and
    // back() and front() are valid. If the 28th unit of a start is a high surrogate, 27 units are
    // returned.
    QString part = first ? text.left(units) : text.right(units);
    if (first ? part.back().isHighSurrogate() : part.front().isLowSurrogate()) {
        part = first ? part.chopped(1) : part.mid(1);
    }
    return part;
}

} // namespace

DraftKeeper::DraftKeeper(TForm1* form, const QString& draftFolder)
    : QObject(form)
    , form_(form)
    , drafts_(draftFolder, form->TntMemo1->Text())
    , previous_(new QMenu(form)) {
    // The list shows Aksara in the Sundanese face and the rest in the window's.
    previous_->setObjectName(QStringLiteral("PreviousTexts"));
    QFont font = form->font();
    font.setFamilies({font.family(), QStringLiteral("Sundanese Unicode")});
    font.setPixelSize(16);
    previous_->setFont(font);
    // Filled at each opening, so the list is current whether it comes from the context menu or the
    // shortcut.
    connect(previous_, &QMenu::aboutToShow, this, &DraftKeeper::FillPreviousTexts);

    previousAction_ = new QAction(tr("Previous texts"), form);
    previousAction_->setShortcut(QKeySequence(QLatin1String(PreviousTextsShortcut)));
    previousAction_->setShortcutVisibleInContextMenu(true);
    previousAction_->setMenu(previous_);
    // The shortcut works through the form, without the context menu being open.
    form->addAction(previousAction_);
    connect(previousAction_, &QAction::triggered, this, &DraftKeeper::ShowPreviousTexts);
    // The actions already in the menu are read and set again with the new one at the end; setting
    // the new one alone would drop them.
    QList<QAction*> menu = form->TntMemo1->MenuActions();
    form->TntMemo1->SetMenuActions(menu << previousAction_);

    for (auto [timer, ms] : {std::pair{&idle_, QuietMs}, std::pair{&due_, LatestMs}}) {
        timer->setSingleShot(true);
        timer->setInterval(ms);
        connect(timer, &QTimer::timeout, this, &DraftKeeper::KeepNow);
    }
    connect(form->TntMemo1, &TTntMemo::TextChanged, this, &DraftKeeper::Changed);
    connect(form->TntMemo1, &TTntMemo::TextChanged, this, &DraftKeeper::ForgetLastRun);
    // The text before a CLEAR is an entry of its own; what a delete of
    // everything takes away is handed on first, and a draft of nothing never
    // replaces a draft of something.
    connect(form->Button2, &QAbstractButton::pressed, this, &DraftKeeper::KeepAside);
    connect(form->TntMemo1, &TTntMemo::selectionChanged, this, [this] {
        const TTntMemo* memo = form_->TntMemo1;
        if (memo->SelStart() == 0 && memo->SelLength() > 0 && memo->SelLength() == memo->Length()) {
            KeepNow();
        }
    });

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
                // The pattern needs one character, so an empty entry falls out and leaves no stray
                // separator in the details.
                const QStringList notes =
                    QStringList{setAside, leftAlone}.filter(QRegularExpression(QStringLiteral(".")));
                if (!notes.isEmpty()) {
                    details_ = notes.join(QStringLiteral("; ")) + QStringLiteral(" — ") +
                               QDir::toNativeSeparators(drafts_.Folder());
                }
                // A note already standing, such as a failure, is not overwritten. The other branch
                // is then reached with new details alone, so it has to send the signal itself.
                if (!said.isEmpty() && note_.isEmpty()) {
                    SetNote(said.join(QStringLiteral(" · ")), !lastPath.isEmpty());
                } else if (!notes.isEmpty()) {
                    emit NoteChanged();
                }
            });
    connect(&drafts_, &store::DraftStore::Failed, this, [this](const QString& cause, const QString& details) {
        details_ = details;
        SetNote(tr("Drafts off: %1").arg(cause), false);
    });
    connect(&drafts_, &store::DraftStore::Recovered, this, [this] {
        // Cleared before SetNote, whose signal makes the status line read the details too.
        details_.clear();
        SetNote(QString(), false);
    });

    // Started last, so a signal sent during the start already finds its slots connected.
    drafts_.Start();
}

DraftKeeper::~DraftKeeper() = default;

// `lastRun` marks a note that the next change of the text takes away; a failure note passes false
// and stays.
void DraftKeeper::SetNote(const QString& note, bool lastRun) {
    note_ = note;
    lastRunNoted_ = lastRun;
    emit NoteChanged();
}

void DraftKeeper::Changed() {
    idle_.start();
    if (!due_.isActive()) {
        due_.start();
    }
}

void DraftKeeper::KeepNow() {
    // Both timers stop, so the next change opens a fresh two seconds and one keep is not followed
    // by a second from the other timer.
    idle_.stop();
    due_.stop();
    drafts_.Keep(form_->TntMemo1->Text());
}

void DraftKeeper::KeepAside() {
    const QString text = form_->TntMemo1->Text();
    if (!drafts_.Nothing(text)) {
        drafts_.KeepAside(text);
    }
}

void DraftKeeper::ForgetLastRun() {
    if (lastRunNoted_) {
        SetNote(QString(), false);
    }
}

void DraftKeeper::ShowPreviousTexts() {
    TTntMemo* memo = form_->TntMemo1;
    const QPoint at = memo->viewport()->mapToGlobal(memo->cursorRect().bottomLeft());
    previous_->popup(at);
    // popup has already sent aboutToShow, so the list is filled by now. A disabled first entry is
    // the placeholder for an empty list and is not made active.
    if (!previous_->actions().isEmpty() && previous_->actions().front()->isEnabled()) {
        previous_->setActiveAction(previous_->actions().front());
    }
}

void DraftKeeper::FillPreviousTexts() {
    previous_->clear();
    const QLocale locale;
    for (const store::DraftInfo& draft : drafts_.List()) {
        if (draft.ownRun) {
            continue;
        }
        QString shown = Clipped(draft.start, ListedStart, true);
        if (draft.start.size() < draft.length) {
            shown += QStringLiteral(" … ") + Clipped(draft.end, ListedEnd, false);
        }
        const QString label = tr("%1   %2 characters   %3")
                                  .arg(locale.toString(draft.changed, QLocale::ShortFormat))
                                  .arg(locale.toString(draft.characters))
                                  .arg(shown);
        QAction* action = previous_->addAction(label);
        // Copied into the lambda, which runs after the loop and its `draft` are gone.
        const QString path = draft.path;
        connect(action, &QAction::triggered, this, [this, path] { Restore(path); });
    }
    if (previous_->actions().isEmpty()) {
        previous_->addAction(tr("No previous texts"))->setEnabled(false);
    }
}

bool DraftKeeper::Restore(const QString& draftPath) {
    // Read before anything is asked or kept aside, so an unreadable draft leaves the text as it
    // stands.
    const store::DraftRead read = store::ReadDraft(draftPath);
    if (read.state != store::DraftState::Good) {
        SetNote(tr("Draft unreadable: %1").arg(read.error), false);
        return false;
    }
    // With the hook set, keeping the old text is the hook's task; without it, the text is kept
    // aside here.
    if (AllowReplace) {
        if (!AllowReplace()) {
            return false;
        }
    } else {
        KeepAside();
    }
    TTntMemo* memo = form_->TntMemo1;
    if (Replace) {
        Replace(read.text);
    } else {
        memo->SetText(read.text);
    }
    memo->SetSelStart(int(read.text.size()));
    ForgetLastRun();
    // ForgetLastRun signals only when a last run's note stands; this one goes out in either case.
    emit NoteChanged();
    return true;
}
