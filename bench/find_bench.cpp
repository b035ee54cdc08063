// Find and count in Aksara Sunda prose of 1 KiB and of 64 MiB: a search that
// meets nothing reads the whole text, forwards and backwards, and so does a
// count. Each figure is the best of five runs.

#include "aksara/convert.h"
#include "aksara/find.h"
#include "text_io/count.h"

#include "prose.h"

#include <chrono>
#include <cstdio>

namespace {

std::u16string Script(std::size_t bytes) {
    bench::Prose prose;
    std::string latin;
    while (latin.size() < bytes / 2) {
        prose.Sentence(latin, true);
    }
    std::u16string script = aksara::ToAksara(aksara::FromUtf8(latin));
    script.resize(bytes / 2);
    return script;
}

template <class F> double BestMs(F&& f) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main() {
    // Typed in Latin, so each search looks for three forms; no prose word.
    const aksara::Search search(u"kuringanteh");
    std::printf(
        "| text | find next, none (ms) | find previous, none (ms) | count (ms) |\n|---|---:|---:|---:|\n");
    for (const auto& [name, bytes] :
         {std::pair{"1 KiB", std::size_t(1) << 10}, {"64 MiB", std::size_t(64) << 20}}) {
        const std::u16string text = Script(bytes);
        std::size_t sink = 0;
        const double next = BestMs([&] { sink += search.After(text, 0).has_value(); });
        const double previous = BestMs([&] { sink += search.Before(text, text.size()).has_value(); });
        const double count = BestMs([&] { sink += text_io::Count(text).words; });
        std::printf("| %s | %.3f | %.3f | %.3f |\n", name, next, previous, count);
        if (sink == 1) {
            std::printf("\n");
        }
    }
}
