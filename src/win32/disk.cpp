/*
 * Reads a file whole and replaces one whole, giving the system's error code, or 0 for success.
 * Both move the bytes in a loop of bounded calls, each going on from where the last one stopped.
 * WriteWhole builds the new content under another name, and the steps from there to the rename
 * depend on their order. ErrorWords turns such a code into text for a person.
 */
#include "disk.h"

namespace disk {

// Use `bytes` on 0 alone: after a failed read it still has the file's full size, though not all of
// it was read.
DWORD ReadWhole(const std::wstring& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD error = 0;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        error = GetLastError();
    } else {
        bytes.assign(std::size_t(size.QuadPart), '\0');
        for (std::size_t done = 0; done < bytes.size();) {
            DWORD read = 0;
            // ReadFile counts in a DWORD, which a std::size_t may not fit, so one call asks for at
            // most 16 MiB.
            const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1 << 24));
            if (!ReadFile(file, &bytes[done], want, &read, nullptr)) {
                error = GetLastError();
                break;
            }
            if (read == 0) {
                bytes.resize(done); // shorter than it said: what there is
                break;
            }
            done += read;
        }
    }
    CloseHandle(file);
    return error;
}

DWORD WriteWhole(const std::wstring& path, std::string_view bytes) {
    // Beside the file, so the rename stays on its disk; named for this
    // process and moment, so two writers never share one.
    static unsigned count = 0;
    const std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++count) +
                                   L".tmp";
    // CREATE_NEW fails on a name in use, so no file is overwritten, and the return below leaves
    // nothing to delete.
    HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD error = 0;
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        DWORD written = 0;
        const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1 << 24));
        if (!WriteFile(file, bytes.data() + done, want, &written, nullptr)) {
            error = GetLastError();
        } else if (written == 0) {
            error = ERROR_DISK_FULL; // a write that stops short
        }
        done += written;
    }
    // Flushed before the rename, so `path` does not come to name a file whose content is still in
    // the cache.
    if (!error && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    // Closed even after an error, and before the rename, which the handle's lack of sharing would
    // block; the first error is the one kept.
    if (!CloseHandle(file) && !error) {
        error = GetLastError();
    }
    if (!error &&
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error) {
        DeleteFileW(temporary.c_str());
    }
    return error;
}

std::wstring ErrorWords(DWORD error) {
    wchar_t* words = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring said = length ? std::wstring(words, length) : L"error " + std::to_wstring(error);
    // The words were copied above, so the system's buffer can go.
    LocalFree(words);
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L'.')) {
        said.pop_back();
    }
    return said;
}

} // namespace disk
