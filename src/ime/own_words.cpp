#include "own_words.h"

#include <algorithm>
#include <utility>

namespace ime {

void OwnWords::Restart() {
    known_ = false;
    selected_ = false;
    text_.clear();
    spans_.clear();
    pending_.clear();
}

void OwnWords::Wrote(std::u16string_view word, std::u16string_view typed) {
    pending_.push_back({std::u16string(word), std::u16string(typed)});
}

bool OwnWords::Reported(std::u16string_view before, std::u16string_view after, bool selection) {
    const bool wasSelected = std::exchange(selected_, selection);
    std::u16string text(before);
    text += after;
    if (!known_) {
        // With nothing to compare, a first report can only show what the
        // engine wrote since the focus as it stands before the caret.
        known_ = true;
        text_ = text;
        std::size_t end = before.size();
        std::vector<Span> found;
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            const std::size_t size = it->word.size() + it->typed.size();
            if (end < size || text.compare(end - size, size, it->word + it->typed) != 0) {
                found.clear();
                break;
            }
            end -= size;
            if (!it->word.empty()) {
                found.push_back({end, end + it->word.size()});
            }
        }
        spans_ = found;
        pending_.clear();
        return false;
    }
    // The one change between the two texts: what the common start and end leave.
    std::size_t head = 0;
    while (head < text_.size() && head < text.size() && text_[head] == text[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < text_.size() - head && tail < text.size() - head &&
           text_[text_.size() - 1 - tail] == text[text.size() - 1 - tail]) {
        ++tail;
    }
    std::size_t removedEnd = text_.size() - tail;
    const std::size_t removed = removedEnd - head;
    const std::size_t insertedSize = text.size() - tail - head;
    // Where the text repeats, the same change could stand further left
    // (deleting one of two like letters): it is the one that ends at the
    // caret, where every edit of the engine's and every key's is, and where
    // none does, all it could touch is touched.
    std::size_t lo = head;
    if (removed != 0 || insertedSize != 0) {
        while (lo > 0 && (removed == 0 || text_[lo - 1] == text_[lo - 1 + removed]) &&
               (insertedSize == 0 || text[lo - 1] == text[lo - 1 + insertedSize])) {
            --lo;
        }
    }
    bool placed = lo == head;
    if (!placed && before.size() >= insertedSize && before.size() - insertedSize >= lo &&
        before.size() - insertedSize <= head) {
        head = before.size() - insertedSize;
        removedEnd = head + removed;
        lo = head;
        placed = true;
    }
    const std::u16string inserted = placed ? text.substr(head, insertedSize) : std::u16string();
    std::vector<Span> kept;
    // After a selection, no span the change may have replaced is the engine's.
    const bool changed = removed != 0 || insertedSize != 0;
    for (const Span& span : wasSelected&& changed ? std::vector<Span>() : spans_) {
        if (span.end <= lo) {
            kept.push_back(span);
        } else if (span.start >= removedEnd) {
            kept.push_back({span.start + text.size() - text_.size(), span.end + text.size() - text_.size()});
        }
    }
    // The inserted text may be the engine's writing, or its first part.
    std::size_t at = 0;
    std::size_t used = 0;
    while (used < pending_.size() && at < inserted.size()) {
        const Write& write = pending_[used];
        const std::u16string both = write.word + write.typed;
        if (inserted.compare(at, both.size(), both) != 0) {
            break;
        }
        if (!write.word.empty()) {
            kept.push_back({head + at, head + at + write.word.size()});
        }
        at += both.size();
        ++used;
    }
    const bool ours = placed && at == inserted.size() && removedEnd == head;
    if (placed && at == inserted.size()) {
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(used));
    } else {
        // Someone else's text among it: none of it is taken as the engine's.
        kept.erase(
            std::remove_if(kept.begin(), kept.end(),
                           [&](const Span& s) { return s.start >= head && s.end <= head + inserted.size(); }),
            kept.end());
        pending_.clear();
    }
    spans_ = kept;
    text_ = text;
    return ours;
}

bool OwnWords::Holds(std::size_t start, std::size_t end) const {
    return std::any_of(spans_.begin(), spans_.end(),
                       [&](const Span& span) { return span.start <= start && end <= span.end; });
}

} // namespace ime
