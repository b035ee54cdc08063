#include "find.h"

#include "convert.h"
#include "inventory.h"

#include <algorithm>

namespace aksara {

namespace {

char16_t Fold(char16_t c) {
    return char16_t(c + (unsigned(c - u'A') < 26u ? 0x20 : 0));
}

// A letter that may go on to be another with the next: ng, ny, kh, sy, eu.
struct Continuation {
    char16_t last;
    const char16_t* then;
};
constexpr Continuation Continuations[] = {
    {u'n', u"g"}, {u'n', u"y"}, {u'k', u"h"}, {u's', u"y"}, {u'e', u"u"},
};

bool EndsSyllable(char16_t c) {
    return Is(c, Role::Final) || Is(c, Role::Killer);
}

// What may follow a letter in its own syllable.
bool JoinsLetter(char16_t c) {
    return Is(c, Role::Medial) || Is(c, Role::VowelSign) || Is(c, Role::Killer);
}

// The digits of a number without its bars, so that `17` finds ᮱᮷ in |᮱᮷᮲|.
std::u16string WithoutBars(std::u16string s) {
    if (s.size() > 1 && s.front() == Bar) {
        s.erase(0, 1);
    }
    if (s.size() > 1 && s.back() == Bar) {
        s.pop_back();
    }
    return s;
}

} // namespace

void Search::Form::Prepare() {
    const std::size_t m = units.size();
    forward.fill(std::uint32_t(m));
    backward.fill(std::uint32_t(m));
    for (std::size_t j = 0; j + 1 < m; ++j) {
        forward[Fold(units[j]) & 0xFF] = std::uint32_t(m - 1 - j);
    }
    for (std::size_t j = m - 1; j > 0; --j) {
        backward[Fold(units[j]) & 0xFF] = std::uint32_t(j);
    }
}

Search::Search(std::u16string_view query) {
    if (query.empty()) {
        return;
    }
    const bool typedScript = std::any_of(query.begin(), query.end(), InBlock);
    forms_.push_back({std::u16string(query), typedScript, false});
    std::u16string script = WithoutBars(ToAksara(query));
    if (!script.empty() && script != query) {
        AddScript(query, std::move(script));
        // The last letter typed may be the first of two that make one
        // (`kurin` on its way to `kuring`): the search finds those as well.
        for (const Continuation& next : Continuations) {
            if (Fold(query.back()) == next.last) {
                const std::u16string longer = std::u16string(query) + next.then;
                AddScript(longer, WithoutBars(ToAksara(longer)));
            }
        }
    }
    for (Form& form : forms_) {
        form.Prepare();
    }
}

void Search::AddScript(std::u16string_view query, std::u16string script) {
    // Typed so far, a word ends on a consonant written with pamaaeh or a
    // final sign (`kur`, ᮊᮥᮁ); in the text it may go on with a vowel
    // (ᮊᮥᮛᮤᮀ). The letter with any vowel after it is found too.
    if (script.empty()) {
        return;
    }
    if (EndsSyllable(script.back())) {
        std::u16string open = WithoutBars(ToAksara(std::u16string(query) + u'a'));
        if (open != script && !open.empty()) {
            Add({std::move(open), true, false});
        }
    }
    const bool closed = Is(script.back(), Role::Consonant);
    Add({std::move(script), true, closed});
}

void Search::Add(Form form) {
    for (const Form& known : forms_) {
        if (known.units == form.units && known.closed == form.closed) {
            return;
        }
    }
    forms_.push_back(std::move(form));
}

bool Search::MatchesAt(std::u16string_view text, std::size_t at, const Form& form) const {
    const std::size_t m = form.units.size();
    if (at + m > text.size()) {
        return false;
    }
    for (std::size_t k = 0; k < m; ++k) {
        if (Fold(text[at + k]) != Fold(form.units[k])) {
            return false;
        }
    }
    return !form.closed || at + m == text.size() || !JoinsLetter(text[at + m]);
}

std::optional<Match> Search::After(std::u16string_view text, std::size_t from) const {
    std::optional<Match> best;
    for (const Form& form : forms_) {
        const std::size_t m = form.units.size();
        const char16_t last = Fold(form.units[m - 1]);
        // Only a match that starts no later than the best so far can beat it.
        const std::size_t end =
            std::min(text.size() - std::min(text.size(), m - 1), best ? best->position + 1 : text.size());
        // Horspool's: the unit under the form's last tells how far it may move on.
        for (std::size_t i = from; i < end; i += form.forward[Fold(text[i + m - 1]) & 0xFF]) {
            if (Fold(text[i + m - 1]) == last && MatchesAt(text, i, form)) {
                if (!best || i < best->position || m > best->length) {
                    best = Match{i, m, form.script};
                }
                break;
            }
        }
    }
    return best;
}

std::optional<Match> Search::Before(std::u16string_view text, std::size_t before) const {
    std::optional<Match> best;
    for (const Form& form : forms_) {
        const std::size_t m = form.units.size();
        const char16_t first = Fold(form.units[0]);
        const std::size_t floor = best ? best->position : 0;
        if (text.size() < m) {
            continue;
        }
        // The same from the other end, on the unit under the form's first.
        for (std::size_t at = std::min(std::min(before, text.size()), text.size() - m + 1); at > floor;) {
            const std::size_t i = at - 1;
            const char16_t unit = Fold(text[i]);
            if (unit == first && MatchesAt(text, i, form)) {
                if (!best || i > best->position || m > best->length) {
                    best = Match{i, m, form.script};
                }
                break;
            }
            at -= std::min<std::size_t>(form.backward[unit & 0xFF], at);
        }
    }
    return best;
}

std::u16string Search::Replacement(const Match& match, std::u16string_view replacement) const {
    return match.script ? ToAksara(replacement) : std::u16string(replacement);
}

std::u16string Search::ReplaceAll(std::u16string_view text, std::u16string_view replacement,
                                  std::size_t& count) const {
    count = 0;
    std::u16string out;
    std::size_t from = 0;
    const std::u16string script = ToAksara(replacement);
    while (std::optional<Match> match = After(text, from)) {
        out.append(text.substr(from, match->position - from));
        out.append(match->script ? std::u16string_view(script) : replacement);
        from = match->position + match->length;
        ++count;
    }
    if (count == 0) {
        return std::u16string(text);
    }
    out.append(text.substr(from));
    return out;
}

} // namespace aksara
