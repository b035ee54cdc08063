#pragma once

#include "aksara/at_caret.h"
#include "document/text_pieces.h"
#include "keyboard/key_table.h"

#include <QPlainTextEdit>

class QAccessibleInterface;
class QTextBlock;
class QTextCursor;
class QKeyEvent;

// Puts text on the clipboard; false when the clipboard does not hold it after.
bool SetClipboardText(const QString& text);

// Whether a key types characters, as opposed to a control code (Backspace,
// Escape, Ctrl+letter).
bool TypesText(const QKeyEvent* event);

// What assistive technology reads of a text area (a TTntMemo).
QAccessibleInterface* NewTextAreaAccessible(QObject* textArea);

// The editor's text area. Its text is exactly the UTF-16 code units the user
// made, with every line break read back as CR LF (TextPieces keeps them).
class TTntMemo : public QPlainTextEdit, public keyboard::TextArea {
    Q_OBJECT
public:
    explicit TTntMemo(QWidget* parent = nullptr);

    QString Text() const override;
    // Applies only what differs from the current text, as one undoable edit,
    // so a key press never lays the whole text out again. While the text area
    // is hidden the text is only remembered; the document takes it when the
    // text area is shown, with no undo history, so start-up lays it out once.
    void SetText(const QString& text) override;
    // Adds text at the very end, as one undoable edit, at the same cost
    // whatever the text's length.
    void Append(const QString& tail) override;
    void SetFocus() override;
    void SetSelStart(int position) override;
    void Clear();
    void SelectAll();
    // Undo and redo as the keys do them, for the window's keys elsewhere.
    void Undo();
    void Redo();
    // Copies the selection; false when the clipboard did not take it (a
    // desktop may refuse). An empty selection leaves the clipboard alone.
    bool CopyToClipboard();

    // The selected code units, line breaks as CR LF.
    QString SelectedText();
    // Inserts text at the caret in place of the selection, as one undoable edit.
    void InsertAtCaret(const QString& text);
    // The caret's line before the caret, at most `limit` code units of it;
    // `whole` says whether that reaches the start of the line. It reads only
    // what it returns, so its cost never depends on the text's length.
    QString LineBeforeCaret(int limit, bool* whole = nullptr) const;

    // While on, each typed character goes through the Latin typing step at
    // the caret: Latin letters become Aksara Sunda as they are typed.
    bool LatinTyping() const { return latinTyping_; }
    void SetLatinTyping(bool on);
    // Actions the context menu offers after Qt's own.
    void SetMenuActions(const QList<QAction*>& actions) { menuActions_ = actions; }
    const QList<QAction*>& MenuActions() const { return menuActions_; }

    // The selection (or the caret, when SelLength is 0) in code units.
    int SelStart() const;
    int SelLength() const;

    // A block is split once it holds more than this many code units; a paste
    // is cut every eight times as many. Tests make it small to meet joins often.
    void SetPieceLength(int units) { pieces_.SetPieceLength(units); }
    // The bookkeeping of the text against the document.
    TextPieces& Pieces() { return pieces_; }

signals:
    void LatinTypingChanged(bool on);
    // The text changed; joins moving to where lines start change nothing.
    void TextChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class TextAreaAccessible;
    void TypeLatin(QStringView keys);
    std::optional<aksara::KeyEdit> SelectLatinEdit(QTextCursor& cursor, aksara::WordAction action,
                                                   char32_t key) const;
    // A key as the Latin mode takes it; false for a key it leaves alone.
    bool LatinKey(const QKeyEvent* event);
    void Replace(QTextCursor& cursor, QStringView text) { pieces_.Edit(cursor).Insert(text); }
    void StepOverJoin(const QKeyEvent* event);

    TextPieces pieces_;
    // The last run of typing or Backspace: where it left the caret, and how
    // many changes the text had seen then (joins moving are none); a key that
    // goes on from there joins its step.
    enum class Run { None, Typing, Erasing };
    static Run Typing(const QKeyEvent* event);
    void TypeOrErase(const QKeyEvent* event);
    Run run_ = Run::None;
    int runEnd_ = -1;
    int runChanges_ = -1;
    int textChanges_ = 0;
    bool latinTyping_ = false;
    QList<QAction*> menuActions_;
};
