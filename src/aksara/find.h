#pragma once

// What a search finds, for every surface: the search text as it is (Latin
// letters in either case), and the script its Latin writes, so that
// `kuring` finds ᮊᮥᮛᮤᮀ as well as "kuring". Script typed finds itself. The
// text is searched where it lies, code unit by code unit, with nothing
// copied.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aksara {

struct Match {
    std::size_t position = 0;
    std::size_t length = 0;
    bool script = false; // it is script: a replacement goes in as script too
};

class Search {
public:
    explicit Search(std::u16string_view query);

    bool Empty() const { return forms_.empty(); }

    // The first match that starts at `from` or after it.
    std::optional<Match> After(std::u16string_view text, std::size_t from) const;
    // The last match that starts before `before`.
    std::optional<Match> Before(std::u16string_view text, std::size_t before) const;

    // What a match is replaced with: the replacement as typed where the match
    // is Latin, and the script it writes where the match is script.
    std::u16string Replacement(const Match& match, std::u16string_view replacement) const;

    // The text with every match replaced, matches read from the start and
    // none inside another's replacement; `count` says how many.
    std::u16string ReplaceAll(std::u16string_view text, std::u16string_view replacement,
                              std::size_t& count) const;

    // One way of writing what is searched for.
    struct Form {
        std::u16string units;
        bool script = false;
        // The form ends on a letter's own a: a sign after it would make it
        // another syllable (ᮊ, "ka", is not in ᮊᮥ, "ku").
        bool closed = false;
        // How far a search may move on from a unit, by its low byte:
        // forwards from the unit under the form's last, backwards from the
        // one under its first.
        std::array<std::uint32_t, 256> forward{};
        std::array<std::uint32_t, 256> backward{};
        void Prepare();
    };
    const std::vector<Form>& Forms() const { return forms_; }

private:
    void AddScript(std::u16string_view query, std::u16string script);
    void Add(Form form);
    bool MatchesAt(std::u16string_view text, std::size_t at, const Form& form) const;
    std::vector<Form> forms_;
};

} // namespace aksara
