#pragma once

// Latin prose made of real Sundanese words, for the converter's benchmarks:
// the words of bench/data/sun-words.txt (from Tesseract's Sundanese word
// list, see bench/data/README.md) drawn with Zipf weights, in sentences of
// 6 to 16 words with a capital, commas, numbers and line breaks. A bench
// text of a few words repeated measures only how fast a word already seen is
// copied; real text keeps bringing words it has not seen for a while.
// The standard library alone, as both aksara_bench and web_cases write it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

#ifndef MEROLIPA_BENCH_WORDS
#error "MEROLIPA_BENCH_WORDS names the word list"
#endif
constexpr const char* WordList = MEROLIPA_BENCH_WORDS;

// The same text on every machine and in every run: a fixed seed, and a
// generator whose steps are exact in any language.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    unsigned Below(unsigned n) { return unsigned(Next() % n); }
    double Unit() { return double(Next() >> 11) / double(1ULL << 53); }

private:
    std::uint64_t state_;
};

class Prose {
public:
    // Each word's rank is its place after a shuffle, as the list itself is
    // in alphabetical order; the weight of rank r is 1 / r.
    explicit Prose(const std::string& path = WordList, std::uint64_t seed = 1)
        : random_(seed) {
        std::ifstream file(path);
        for (std::string word; std::getline(file, word);) {
            if (!word.empty()) {
                words_.push_back(word);
            }
        }
        if (words_.empty()) {
            std::fprintf(stderr, "no words in %s\n", path.c_str());
            std::exit(1);
        }
        for (std::size_t i = words_.size() - 1; i > 0; --i) {
            std::swap(words_[i], words_[random_.Below(unsigned(i + 1))]);
        }
        double sum = 0;
        for (std::size_t r = 0; r < words_.size(); ++r) {
            sum += 1.0 / double(r + 1);
            cumulative_.push_back(sum);
        }
    }
    std::size_t Words() const { return words_.size(); }

    // Appends one sentence; `lines` ends it with a line break now and then,
    // otherwise always with a space.
    void Sentence(std::string& out, bool lines) {
        const unsigned count = 6 + random_.Below(11);
        for (unsigned i = 0; i < count; ++i) {
            if (random_.Below(30) == 0) {
                out += std::to_string(random_.Below(random_.Below(2) ? 100 : 10000));
            } else {
                const std::string& word = Pick();
                if (i == 0) {
                    Capital(word, out);
                } else {
                    out += word;
                }
            }
            if (i + 1 < count) {
                out += random_.Below(9) == 0 ? ", " : " ";
            }
        }
        out += random_.Below(12) == 0 ? '?' : '.';
        out += lines && random_.Below(3) == 0 ? '\n' : ' ';
    }

    // At least `bytes` of it, whole sentences, into a file.
    void Write(const std::string& path, long long bytes, bool lines) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
        std::string text;
        for (long long written = 0; written < bytes;) {
            text.clear();
            while (text.size() < 65536) {
                Sentence(text, lines);
            }
            std::fwrite(text.data(), 1, text.size(), out);
            written += (long long)text.size();
        }
        std::fclose(out);
    }

private:
    const std::string& Pick() {
        const double at = random_.Unit() * cumulative_.back();
        const auto rank =
            std::size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin());
        return words_[std::min(rank, words_.size() - 1)];
    }
    // The first letter in capitals: a-z, or é as É.
    static void Capital(const std::string& word, std::string& out) {
        if (word[0] >= 'a' && word[0] <= 'z') {
            out += char(word[0] - 32);
            out.append(word, 1);
        } else if (word.compare(0, 2, "\xC3\xA9") == 0) {
            out += "\xC3\x89";
            out.append(word, 2);
        } else {
            out += word;
        }
    }

    Random random_;
    std::vector<std::string> words_;
    std::vector<double> cumulative_;
};

} // namespace bench
