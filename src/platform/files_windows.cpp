// Whole-file writing on Windows: a file on a disk replaced through a file
// beside its final path, a device (NUL, CON) or a file of several hard links
// written in place.
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/windows_text.h"
#include "text/messages.h"

namespace {

bool fail(std::string& error, DWORD code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n > 0 && text ? std::wstring(text, n) : L"error " + std::to_wstring(code);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    error = utf8(message);
    return false;
}

bool write_all(HANDLE h, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        DWORD put = 0;
        DWORD chunk = left > 65536 ? 65536 : static_cast<DWORD>(left);
        if (!WriteFile(h, p, chunk, &put, nullptr)) return false;
        if (put == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        p += put;
        left -= put;
    }
    return true;
}

bool write_in_place(const std::wstring& path, bool on_disk, const std::string& text, std::string& error) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail(error, GetLastError());
    bool written = write_all(h, text) && (!on_disk || SetEndOfFile(h));
    DWORD code = GetLastError();
    CloseHandle(h);
    return written || fail(error, code);
}

// A new file beside the target, NAME.part, flushed, given the old file's
// attributes and moved over it; a part left by a write that was stopped is
// removed by the next write of the same target. attributes: the old
// file's, 0 when there is none.
bool replace_whole(const std::wstring& path, DWORD attributes, const std::string& text, std::string& error) {
    const std::wstring part = path + L".part";
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; h == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        if (!DeleteFileW(part.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) break;
        h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        fail(error, GetLastError());
        const std::size_t slash = path.find_last_of(L"\\/");
        error += " (folder " + utf8(slash == std::wstring::npos ? L"." : path.substr(0, slash)) +
                 ": plik jest zapisywany obok jako " + utf8(part.substr(slash == std::wstring::npos ? 0 : slash + 1)) +
                 " i zamieniany)";
        return false;
    }
    bool done = write_all(h, text) && FlushFileBuffers(h);
    DWORD code = GetLastError();
    CloseHandle(h);
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (done && kept) done = SetFileAttributesW(part.c_str(), kept), code = GetLastError();
    if (done && !MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        done = false, code = GetLastError();
    if (!done) {
        DeleteFileW(part.c_str());
        return fail(error, code);
    }
    return true;
}

}  // namespace

bool read_file(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail(error, GetLastError());
    // A pipe or a device (CON) would wait for its writer: only files on a disk are read.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        error = not_a_regular_file;
        return false;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            DWORD code = GetLastError();
            CloseHandle(h);
            return fail(error, code);
        }
        if (got == 0) break;
        bytes.append(buf, got);
        if (bytes.size() >= limit) {
            bytes.resize(limit);
            break;
        }
    }
    CloseHandle(h);
    return true;
}

bool write_file(const std::string& path, const std::string& text, std::string& error) {
    const std::wstring target = wide(path);
    // Opened without access to learn what it is: links are followed.
    HANDLE h = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return replace_whole(target, 0, text, error);
        return fail(error, code);
    }
    const bool on_disk = GetFileType(h) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = on_disk && GetFileInformationByHandle(h, &info);
    std::wstring final_path(MAX_PATH, L'\0');
    DWORD n = known ? GetFinalPathNameByHandleW(h, &final_path[0], MAX_PATH, FILE_NAME_NORMALIZED) : 0;
    if (n >= MAX_PATH) {
        final_path.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, &final_path[0], n + 1, FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || info.nNumberOfLinks > 1 || n == 0)
        return write_in_place(target, on_disk, text, error);
    final_path.resize(n);
    return replace_whole(final_path, info.dwFileAttributes, text, error);
}
