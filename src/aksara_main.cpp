// merolipa-aksara: converts whole files between Latin Sundanese and Aksara
// Sunda, or checks script for sequences the script does not allow.

#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/inventory.h"
#include "text_io/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <io.h>
#endif

namespace {

// Turns a command line into a list of inputs and one mode, then streams the inputs in order
// through the converter or the checker. Process hands each piece of text to one of the aksara
// functions, and the callback's return value says how much of the piece was used. The converters
// write straight into the buffer of the one shared `out`, while a check sends its findings there
// through Placer. Nothing in `out` is written by its destruction, so each path that has filled it
// must call Flush before it returns.
const char* const Usage = "Usage: merolipa-aksara [--to-latin | --check] [FILE...]\n"
                          "Try 'merolipa-aksara --help' for more information.\n";

const char* const Help = R"(Usage: merolipa-aksara [OPTION] [FILE...]

Converts Latin Sundanese to Aksara Sunda (the Sundanese script, Unicode
U+1B80-U+1BBF), reads Aksara Sunda back as Latin, or checks it.

With no FILE, or where FILE is -, reads standard input. Input is UTF-8, and
so is the output, which goes to standard output. Every line break stays as it
came: CR LF, LF or CR. Files of any size, and lines of any length, stream
through in a few MiB of memory; only --check holds whole a run of signs,
digits and bars with nothing else among them. When the input is not a
regular file, or the output is a terminal, each line goes out as soon as it
is converted.

Options:
      --to-latin   read Aksara Sunda as lower-case Latin
      --check      list every sequence that is not well formed in script
                   input as FILE:LINE:COLUMN: message (COLUMN counts
                   characters from 1); print nothing else
  -h, --help       show this help and exit
      --version    show the version and exit
      --           end of options: every later argument is a FILE

Latin to Aksara Sunda:
  Letters are read without regard to case. Vowels: a i u e o, eu, and e with
  an accent (precomposed, e or E followed by U+0301, or e followed by a
  backtick: e`). The text is read composed (NFC), so a letter with any other
  combining mark (u followed by U+0308 is u-umlaut) is no letter of the
  alphabet, and passes through as it came. Consonants: k g c j t d n p b m
  y r l w s h f v q x z and the pairs ng, ny, kh, sy. A consonant takes the vowel after it as a vowel
  sign; a consonant with no vowel after it takes pamaaeh. Consonant + y, r or
  l + vowel is written with the medial sign, also after a vowel (iklim) and
  after ng, r or h (langlayangan, karya). ng, r and h at the end of a
  syllable become the final signs panyecek, panglayar and pangwisad. A vowel
  at the start of a word or after another vowel is an independent vowel
  letter. Every run of digits becomes Sundanese digits between two bars:
  17 -> |...|. Anything else (spaces, punctuation, other scripts) passes
  through unchanged and ends the word.

Aksara Sunda to Latin (--to-latin):
  Each syllable is read as consonant, medial, vowel (a when no sign, none
  with pamaaeh) and final. Bars next to Sundanese digits are dropped. A
  character that cannot be read where it stands (a sign with no letter, a
  second vowel sign, a sign after pamaaeh) is copied as it is, so the
  reading shows that something is wrong; --check says what.
  Old Sundanese characters are read too: virama as pamaaeh, pasangan ma and
  wa as -m- and -w-, avagraha as -a, and the letters reu, leu, bha, final k
  and final m.

Checks (--check):
  a sign with no letter before it; a sign other than a final on an
  independent vowel; two vowel signs, or a vowel sign and pamaaeh, on one
  letter; two medials on one letter; any sign after pamaaeh; a medial after
  the vowel sign; any sign after a final; a number not between two bars;
  bars with nothing between them; a bar between the digits of one number;
  a bar that opens or closes no number.

Exit status:
  0  all input converted, or no finding
  1  a file could not be read, its input was not valid UTF-8 (the error
     names the byte offset; everything before the bad character is
     converted, as if the input ended there, and written, and nothing after
     it), memory ran out, output could not be written (the program stops at
     the first failed write), or --check found something
  2  the command line was wrong

Examples:
  echo 'wilujeng sumping' | merolipa-aksara
  merolipa-aksara --to-latin surat.txt > surat-latin.txt
  merolipa-aksara --check *.txt
)";

enum class Mode { ToAksara, ToLatin, Check };

// Standard output, written in large pieces. The first write that fails ends
// the program.
class Output {
public:
    // Three bytes per UTF-16 unit is the most UTF-8 can need: a unit below the surrogates or above
    // them takes up to three, and a surrogate pair takes four for its two units.
    void Put(std::u16string_view text) { Wrote(text_io::PutUtf8(text, Room(3 * text.size()))); }
    void Put(const char* text) {
        const std::size_t size = std::strlen(text);
        std::memcpy(Room(size), text, size);
        Wrote(size);
    }
    // Room for `bytes` more, never filled first; Wrote() after, with how
    // many of them were written.
    unsigned char* Room(std::size_t bytes) {
        if (size_ + bytes > capacity_) {
            // Doubling keeps the number of copies low as the buffer grows, and the second term
            // serves a request that doubling would not cover. With 80 of 100 bytes used, 50 more
            // give max(200, 130) = 200; on first use 2 * 0 is 0, so the request itself sets the
            // size.
            capacity_ = std::max(2 * capacity_, size_ + bytes);
            std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity_]);
            std::copy(bytes_.get(), bytes_.get() + size_, grown.get());
            bytes_ = std::move(grown);
        }
        return bytes_.get() + size_;
    }
    // Counts bytes the caller has already placed at the pointer from Room, and must not exceed
    // what was asked for there. A flush sets the size back to 0 but keeps the storage for the next
    // piece.
    void Wrote(std::size_t bytes) {
        size_ += bytes;
        if (size_ >= Piece) {
            Flush();
        }
    }
    void Flush() {
        std::size_t done = 0;
        while (done < size_) {
            // write may take only part of what it is given, to a pipe for instance, so the loop
            // goes on from `done` until all of it is out. With an empty buffer there is no call at
            // all.
            const ssize_t wrote = ::write(STDOUT_FILENO, bytes_.get() + done, size_ - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            // A write of 0 bytes sets no errno and would keep the loop going for ever, so it
            // counts as an I/O error.
            if (wrote <= 0) {
                std::fprintf(stderr, "merolipa-aksara: cannot write the output: %s\n",
                             std::strerror(wrote < 0 ? errno : EIO));
                std::_Exit(1);
            }
            done += std::size_t(wrote);
        }
        size_ = 0;
    }

private:
    static constexpr std::size_t Piece = 64 * 1024;
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

Output out;

// Windows opens files in text mode unless told, and would turn CR LF into LF
// on the way in and LF into CR LF on the way out: every byte must pass as is.
#ifdef _WIN32
constexpr int ReadFlags = O_RDONLY | O_BINARY;
#else
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC;
#endif

// Prints each finding as FILE:LINE:COLUMN: message. Findings come in order, so
// one walk over the text places them all; `line` and `afterCr` carry over.
struct Placer {
    // Only a reference: the string must outlive the Placer, which holds as Process makes its
    // Placer from its own `name` parameter.
    const std::string& name;
    long long line = 1;
    long long column = 1;
    bool afterCr = false;
    long long found = 0;

    void CheckAndPrint(std::u16string_view text) {
        const std::vector<aksara::Finding> findings = aksara::Check(text);
        std::size_t next = 0;
        // Runs one past the last character, since a finding may stand at the end of the text, such
        // as something left unclosed there. The inner loop prints several findings at one
        // position; it relies on ascending positions, as one behind `i` would never match and
        // would hold up those after it.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            while (next < findings.size() && std::size_t(findings[next].position) == i) {
                out.Put((name + ':' + std::to_string(line) + ':' + std::to_string(column) + ": ").c_str());
                out.Put(aksara::ExplainInEnglish(findings[next++]));
                out.Put("\n");
                ++found;
            }
            if (i == text.size()) {
                break;
            }
            const char16_t c = text[i];
            if (c == u'\n') {
                if (!afterCr) {
                    ++line;
                }
                column = 1;
            } else if (c == u'\r') {
                ++line;
                column = 1;
            } else if (!aksara::IsLowSurrogate(c)) {
                ++column;
            }
            afterCr = c == u'\r';
        }
    }
};

// Where a check may stop between pieces: before a letter or anything else
// that starts afresh, so not before a sign, a digit, a bar just after a digit
// or the second half of a pair. Looks back no further than `from`, before
// which an earlier search found nothing.
std::ptrdiff_t CheckCut(std::u16string_view text, std::ptrdiff_t from) {
    auto digit = [](char16_t c) { return aksara::Is(c, aksara::Role::Digit); };
    // Walks back from the end, so the piece checked now is as long as it can be and little is
    // held. Stopping above 0 also keeps `text[i - 1]` in range. For a letter, a space, a bar, two
    // Sundanese digits and a bar, it passes over 5, 4 and 3 and returns 2, the opening bar, so the
    // number is later checked with both its bars.
    for (auto i = std::ptrdiff_t(text.size()) - 1; i > std::max<std::ptrdiff_t>(from, 0); --i) {
        const char16_t c = text[std::size_t(i)];
        if (!aksara::IsMark(c) && !digit(c) && !(c == aksara::Bar && digit(text[std::size_t(i - 1)])) &&
            !aksara::IsLowSurrogate(c)) {
            return i;
        }
    }
    // No place to stop: nothing is checked yet, and the whole text is held until more has come.
    return 0;
}

// Converts or checks one input; false when it could not be read in full.
bool Process(int in, const std::string& name, Mode mode, bool interactive, long long& found) {
    // Made anew for each input, so lines count from 1 in every file. Like `number` and `searched`,
    // it stands outside the callback to keep its state from one piece to the next.
    Placer placer{name};
    bool number = false;
    std::ptrdiff_t searched = 0; // how much of what the check holds has no place to stop
    text_io::StreamResult result;
    try {
        result = text_io::ConvertStream(in, [&](std::u16string_view text, bool whole) -> std::ptrdiff_t {
            auto taken = std::ptrdiff_t(text.size());
            switch (mode) {
            case Mode::ToAksara: {
                std::size_t written = 0;
                // The converter is given a place to write but no size, so room for the longest
                // result is asked for first: 10 units reserve 90 bytes and the spare. Wrote then
                // counts only the bytes really made.
                taken = aksara::ToAksara(text, whole, number, out.Room(9 * text.size() + aksara::Utf8Spare),
                                         written);
                out.Wrote(written);
                break;
            }
            case Mode::ToLatin: {
                std::size_t written = 0;
                taken = aksara::ToLatin(text, whole, out.Room(3 * text.size() + aksara::Utf8Spare), written);
                out.Wrote(written);
                break;
            }
            case Mode::Check:
                if (!whole) {
                    taken = CheckCut(text, searched);
                    // The held rest starts at the cut, and every unit after its first has been
                    // turned down already. Of 10 units cut at 7, three are held and this becomes
                    // 2, so the next search ends at index 3, the first new unit.
                    searched = std::ptrdiff_t(text.size()) - taken - 1;
                }
                placer.CheckAndPrint(text.substr(0, std::size_t(taken)));
                break;
            }
            // Without this, text waits in the buffer until 64 KiB have gathered or the input ends,
            // and someone typing would see no answer to a line.
            if (whole && interactive) {
                out.Flush();
            }
            return taken;
        });
    } catch (const std::bad_alloc&) {
        // What was converted before memory ran out still goes out, ahead of the message. The
        // findings of this input are not added to `found`, but returning false gives exit status 1
        // all the same.
        out.Flush();
        std::fprintf(stderr, "merolipa-aksara: %s: out of memory\n", name.c_str());
        return false;
    }
    found += placer.found;
    // Comes before the messages below, so on a terminal they follow the output that led up to
    // them.
    out.Flush();
    switch (result.kind) {
    case text_io::StreamResult::Done:
        return true;
    case text_io::StreamResult::InvalidUtf8:
        std::fprintf(stderr, "merolipa-aksara: %s: invalid UTF-8 at byte %lld\n", name.c_str(),
                     result.offset);
        return false;
    case text_io::StreamResult::ReadError:
        std::fprintf(stderr, "merolipa-aksara: %s: %s\n", name.c_str(), std::strerror(result.error));
        return false;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Mode mode = Mode::ToAksara;
    bool modeGiven = false;
    std::vector<std::string> files;
    bool options = true;
    // Arguments are read to the end before a file is opened, so a wrong option leaves no half-done
    // output. Options may follow file names, and --help or --version ends the program as soon as
    // it is met, whatever comes later.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            out.Put(Help);
            out.Flush();
            return 0;
        } else if (options && arg == "--version") {
            out.Put("merolipa-aksara " MEROLIPA_VERSION "\n");
            out.Flush();
            return 0;
        } else if (options && (arg == "--to-latin" || arg == "--check")) {
            const Mode wanted = arg == "--check" ? Mode::Check : Mode::ToLatin;
            // The same option twice is accepted. `modeGiven` is needed because `mode` starts as
            // ToAksara, which differs from both options and would make the first one look like a
            // conflict.
            if (modeGiven && wanted != mode) {
                std::fputs("merolipa-aksara: --to-latin and --check cannot be used together\n", stderr);
                std::fputs(Usage, stderr);
                return 2;
            }
            mode = wanted;
            // A lone "-" has size 1 and falls through to the files, where it means standard input,
            // even after "--".
            modeGiven = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "merolipa-aksara: unknown option '%s'\n", arg.c_str());
            std::fputs(Usage, stderr);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        files.push_back("-");
    }
#ifdef _WIN32
    // These two are open before main starts, so ReadFlags cannot set their mode.
    _setmode(STDIN_FILENO, _O_BINARY);
    _setmode(STDOUT_FILENO, _O_BINARY);
#endif
    const bool toTerminal = isatty(STDOUT_FILENO);
    bool ok = true;
    long long found = 0;
    for (const std::string& file : files) {
        const bool standard = file == "-";
        const int in = standard ? STDIN_FILENO : ::open(file.c_str(), ReadFlags);
        if (in < 0) {
            std::fprintf(stderr, "merolipa-aksara: %s: %s\n", file.c_str(), std::strerror(errno));
            ok = false;
            continue;
        }
        struct stat status {};
        // If fstat fails, the input counts as not regular, which costs only some extra flushes.
        const bool regular = fstat(in, &status) == 0 && S_ISREG(status.st_mode);
        // Process stands before `&& ok` so that it runs even after an earlier file failed. The
        // conditional makes a temporary string, which lives until Process has returned.
        ok = Process(in, standard ? "<stdin>" : file, mode, toTerminal || !regular, found) && ok;
        if (!standard) {
            ::close(in);
        }
    }
    // `found` is the sum over all inputs and stays 0 in the converting modes.
    return ok && found == 0 ? 0 : 1;
}
