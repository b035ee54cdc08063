/*
 * Keeps a run's text in a draft file of its own, beside a lock file that is held open for as long
 * as the run lasts. Keep rewrites that one draft, while KeepAside adds numbered ones; both go
 * through Ready, which makes the folder and takes the lock before anything is written. Start sorts
 * out what ended runs left, and List gives the readable drafts other than this run's main one. The
 * names tie it together: RunOf finds the lock from a draft's name, so the format made in the
 * constructor, the numbers from AsideName and RunOf must change together.
 */
#include "drafts.h"

#include "disk.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

namespace {

// Each char is widened by itself, which holds for ASCII suffixes.
const std::wstring Suffix(store::DraftSuffix, store::DraftSuffix + std::strlen(store::DraftSuffix));
const std::wstring AsideSuffix(store::SetAsideSuffix,
                               store::SetAsideSuffix + std::strlen(store::SetAsideSuffix));

// How many code units of a draft a list reads for its first line, and its last.
constexpr std::size_t StartReach = 120;

// The run a draft's name is of: its name up to the process id.
std::wstring RunOf(const std::wstring& name) {
    std::size_t dash = std::wstring::npos;
    // A name has three dashes up to the process id, and a numbered one has a fourth: D-T-M-77-2 is
    // cut to D-T-M-77. With no fourth dash the suffix is cut instead. The first search starts at
    // 0, as npos + 1 wraps round.
    for (int n = 0; n < 4; ++n) {
        dash = name.find(L'-', dash + 1);
        if (dash == std::wstring::npos) {
            return name.substr(0, name.size() - Suffix.size());
        }
    }
    return name.substr(0, dash);
}

// A live run holds its lock open with no sharing; the system closes it when
// the run ends, however it ends.
bool RunIsLive(const std::wstring& folder, const std::wstring& name) {
    const std::wstring lock = folder + L"\\" + RunOf(name) + L".lock";
    HANDLE file = CreateFileW(lock.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    // A missing lock file fails with another error, and so counts as a run that has ended.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

std::vector<WIN32_FIND_DATAW> Found(const std::wstring& pattern) {
    std::vector<WIN32_FIND_DATAW> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return found;
    }
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            found.push_back(data);
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
    // Newest first, which Start relies on to keep the newest of equal drafts.
    std::sort(found.begin(), found.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
        return CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) > 0;
    });
    return found;
}

bool EndsWith(const std::wstring& name, const std::wstring& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

} // namespace

Drafts::Drafts(std::wstring folder, std::u16string startText)
    : folder_(std::move(folder))
    , startText_(std::move(startText)) {
    // Sorted by name is sorted by start; the process id keeps two runs apart.
    SYSTEMTIME now;
    // UTC, so a change of time zone does not upset the order of the names.
    GetSystemTime(&now);
    wchar_t name[64];
    // The zero padding makes the order by name hold, and RunOf counts the three dashes.
    swprintf(name, 64, L"%04u%02u%02u-%02u%02u%02u-%03u-%lu", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute, now.wSecond, now.wMilliseconds, GetCurrentProcessId());
    ownName_ = name + Suffix;
}

Drafts::~Drafts() {
    // Closing the handle also deletes the lock file, as Ready opened it to be deleted on close.
    if (lock_ != INVALID_HANDLE_VALUE) {
        CloseHandle(lock_);
    }
}

std::wstring Drafts::DefaultFolder() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local))) {
        return L"";
    }
    return std::wstring(local) + L"\\Merolipa";
}

bool Drafts::Ready() {
    // The lock says this run is going, so no other run takes its drafts for
    // those of one that ended.
    if (lock_ != INVALID_HANDLE_VALUE) {
        return true;
    }
    // Makes the last folder of the path alone, so the one above it must exist. After a failure the
    // lock is still not held, and the next call tries again.
    if (!CreateDirectoryW(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        lastError_ = GetLastError();
        return false;
    }
    const std::wstring lock = folder_ + L"\\" + RunOf(ownName_) + L".lock";
    // No sharing is what makes RunIsLive's open fail while this run lasts. DELETE access is needed
    // for the file to go when the handle closes.
    lock_ = CreateFileW(lock.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (lock_ == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

std::wstring Drafts::AsideName() {
    const std::wstring stem = ownName_.substr(0, ownName_.size() - Suffix.size());
    std::wstring name;
    do {
        // The count goes on from the last name given, and a name already on the disk is passed
        // over.
        name = stem + L"-" + std::to_wstring(++asideCount_) + Suffix;
    } while (GetFileAttributesW((folder_ + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES);
    return name;
}

// Needs Ready to have succeeded, for the folder to be there; a success also clears lastError_.
DWORD Drafts::Write(const std::wstring& name, std::u16string_view text) {
    lastError_ = disk::WriteWhole(folder_ + L"\\" + name, store::DraftBytes(text));
    return lastError_;
}

void Drafts::Keep(std::u16string_view text) {
    const bool nothing = Nothing(text);
    // A run that has had nothing to keep makes no folder, lock or draft. Once a draft is written,
    // nothing is a change like any other.
    if (!written_ && nothing) {
        return;
    }
    const std::string body = store::DraftBody(text);
    const store::Md5Sum md5 = store::Md5(body);
    // The sum means something only after a first write, so written_ is asked first.
    if ((written_ && md5 == lastWritten_) || !Ready()) {
        return;
    }
    // A draft of nothing never replaces one of something: that one becomes
    // an entry of its own, as the text before a CLEAR.
    if (nothing && keptSomething_ && !asideSinceOwn_) {
        const std::wstring own = folder_ + L"\\" + ownName_;
        // The own draft is moved, not copied, so its bytes stay as they were. When the move fails,
        // it is left in place and not written over.
        if (!MoveFileExW(own.c_str(), (folder_ + L"\\" + AsideName()).c_str(), MOVEFILE_WRITE_THROUGH)) {
            lastError_ = GetLastError();
            return;
        }
    }
    lastError_ = disk::WriteWhole(folder_ + L"\\" + ownName_,
                                  store::DraftHead(text.size(), store::Characters(text), md5) + body);
    if (lastError_) {
        return;
    }
    // Set only after a write that worked: had lastWritten_ changed before a failed one, the next
    // Keep of the same text would be skipped as already written.
    written_ = true;
    keptSomething_ = !nothing;
    asideSinceOwn_ = false;
    lastWritten_ = md5;
}

void Drafts::KeepAside(std::u16string_view text) {
    if (Nothing(text) || !Ready()) {
        return;
    }
    // Write stands first so that it runs even when the flag is already set, and a failed write
    // does not clear the flag.
    asideSinceOwn_ = Write(AsideName(), text) == 0 || asideSinceOwn_;
}

void Drafts::Start() {
    struct Ended {
        std::wstring path;
        FILETIME changed;
        std::u16string text;
    };
    std::vector<Ended> ended;
    for (const WIN32_FIND_DATAW& found : Found(folder_ + L"\\*" + Suffix)) {
        const std::wstring name = found.cFileName;
        const std::wstring path = folder_ + L"\\" + name;
        // The system's pattern also matches short 8.3 names, so the ending is checked on the long
        // one. The draft of a live run may be written at this moment and is left alone.
        if (!EndsWith(name, Suffix) || name == ownName_ || RunIsLive(folder_, name)) {
            continue;
        }
        std::string bytes;
        if (disk::ReadWhole(path, bytes)) {
            continue;
        }
        store::DraftText draft = store::DecodeDraft(bytes);
        if (draft.header.state == store::DraftState::Newer) {
            continue; // for the Merolipa that wrote it
        }
        if (draft.header.state != store::DraftState::Good) {
            std::wstring target = path + AsideSuffix;
            // A damaged draft is renamed rather than deleted, and an earlier one is not replaced:
            // the second of the same name gets 2 after the suffix, the next 3.
            for (int n = 2; GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
                target = path + AsideSuffix + std::to_wstring(n);
            }
            MoveFileW(path.c_str(), target.c_str());
            continue;
        }
        ended.push_back({path, found.ftLastWriteTime, std::move(draft.text)});
    }
    // A write cut short leaves its temporary file; the draft itself is whole.
    // The system's ".*" also matches no extension at all: the drafts themselves.
    for (const WIN32_FIND_DATAW& found : Found(folder_ + L"\\*" + Suffix + L".*")) {
        const std::wstring name = found.cFileName;
        const std::size_t at = name.rfind(Suffix + L".");
        if (at == std::wstring::npos) {
            continue;
        }
        // For D-T-M-77 with the suffix and then .77-5000-1.tmp, this is the name up to and
        // including the suffix, which is what RunOf needs. A live run may still be writing its
        // temporary file.
        const std::wstring draft = name.substr(0, at + Suffix.size());
        if (name.find(AsideSuffix) == std::wstring::npos && !RunIsLive(folder_, draft)) {
            DeleteFileW((folder_ + L"\\" + name).c_str());
        }
    }
    // Old drafts go once they are past both limits; a draft of nothing, of
    // the start text or of a text a newer draft also holds goes at once.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // File times count units of 100 nanoseconds, ten million a second. The days are widened first,
    // so the product is worked out in 64 bits.
    const ULONGLONG oldest = (ULONGLONG(now.dwHighDateTime) << 32 | now.dwLowDateTime) -
                             ULONGLONG(store::KeptDays) * 24 * 3600 * 10000000ULL;
    // Points into `ended`, which must not grow or shrink from here on.
    std::vector<const std::u16string*> kept;
    for (const Ended& draft : ended) {
        const bool copy =
            std::any_of(kept.begin(), kept.end(), [&](const auto* t) { return *t == draft.text; });
        const ULONGLONG changed = ULONGLONG(draft.changed.dwHighDateTime) << 32 | draft.changed.dwLowDateTime;
        // Age alone removes nothing until KeptRuns newer drafts are kept, and a recent draft stays
        // however many there are.
        const bool old = int(kept.size()) >= store::KeptRuns && changed < oldest;
        if (Nothing(draft.text) || copy || old) {
            DeleteFileW(draft.path.c_str());
        } else {
            kept.push_back(&draft.text);
        }
    }
}

std::vector<Drafts::Listed> Drafts::List() const {
    std::vector<Listed> listed;
    for (const WIN32_FIND_DATAW& found : Found(folder_ + L"\\*" + Suffix)) {
        const std::wstring name = found.cFileName;
        std::string bytes;
        // The names are checked before the read, so that files not to be listed are not loaded.
        if (!EndsWith(name, Suffix) || name == ownName_ || disk::ReadWhole(folder_ + L"\\" + name, bytes)) {
            continue;
        }
        const store::DraftText draft = store::DecodeDraft(bytes);
        if (draft.header.state != store::DraftState::Good) {
            continue;
        }
        const std::u16string& text = draft.text;
        std::u16string start = text.substr(0, std::min(text.size(), StartReach));
        start.erase(std::find_if(start.begin(), start.end(), IsBreak), start.end());
        std::u16string end;
        if (start.size() < text.size()) {
            // Starts no earlier than where `start` stopped, so the two never overlap: 300 units
            // without a break give 0 to 119 and 180 to 299.
            end = text.substr(std::max(text.size() - std::min(text.size(), StartReach), start.size()));
            // base() is just past the last break, or the beginning when there is none, so ab LF cd
            // leaves cd. A text that ends in a break has an empty end.
            end.erase(end.begin(), std::find_if(end.rbegin(), end.rend(), IsBreak).base());
        }
        listed.push_back(
            {folder_ + L"\\" + name, found.ftLastWriteTime, draft.header.characters, start, end});
    }
    return listed;
}
