// Measures the input method's key handling (the Composer, no IBus): one key
// typed and taken back with Backspace at the end of a short word and of a
// long one, on its own and with the preedit made UTF-8 as the IBus engine
// sends it after every key. Prints medians per key and the long / short
// ratio. Run: build/bench/ime_bench

#include "aksara/convert.h"
#include "ime/composer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

ime::Key Letter(char c) {
    return {ime::Key::Kind::Character, char32_t(c), false};
}

// A word of `letters` Latin letters in the preedit, of syllables such as "kra" and "ngeu".
void Fill(ime::Composer& composer, int letters) {
    static const char syllables[] = "kasungeukratinyomeuhpil";
    for (int i = 0; i < letters; ++i) {
        composer.Press(Letter(syllables[i % (sizeof syllables - 1)]));
    }
}

// Microseconds per key, one round: `a` and Backspace in turns, so the word
// keeps its length.
double Round(ime::Composer& composer, bool utf8) {
    const ime::Key backspace{ime::Key::Kind::Backspace, 0, false};
    const int pairs = 50000;
    std::size_t sink = 0;
    std::string utf8Preedit;
    auto asUtf8 = [&] {
        utf8Preedit.clear();
        text_io::AppendUtf8(composer.Preedit(), utf8Preedit);
        return utf8Preedit.size();
    };
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < pairs; ++i) {
        composer.Press(Letter('a'));
        if (utf8) {
            sink += asUtf8();
        }
        composer.Press(backspace);
        if (utf8) {
            sink += asUtf8();
        }
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const double perKey = spent.count() / (2 * pairs);
    return sink == 1 ? 0 : perKey;
}

} // namespace

int main() {
    const int lengths[2] = {8, 4096};
    ime::Composer words[2];
    for (int w = 0; w < 2; ++w) {
        Fill(words[w], lengths[w]);
    }
    // Short and long in turns, so a busy moment of the machine touches both.
    std::vector<double> rounds[2][2];
    for (int round = 0; round < 15; ++round) {
        for (int utf8 = 0; utf8 < 2; ++utf8) {
            for (int w = 0; w < 2; ++w) {
                rounds[w][utf8].push_back(Round(words[w], utf8 == 1));
            }
        }
    }
    std::printf("| key at the end of      | composer (µs) | with the preedit as UTF-8 (µs) |\n");
    std::printf("|------------------------|--------------:|-------------------------------:|\n");
    double median[2][2];
    for (int w = 0; w < 2; ++w) {
        median[w][0] = Median(rounds[w][0]);
        median[w][1] = Median(rounds[w][1]);
        std::printf("| a word of %4d letters | %13.3f | %30.3f |\n", lengths[w], median[w][0], median[w][1]);
    }
    std::printf("| long / short           | %12.2fx | %29.2fx |\n", median[1][0] / median[0][0],
                median[1][1] / median[0][1]);
    return 0;
}
