#pragma once

#include "aksara/word_edit.h"
#include "keyboard/key_table.h"

#include <QPlainTextEdit>

class QAccessibleInterface;
class QTextBlock;
class QTextCursor;

// Puts text on the clipboard; false when the clipboard does not hold it after.
bool SetClipboardText(const QString& text);

// What assistive technology reads of a text area (a TTntMemo).
QAccessibleInterface* NewTextAreaAccessible(QObject* textArea);

// The editor's text area. Its text is exactly the UTF-16 code units the user
// made, with every line break read back as CR LF: a lone CR or a lone LF, typed
// or written, becomes a line break and reads back as CR LF.
//
// QTextDocument turns U+2029, U+FDD0 and U+FDD1 into paragraph breaks, so they
// are kept inside the text as a U+2028 whose character format names the code
// unit it stands for; undo, redo and every edit carry formats along exactly.
// Text is read fragment by fragment from the document's own buffer, never
// through toPlainText(), which changes U+00A0, U+2028 and U+2029.
//
// Qt lays a whole paragraph out again on every edit in it, and a caret blink
// redoes work for the whole paragraph, so a long paragraph is kept as several
// blocks. The separator between two of them is a join: its character format
// marks it, it reads back as nothing, and editing steps over it. A join is put
// where a wrapped line starts whenever the block is laid out, so it shows as
// nothing at all; a long paste is cut after a space, so one of its joins
// shows as a short line now and then.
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
    // What SetText(Text() + tail) does, without reading, copying or comparing
    // the text already there, so a press costs the same at any length.
    void Append(const QString& tail) override;
    void SetFocus() override;
    void SetSelStart(int position) override;
    void Clear();
    void SelectAll();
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
    static void SetPieceLength(int units);

signals:
    void LatinTypingChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class TextAreaAccessible;
    QString RawText(int from, int to) const;
    int DocumentPosition(int index) const;
    int TextIndex(int position) const;
    int BlockStartIndex(const QTextBlock& block) const;
    void TypeLatin(QStringView keys);
    std::optional<aksara::WordEdit> SelectLatinWord(QTextCursor& cursor, aksara::WordAction action,
                                                    char32_t key) const;
    int Walk(int position, qsizetype units) const;
    QString LineBefore(int position, int limit, bool* whole) const;
    QString LineAfter(int position, int limit, bool* whole) const;
    void SyncDocument();
    void InsertRaw(QTextCursor& cursor, QStringView text);
    // Replaces the cursor's selection with text, as one undoable edit.
    void Replace(QTextCursor& cursor, QStringView text);
    void Settle(int position);
    bool JoinAtBoundary(const QTextBlock& block) const;
    void SplitAtLines(int position);
    void StepOverJoin(const QKeyEvent* event);

    // Once a join has been made, positions are mapped by walking blocks;
    // until then a break is simply one position and two code units.
    bool joined_ = false;

    // The last text written or read, valid until the user edits; it spares a
    // run of presses from extracting the whole document again.
    mutable QString cache_;
    mutable bool cacheValid_ = true;
    // The document lags behind cache_: text written while hidden.
    bool documentBehind_ = false;
    bool writing_ = false;
    bool latinTyping_ = false;
    QList<QAction*> menuActions_;
};
