#pragma once

// The Windows window's drafts: the whole text in a file of this run's own in
// %LOCALAPPDATA%\Merolipa, in the same format and under the same names as
// the Qt window's, so that a close, a crash or a forced end loses nothing.
// Written on the window's thread: one draft at most every second or two.

#include "store/draft_format.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class Drafts {
public:
    // `startText` is what a run starts with: a draft of nothing but it is not kept.
    Drafts(std::wstring folder, std::u16string startText);
    ~Drafts();

    // The folder the drafts of this user go to.
    static std::wstring DefaultFolder();

    // Sets damaged drafts of ended runs aside, and lets old ones and copies go.
    void Start();
    // Writes the text as this run's draft, unless nothing changed; a draft
    // of nothing never replaces one of something, which is kept aside.
    void Keep(std::u16string_view text);
    // Keeps `text` as a draft of its own, beside this run's.
    void KeepAside(std::u16string_view text);
    bool Nothing(std::u16string_view text) const { return text.empty() || text == startText_; }

    struct Listed {
        std::wstring path;
        FILETIME changed;
        std::int64_t characters;
        std::u16string start, end; // the first line's start, and the last line's end when it is further
    };
    // The drafts of other runs, newest first.
    std::vector<Listed> List() const;
    // 0 when the write failed; otherwise the system's error of the last write.
    DWORD LastError() const { return lastError_; }

private:
    bool Ready();
    DWORD Write(const std::wstring& name, std::u16string_view text);
    std::wstring AsideName();

    const std::wstring folder_;
    const std::u16string startText_;
    std::wstring ownName_; // yyyyMMdd-HHmmss-zzz-pid.draft
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    bool written_ = false;
    bool keptSomething_ = false;
    bool asideSinceOwn_ = false;
    int asideCount_ = 0;
    store::Md5Sum lastWritten_{};
    DWORD lastError_ = 0;
};
