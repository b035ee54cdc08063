#include "lexicon.h"

#include <array>
#include <vector>

namespace aksara {

namespace {

constexpr char16_t E = u'e', EAcute = u'\u00E9';

struct Lexicon {
    std::array<Unit, 256> single{};
    struct Pair {
        char16_t first, second;
        Unit unit;
    };
    std::vector<Pair> pairs;
    std::array<QString, LetterCount> readings;

    Unit* Slot(const QString& latin) {
        if (latin.size() == 1 && latin[0].unicode() < single.size()) {
            return &single[latin[0].unicode()];
        }
        if (latin.size() != 2) {
            return nullptr;
        }
        for (Pair& pair : pairs) {
            if (pair.first == latin[0] && pair.second == latin[1]) {
                return &pair.unit;
            }
        }
        pairs.push_back({latin[0].unicode(), latin[1].unicode(), Unit{}});
        return &pairs.back().unit;
    }

    Lexicon() {
        for (const Letter& letter : Inventory) {
            readings[letter.code - First] = QString::fromUtf8(letter.latin);
            if (!letter.modern) {
                continue;
            }
            Unit* unit = Slot(readings[letter.code - First]);
            if (!unit) {
                continue;
            }
            switch (letter.role) {
            case Role::Vowel:
                unit->vowel = letter.code;
                break;
            case Role::VowelSign:
                unit->sign = letter.code;
                break;
            case Role::Consonant:
                unit->consonant = letter.code;
                break;
            case Role::Medial:
                unit->medial = letter.code;
                break;
            case Role::Final:
                unit->final = letter.code;
                break;
            default:
                break;
            }
        }
    }
};

const Lexicon& TheLexicon() {
    static const Lexicon lexicon;
    return lexicon;
}

} // namespace

const Unit* UnitOf(char16_t letter) {
    const Lexicon& lexicon = TheLexicon();
    if (letter >= lexicon.single.size()) {
        return nullptr;
    }
    const Unit& unit = lexicon.single[letter];
    return unit.IsVowel() || unit.IsConsonant() ? &unit : nullptr;
}

const Unit* UnitOf(char16_t first, char16_t second) {
    if (first == E && IsAcute(second)) {
        return UnitOf(EAcute);
    }
    for (const auto& pair : TheLexicon().pairs) {
        if (pair.first == first && pair.second == second) {
            return pair.unit.IsVowel() || pair.unit.IsConsonant() ? &pair.unit : nullptr;
        }
    }
    return nullptr;
}

QStringView ReadingOf(char16_t code) {
    return TheLexicon().readings[code - First];
}

} // namespace aksara
