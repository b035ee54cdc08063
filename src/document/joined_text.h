#pragma once

// What the joins of a long paragraph are, and what their keeping needs of
// the text model: the narrow side of TextPieces that LineJoins sees.

#include "text_units.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFormat>

class QTextDocument;

// Character format property on a U+2028 that stands in for another code unit.
constexpr int OriginalProperty = QTextFormat::UserProperty + 1;
// Character format property on a block separator that is a join, not a break.
constexpr int JoinProperty = QTextFormat::UserProperty + 2;

// Whether the separator before `block` is a join rather than a break.
inline bool IsJoin(const QTextBlock& block) {
    return block.position() > 0 && block.charFormat().boolProperty(JoinProperty);
}

inline bool JoinAfter(const QTextBlock& block) {
    return block.next().isValid() && IsJoin(block.next());
}

// A join, a block separator that reads back as nothing, at `position`.
inline void PutJoin(QTextCursor& cursor, int position) {
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    cursor.setPosition(position);
    cursor.insertBlock(QTextBlockFormat(), join);
}

class JoinedText {
public:
    virtual QTextDocument* Document() const = 0;
    // A block is split once it holds more than this many code units.
    virtual int PieceLength() const = 0;
    // Whether a join was ever made; until then every paragraph is one block.
    virtual bool Joined() const = 0;
    virtual void MarkJoined() = 0;
    // The text, and a change of it made with no settling of joins: for the
    // steps to redo, made again on settled joins.
    virtual QString Text() const = 0;
    virtual void Rewrite(const TextChange& change) = 0;

protected:
    ~JoinedText() = default;
};
