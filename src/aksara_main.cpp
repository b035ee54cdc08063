// merolipa-aksara: converts whole files between Latin Sundanese and Aksara
// Sunda, or checks script for sequences the script does not allow.

#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/stream.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const Usage = "Usage: merolipa-aksara [--to-latin | --check] [FILE...]\n"
                          "Try 'merolipa-aksara --help' for more information.\n";

const char* const Help = R"(Usage: merolipa-aksara [OPTION] [FILE...]

Converts Latin Sundanese to Aksara Sunda (the Sundanese script, Unicode
U+1B80-U+1BBF), reads Aksara Sunda back as Latin, or checks it.

With no FILE, or where FILE is -, reads standard input. Input is UTF-8, and
so is the output, which goes to standard output. Every line break stays as it
came: CR LF, LF or CR. Files of any size stream through in memory bounded by
their longest line.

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
  backtick: e`). Consonants: k g c j t d n p b m y r l w s h f v q x z and
  the pairs ng, ny, kh, sy. A consonant takes the vowel after it as a vowel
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
  with pamaaeh) and final. Bars next to Sundanese digits are dropped.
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
     names the byte offset; the lines before it are written, nothing after),
     output could not be written, or --check found something
  2  the command line was wrong

Examples:
  echo 'wilujeng sumping' | merolipa-aksara
  merolipa-aksara --to-latin surat.txt > surat-latin.txt
  merolipa-aksara --check *.txt
)";

enum class Mode { ToAksara, ToLatin, Check };

void Write(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

// Prints each finding as FILE:LINE:COLUMN: message. Findings come in order, so
// one walk over the text places them all; `line` and `afterCr` carry over.
struct Placer {
    const std::string& name;
    long long line = 1;
    long long column = 1;
    bool afterCr = false;
    long long found = 0;

    void Run(QStringView text) {
        const std::vector<aksara::Finding> findings = aksara::Check(text);
        std::size_t next = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            while (next < findings.size() && findings[next].position == i) {
                const QByteArray message = aksara::Explain(findings[next++]).toUtf8();
                std::fprintf(stdout, "%s:%lld:%lld: %s\n", name.c_str(), line, column, message.constData());
                ++found;
            }
            if (i == text.size()) {
                break;
            }
            const char16_t c = text[i].unicode();
            if (c == u'\n') {
                if (!afterCr) {
                    ++line;
                }
                column = 1;
            } else if (c == u'\r') {
                ++line;
                column = 1;
            } else if (!QChar::isLowSurrogate(c)) {
                ++column;
            }
            afterCr = c == u'\r';
        }
    }
};

// Converts or checks one input; false when it could not be read in full.
bool Process(std::FILE* in, const std::string& name, Mode mode, long long& found) {
    Placer placer{name};
    const aksara::StreamResult result = aksara::ReadLines(in, [&](QStringView text) {
        switch (mode) {
        case Mode::ToAksara:
            Write(aksara::ToAksara(text).toUtf8());
            break;
        case Mode::ToLatin:
            Write(aksara::ToLatin(text).toUtf8());
            break;
        case Mode::Check:
            placer.Run(text);
            break;
        }
    });
    found += placer.found;
    std::fflush(stdout);
    switch (result.kind) {
    case aksara::StreamResult::Done:
        return true;
    case aksara::StreamResult::InvalidUtf8:
        std::fprintf(stderr, "merolipa-aksara: %s: invalid UTF-8 at byte %lld\n", name.c_str(),
                     result.offset);
        return false;
    case aksara::StreamResult::ReadError:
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            std::fputs(Help, stdout);
            return 0;
        } else if (options && arg == "--version") {
            std::puts("merolipa-aksara " MEROLIPA_VERSION);
            return 0;
        } else if (options && (arg == "--to-latin" || arg == "--check")) {
            const Mode wanted = arg == "--check" ? Mode::Check : Mode::ToLatin;
            if (modeGiven && wanted != mode) {
                std::fputs("merolipa-aksara: --to-latin and --check cannot be used together\n", stderr);
                std::fputs(Usage, stderr);
                return 2;
            }
            mode = wanted;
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
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);

    bool ok = true;
    long long found = 0;
    for (const std::string& file : files) {
        if (file == "-") {
            ok = Process(stdin, "<stdin>", mode, found) && ok;
            continue;
        }
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            std::fprintf(stderr, "merolipa-aksara: %s: %s\n", file.c_str(), std::strerror(errno));
            ok = false;
            continue;
        }
        ok = Process(in, file, mode, found) && ok;
        std::fclose(in);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "merolipa-aksara: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return ok && found == 0 ? 0 : 1;
}
