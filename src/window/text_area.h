#pragma once

#include "aksara/at_caret.h"
#include "document/text_buffer.h"
#include "document/wrap_model.h"
#include "keyboard/key_table.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCache>
#include <QClipboard>
#include <QFont>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <unordered_map>

class QAccessibleInterface;
class QKeyEvent;
class QMimeData;

// Puts text on the clipboard; false when the clipboard does not hold it after.
bool SetClipboardText(const QString& text);

// Whether a key types characters, as opposed to a control code (Backspace,
// Escape, Ctrl+letter).
bool TypesText(const QKeyEvent* event);
// Redo is Ctrl+Y to many, as well as this desktop's own Ctrl+Shift+Z.
bool IsCtrlY(const QKeyEvent* event);

// What assistive technology reads of a text area (a TTntMemo).
QAccessibleInterface* NewTextAreaAccessible(QObject* textArea);

// Measures pieces of text as Qt shapes them in the text area's font.
class TextMeasurer : public text::Measurer {
public:
    void SetFont(const QFont& font);
    text::FontKey Key() const { return key_; }
    void Measure(text::FontKey font, std::u16string_view piece, std::vector<text::Advance>& x) override;

private:
    QFont font_;
    text::FontKey key_ = 0;
};

// The editor's text area: the text's exact UTF-16 code units in a buffer of
// its own, wrapped by the wrap model and drawn line by line, only as far as
// it shows.
class TTntMemo : public QAbstractScrollArea, public keyboard::TextArea {
    Q_OBJECT
public:
    explicit TTntMemo(QWidget* parent = nullptr);
    ~TTntMemo() override;

    QString Text() const override;
    // Applies only what differs from the current text, as one undoable edit.
    // Until the text area is first shown, the text is taken with no history,
    // so that the start-up presses cannot be undone.
    void SetText(const QString& text) override;
    // The same, with `note` called whenever undo (false) or redo (true)
    // passes this step; the step is made even when the text is the same.
    void SetText(const QString& text, std::function<void(bool redone)> note);
    // Adds text at the very end, as one undoable edit, at the same cost
    // whatever the text's length.
    void Append(const QString& tail) override;
    void SetFocus() override;
    void SetSelStart(int position) override;
    void Clear();
    void SelectAll();
    void Undo();
    void Redo();
    bool CanUndo() const { return buffer_.CanUndo(); }
    bool CanRedo() const { return buffer_.CanRedo(); }
    // Forgets the history, as a text just opened.
    void ClearHistory();
    // Copies the selection; false when the clipboard did not take it (a
    // desktop may refuse). An empty selection leaves the clipboard alone.
    bool CopyToClipboard();
    // Pastes the clipboard's text at the caret, as Ctrl+V does.
    void PasteClipboard();

    // Whether the text differs from where it was last marked clean; undo back
    // to that point makes it clean again.
    bool IsModified() const { return buffer_.Modified(); }
    void SetModified(bool modified);

    QString SelectedText() const;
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
    // Actions the context menu offers after the editing ones.
    void SetMenuActions(const QList<QAction*>& actions) { menuActions_ = actions; }
    const QList<QAction*>& MenuActions() const { return menuActions_; }

    // The selection (or the caret, when SelLength is 0) in code units.
    int SelStart() const { return int(std::min(selection_.anchor, selection_.caret)); }
    int SelLength() const { return int(Distance(selection_.anchor, selection_.caret)); }
    int Caret() const { return int(selection_.caret); }
    int Anchor() const { return int(selection_.anchor); }
    // Selects from `anchor` to `caret`, both moved off the inside of a
    // character to its start.
    void Select(int anchor, int caret);
    int Length() const { return int(buffer_.Length()); }
    // The code units of [from, to), with no copy; valid until the next edit.
    std::u16string_view View(std::size_t from, std::size_t to) const { return buffer_.View(from, to); }
    std::u16string_view View() const { return buffer_.View(0, buffer_.Length()); }
    // A range drawn as found, whether or not the text area has the focus;
    // an edit takes it away.
    void Mark(int start, int length);
    void ClearMark();
    bool Marked() const { return markLength_ > 0; }
    int MarkStart() const { return int(markStart_); }
    int MarkLength() const { return int(markLength_); }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The caret's rectangle in the viewport, as an input method places its
    // window by it, and of any position.
    QRect cursorRect() const { return PositionRect(selection_.caret); }
    QRect PositionRect(std::size_t position) const;
    // The position nearest a point of the viewport.
    std::size_t PositionAt(QPoint point) const;
    void ensureCursorVisible();

    // For tests and benches: the buffer and its wrapping, read only.
    const text::TextBuffer& Buffer() const { return buffer_; }
    const text::WrapModel& Wrapping() const { return wrap_; }
    // Wraps what is still waiting now, rather than in idle time.
    void WrapAll();
    // The width lines are wrapped to, in pixels.
    qreal WrapWidth() const;

signals:
    void LatinTypingChanged(bool on);
    // The text changed.
    void TextChanged();
    void cursorPositionChanged();
    void selectionChanged();
    void modificationChanged(bool modified);
    // Ctrl with the wheel: the text's size, `steps` up or down.
    void ZoomRequested(int steps);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    friend class TextAreaAccessible;
    static std::size_t Distance(std::size_t a, std::size_t b) { return a < b ? b - a : a - b; }

    // One visual line: its paragraph, its number there, and its code units
    // (without the paragraph's break).
    struct Line {
        std::size_t paragraph = 0;
        std::size_t number = 0;
        std::size_t start = 0;
        std::size_t end = 0;
    };
    Line LineAt(std::size_t position) const;
    bool NextLine(Line& line) const;
    bool PreviousLine(Line& line) const;
    const QTextLayout& Layout(const Line& line) const;
    int LineHeight() const { return lineHeight_; }
    void MeasureLineHeight();
    qreal LineX(const Line& line, std::size_t position) const;
    std::size_t LinePosition(const Line& line, qreal x) const;
    // Lines in view, from the top one.
    int VisibleLines() const;
    void WrapShown() const;
    void ScrollLines(int lines);
    void KeepViewFull();

    // Every change of the text goes through Edit: one undo step.
    // The caret ends after the text put in, or `caret` code units from `from`.
    void Edit(std::size_t from, std::size_t to, QStringView text, text::Run run = text::Run::None,
              std::uint64_t note = 0, std::optional<std::size_t> caret = std::nullopt);
    void Changed(std::size_t oldCaret);
    void SetSelection(text::Selection selection, bool share = false);
    void Move(std::size_t position, bool keepAnchor);
    void UndoOrRedo(bool redo);
    void MarkChanged();

    // Grapheme and word steps, on the code units around a position.
    std::size_t NextCluster(std::size_t position) const;
    std::size_t PreviousCluster(std::size_t position) const;
    std::size_t WordEnd(std::size_t position) const;
    std::size_t WordStart(std::size_t position) const;
    std::size_t Snap(std::size_t position) const;
    QString Read(std::size_t from, std::size_t to) const;
    QString LineBefore(std::size_t position, int limit, bool* whole) const;
    QString LineAfter(std::size_t position, int limit, bool* whole) const;

    bool MoveKey(QKeyEvent* event);
    void TypeOrErase(const QKeyEvent* event);
    void TypeLatin(QStringView keys);
    bool LatinKey(const QKeyEvent* event);
    std::optional<aksara::KeyEdit> LatinEdit(std::size_t position, aksara::WordAction action,
                                             char32_t key) const;
    void Paste(QClipboard::Mode mode);
    void CutSelection();
    void CopySelection();
    void DeleteSelection();
    QMimeData* SelectionData() const;
    void ShareSelection();

    text::TextBuffer buffer_;
    mutable TextMeasurer measurer_;
    mutable text::WrapModel wrap_;
    text::Selection selection_;
    // The top line in view is the one that holds this code unit.
    std::size_t top_ = 0;
    qreal goalX_ = -1; // where Up and Down aim
    bool shown_ = false;
    bool readOnly_ = false;
    bool latinTyping_ = false;
    bool caretOn_ = true;
    int lineHeight_ = 1;
    QBasicTimer blink_;
    QBasicTimer idleWrap_;
    QBasicTimer dragScroll_;
    std::uint64_t revision_ = 0;

    // The mouse: a press inside the selection may become a drag of it.
    enum class Press { None, Select, Word, Line, MaybeDrag };
    Press press_ = Press::None;
    QPoint pressPoint_;
    text::Selection pressUnit_; // the word or line a double or triple click took
    qint64 lastDoubleClick_ = 0;
    QPoint lastDoubleClickPoint_;
    std::size_t dropCaret_ = std::size_t(-1);
    std::size_t markStart_ = 0;
    std::size_t markLength_ = 0;

    QString preedit_;
    QList<QInputMethodEvent::Attribute> preeditAttributes_;

    mutable QCache<QString, QTextLayout> layouts_{256};
    std::unordered_map<std::uint64_t, std::function<void(bool)>> notes_;
    std::uint64_t nextNote_ = 1;
    bool modified_ = false;
    QList<QAction*> menuActions_;
};
