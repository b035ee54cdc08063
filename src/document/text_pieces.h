#pragma once

// The text area's text as the code units the user made, kept in a
// QTextDocument that has its own ideas of text: what maps code units to
// document positions and back, what writes and reads them exactly, and what
// keeps a long paragraph in short blocks. No widget here.

#include <QString>
#include <QTextBlock>
#include <QTextFormat>
#include <memory>

class QTextCursor;
class QTextDocument;
class LineJoins;

// Character format property on a U+2028 that stands in for another code unit.
constexpr int OriginalProperty = QTextFormat::UserProperty + 1;
// Character format property on a block separator that is a join, not a break.
constexpr int JoinProperty = QTextFormat::UserProperty + 2;

constexpr char16_t LineSeparator = 0x2028;

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// Code units that Qt's own insertion would not keep as they are.
bool IsSpecial(QChar c);
bool HasSpecial(QStringView text);
// Lone CR and lone LF become CR LF, as the document reads them back.
QString NormalizeBreaks(QStringView text);
// The same, given back shared rather than copied when it holds no lone CR or
// LF, as most text does, so that a long paste is not held twice.
QString NormalizeBreaks(const QString& text);

// A document whose every line break reads back as CR LF: a lone CR or a lone
// LF, typed or written, becomes a line break and reads back as CR LF.
//
// QTextDocument turns U+2029, U+FDD0 and U+FDD1 into paragraph breaks, so they
// are kept inside the text as a U+2028 whose character format names the code
// unit it stands for; undo, redo and every edit carry formats along exactly.
// Text is read fragment by fragment from the document's own buffer, never
// through toPlainText(), which changes U+00A0, U+2028 and U+2029.
//
// Qt lays a whole paragraph out again on every edit in it, so a long paragraph
// is kept as several blocks. The separator between two of them is a join: its
// character format marks it, it reads back as nothing, and editing steps over
// it. LineJoins keeps every join where the paragraph laid out whole starts a
// wrapped line, so that it shows as nothing at all.
class TextPieces {
public:
    explicit TextPieces(QTextDocument* document);
    ~TextPieces();

    QTextDocument* Document() const { return document_; }
    LineJoins& Joins() const { return *joins_; }

    // Whether the separator before `block` is a join rather than a break.
    static bool IsJoin(const QTextBlock& block);
    // A block is split once it holds more than this many code units; a paste
    // is cut every eight times as many. Tests make it small to meet joins often.
    static void SetPieceLength(int units);
    static int PieceLength();

    QString Text() const;
    // Applies only what differs from the current text, as one undoable edit.
    void SetText(const QString& text);
    // Adds text at the very end, as one undoable edit; costs the same at any
    // length of the text.
    void Append(const QString& tail);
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

    // Inserts text at the cursor, as part of the edit under way.
    void Insert(QTextCursor& cursor, QStringView text);
    // Replaces the cursor's selection with text, as one undoable edit, or
    // as part of the last one.
    void Replace(QTextCursor& cursor, QStringView text, bool joinLast = false);
    // After an edit: the joins it moved are settled, as far as shown.
    void Edited();

    // A change of the text: `removed` code units at `index` give way to
    // `inserted`. Never cuts a CR LF in two.
    struct Change {
        qsizetype index;
        qsizetype removed;
        QString inserted;
    };
    static Change Difference(QStringView before, QStringView after);
    // Makes a change as one undoable edit.
    void ReplaceText(const Change& change);
    // A join was made outside Insert: positions are mapped by walking blocks.
    void MarkJoined() { joined_ = true; }
    // Whether a join was ever made; until then every paragraph is one block.
    bool Joined() const { return joined_; }

    // The position `units` code units on from `position` (back, for a negative
    // count) within its line: joins are passed over, as they hold none.
    int Walk(int position, qsizetype units) const;
    // The line before (after) a position, at most `limit` code units of it;
    // `whole` says whether that reaches the line's start (end). They read only
    // what they return.
    QString LineBefore(int position, int limit, bool* whole) const;
    QString LineAfter(int position, int limit, bool* whole) const;
    // As LineBefore at the end of the remembered text, while behind.
    QString RememberedLineEnd(int limit, bool* whole) const;

private:
    int BlockStartIndex(const QTextBlock& block) const;

    QTextDocument* document_;
    std::unique_ptr<LineJoins> joins_;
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
