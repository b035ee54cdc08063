#pragma once

// The text area's text as the code units the user made, kept in a
// QTextDocument that has its own ideas of text: what maps code units to
// document positions and back, what writes and reads them exactly, and what
// keeps a long paragraph in short blocks. No widget here.

#include "joined_text.h"

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

class QTextDocument;
class LineJoins;
class TextEdit;

// A document whose every line break reads back as CR LF: a lone CR or a lone
// LF, typed or written, becomes a line break and reads back as CR LF.
//
// QTextDocument turns U+2029, U+FDD0 and U+FDD1 into paragraph breaks, so they
// are kept inside the text as a U+2028 whose character format names the code
// unit it stands for; undo, redo and every edit carry formats along exactly.
//
// Qt lays a whole paragraph out again on every edit in it, so a long paragraph
// is kept as several blocks. The separator between two of them is a join: its
// character format marks it, it reads back as nothing, and editing steps over
// it. LineJoins keeps every join where the paragraph laid out whole starts a
// wrapped line, so that it shows as nothing at all.
//
// The text changes through a TextEdit only, which settles the joins when it
// ends.
class TextPieces : public JoinedText {
public:
    explicit TextPieces(QTextDocument* document);
    ~TextPieces();

    QTextDocument* Document() const override { return document_; }
    LineJoins& Joins() const { return *joins_; }

    // Whether the separator before `block` is a join rather than a break.
    static bool IsJoin(const QTextBlock& block) { return ::IsJoin(block); }
    // A block is split once it holds more than this many code units; a paste
    // is cut every eight times as many. Tests make it small to meet joins often.
    void SetPieceLength(int units);
    int PieceLength() const override { return pieceLength_; }

    // One undoable edit at the cursor, or as part of the last one. The
    // joins it moved are settled, as far as shown, when it ends.
    enum class Step { New, JoinLast };
    TextEdit Edit(QTextCursor& cursor, Step step = Step::New);
    // An edit at no cursor of the caller's, or one that Qt makes itself (a
    // key it handles, undo, an input method's preedit) while it is open.
    TextEdit Edit();

    QString Text() const override;
    // While the document is not shown, the text is only remembered; Sync
    // hands it to the document with no undo history, so it is laid out once.
    void Remember(const QString& text);
    void Sync();
    bool Behind() const { return behind_; }

    // The code units between two document positions, breaks as CR LF.
    QString RawText(int from, int to) const;
    // Maps a text index (a CR LF counting two) to a document position (a break
    // or a join counting one), and back.
    int DocumentPosition(int index) const;
    int TextIndex(int position) const;
    // A join was made outside an edit: positions are mapped by walking blocks.
    void MarkJoined() override { joined_ = true; }
    bool Joined() const override { return joined_; }

    // The position `units` code units on from `position` within its line.
    int Walk(int position, qsizetype units) const;
    // The line before (after) a position, at most `limit` code units of it;
    // `whole` says whether that reaches the line's start (end). They read only
    // what they return.
    QString LineBefore(int position, int limit, bool* whole) const;
    QString LineAfter(int position, int limit, bool* whole) const;
    // As LineBefore at the end of the remembered text, while behind.
    QString RememberedLineEnd(int limit, bool* whole) const;

private:
    friend class TextEdit;
    // Inserts text at the cursor, inside an edit block of the caller's.
    void Insert(QTextCursor& cursor, QStringView text);
    // A change as one undoable edit, with no settling of joins.
    void Rewrite(const TextChange& change) override;
    void Settle();
    int BlockStartIndex(const QTextBlock& block) const;

    QTextDocument* document_;
    std::unique_ptr<LineJoins> joins_;
    int pieceLength_ = 128;
    // The last text written or read, valid until the user edits; it spares a
    // run of presses from extracting the whole document again.
    mutable QString cache_;
    mutable bool cacheValid_ = true;
    bool behind_ = false;
    bool writing_ = false;
    // Once a join has been made, positions are mapped by walking blocks;
    // until then a break is simply one position and two code units.
    bool joined_ = false;
};

// One undoable edit of a TextPieces' text; it ends, and settles the joins it
// moved, when it goes out of scope.
class TextEdit {
public:
    ~TextEdit();
    TextEdit(const TextEdit&) = delete;
    TextEdit& operator=(const TextEdit&) = delete;

    // Text in place of the cursor's selection; the cursor ends after it.
    void Insert(QStringView text);
    // Takes the cursor's selection away.
    void Remove() { Insert({}); }
    // Makes the text `text`, changing only what differs.
    void SetText(const QString& text);
    // Adds text at the very end, at the same cost at any length of the text.
    void Append(const QString& tail);
    // `change.removed` code units at `change.index` give way to its text.
    void Apply(const TextChange& change);

private:
    friend class TextPieces;
    TextEdit(TextPieces& pieces, QTextCursor* cursor, TextPieces::Step step);
    void Open();

    TextPieces& pieces_;
    QTextCursor own_;
    QTextCursor* cursor_;
    TextPieces::Step step_;
    int revision_;
    bool open_ = false;
};
