// Measures in one run:
// - merolipa-aksara converting two large Latin texts, prose and lines of
//   short everyday words, against iconv decoding the same files from UTF-8 to
//   UTF-16LE, the one-pass floor any conversion pays; all are run in turns,
//   each writing to /dev/null;
// - peak memory of merolipa-aksara on a 200 MB file;
// - one live typing step at the end of a 1 MiB single-line text, against the
//   same step at the end of a 1 KiB one;
// - a Latin key's word edit in the middle of a 64 Ki-unit word, against the
//   same in the middle of a short word (alone with --word).
// Prints medians and ratios, of elapsed and of CPU time (user and system). Run: build/bench/aksara_bench
// [FOLDER for the files]

#include "aksara/convert.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "aksara_qt/aksara_qt.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double seconds;
    double cpuSeconds; // user and system
    long peakKiB;
};

// Runs a command with its output thrown away; the time and peak memory are its own.
Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    const auto cpu = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {timer.nsecsElapsed() / 1e9, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

// Ordinary Sundanese prose in Latin, with numbers and punctuation, in lines.
void WriteLatin(const std::string& path, long long bytes) {
    const std::string line =
        "Sadaya jalma gubrag ka alam dunya teh sifatna merdika jeung boga martabat sarta hak "
        "anu sarua, dina taun 1948 kalawan 30 pasal. Maranehna dibere akal jeung hate nurani, "
        "kudu silih gaulan hiji jeung sejenna dina sumanget duduluran.\n";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (long long written = 0; written < bytes; written += (long long)line.size()) {
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fclose(out);
}

// Lines of 12 short everyday words picked from a list of 20, as the browser
// bench (tests/web/browser_test.js --bench) writes them.
void WriteShortWords(const std::string& path, long long bytes) {
    const char* const words[] = {"abdi",   "anjeun", "urang", "nu",  "teh", "jeung", "ka",
                                 "di",     "ti",     "ku",    "aya", "bae", "oge",   "mah",
                                 "kuring", "sok",    "hiji",  "dua", "eta", "ieu"};
    std::FILE* out = std::fopen(path.c_str(), "wb");
    unsigned long long seed = 1;
    for (long long written = 0; written < bytes;) {
        std::string line;
        for (int i = 0; i < 12; ++i) {
            seed = (seed * 1103515245 + 12345) % 2147483648ULL;
            line += words[(seed / 65536) % 20];
            line += i < 11 ? ' ' : '\n';
        }
        std::fwrite(line.data(), 1, line.size(), out);
        written += (long long)line.size();
    }
    std::fclose(out);
}

// Median microseconds of one call, timed over runs of 1000 calls; each call
// returns a number to keep, so that none is optimised away.
template <typename Call> double MicrosecondsPerCall(int reps, Call call) {
    std::vector<double> us;
    QElapsedTimer timer;
    qsizetype sink = 0;
    for (int i = 0; i < reps; ++i) {
        timer.start();
        for (int k = 0; k < 1000; ++k) {
            sink += call(k);
        }
        us.push_back(timer.nsecsElapsed() / 1e3 / 1000);
    }
    if (sink < 0) {
        std::puts("");
    }
    return Median(us);
}

double StepMicroseconds(const QString& before, int reps) {
    return MicrosecondsPerCall(reps, [&](int k) { return aksara::TypeStep(before, U"aikng"[k % 5]).remove; });
}

// A key's word edit in the middle of a word, given what the text area gives:
// at most WordReach code units either side of the caret.
double WordEditMicroseconds(const QString& word, int reps) {
    const qsizetype middle = word.size() / 2;
    const QStringView before = QStringView(word).left(middle).right(aksara::WordReach);
    const QStringView after = QStringView(word).mid(middle).left(aksara::WordReach);
    const bool wholeBefore = before.size() == middle;
    const bool wholeAfter = after.size() == word.size() - middle;
    return MicrosecondsPerCall(reps, [&](int k) {
        const auto edit = aksara::EditWord(before, after, wholeBefore, wholeAfter, aksara::WordAction::Type,
                                           U"aikng"[k % 5]);
        return edit ? qsizetype(edit->insert.size()) : qsizetype(-1);
    });
}

// Past a few syllables either side of the caret, a word's length costs nothing more.
void MeasureWordEdit() {
    std::printf("A Latin key's word edit in the middle of a word, median microseconds\n");
    double shortWord = 0;
    for (const int repeats : {2, 205, 13108}) {
        const QString word = aksara::ToAksara(QStringLiteral("kuring").repeated(repeats));
        const double us = WordEditMicroseconds(word, 51);
        std::printf("%6lld units %25.3f\n", static_cast<long long>(word.size()), us);
        shortWord = repeats == 2 ? us : shortWord;
        if (repeats == 13108) {
            std::printf("64 Ki-unit word / short word: %.2fx\n", us / shortWord);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--word") {
        MeasureWordEdit();
        return 0;
    }
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const std::string command = MEROLIPA_AKSARA;

    // The two texts and the two programs in turns, so that a busy moment of
    // the machine touches all four.
    const std::string texts[2] = {folder + "/aksara-bench-prose.txt", folder + "/aksara-bench-short.txt"};
    WriteLatin(texts[0], 64LL << 20);
    WriteShortWords(texts[1], 64LL << 20);
    std::vector<double> ours[2], iconv[2], oursCpu[2], iconvCpu[2];
    for (int i = 0; i < 5; ++i) {
        for (int t = 0; t < 2; ++t) {
            const Run mine = Spawn({command, texts[t]});
            const Run theirs = Spawn({"iconv", "-f", "UTF-8", "-t", "UTF-16LE", texts[t]});
            ours[t].push_back(mine.seconds);
            oursCpu[t].push_back(mine.cpuSeconds);
            iconv[t].push_back(theirs.seconds);
            iconvCpu[t].push_back(theirs.cpuSeconds);
        }
    }
    const double mib = 64;
    std::printf("Converting 64 MiB of Latin, median of 5 runs each, output to /dev/null\n");
    std::printf("%-16s %-28s %8s %8s %8s\n", "text", "", "s", "MiB/s", "CPU s");
    const char* const names[2] = {"prose", "short words"};
    for (int t = 0; t < 2; ++t) {
        std::printf("%-16s %-28s %8.3f %8.1f %8.3f\n", names[t], "merolipa-aksara", Median(ours[t]),
                    mib / Median(ours[t]), Median(oursCpu[t]));
        std::printf("%-16s %-28s %8.3f %8.1f %8.3f\n", names[t], "iconv -f UTF-8 -t UTF-16LE",
                    Median(iconv[t]), mib / Median(iconv[t]), Median(iconvCpu[t]));
    }
    for (int t = 0; t < 2; ++t) {
        std::printf("%s: merolipa-aksara / iconv: %.2fx elapsed, %.2fx CPU\n", names[t],
                    Median(ours[t]) / Median(iconv[t]), Median(oursCpu[t]) / Median(iconvCpu[t]));
        std::remove(texts[t].c_str());
    }
    std::printf("\n");

    const std::string huge = folder + "/aksara-bench-200mb.txt";
    WriteLatin(huge, 200LL * 1000 * 1000);
    const Run run = Spawn({command, huge});
    std::printf("Converting a 200 MB file: %.2f s, peak memory %.1f MiB\n\n", run.seconds,
                run.peakKiB / 1024.0);
    std::remove(huge.c_str());

    // One line, no break: the word at the end is all a step may look at.
    const QString word = QStringLiteral("\u1B9E\u1B99\u1BAA\u1B95\u1BA5\u1B9B\u1B9E\u1BA5\u1B94\u1BAA ");
    QString small, large;
    while (small.size() < (1 << 10)) {
        small += word;
    }
    while (large.size() < (1 << 20)) {
        large += word;
    }
    small += QStringLiteral("\u1B8A\u1BAA");
    large += QStringLiteral("\u1B8A\u1BAA");
    const double stepSmall = StepMicroseconds(small, 51);
    const double stepLarge = StepMicroseconds(large, 51);
    std::printf("One live typing step, median microseconds\n");
    std::printf("%-32s %8.3f\n", "at the end of 1 KiB", stepSmall);
    std::printf("%-32s %8.3f\n", "at the end of 1 MiB", stepLarge);
    std::printf("1 MiB / 1 KiB: %.2fx\n\n", stepLarge / stepSmall);
    MeasureWordEdit();
    return 0;
}
