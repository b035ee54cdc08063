#pragma once

// Files on the Windows API, as the store writes them on Linux: a file read
// whole, and a file written whole or not at all.

#include <windows.h>

#include <string>
#include <string_view>

namespace disk {

// The file's bytes; 0, or the system's error.
DWORD ReadWhole(const std::wstring& path, std::string& bytes);

// Writes `bytes` to a temporary file beside `path`, checking every write,
// flushes it and renames it over `path`; on any failure the temporary file
// goes and `path` is as it was. Returns 0, or the system's error.
DWORD WriteWhole(const std::wstring& path, std::string_view bytes);

// The system's words for an error.
std::wstring ErrorWords(DWORD error);

} // namespace disk
