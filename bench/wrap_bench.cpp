// The text buffer and the wrap model with no Qt, side by side: one long
// paragraph against the same code units in lines of 256, and a key press in
// one paragraph of growing length against the same in a short one. Widths
// are fixed per code point, so this measures the bookkeeping, not shaping.
//
//   build/bench/wrap_bench

#include "document/text_breaks.h"
#include "document/text_buffer.h"
#include "document/wrap_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using text::Advance;
using text::TextBuffer;
using text::WrapModel;

namespace {

class FixedWidths : public text::Measurer {
public:
    void Measure(text::FontKey font, std::u16string_view piece, std::vector<Advance>& x) override {
        x.assign(piece.size() + 1, 0);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char16_t u = piece[i];
            const bool mark = (u >= 0x1BA1 && u <= 0x1BAA) || u <= 0x1B82;
            x[i + 1] = x[i] + (u == u' ' ? 5 : mark ? 0 : 12) * 64 * Advance(font);
        }
    }
};

// Words of the script from a vocabulary, with a space or, every `line`
// code units, a line break.
std::u16string Text(std::size_t units, std::size_t line) {
    const std::u16string syllables[] = {u"ᮊ", u"ᮞᮥ", u"ᮔ᮪", u"ᮓ", u"ᮙᮤ", u"ᮛᮨ", u"ᮃ", u"ᮘᮂ", u"ᮜᮩᮀ", u"ᮌᮢ"};
    std::mt19937_64 rng(5);
    std::vector<std::u16string> vocabulary(400);
    for (std::u16string& word : vocabulary) {
        for (std::size_t n = 1 + rng() % 4; n > 0; --n) {
            word += syllables[rng() % std::size(syllables)];
        }
    }
    std::u16string text;
    std::size_t lineStart = 0;
    while (text.size() < units) {
        text += vocabulary[rng() % vocabulary.size()];
        if (text.size() - lineStart >= line) {
            text += u"\r\n";
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    text.resize(text::ClusterStart(text, units));
    return text;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <class F> double Median(int rounds, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Setup {
    FixedWidths widths;
    TextBuffer buffer;
    WrapModel model{widths};
    explicit Setup(const std::u16string& text) {
        model.SetFont(1);
        model.SetWidth(600 * 64);
        buffer.Begin({}).Insert(0, text);
        model.Update(buffer, 0);
    }
};

} // namespace

int main() {
    constexpr std::size_t Units = 4 << 20;
    std::printf("4 Mi code units                 one paragraph   lines of 256   ratio\n");
    {
        Setup one(Text(Units, std::size_t(-1)));
        Setup lines(Text(Units, 256));
        const double a = Median(1, [&] { one.model.Wrap(one.buffer, std::size_t(-1)); });
        const double b = Median(1, [&] { lines.model.Wrap(lines.buffer, std::size_t(-1)); });
        std::printf("wrapped whole, ms                %10.1f  %13.1f  %6.2f\n", a, b, a / b);
        Advance width = 600;
        auto rewrap = [&](Setup& s) {
            s.model.SetWidth(++width * 64);
            s.model.Wrap(s.buffer, std::size_t(-1));
        };
        const double c = Median(5, [&] { rewrap(one); });
        const double d = Median(5, [&] { rewrap(lines); });
        std::printf("a new width, ms                  %10.1f  %13.1f  %6.2f\n", c, d, c / d);
    }

    // A key in the middle of a run of typing, then the view reads the change.
    std::printf("\na key press in one paragraph, ms   start     middle      end\n");
    double base[3] = {};
    for (const std::size_t units : {std::size_t(1) << 10, std::size_t(8) << 20, std::size_t(32) << 20}) {
        Setup s(Text(units, std::size_t(-1)));
        s.model.Wrap(s.buffer, std::size_t(-1));
        double times[3];
        const std::size_t places[3] = {20, s.buffer.Length() / 2, s.buffer.Length()};
        for (int p = 0; p < 3; ++p) {
            std::size_t at = text::ClusterStart(s.buffer.View(0, s.buffer.Length()), places[p]);
            times[p] = Median(201, [&] {
                s.buffer.Begin({at, at}, text::Run::Typing).Insert(at, u"ᮊ");
                ++at;
                s.model.Update(s.buffer);
            });
        }
        if (units == 1 << 10) {
            std::copy(times, times + 3, base);
        }
        std::printf("%8zu units               %8.4f %9.4f %9.4f   (x%.1f, x%.1f, x%.1f)\n", units, times[0],
                    times[1], times[2], times[0] / base[0], times[1] / base[1], times[2] / base[2]);
    }

    // A line break typed in the middle of text in lines of 256: a paragraph
    // more for the buffer and the model.
    std::printf("\na line break in the middle of lines of 256, ms\n");
    for (const std::size_t units : {std::size_t(1) << 10, std::size_t(8) << 20, std::size_t(32) << 20}) {
        Setup s(Text(units, 256));
        s.model.Wrap(s.buffer, std::size_t(-1));
        std::size_t at = text::ClusterStart(s.buffer.View(0, s.buffer.Length()), s.buffer.Length() / 2);
        const double ms = Median(51, [&] {
            s.buffer.Begin({at, at}).Insert(at, u"\r\n");
            at += 2;
            s.model.Update(s.buffer);
        });
        std::printf("%8zu units               %8.4f\n", units, ms);
    }
    return 0;
}
