// Measures in one run:
// - merolipa-aksara converting large Latin texts, against iconv decoding the
//   same files from UTF-8 to UTF-16LE, the one-pass floor any conversion
//   pays: 64 MiB of prose made of real words (bench/prose.h), its script read
//   back with --to-latin, the same prose as one line of 1 GiB (with the peak
//   memory), and the old texts, one line of prose repeated and lines of
//   short everyday words; all in turns, each writing to /dev/null;
// - one live typing step at the end of a 1 MiB single-line text, against the
//   same step at the end of a 1 KiB one;
// - a Latin key's word edit in the middle of a 64 Ki-unit word, against the
//   same in the middle of a short word (alone with --word).
// Prints medians and ratios, of elapsed and of CPU time (user and system).
// With --against, another build of merolipa-aksara takes its turns beside this one's.
// Run: build/bench/aksara_bench [--against OTHER-MEROLIPA-AKSARA] [FOLDER for the files]

#include "aksara/convert.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"
#include "aksara_qt/aksara_qt.h"
#include "prose.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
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
    double peakMiB;
};

// The peak memory of a running process, from its own VmHWM: a child's
// ru_maxrss counts the memory of the process that started it.
double PeakMiB(pid_t pid) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    long kib = 0;
    for (char line[256]; status && std::fgets(line, sizeof line, status);) {
        std::sscanf(line, "VmHWM: %ld kB", &kib);
    }
    if (status) {
        std::fclose(status);
    }
    return kib / 1024.0;
}

// Runs a command with its output thrown away; the time is its own, and with
// `peak` its peak memory, looked at every few milliseconds while it runs.
Run Spawn(std::vector<std::string> args, bool peak = false) {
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
    double peakMiB = 0;
    while (peak && wait4(pid, &status, WNOHANG, &usage) == 0) {
        peakMiB = std::max(peakMiB, PeakMiB(pid));
        usleep(2000);
    }
    if (!peak) {
        wait4(pid, &status, 0, &usage);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    const auto cpu = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime), peakMiB};
}

// A text, and its runs by each program and by iconv.
struct Text {
    Text(const char* name, std::string path, std::vector<std::string> options = {}, bool peak = false)
        : name(name)
        , path(std::move(path))
        , options(std::move(options))
        , peak(peak) {}
    const char* name;
    std::string path;
    std::vector<std::string> options;
    bool peak; // whether the peak memory is looked at
    std::vector<Run> runs[2];
    std::vector<Run> iconv;
};

double Median(const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> values;
    for (const Run& run : runs) {
        values.push_back(run.*field);
    }
    return Median(values);
}

long long FileBytes(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? (long long)status.st_size : 0;
}

// The script of a Latin file, as merolipa-aksara writes it.
void WriteScript(const std::string& command, const std::string& latin, const std::string& script) {
    const std::string line = "'" + command + "' '" + latin + "' > '" + script + "'";
    if (std::system(line.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", script.c_str());
        std::exit(1);
    }
}

// One line of everyday prose in Latin, with numbers and punctuation, repeated.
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
    std::vector<std::string> commands = {MEROLIPA_AKSARA};
    int arg = 1;
    if (argc > arg + 1 && std::string(argv[arg]) == "--against") {
        commands.push_back(argv[arg + 1]);
        arg += 2;
    }
    const std::string folder = argc > arg ? argv[arg] : "/tmp";

    // The texts, each converted by every program and decoded by iconv in
    // turns, so that a busy moment of the machine touches them all.
    bench::Prose prose;
    const std::string real = folder + "/aksara-bench-real.txt";
    std::vector<Text> texts = {
        {"real prose", real},
        {"--to-latin, its script", folder + "/aksara-bench-script.txt", {"--to-latin"}},
        {"one line of 1 GiB", folder + "/aksara-bench-line.txt", {}, true},
        {"one line repeated", folder + "/aksara-bench-prose.txt"},
        {"short words", folder + "/aksara-bench-short.txt"}};
    prose.Write(real, 64LL << 20, true);
    WriteScript(commands[0], real, texts[1].path);
    prose.Write(texts[2].path, 1LL << 30, false);
    WriteLatin(texts[3].path, 64LL << 20);
    WriteShortWords(texts[4].path, 64LL << 20);
    const int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        for (Text& text : texts) {
            for (std::size_t c = 0; c < commands.size(); ++c) {
                std::vector<std::string> args = {commands[c]};
                args.insert(args.end(), text.options.begin(), text.options.end());
                args.push_back(text.path);
                text.runs[c].push_back(Spawn(args, text.peak));
            }
            text.iconv.push_back(Spawn({"iconv", "-f", "UTF-8", "-t", "UTF-16LE", text.path}, text.peak));
        }
    }
    std::printf("Words in the list: %zu. Median of %d runs each, in turns, output to /dev/null\n",
                prose.Words(), rounds);
    if (commands.size() > 1) {
        std::printf("--against: %s\n", commands[1].c_str());
    }
    std::printf("%-24s %-28s %8s %8s %8s %9s %9s\n", "text", "", "MiB", "s", "CPU s", "peak MiB", "/ iconv");
    for (const Text& text : texts) {
        const double mib = double(FileBytes(text.path)) / (1 << 20);
        const double floor = Median(text.iconv, &Run::seconds);
        for (std::size_t c = 0; c <= commands.size(); ++c) {
            const std::vector<Run>& runs = c < commands.size() ? text.runs[c] : text.iconv;
            const std::string who = c == commands.size() ? "iconv -f UTF-8 -t UTF-16LE"
                                    : c == 0             ? "merolipa-aksara"
                                                         : "merolipa-aksara, --against";
            char peak[16] = "";
            if (text.peak) {
                std::snprintf(peak, sizeof peak, "%.1f", Median(runs, &Run::peakMiB));
            }
            std::printf("%-24s %-28s %8.1f %8.3f %8.3f %9s %8.2fx\n", text.name, who.c_str(), mib,
                        Median(runs, &Run::seconds), Median(runs, &Run::cpuSeconds), peak,
                        Median(runs, &Run::seconds) / floor);
        }
    }
    for (const Text& text : texts) {
        std::remove(text.path.c_str());
    }
    std::printf("\n");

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
