/*
 * Turns the inventory table into lookup tables keyed by Latin letters. The constructor first
 * merges rows that share a spelling into units, then points the single-letter and pair tables at
 * those units. Lookups go through one shared instance, built on the first call to Get.
 */
#include "lexicon.h"

namespace aksara {

Lexicon::Lexicon() {
    // Each Latin spelling gets one unit, which gathers what it can become.
    std::vector<std::u16string_view> spellings;
    // The tables keep raw pointers into units_, so it must not reallocate; one slot per inventory
    // row is enough, as a row adds at most one unit.
    units_.reserve(LetterCount);
    auto unitFor = [&](std::u16string_view latin) -> Unit& {
        for (std::size_t i = 0; i < spellings.size(); ++i) {
            if (spellings[i] == latin) {
                return units_[i];
            }
        }
        spellings.push_back(latin);
        units_.emplace_back();
        return units_.back();
    };
    for (const Letter& letter : Inventory) {
        const std::u16string_view latin = letter.latin;
        readings_[letter.code - First] = latin;
        // The reading is stored before this skip, so old letters can still be read.
        if (!letter.modern || latin.empty() || latin.size() > 2) {
            continue;
        }
        // For "ng", row 0x1B80 sets final and row 0x1B8D later sets consonant in the same unit.
        Unit& unit = unitFor(latin);
        switch (letter.role) {
        case Role::Vowel:
            unit.vowel = letter.code;
            break;
        case Role::VowelSign:
            unit.sign = letter.code;
            break;
        case Role::Consonant:
            unit.consonant = letter.code;
            break;
        case Role::Medial:
            unit.medial = letter.code;
            break;
        case Role::Final:
            unit.final = letter.code;
            break;
        default:
            break;
        }
    }
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const std::u16string_view latin = spellings[i];
        const Unit* unit = &units_[i];
        // Digits stop here too, so looking up '0' gives nullptr.
        if (!unit->IsVowel() && !unit->IsConsonant()) {
            continue; // a final or medial alone is never typed as such
        }
        const char16_t first = latin[0];
        // é is 0xE9, beyond the 128 entries of single_.
        if (latin.size() == 1) {
            (first == EAcute ? eAcute_ : single_[first]) = unit;
            continue;
        }
        if (!pairs_[first]) {
            pairs_[first] = std::make_unique<Row>();
            pairs_[first]->fill(nullptr);
        }
        (*pairs_[first])[latin[1]] = unit;
    }
    // e followed by a backtick is é, as the combining acute is.
    if (!pairs_[u'e']) {
        pairs_[u'e'] = std::make_unique<Row>();
        pairs_[u'e']->fill(nullptr);
    }
    (*pairs_[u'e'])[u'`'] = eAcute_;
}

const Lexicon& Lexicon::Get() {
    static const Lexicon lexicon;
    return lexicon;
}

} // namespace aksara
