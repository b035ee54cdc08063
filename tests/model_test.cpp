// Long random runs of user actions against the real window (offscreen), each
// checked against a plain model of the text, the caret and the focus.
//
// MEROLIPA_SEED=N replays one run; MEROLIPA_ACTIONS=N sets its length.

#include "aksara/at_caret.h"
#include "aksara_qt/aksara_qt.h"
#include "app_fixture.h"
#include "keyboard/startup.h"
#include "store/text_file.h"
#include "window/draft_keeper.h"
#include "window/file_commands.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <deque>

using keyboard::Key;

namespace {

bool IsBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == 0x2029;
}

// What a person might type: every kind of code unit the editor must keep.
const QList<QString> TypedPieces = {
    QStringLiteral("a"),
    QStringLiteral("Z"),
    QStringLiteral("7"),
    QStringLiteral(" "),
    QStringLiteral("\r\n"),
    QStringLiteral("\n"),
    QStringLiteral("\r"),
    QStringLiteral("\u00A0"),
    QStringLiteral("\u2028"),
    QStringLiteral("\u2029"),
    QStringLiteral("\uFEFF"),
    QStringLiteral("\u0001"),
    QStringLiteral("\u001B"),
    QStringLiteral("\t"),
    QStringLiteral("\u1B98"),
    QStringLiteral("\u1BA4"),
    QStringLiteral("\u1BAA"),
    QStringLiteral("\u1B80"),
    QStringLiteral("\u0301"),
    QStringLiteral("\u200D"),
    QString::fromUcs4(U"\U0001F600"),
    QString::fromUcs4(U"\U00010348"),
    QString(QChar(0xFDD0)),
    QStringLiteral("\u1BB1"),
};

// Latin a person types on the keyboard, in the Latin mode or not.
const QList<QString> LatinKeys = {
    QStringLiteral("abc"),   QStringLiteral("ka"),   QStringLiteral("ng"), QStringLiteral("langlayangan"),
    QStringLiteral("kl"),    QStringLiteral("euy "), QStringLiteral("17"), QStringLiteral("e`"),
    QStringLiteral("Karya"), QStringLiteral("h-r"),
};

// The expected state of the window. anchor and caret are offsets in UTF-16 code units, and the
// selection lies between them in either order, so caret may be the smaller one.
struct Model {
    QString text;
    bool latin = false; // Latin typing
    int anchor = 0;
    int caret = 0;
    int focus = 0; // index in tab order
    QString clipboard;
};

class Run {
public:
    Run(TForm1* form, quint64 seed, const QString& folder)
        : rng_(seed)
        , folder_(folder)
        , file_(folder + QLatin1String("/text.txt")) {
        m_.clipboard = QGuiApplication::clipboard()->text();
        started(form);
    }

    // Returns an empty string, or what went wrong.
    QString Step(qint64 n) {
        act();
        // The two sets have different lifetimes: seen_ starts afresh with each window, as an undo
        // cannot reach behind a restart, while held_ keeps growing, as a draft may come from an
        // earlier window.
        seen_.insert(m_.text);
        held_.insert(m_.text);
        QString problem = compare();
        if (!problem.isEmpty()) {
            return QStringLiteral("after action %1 (%2): %3").arg(n).arg(log_.back(), problem);
        }
        return {};
    }
    QStringList RecentActions() const { return {log_.begin(), log_.end()}; }
    QString KeptSummary() const {
        return QStringLiteral(
                   "%1 saves, %2 opens, %3 restarts, %4 lists of previous texts, %5 texts kept to offer")
            .arg(kept_[0])
            .arg(kept_[1])
            .arg(kept_[2])
            .arg(kept_[3])
            .arg(reachable_.size());
    }

private:
    // A run starts: its window, the sample, the focus on the first key.
    void started(TForm1* form) {
        form_ = form;
        memo_ = form->TntMemo1;
        drafts_ = new DraftKeeper(form, folder_);
        files_ = new FileCommands(form, *drafts_);
        files_->AskPath = [this](bool) { return file_; };
        drafts_->Store().Flush();
        controls_ = form->Controls();
        sample_ = m_.text = memo_->Text();
        m_.caret = m_.anchor = memo_->SelStart() + memo_->SelLength();
        m_.focus = 0;
        m_.latin = false;
        seen_ = {m_.text};
        lastUndoFrom_.reset();
    }

    // Save, open, bring back the newest earlier draft, or close the window
    // and start again; the model says what the text, the file and the
    // draft are after each.
    void keep(int which) {
        ++kept_[which];
        if (which == 0) {
            const bool lone = store::LoneSurrogate(m_.text) >= 0;
            note(QStringLiteral("Ctrl+S%1").arg(lone ? " (lone surrogate)" : ""));
            BoxAnswer answer;
            const bool saved = files_->Save();
            if (saved == lone || lone != answer.seen.has_value()) {
                undoCheck_ =
                    QStringLiteral("Ctrl+S said %1 with %2 box").arg(saved).arg(answer.seen ? "a" : "no");
            }
            if (!lone) {
                savedText_ = m_.text;
            }
            ShowAndActivate(form_);
        } else if (which == 1 && saved_) {
            note(QStringLiteral("Ctrl+O"));
            const auto answer = replacing();
            const bool opened = files_->Open(file_);
            asked();
            checkFile();
            if (opened != (answer != QMessageBox::Cancel)) {
                undoCheck_ = QStringLiteral("Ctrl+O opened %1 with the answer %2").arg(opened).arg(answer);
            }
            if (opened) {
                m_.text = store::DecodeText(*saved_).text;
                m_.caret = m_.anchor = 0;
            }
            ShowAndActivate(form_);
        } else if (which == 2) {
            note(QStringLiteral("close and start again"));
            std::optional<ButtonAnswer> discard;
            if (!files_->FilePath().isEmpty() && files_->Changed()) {
                discard.emplace(QMessageBox::Discard);
            }
            const QString own = drafts_->Store().OwnPath();
            form_->close();
            if (QFile::exists(own) ? store::ReadDraft(own).text != m_.text
                                   : !m_.text.isEmpty() && m_.text != sample_) {
                undoCheck_ = QStringLiteral("the draft at the close is not the text");
            }
            reach(m_.text);
            TForm1* next = NewForm();
            ShowAndActivate(next);
            started(next);
        } else if (which == 3) {
            note(QStringLiteral("previous texts, newest"));
            QString newest;
            for (const store::DraftInfo& draft : drafts_->Store().List()) {
                if (!draft.ownRun) {
                    newest = draft.path;
                    break;
                }
            }
            drafts_->Store().Flush();
            QSet<QString> listed;
            for (const store::DraftInfo& draft : drafts_->Store().List()) {
                if (!draft.ownRun) {
                    // A draft not of this run never changes: each is read once.
                    auto known = draftTexts_.find(draft.path);
                    if (known == draftTexts_.end()) {
                        known = draftTexts_.insert(draft.path, store::ReadDraft(draft.path).text);
                    }
                    listed.insert(*known);
                }
            }
            for (const QString& text : reachable_) {
                if (!listed.contains(text)) {
                    undoCheck_ =
                        QStringLiteral("a text that was replaced or ended with is not a previous text");
                }
            }
            if (!newest.isEmpty()) {
                const QString text = store::ReadDraft(newest).text;
                if (!held_.contains(text)) {
                    undoCheck_ = QStringLiteral("the newest previous text is no text the window held");
                }
                const auto answer = replacing();
                const bool restored = drafts_->Restore(newest);
                asked();
                if (restored != (answer != QMessageBox::Cancel)) {
                    undoCheck_ = QStringLiteral("a restore went against the answer %1").arg(answer);
                } else if (answer != QMessageBox::Cancel) {
                    m_.text = text;
                    m_.caret = m_.anchor = int(m_.text.size());
                }
                ShowAndActivate(form_);
            }
        }
        checkFile();
    }

    // What the file holds against what the model says was last saved.
    void checkFile() {
        QFile file(file_);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        if (savedText_) {
            // An undo across an open gives the text before its own file's form
            // back, so a save writes in the one form or the other.
            if (bytes != InFile(*savedText_, true) && bytes != InFile(*savedText_, false)) {
                undoCheck_ = QStringLiteral("the file is not the text last saved");
            }
            saved_ = bytes;
            savedText_.reset();
        } else if (saved_ && bytes != *saved_) {
            undoCheck_ = QStringLiteral("the file is not the text last saved");
        }
    }

    // A text the drafts must still offer when the run has ended.
    void reach(const QString& text) {
        // Empty texts and the sample are not promised to the user as previous texts, and a text
        // that comes up twice needs to be found just once.
        if (!text.isEmpty() && text != sample_ && !reachable_.contains(text)) {
            reachable_ << text;
        }
    }

    // The file as a save writes it: a text of no file gets LF breaks, and a
    // file keeps them, and its byte order mark (a text that starts with
    // U+FEFF opens as one that has a mark).
    static QByteArray InFile(QString text, bool bom) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    }

    // Before the text is replaced: a changed file is asked about and answered
    // at random; a text of no file is kept as a draft of its own.
    QMessageBox::StandardButton replacing() {
        if (files_->FilePath().isEmpty()) {
            reach(m_.text);
            return QMessageBox::Discard;
        }
        if (!files_->Changed()) {
            return QMessageBox::Discard;
        }
        const QMessageBox::StandardButton answers[] = {QMessageBox::Save, QMessageBox::Discard,
                                                       QMessageBox::Cancel};
        // A save that fails would show a box of its own.
        const bool lone = store::LoneSurrogate(m_.text) >= 0;
        const QMessageBox::StandardButton answer = answers[lone ? 1 + rng_.bounded(2) : rng_.bounded(3)];
        note(QStringLiteral("the question answered %1").arg(answer));
        pendingAnswer_.emplace(answer);
        if (answer == QMessageBox::Save) {
            savedText_ = m_.text;
        }
        return answer;
    }

    // The second half of replacing(), called once the open or restore is over. An answer that was
    // armed but not used means the program replaced a changed file's text without asking.
    void asked() {
        if (pendingAnswer_ && !pendingAnswer_->seen) {
            undoCheck_ = QStringLiteral("no question about the changed file");
        }
        pendingAnswer_.reset();
    }

    int memoIndex() const {
        return int(std::find(controls_.begin(), controls_.end(), memo_) - controls_.begin());
    }
    int indexOf(QWidget* w) const {
        return int(std::find(controls_.begin(), controls_.end(), w) - controls_.begin());
    }
    bool memoFocused() const { return m_.focus == memoIndex(); }
    // The caret can lie before the anchor, as after Shift+Left, so the start of the selection is
    // the smaller of the two.
    int selFrom() const { return std::min(m_.anchor, m_.caret); }
    int selTo() const { return std::max(m_.anchor, m_.caret); }

    void note(const QString& what) {
        log_.push_back(what);
        // Keeps the last 25 actions, enough to read what led to a failure without printing a run
        // of many thousands.
        if (log_.size() > 25) {
            log_.pop_front();
        }
    }

    void replaceSelection(const QString& typed) {
        const QString& insert = typed;
        m_.text.replace(selFrom(), selTo() - selFrom(), insert);
        m_.caret = m_.anchor = selFrom() + int(insert.size());
    }

    // What typing does: in the Latin mode, line breaks go in as they are and
    // every other character is one step of the typing rules at the caret.
    // Keys pressed one by one can each be undone on their own, so every
    // state between them is one an undo may go back to.
    void typed(const QString& keys, bool keyByKey) {
        if (keyByKey && keys.size() > 1) {
            for (QChar key : keys) {
                typed(QString(key), false);
                seen_.insert(m_.text);
            }
            return;
        }
        if (!m_.latin) {
            replaceSelection(keys);
            return;
        }
        replaceSelection(QString());
        qsizetype i = 0;
        while (i < keys.size()) {
            if (IsSpecial(keys[i])) {
                qsizetype end = i;
                while (end < keys.size() && IsSpecial(keys[end])) {
                    ++end;
                }
                replaceSelection(keys.mid(i, end - i));
                i = end;
                continue;
            }
            const qsizetype length =
                keys[i].isHighSurrogate() && i + 1 < keys.size() && keys[i + 1].isLowSurrogate() ? 2 : 1;
            const char32_t key =
                length == 2 ? QChar::surrogateToUcs4(keys[i], keys[i + 1]) : keys[i].unicode();
            i += length;
            latinEdit(aksara::WordAction::Type, key);
        }
    }

    // What the core says a key, Backspace or Delete does at the caret of its
    // line; false where it leaves Backspace or Delete to the text area.
    bool latinEdit(aksara::WordAction action, char32_t key) {
        const QStringView text(m_.text);
        const qsizetype lineStart = m_.caret == 0 ? 0 : text.lastIndexOf(u'\n', m_.caret - 1) + 1;
        qsizetype lineEnd = text.indexOf(u'\r', m_.caret);
        lineEnd = lineEnd < 0 ? text.size() : lineEnd;
        const QStringView before = text.mid(lineStart, m_.caret - lineStart);
        const QStringView after = text.mid(m_.caret, lineEnd - m_.caret);
        const std::optional<aksara::KeyEdit> edit =
            aksara::KeyAtCaret(aksara::View(before), aksara::View(after), true, true, action, key);
        if (!edit) {
            return false;
        }
        const int start = m_.caret - int(edit->removeBefore);
        m_.text.replace(start, int(edit->removeBefore + edit->removeAfter), aksara::ToQString(edit->insert));
        m_.caret = m_.anchor = start + int(edit->caret);
        return true;
    }

    static bool IsSpecial(QChar c) { return IsBreak(c) || c.unicode() == 0x2028; }

    void removeRange(int from, int to) {
        m_.text.remove(from, to - from);
        m_.caret = m_.anchor = from;
    }

    // A press as the program defines it; the caret of btA and btI follows the
    // text area, which moves a caret that stood at the end along with it.
    void pressed(const keyboard::TKeyDef& def) {
        const int oldEnd = int(m_.text.size());
        // A key adds its character at the end of the text, wherever the caret is, and does not
        // replace a selection.
        m_.text += QChar(def.codeUnit);
        if (def.MovesFocus()) {
            m_.focus = memoIndex();
            m_.caret = m_.anchor = int(m_.text.size());
        } else {
            // Each end is tested on its own. In a text of 5 units with anchor 2 and caret 5, the
            // text grows to 6, the caret follows to 6 and the anchor stays, so the selection grows
            // by one.
            if (m_.caret == oldEnd) {
                m_.caret = int(m_.text.size());
            }
            if (m_.anchor == oldEnd) {
                m_.anchor = int(m_.text.size());
            }
        }
    }

    // What activating control i does, by mouse or by keyboard.
    void activated(int i) {
        QWidget* w = controls_[i];
        for (const keyboard::TKeyDef& def : keyboard::KeyTable) {
            if (form_->KeyButton(def.key) == w) {
                pressed(def);
                return;
            }
        }
        // Copies the whole text and leaves it selected. An empty text leaves the clipboard as it
        // was.
        if (w == form_->btKlip) {
            m_.anchor = 0;
            m_.caret = int(m_.text.size());
            if (!m_.text.isEmpty()) {
                m_.clipboard = m_.text;
            }
        } else if (w == form_->Button2) {
            // Recorded before the clear, since the cleared text must still be offered among the
            // previous texts.
            reach(m_.text);
            m_.text.clear();
            m_.caret = m_.anchor = 0;
        }
    }

    void activate(int i, bool byKey, Qt::Key key = Qt::Key_Space) {
        QWidget* w = controls_[i];
        const bool box = w == form_->btKlip || w == form_->Button1;
        // Declared outside the if so that the answer lives through the click below, and its seen
        // can be read afterwards.
        std::optional<BoxAnswer> answer;
        if (box) {
            // Either key may close the box; the model does not depend on which one it was.
            answer.emplace(rng_.bounded(2) ? Qt::Key_Return : Qt::Key_Escape);
        }
        if (byKey) {
            QTest::keyClick(w, key);
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
            // Must come before activated(): a key that moves the focus to the text then overrides
            // this. A key press needs no such line, as the control already has the focus.
            m_.focus = i;
        }
        activated(i);
        if (box) {
            boxSeen_ = answer->seen.has_value();
            // This platform does not hand activation back when a box closes.
            ShowAndActivate(form_);
        }
    }

    void act() {
        const int roll = int(rng_.bounded(1000));
        boxSeen_ = true;
        undoCheck_.clear();
        if (roll < 380) {
            const int k = int(rng_.bounded(int(keyboard::KeyCount)));
            note(QStringLiteral("click %1").arg(keyboard::KeyTable[k].name));
            activate(indexOf(form_->KeyButton(keyboard::KeyTable[k].key)), false);
        } else if (roll < 420) {
            note(QStringLiteral("click Klip"));
            activate(indexOf(form_->btKlip), false);
        } else if (roll < 432) {
            note(QStringLiteral("click CLEAR"));
            activate(indexOf(form_->Button2), false);
        } else if (roll < 436) {
            note(QStringLiteral("click About"));
            activate(indexOf(form_->Button1), false);
        } else if (roll < 500) {
            const bool back = rng_.bounded(4) == 0;
            note(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"));
            QTest::keyClick(controls_[m_.focus], Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            m_.focus = (m_.focus + (back ? int(controls_.size()) - 1 : 1)) % int(controls_.size());
        } else if (roll < 540) {
            const Qt::Key key = rng_.bounded(2) ? Qt::Key_Space : Qt::Key_Return;
            note(key == Qt::Key_Space ? QStringLiteral("Space") : QStringLiteral("Return"));
            if (memoFocused()) {
                QTest::keyClick(memo_, key);
                if (key == Qt::Key_Space) {
                    typed(QStringLiteral(" "), false);
                } else {
                    replaceSelection(QStringLiteral("\r\n"));
                }
            } else {
                activate(m_.focus, true, key);
            }
        } else if (!memoFocused()) {
            note(QStringLiteral("focus the text by Tab"));
            while (!memoFocused()) {
                QTest::keyClick(controls_[m_.focus], Qt::Key_Tab);
                m_.focus = (m_.focus + 1) % int(controls_.size());
            }
        } else if (roll < 700) {
            QString typed;
            const int pieces = 1 + int(rng_.bounded(5));
            for (int i = 0; i < pieces; ++i) {
                typed += TypedPieces[int(rng_.bounded(int(TypedPieces.size())))];
            }
            note(QStringLiteral("type %1").arg(Hex(typed)));
            QInputMethodEvent event;
            event.setCommitString(typed);
            QApplication::sendEvent(memo_, &event);
            this->typed(typed, false);
        } else if (roll < 760) {
            const QString keys = LatinKeys[int(rng_.bounded(int(LatinKeys.size())))];
            note(QStringLiteral("keys %1").arg(keys));
            QTest::keyClicks(memo_, keys);
            typed(keys, true);
        } else if (roll < 775) {
            note(QStringLiteral("Ctrl+L"));
            QTest::keyClick(memo_, Qt::Key_L, Qt::ControlModifier);
            m_.latin = !m_.latin;
        } else if (roll < 785) {
            note(QStringLiteral("Ctrl+Shift+V"));
            if (rng_.bounded(2)) {
                // Latin of our own on the clipboard, as another program would put it.
                m_.clipboard = LatinKeys[int(rng_.bounded(int(LatinKeys.size())))] + QStringLiteral("\n");
                QGuiApplication::clipboard()->setText(m_.clipboard);
            }
            QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            if (!m_.clipboard.isEmpty()) {
                replaceSelection(aksara::ToAksara(m_.clipboard));
            }
        } else if (roll < 795) {
            note(QStringLiteral("Ctrl+Shift+C"));
            QTest::keyClick(memo_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            const QString source =
                selFrom() == selTo() ? m_.text : m_.text.mid(selFrom(), selTo() - selFrom());
            if (!source.isEmpty()) {
                m_.clipboard = aksara::ToLatin(source);
            }
        } else if (roll < 805) {
            // A long run, mostly without breaks: a paragraph kept in pieces.
            QString run;
            const int pieces = 50 + int(rng_.bounded(700));
            for (int i = 0; i < pieces; ++i) {
                const QString& piece = TypedPieces[int(rng_.bounded(int(TypedPieces.size())))];
                if (!IsSpecial(piece[0]) || rng_.bounded(20) == 0) {
                    run += piece;
                }
            }
            note(QStringLiteral("paste %1 units").arg(run.size()));
            m_.clipboard = run;
            QGuiApplication::clipboard()->setText(run);
            QTest::keySequence(memo_, QKeySequence::Paste);
            replaceSelection(run);
        } else if (roll < 830) {
            note(QStringLiteral("Backspace"));
            QTest::keyClick(memo_, Qt::Key_Backspace);
            backspace();
        } else if (roll < 865) {
            note(QStringLiteral("Delete"));
            QTest::keyClick(memo_, Qt::Key_Delete);
            deleteForward();
        } else if (roll < 905) {
            const bool left = rng_.bounded(2);
            const bool shift = rng_.bounded(2) || selFrom() != selTo();
            note(QStringLiteral("%1%2").arg(shift ? "Shift+" : "", left ? "Left" : "Right"));
            QTest::keyClick(memo_, left ? Qt::Key_Left : Qt::Key_Right,
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
            m_.caret = left ? characterBefore(m_.caret) : characterAfter(m_.caret);
            if (!shift) {
                m_.anchor = m_.caret;
            }
        } else if (roll < 920) {
            // A click in the text, often at the start of a wrapped line, where
            // the pieces of a long paragraph meet.
            const QRect area = memo_->viewport()->rect();
            const QPoint at(rng_.bounded(2) ? 1 : int(rng_.bounded(area.width())),
                            int(rng_.bounded(area.height())));
            note(QStringLiteral("click the text at %1,%2").arg(at.x()).arg(at.y()));
            QTest::mouseClick(memo_->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            m_.caret = m_.anchor = memo_->SelStart();
            const QString check = clickCheck();
            if (!check.isEmpty()) {
                undoCheck_ = check;
            }
        } else if (roll < 940) {
            const int which = int(rng_.bounded(5));
            const bool shift = which >= 2 && which < 4;
            const bool home = which % 2 == 0;
            if (which == 4) {
                note(QStringLiteral("Ctrl+A"));
                QTest::keySequence(memo_, QKeySequence::SelectAll);
                m_.anchor = 0;
                m_.caret = int(m_.text.size());
            } else {
                note(QStringLiteral("%1Ctrl+%2").arg(shift ? "Shift+" : "", home ? "Home" : "End"));
                QTest::keyClick(memo_, home ? Qt::Key_Home : Qt::Key_End,
                                shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                m_.caret = home ? 0 : int(m_.text.size());
                if (!shift) {
                    m_.anchor = m_.caret;
                }
            }
        } else if (roll < 950) {
            // Rarely, so that a run gets long between restarts.
            const int which = int(rng_.bounded(8));
            keep(which < 3 ? 0 : which < 5 ? 1 : which < 6 ? 2 : 3);
        } else {
            const bool redo = rng_.bounded(3) == 0 && lastUndoFrom_.has_value();
            note(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"));
            const QString before = m_.text;
            const bool couldUndo = memo_->CanUndo();
            QTest::keySequence(memo_, redo ? QKeySequence::Redo : QKeySequence::Undo);
            // How much one undo takes back is the editor's to decide; what it
            // gives back must be a text that existed, and redo must restore.
            m_.text = memo_->Text();
            // The selection comes back as it was, whichever way it was made.
            m_.anchor = memo_->Anchor();
            m_.caret = memo_->Caret();
            if (redo) {
                if (m_.text != *lastUndoFrom_) {
                    undoCheck_ = QStringLiteral("redo did not restore the text before the undo");
                }
                lastUndoFrom_.reset();
            } else if (!couldUndo) {
                // Nothing to take back: the next redo still redoes the last undo.
                if (m_.text != before) {
                    undoCheck_ = QStringLiteral("undo with nothing to undo changed the text");
                }
            } else {
                if (!seen_.contains(m_.text)) {
                    undoCheck_ =
                        QStringLiteral("undo made a text that never existed: %1").arg(Hex(m_.text.right(12)));
                }
                lastUndoFrom_ = before;
            }
            return;
        }
        lastUndoFrom_.reset();
    }

    // A click puts the caret where the text area says; it must be a place
    // between two characters.
    QString clickCheck() const {
        const int c = m_.caret;
        if (memo_->SelLength() != 0 || c < 0 || c > m_.text.size()) {
            return QStringLiteral("a click made a selection, or a caret outside the text");
        }
        // Looks at the units on both sides of the caret. At 0 or at the end one of them does not
        // exist, and both places are good.
        if (c > 0 && c < m_.text.size() &&
            ((m_.text[c - 1] == u'\r' && m_.text[c] == u'\n') ||
             (m_.text[c - 1].isHighSurrogate() && m_.text[c].isLowSurrogate()))) {
            return QStringLiteral("a click put the caret inside a character, at %1").arg(c);
        }
        return {};
    }

    void backspace() {
        if (selFrom() != selTo()) {
            removeRange(selFrom(), selTo());
            return;
        }
        if (m_.latin && latinEdit(aksara::WordAction::Backspace, 0)) {
            return;
        }
        const int c = m_.caret;
        if (c == 0) {
            return;
        }
        int n = 1;
        if (c >= 2 && ((m_.text[c - 1] == u'\n' && m_.text[c - 2] == u'\r') ||
                       (m_.text[c - 1].isLowSurrogate() && m_.text[c - 2].isHighSurrogate()))) {
            n = 2;
        }
        removeRange(c - n, c);
    }

    // Delete takes the next character as a person sees it: a whole grapheme
    // cluster within the line, or the line break.
    void deleteForward() {
        if (selFrom() != selTo()) {
            removeRange(selFrom(), selTo());
            return;
        }
        if (m_.latin && latinEdit(aksara::WordAction::Delete, 0)) {
            return;
        }
        removeRange(m_.caret, characterAfter(m_.caret));
    }

    // The ends of the characters as a person sees them next to `c`: a whole
    // grapheme cluster within the line, or the line break.
    int characterAfter(int c) const {
        if (c >= m_.text.size()) {
            return c;
        }
        if (IsSpecial(m_.text[c])) {
            return c + (m_.text[c] == u'\r' && c + 1 < m_.text.size() && m_.text[c + 1] == u'\n' ? 2 : 1);
        }
        return boundaryInLine(c, true);
    }
    int characterBefore(int c) const {
        if (c == 0) {
            return c;
        }
        if (IsSpecial(m_.text[c - 1])) {
            return c - (m_.text[c - 1] == u'\n' && c >= 2 && m_.text[c - 2] == u'\r' ? 2 : 1);
        }
        return boundaryInLine(c, false);
    }
    int boundaryInLine(int c, bool forward) const {
        int lineStart = c;
        while (lineStart > 0 && !IsSpecial(m_.text[lineStart - 1])) {
            --lineStart;
        }
        int lineEnd = c;
        while (lineEnd < m_.text.size() && !IsSpecial(m_.text[lineEnd])) {
            ++lineEnd;
        }
        const QString line = m_.text.mid(lineStart, lineEnd - lineStart);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
        finder.setPosition(c - lineStart);
        const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        return lineStart + int(next < 0 ? (forward ? line.size() : 0) : next);
    }

    QString compare() const {
        if (!undoCheck_.isEmpty()) {
            return undoCheck_;
        }
        if (!boxSeen_) {
            return QStringLiteral("no message box appeared");
        }
        const QString actual = memo_->Text();
        if (actual != m_.text) {
            int i = 0;
            while (i < actual.size() && i < m_.text.size() && actual[i] == m_.text[i]) {
                ++i;
            }
            return QStringLiteral("text differs from code unit %1: text area %2, model %3")
                .arg(i)
                .arg(Hex(actual.mid(i, 8)), Hex(m_.text.mid(i, 8)));
        }
        if (QApplication::focusWidget() != controls_[m_.focus]) {
            const QWidget* w = QApplication::focusWidget();
            return QStringLiteral("focus on %1, model %2")
                .arg(w ? w->objectName() : QStringLiteral("nothing"), controls_[m_.focus]->objectName());
        }
        if (memo_->SelStart() != selFrom() || memo_->SelLength() != selTo() - selFrom()) {
            const int from = std::max(0, std::min(memo_->SelStart(), selFrom()) - 4);
            return QStringLiteral("selection %1+%2, model %3+%4, in text from %5: %6")
                .arg(memo_->SelStart())
                .arg(memo_->SelLength())
                .arg(selFrom())
                .arg(selTo() - selFrom())
                .arg(from)
                .arg(Hex(m_.text.mid(from, 16)));
        }
        if (QGuiApplication::clipboard()->text() != m_.clipboard) {
            return QStringLiteral("clipboard differs from the model");
        }
        return {};
    }

    // Writes code units in hex without padding, so invisible characters can be read: "a\r\n" gives
    // [61 D A].
    static QString Hex(const QString& s) {
        QStringList units;
        for (QChar c : s) {
            units << QString::number(c.unicode(), 16).toUpper();
        }
        return QLatin1Char('[') + units.join(u' ') + QLatin1Char(']');
    }

    TForm1* form_ = nullptr;
    TTntMemo* memo_ = nullptr;
    DraftKeeper* drafts_ = nullptr;
    FileCommands* files_ = nullptr;
    QRandomGenerator rng_;
    QString folder_;
    QString file_;
    QString sample_;
    std::optional<QByteArray> saved_;    // what the file holds
    std::optional<QString> savedText_;   // the text a save just put in the file
    QStringList reachable_;              // texts runs ended with or replaced: each a previous text
    QHash<QString, QString> draftTexts_; // by path
    QSet<QString> held_;                 // every text the window held, in every run
    // Holds a value between replacing() and asked(), while an open or a restore may show its
    // question.
    std::optional<ButtonAnswer> pendingAnswer_;
    std::array<int, 4> kept_{};
    std::vector<QWidget*> controls_;
    Model m_;
    QSet<QString> seen_;
    std::deque<QString> log_;
    // The text before the last undo that took something back; empty once a redo or some other
    // action has followed.
    std::optional<QString> lastUndoFrom_;
    // What act() itself found wrong, from file, draft and click checks as well as undo; empty
    // means nothing.
    QString undoCheck_;
    bool boxSeen_ = true;
};

} // namespace

class ModelTest : public QObject {
    Q_OBJECT
private slots:
    void randomActionsKeepEveryCodeUnit() {
        const quint64 seed = qEnvironmentVariableIsSet("MEROLIPA_SEED")
                                 ? qgetenv("MEROLIPA_SEED").toULongLong()
                                 : QRandomGenerator::global()->generate64();
        const qint64 actions =
            qEnvironmentVariableIsSet("MEROLIPA_ACTIONS") ? qgetenv("MEROLIPA_ACTIONS").toLongLong() : 100000;
        std::printf("seed %llu, %lld actions (replay with MEROLIPA_SEED=%llu)\n", (unsigned long long)seed,
                    (long long)actions, (unsigned long long)seed);
        std::fflush(stdout);

        QTemporaryDir folder;
        TForm1* form = NewForm();
        QVERIFY(ShowAndActivate(form));
        Run run(form, seed, folder.path());
        for (qint64 n = 1; n <= actions; ++n) {
            const QString problem = run.Step(n);
            if (!problem.isEmpty()) {
                const QString message = QStringLiteral("seed %1, %2\nlast actions:\n  %3")
                                            .arg(seed)
                                            .arg(problem, run.RecentActions().join(QStringLiteral("\n  ")));
                QFAIL(qPrintable(message));
            }
        }
        std::printf("%s\n", qPrintable(run.KeptSummary()));
        // The last run ends before its folder goes.
        NewForm();
    }
};

MEROLIPA_TEST_MAIN(ModelTest)
#include "model_test.moc"
