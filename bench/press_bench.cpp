// Measures in one run, on the real widgets (window shown, offscreen platform):
// - a Ka press through its handler, followed by the repaint it causes, as the
//   text grows from 1 KiB to 64 MiB, against a press at 1 KiB;
// - the same press done naively: extract the whole document, replace it;
// - the same press with drafts off and on;
// - in one long paragraph, with spaces or as one unbroken word, a press, a
//   typed key and a paste of the whole text, against the same text in lines,
//   and the CPU an idle editor uses holding such a paragraph;
// - the CPU of the process, as the user's machine pays it, for a paste of
//   4 Mi code units in lines and as one paragraph, and for rounds of ten Ka
//   clicks after it, each from the first event until the editor is quiet
//   again, and the longest the event loop is away meanwhile (alone with
//   --after-paste);
// - in a 4 Mi-unit paragraph with 20 steps to redo, a change of width and of
//   font, an undo and a redo; and a key and a Latin key at the start, in the
//   middle and at the end of one paragraph of 8 and 64 Mi code units against
//   1 Ki (with the paste, alone with --long-paragraph);
// - a Latin key and Backspace in the middle of a 64 Ki-unit word, against
//   the same in the middle of a short word (alone with --word);
// - a key and Backspace in the middle of a 1 MiB paragraph against its end;
// - the peak memory of a 64 Mi-unit paste, a press, a whole read and a
//   draft, each kind of text in a fresh process;
// - start-up to a shown window, and peak memory, against an empty Qt window
//   of the same size, each in fresh processes, taken in turns; and, to show
//   what drawing any text at all costs, the same window with one label
//   (alone with --startup).
// Prints medians and ratios. Run: build/bench/press_bench

#include "aksara_qt/aksara_qt.h"
#include "keyboard/key_table.h"
#include "prose.h"
#include "window/application.h"
#include "window/draft_keeper.h"
#include "window/main_window.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

void WaitUntilShown(QWidget* window) {
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Sundanese lines of 60 code units, CR LF after each.
QString TextOf(qsizetype units) {
    QString line;
    for (int i = 0; i < 60; ++i) {
        line += QChar(char16_t(0x1B83 + (i * 7) % 0x2D));
    }
    line += QStringLiteral("\r\n");
    QString text;
    text.reserve(units + line.size());
    while (text.size() < units) {
        text += line;
    }
    text.truncate(units);
    return text;
}

// The lines of TextOf with U+00A0, U+2029 (a paragraph break of its own),
// U+FEFF and a surrogate pair in each, as huge_text_test pastes them.
QString MixedLinesOf(qsizetype units) {
    const QString line = TextOf(60) + QStringLiteral("Merolipa \u00A0\u2029\uFEFF\U0001F600 0123\r\n");
    QString text = line.repeated(units / line.size() + 1);
    text.truncate(units);
    return text;
}

// One paragraph of Sundanese syllables: a space every seven code units, or
// none at all (one unbroken word).
QString ParagraphOf(qsizetype units, bool spaces) {
    QString text;
    text.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        text += spaces && i % 7 == 6 ? QChar(u' ') : QChar(char16_t(0x1B8A + i % 20));
    }
    return text;
}

// The same text with a line break after every 60 code units.
QString InLines(const QString& paragraph) {
    QString text;
    text.reserve(paragraph.size() + paragraph.size() / 30);
    for (qsizetype i = 0; i < paragraph.size(); i += 60) {
        text += QStringView(paragraph).mid(i, 60);
        text += QStringLiteral("\r\n");
    }
    return text;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU the process uses over `ms` of idling with the focus in the text.
double IdleCpuMs(TTntMemo* memo, int ms) {
    memo->setFocus();
    QCoreApplication::processEvents();
    const double before = ProcessCpuMs();
    QTest::qWait(ms);
    return ProcessCpuMs() - before;
}

// The process's CPU from `start` until it has been quiet for half a second,
// the quiet half second left out: what an event and all it leaves for later
// cost, as the user's machine pays it. Quiet is less than 1% of a core, as a
// blinking caret takes; -1 if it never is, within a minute.
double CpuUntilQuiet(double start) {
    constexpr qint64 QuietMs = 500;
    constexpr double QuietCpuMs = 5;
    std::vector<std::pair<qint64, double>> samples; // (ms since the first, CPU ms)
    QElapsedTimer timer;
    timer.start();
    samples.emplace_back(0, ProcessCpuMs());
    while (timer.elapsed() < 60000) {
        QTest::qWait(50);
        samples.emplace_back(timer.elapsed(), ProcessCpuMs());
        auto from = samples.end() - 1;
        while (from != samples.begin() && samples.back().first - from->first < QuietMs) {
            --from;
        }
        if (samples.back().first - from->first >= QuietMs &&
            samples.back().second - from->second < QuietCpuMs) {
            return from->second - start;
        }
    }
    return -1;
}

// The longest the event loop is away while it runs: a timer of 1 ms notes
// the longest gap between its ticks.
class StallWatch {
public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void Start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        timer_.start();
    }
    double LongestMs() {
        timer_.stop();
        return longest_ / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// 4 Mi code units pasted as lines of 256, and as one paragraph with spaces
// and without: the paste, then ten Ka clicks three times over, each from the
// first event until the editor is quiet again, and ten more after five
// seconds of idling. CPU ms of the whole process, against the lines.
void AfterPaste(TForm1* form) {
    TTntMemo* memo = form->TntMemo1;
    TTntButton* ka = form->KeyButton(keyboard::Key::btKa);
    constexpr qsizetype Units = qsizetype(4) << 20;
    const QString words = ParagraphOf(Units, true);
    QString lines;
    for (qsizetype i = 0; i < Units; i += 256) {
        lines += QStringView(words).mid(i, 256);
        lines += QStringLiteral("\r\n");
    }
    struct Pasted {
        const char* name;
        QString text;
    };
    const Pasted pastes[] = {
        {"lines", lines}, {"paragraph, no spaces", ParagraphOf(Units, false)}, {"paragraph, spaces", words}};
    std::printf("After a paste of 4 Mi code units: process CPU ms until quiet again, and / lines\n");
    std::printf("%-22s %9s %9s %9s %9s %9s %9s %9s\n", "text pasted", "paste", "10 clicks", "2nd", "3rd",
                "after 5 s", "paste ms", "stall ms");
    double first[5] = {};
    for (const Pasted& pasted : pastes) {
        memo->Clear();
        QGuiApplication::clipboard()->setText(pasted.text);
        memo->setFocus();
        CpuUntilQuiet(ProcessCpuMs());
        double cpu[5];
        double start = ProcessCpuMs();
        QElapsedTimer pasting;
        pasting.start();
        QTest::keySequence(memo, QKeySequence::Paste);
        const double pasteMs = pasting.nsecsElapsed() / 1e6;
        // What settling leaves for later: the longest the loop is away.
        StallWatch stalls;
        stalls.Start();
        cpu[0] = CpuUntilQuiet(start);
        const double stallMs = stalls.LongestMs();
        for (int round = 1; round < 5; ++round) {
            if (round == 4) {
                QTest::qWait(5000);
            }
            start = ProcessCpuMs();
            for (int i = 0; i < 10; ++i) {
                QTest::mouseClick(ka, Qt::LeftButton);
            }
            cpu[round] = CpuUntilQuiet(start);
        }
        std::printf("%-22s", pasted.name);
        for (int k = 0; k < 5; ++k) {
            std::printf(" %9.1f", cpu[k]);
        }
        std::printf(" %9.1f %9.1f", pasteMs, stallMs);
        if (&pasted == pastes) {
            std::copy(cpu, cpu + 5, first);
        } else {
            std::printf("  ");
            for (int k = 0; k < 5; ++k) {
                std::printf(" %5.2fx", first[k] > 0 ? cpu[k] / first[k] : 0.0);
            }
        }
        std::printf("\n");
    }
    memo->Clear();
    std::printf("\n");
}

// The press done the simple way: the whole text out, the whole text back.
void NaivePress(TTntMemo* memo) {
    QString text = memo->Text();
    text += QChar(0x1B8A);
    memo->SelectAll();
    memo->InsertAtCaret(text);
    memo->setFocus();
}

template <class Press> double MedianMs(int reps, Press press) {
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < reps; ++i) {
        timer.start();
        press();
        QCoreApplication::processEvents(); // the repaint the press causes
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

// In a paragraph of 4 Mi code units with 20 steps to redo: a change of the
// text area's width, of its font, an undo and a redo, each until painted.
void StepsToRedo(TForm1* form) {
    TTntMemo* memo = form->TntMemo1;
    std::printf("In a 4 Mi-unit paragraph with 20 steps to redo, ms until painted\n");
    std::printf("%-22s %9s %9s %9s %9s\n", "paragraph", "width", "font", "undo", "redo");
    for (bool spaces : {true, false}) {
        memo->Clear();
        QGuiApplication::clipboard()->setText(ParagraphOf(qsizetype(4) << 20, spaces));
        memo->setFocus();
        QTest::keySequence(memo, QKeySequence::Paste);
        for (int i = 0; i < 21; ++i) {
            memo->SetSelStart(i * 200000);
            QTest::keyClick(memo, Qt::Key_X);
        }
        for (int i = 0; i < 21; ++i) {
            memo->Undo();
        }
        memo->Redo();
        QCoreApplication::processEvents();
        const QSize size = memo->size();
        const QFont font = memo->font();
        const auto timed = [memo](auto step) {
            QElapsedTimer timer;
            timer.start();
            step();
            memo->viewport()->repaint();
            return timer.nsecsElapsed() / 1e6;
        };
        const double width = timed([&] { memo->resize(size.width() - 41, size.height()); });
        QFont bigger = font;
        bigger.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 7 : 40);
        const double fontMs = timed([&] { memo->setFont(bigger); });
        const double undo = timed([&] { memo->Undo(); });
        const double redo = timed([&] { memo->Redo(); });
        memo->setFont(font);
        memo->resize(size);
        std::printf("%-22s %9.1f %9.1f %9.1f %9.1f\n", spaces ? "with spaces" : "without spaces", width,
                    fontMs, undo, redo);
    }
    memo->Clear();
    std::printf("\n");
}

// One paragraph of real Sundanese prose in the script, `units` code units:
// a text of one word repeated would wrap in lines that never meet the old
// ones again after an edit, as no writer's text does.
QString ProseParagraph(qsizetype units) {
    bench::Prose prose;
    QString text;
    while (text.size() < units) {
        std::string latin;
        while (latin.size() < 1 << 16) {
            prose.Sentence(latin, false);
        }
        text += aksara::ToAksara(QString::fromStdString(latin));
    }
    text.truncate(units);
    return text;
}

// A key (typed at the caret) and a Latin key with its Backspace, at the
// start, in the middle and at the end of one paragraph of real prose of 8
// and 64 Mi code units, against the same in one of 1 Ki.
void KeysInOneParagraph(TForm1* form) {
    TTntMemo* memo = form->TntMemo1;
    std::printf("A key and a Latin key in one paragraph, median ms (+ repaint), and / 1 KiB\n");
    std::printf("%-8s %-7s %8s %8s %8s %8s\n", "text", "where", "key", "latin", "key", "latin");
    double base[3][2] = {};
    for (qsizetype units : {qsizetype(1) << 10, qsizetype(8) << 20, qsizetype(64) << 20}) {
        memo->Clear();
        QGuiApplication::clipboard()->setText(ProseParagraph(units));
        memo->setFocus();
        QTest::keySequence(memo, QKeySequence::Paste);
        // Keys after the paste has settled, as a writer types into it.
        memo->WrapAll();
        QCoreApplication::processEvents();
        const char* const where[] = {"start", "middle", "end"};
        for (int w = 0; w < 3; ++w) {
            const int at = w == 0 ? 0 : w == 1 ? int(units / 2) : keyboard::CaretAtEnd;
            memo->SetSelStart(at);
            int n = 0;
            const double key =
                MedianMs(41, [memo, &n] { QTest::keyClick(memo, n++ % 2 ? Qt::Key_Backspace : Qt::Key_X); });
            memo->SetSelStart(at);
            memo->SetLatinTyping(true);
            n = 0;
            const double latin =
                MedianMs(41, [memo, &n] { QTest::keyClick(memo, n++ % 2 ? Qt::Key_Backspace : Qt::Key_A); });
            memo->SetLatinTyping(false);
            if (units == 1 << 10) {
                base[w][0] = key;
                base[w][1] = latin;
            }
            std::printf("%-8s %-7s %8.3f %8.3f %7.2fx %7.2fx\n",
                        units == 1 << 10   ? "1 KiB"
                        : units == 8 << 20 ? "8 MiB"
                                           : "64 MiB",
                        where[w], key, latin, key / base[w][0], latin / base[w][1]);
        }
    }
    memo->Clear();
    std::printf("\n");
}

enum class ChildKind { Editor, Empty, Label, PasteLines, PasteMixed, PasteParagraph, PasteParagraph4Mi };

// 64 Mi code units (4 Mi for the last kind) on the clipboard, and nothing else holding them, pasted
// into the shown editor; then, as on a desktop, where the clipboard's text
// belongs to the program it was copied from, the clipboard lets go of it; a
// Ka press; the whole text read once, as the drafts read it when the text
// rests; and a draft written. Prints the peak memory in KiB before the paste
// and after each step.
int PasteChild(TForm1* form, ChildKind kind) {
    const qsizetype Units = qsizetype(kind == ChildKind::PasteParagraph4Mi ? 4 : 64) << 20;
    QGuiApplication::clipboard()->setText(kind == ChildKind::PasteLines   ? TextOf(Units)
                                          : kind == ChildKind::PasteMixed ? MixedLinesOf(Units)
                                                                          : ParagraphOf(Units, true));
    const long before = PeakKiB();
    QTemporaryDir folder;
    DraftKeeper drafts(form, folder.path());
    TTntMemo* memo = form->TntMemo1;
    memo->Clear();
    memo->setFocus();
    QTest::keySequence(memo, QKeySequence::Paste);
    QCoreApplication::processEvents();
    const long pasted = PeakKiB();
    QGuiApplication::clipboard()->clear();
    form->KeyButton(keyboard::Key::btKa)->click();
    QCoreApplication::processEvents();
    if (memo->Text().size() != Units + 1) {
        return 1; // the paste or the press did not happen
    }
    const long read = PeakKiB();
    drafts.KeepNow();
    drafts.Store().Flush();
    std::printf("%ld %ld %ld %ld\n", before, pasted, read, PeakKiB());
    return 0;
}

int Child(int argc, char** argv, ChildKind kind) {
    if (kind != ChildKind::Empty && kind != ChildKind::Label) {
        TApplication app(argc, argv);
        app.Initialize();
        TForm1* form = app.CreateForm<TForm1>();
        WaitUntilShown(form);
        if (kind != ChildKind::Editor) {
            return PasteChild(form, kind);
        }
        std::printf("%ld\n", PeakKiB());
        return 0;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1083, 588);
    if (kind == ChildKind::Label) {
        auto* label = new QLabel(QStringLiteral("Merolipa"), &window);
        label->move(20, 20);
    }
    WaitUntilShown(&window);
    std::printf("%ld\n", PeakKiB());
    return 0;
}

struct Startup {
    double ms;
    long peakKiB;
};

Startup RunChild(const QString& mode) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    const double ms = timer.nsecsElapsed() / 1e6;
    return {ms, child.readAllStandardOutput().trimmed().toLong()};
}

// Start-up to a shown window against an empty Qt window and one with a
// label, each in fresh processes, taken in turns so that a slow moment of the
// machine hits all three.
void StartupRows(const char* const (&children)[3]) {
    const char* const names[] = {"editor", "empty window", "window + label"};
    std::vector<double> ms[3], peak[3];
    for (int i = 0; i < 15; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Startup run = RunChild(QString::fromLatin1(children[k]));
            ms[k].push_back(run.ms);
            peak[k].push_back(run.peakKiB);
        }
    }
    std::printf("Start-up to a shown window, median of 15 fresh processes each\n");
    std::printf("%-16s %10s %10s\n", "", "ms", "peak MiB");
    for (int k = 0; k < 3; ++k) {
        std::printf("%-16s %10.1f %10.1f\n", names[k], Median(ms[k]), Median(peak[k]) / 1024);
    }
    std::printf("editor / empty window: start-up %.2fx, peak memory %.2fx\n", Median(ms[0]) / Median(ms[1]),
                Median(peak[0]) / Median(peak[1]));
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform says so at every resize.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints"))) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::pair<const char*, ChildKind> children[] = {
        {"--child-editor", ChildKind::Editor},
        {"--child-empty", ChildKind::Empty},
        {"--child-label", ChildKind::Label},
        {"--child-paste-lines", ChildKind::PasteLines},
        {"--child-paste-mixed", ChildKind::PasteMixed},
        {"--child-paste-paragraph", ChildKind::PasteParagraph},
        {"--child-paste-4mi", ChildKind::PasteParagraph4Mi},
    };
    for (const auto& [flag, kind] : children) {
        if (argc > 1 && qstrcmp(argv[1], flag) == 0) {
            return Child(argc, argv, kind);
        }
    }
    const char* const startupChildren[] = {children[0].first, children[1].first, children[2].first};
    if (argc > 1 && qstrcmp(argv[1], "--startup") == 0) {
        QCoreApplication app(argc, argv);
        StartupRows(startupChildren);
        return 0;
    }

    TApplication app(argc, argv);
    app.Initialize();
    TForm1* form = app.CreateForm<TForm1>();
    WaitUntilShown(form);
    TTntMemo* memo = form->TntMemo1;
    TTntButton* ka = form->KeyButton(keyboard::Key::btKa);
    if (argc > 1 && qstrcmp(argv[1], "--after-paste") == 0) {
        AfterPaste(form);
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--keys") == 0) {
        KeysInOneParagraph(form);
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--long-paragraph") == 0) {
        AfterPaste(form);
        StepsToRedo(form);
        KeysInOneParagraph(form);
        return 0;
    }

    // A Latin key in the middle of a word edits the word's reading, and only a
    // few syllables of it: a and Backspace in turns, so each pair leaves the
    // word as it was; in a short word, and in the middle and at the end of a
    // 64 Ki-unit one, whose end a key has always reached without the edit.
    std::printf("Latin key and Backspace in a word, median ms (key + repaint + status line)\n");
    memo->setFocus();
    memo->SetLatinTyping(true);
    struct Place {
        const char* name;
        int repeats; // of "kuring"
        bool atEnd;
    };
    double shortWord = 0;
    for (const Place& place :
         {Place{"middle of a short word", 2, false}, Place{"middle of a 64 Ki-unit word", 13108, false},
          Place{"end of the 64 Ki-unit word", 13108, true}}) {
        const QString word = aksara::ToAksara(QStringLiteral("kuring").repeated(place.repeats));
        memo->SetText(word);
        memo->SetSelStart(place.atEnd ? int(word.size()) : int(word.size() / 2));
        QCoreApplication::processEvents();
        int n = 0;
        const double typed =
            MedianMs(201, [memo, &n] { QTest::keyClick(memo, n++ % 2 ? Qt::Key_Backspace : Qt::Key_A); });
        std::printf("%-30s %6lld units %8.3f\n", place.name, static_cast<long long>(word.size()), typed);
        if (place.repeats == 2) {
            shortWord = typed;
        } else if (!place.atEnd) {
            std::printf("middle of the 64 Ki-unit word / short word: %.2fx\n", typed / shortWord);
        }
    }
    std::printf("\n");
    memo->SetLatinTyping(false);
    if (argc > 1 && qstrcmp(argv[1], "--word") == 0) {
        return 0;
    }
    AfterPaste(form);
    StepsToRedo(form);
    KeysInOneParagraph(form);

    struct Size {
        const char* name;
        qsizetype units;
        int reps;
        int naiveReps;
    };
    const Size sizes[] = {
        {"1 KiB", 1 << 10, 201, 101}, {"64 KiB", 1 << 16, 201, 21}, {"1 MiB", 1 << 20, 101, 7},
        {"8 MiB", 1 << 23, 51, 3},    {"64 MiB", 1 << 26, 51, 0}, // the naive press would take seconds a time
    };
    constexpr qsizetype Huge = 1 << 26;
    std::printf("Ka press, median ms (press + repaint)\n");
    std::printf("%-8s %10s %10s %12s %12s\n", "text", "ours", "naive", "naive/ours", "ours/1 KiB");
    double ours1KiB = 0;
    for (const Size& size : sizes) {
        const QString text = TextOf(size.units);
        memo->SetText(text);
        QCoreApplication::processEvents();
        const double ours = MedianMs(size.reps, [ka] { ka->click(); });
        if (size.units == 1 << 10) {
            ours1KiB = ours;
        }
        if (size.naiveReps == 0) {
            std::printf("%-8s %10.3f %10s %12s %11.2fx\n", size.name, ours, "-", "-", ours / ours1KiB);
            continue;
        }
        memo->SetText(text);
        QCoreApplication::processEvents();
        const double naive = MedianMs(size.naiveReps, [memo] { NaivePress(memo); });
        std::printf("%-8s %10.3f %10.3f %11.1fx %11.2fx\n", size.name, ours, naive, naive / ours,
                    ours / ours1KiB);
    }
    memo->Clear();
    std::printf("\n");

    // Drafts: a Ka press with drafts off, on as the window runs them (a draft
    // a second after the last change), and on with the text handed to the
    // drafts' thread after every press, which then writes while presses go
    // on; and what one draft costs that thread. In turns per size.
    std::printf("Ka press with drafts, median ms (press + repaint)\n");
    std::printf("%-8s %8s %8s %12s %6s %10s\n", "text", "off", "on", "every press", "ratio", "write ms");
    {
        QTemporaryDir folder;
        for (const Size& size : sizes) {
            if (size.units == 1 << 16 || size.units == Huge) {
                continue;
            }
            const QString text = TextOf(size.units);
            // Three rounds each way, in turns, so that a busy moment of the
            // machine does not fall on one side only.
            std::vector<double> offs, ons;
            DraftKeeper* keeper = nullptr;
            for (int round = 0; round < 6; ++round) {
                const bool drafts = round % 2 == 1;
                keeper = drafts ? new DraftKeeper(form, folder.path()) : nullptr;
                memo->SetText(text);
                QCoreApplication::processEvents();
                (drafts ? ons : offs).push_back(MedianMs(size.reps, [ka] { ka->click(); }));
                if (round < 5) {
                    delete keeper;
                }
            }
            const double off = Median(offs);
            const double on = Median(ons);
            const double every = MedianMs(size.reps, [ka, keeper] {
                ka->click();
                keeper->KeepNow();
            });
            keeper->Store().Flush();
            std::vector<double> writes;
            for (int i = 0; i < 5; ++i) {
                ka->click();
                QElapsedTimer timer;
                timer.start();
                keeper->KeepNow();
                keeper->Store().Flush();
                writes.push_back(timer.nsecsElapsed() / 1e6);
            }
            delete keeper;
            std::printf("%-8s %8.3f %8.3f %12.3f %5.2fx %10.1f\n", size.name, off, on, every, every / off,
                        Median(writes));
        }
    }
    std::printf("\n");

    // A Latin key typed in the Latin mode at the end of the text, with the
    // status line following it: k then a, so each pair rewrites what the
    // first key made.
    std::printf("Latin key typed in the Latin mode at the end, median ms (key + repaint + status line)\n");
    std::printf("%-8s %10s %12s\n", "text", "typed", "typed/1 KiB");
    memo->setFocus();
    memo->SetLatinTyping(true);
    double typed1KiB = 0;
    for (const Size& size : sizes) {
        memo->SetText(TextOf(size.units));
        memo->SetSelStart(keyboard::CaretAtEnd);
        QCoreApplication::processEvents();
        int n = 0;
        const double typed =
            MedianMs(size.reps, [memo, &n] { QTest::keyClick(memo, n++ % 2 ? Qt::Key_A : Qt::Key_K); });
        if (size.units == 1 << 10) {
            typed1KiB = typed;
        }
        std::printf("%-8s %10.3f %11.2fx\n", size.name, typed, typed / typed1KiB);
    }
    memo->Clear();
    memo->SetLatinTyping(false);
    std::printf("\n");

    // One long paragraph against the same text in lines of 60: a Ka press and
    // a Latin key typed at the end, and a paste of the whole text into an
    // empty text area, each followed by the repaint it causes.
    std::printf("One long paragraph against the same text in lines of 60, median ms (+ repaint)\n");
    std::printf("%-8s %-10s %8s %8s %6s %8s %8s %6s %9s %9s %6s\n", "text", "paragraph", "press", "lines",
                "ratio", "typed", "lines", "ratio", "paste", "lines", "ratio");
    struct Measured {
        double press, typed, paste;
    };
    const auto measure = [&](const QString& text, const Size& size) {
        Measured m{};
        const int pastes = size.units >= (1 << 23) ? 3 : size.units >= (1 << 20) ? 5 : 11;
        QGuiApplication::clipboard()->setText(text);
        m.paste = MedianMs(pastes, [memo] {
            memo->Clear();
            memo->setFocus();
            QTest::keySequence(memo, QKeySequence::Paste);
        });
        m.press = MedianMs(size.reps, [ka] { ka->click(); });
        memo->SetSelStart(keyboard::CaretAtEnd);
        memo->SetLatinTyping(true);
        int n = 0;
        m.typed = MedianMs(size.reps, [memo, &n] { QTest::keyClick(memo, n++ % 2 ? Qt::Key_A : Qt::Key_K); });
        memo->SetLatinTyping(false);
        return m;
    };
    for (const Size& size : sizes) {
        if (size.units < (1 << 16) || size.units == Huge) {
            continue;
        }
        for (bool spaces : {true, false}) {
            const QString paragraph = ParagraphOf(size.units, spaces);
            const Measured one = measure(paragraph, size);
            const Measured lines = measure(InLines(paragraph), size);
            std::printf("%-8s %-10s %8.3f %8.3f %5.2fx %8.3f %8.3f %5.2fx %9.1f %9.1f %5.2fx\n", size.name,
                        spaces ? "words" : "one word", one.press, lines.press, one.press / lines.press,
                        one.typed, lines.typed, one.typed / lines.typed, one.paste, lines.paste,
                        one.paste / lines.paste);
        }
    }
    std::printf("\n");

    // A key typed and taken back with Backspace in the middle of a 1 MiB
    // paragraph and at its end, with the Latin mode off, in turns.
    std::printf("Key and Backspace in a pasted 1 MiB paragraph, median ms (+ repaint + status line)\n");
    std::printf("%-10s %8s %8s %8s\n", "paragraph", "middle", "end", "ratio");
    for (bool spaces : {true, false}) {
        const QString paragraph = ParagraphOf(1 << 20, spaces);
        memo->Clear();
        QGuiApplication::clipboard()->setText(paragraph);
        memo->setFocus();
        QTest::keySequence(memo, QKeySequence::Paste);
        QCoreApplication::processEvents();
        std::vector<double> middle, end;
        for (int round = 0; round < 6; ++round) {
            const bool atEnd = round % 2 == 1;
            memo->SetSelStart(atEnd ? keyboard::CaretAtEnd : int(paragraph.size() / 2));
            QCoreApplication::processEvents();
            int n = 0;
            (atEnd ? end : middle).push_back(MedianMs(41, [memo, &n] {
                QTest::keyClick(memo, n++ % 2 ? Qt::Key_Backspace : Qt::Key_A);
            }));
        }
        std::printf("%-10s %8.3f %8.3f %7.2fx\n", spaces ? "words" : "one word", Median(middle), Median(end),
                    Median(middle) / Median(end));
    }
    memo->Clear();
    std::printf("\n");

    // A 64 Mi-unit paste, a press and a read of the whole text, each in a
    // fresh process: peak memory against the text's UTF-16 size.
    std::printf("Paste of 64 Mi code units (128 MiB as UTF-16; the last row 4 Mi, 8 MiB), then a press and a "
                "whole read, then a draft; peak MiB\n");
    std::printf("%-22s %7s %7s %10s %7s %11s %11s\n", "text", "before", "paste", "press+read", "draft",
                "paste/size", "draft/size");
    const std::pair<const char*, const char*> pastes[] = {
        {"lines of 60", "--child-paste-lines"},
        {"lines with U+2029", "--child-paste-mixed"},
        {"one paragraph", "--child-paste-paragraph"},
        {"4 Mi, one paragraph", "--child-paste-4mi"},
    };
    for (const auto& [name, flag] : pastes) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag)});
        child.waitForFinished(300000);
        const QList<QByteArray> kib = child.readAllStandardOutput().trimmed().split(' ');
        if (kib.size() != 4) {
            std::printf("%-22s failed\n", name);
            continue;
        }
        const auto mib = [&kib](int i) { return kib[i].toLong() / 1024.0; };
        const double size = qstrcmp(flag, "--child-paste-4mi") == 0 ? 8 : 128;
        std::printf("%-22s %7.0f %7.0f %10.0f %7.0f %10.2fx %10.2fx\n", name, mib(0), mib(1), mib(2), mib(3),
                    mib(2) / size, mib(3) / size);
    }
    std::printf("\n");

    // An idle editor with the caret blinking, in turns, 3 s each.
    const QString idleTexts[] = {QString(), InLines(ParagraphOf(1 << 23, true)), ParagraphOf(1 << 23, true),
                                 ParagraphOf(1 << 23, false)};
    const char* const idleNames[] = {"empty", "8 MiB in lines", "8 MiB paragraph", "8 MiB one word"};
    std::vector<double> idle[4];
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 4; ++k) {
            memo->Clear();
            QGuiApplication::clipboard()->setText(idleTexts[k]);
            QTest::keySequence(memo, QKeySequence::Paste);
            QCoreApplication::processEvents();
            idle[k].push_back(IdleCpuMs(memo, 3000));
        }
    }
    memo->Clear();
    std::printf("Idle with the caret blinking, CPU ms over 3 s (2 rounds, median)\n");
    for (int k = 0; k < 4; ++k) {
        std::printf("%-16s %8.1f\n", idleNames[k], Median(idle[k]));
    }
    std::printf("\n");

    StartupRows(startupChildren);
    return 0;
}
