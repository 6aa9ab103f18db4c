// Whole-file writing on Windows: a file on a disk replaced through a file
// of the write's own beside its final path, a device (NUL, CON) or a file
// of several hard links written in place.
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <random>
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

// A write's own part beside the target: NAME.XXXXXX.part, XXXXXX drawn at
// random, NAME cut short (between characters) where the whole would be
// longer than a name may be. The write holds its part open from its making
// to its move over the target, sharing it for that move alone: a part that
// can be opened without sharing is held by no write, left by one that was
// stopped, and the next write of the same target removes it, as it does the
// NAME.part of the program's earlier versions.
constexpr std::size_t random_letters = 6;
constexpr std::size_t longest_name = 255;  // UTF-16 units of a name on NTFS, bytes under wine
constexpr const wchar_t* part_ending = L".part";
constexpr std::size_t part_ending_size = 5;

struct PartPlace {
    std::wstring folder;  // with its separator at the end, or "" for the current folder
    std::wstring name;    // the target's
    std::wstring stem;    // the name, cut short where needed
};

// The name cut short to `room` bytes of UTF-8 (wine keeps names in UTF-8,
// and a UTF-16 unit never takes fewer), between characters.
std::wstring cut_to(const std::wstring& name, std::size_t room) {
    std::size_t bytes = 0, i = 0;
    while (i < name.size()) {
        const wchar_t c = name[i];
        const bool pair = c >= 0xd800 && c <= 0xdbff && i + 1 < name.size();
        const std::size_t size = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + size > room) break;
        bytes += size;
        i += pair ? 2 : 1;
    }
    return name.substr(0, i);
}

PartPlace part_place(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    PartPlace p;
    p.folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    p.name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    p.stem = cut_to(p.name, longest_name - 1 - random_letters - part_ending_size);
    return p;
}

std::wstring random_part_name(const std::wstring& stem) {
    static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 draw{std::random_device{}() ^ GetCurrentProcessId()};
    std::wstring name = stem + L".";
    for (std::size_t i = 0; i < random_letters; ++i) name += letters[draw() % (sizeof letters / sizeof *letters - 1)];
    return name + part_ending;
}

// Whether a name of the folder is a part of a write of this target.
bool part_of(const std::wstring& entry, const PartPlace& p) {
    if (_wcsicmp(entry.c_str(), (p.name + part_ending).c_str()) == 0) return true;
    const std::size_t start = p.stem.size() + 1;
    if (entry.size() != start + random_letters + part_ending_size ||
        _wcsnicmp(entry.c_str(), (p.stem + L".").c_str(), start) != 0 ||
        _wcsicmp(entry.c_str() + start + random_letters, part_ending) != 0)
        return false;
    for (std::size_t i = start; i < start + random_letters; ++i)
        if (!std::iswalnum(entry[i])) return false;
    return true;
}

// Removes the folder's parts of the target that no write holds open;
// folders and links under such a name stay.
void remove_stale_parts(const PartPlace& p) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((p.folder + p.stem + L"*" + part_ending).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !part_of(found.cFileName, p))
            continue;
        // Opened without sharing: only where no other handle is open, and gone when closed.
        HANDLE h = CreateFileW((p.folder + found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new part, open for writing and shared for its move alone; its path in part.
HANDLE new_part(const PartPlace& p, DWORD attributes, std::wstring& part) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        part = p.folder + random_part_name(p.stem);
        HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS))
            return h;
    }
    return INVALID_HANDLE_VALUE;
}

// The part moved over the target. A target that another write has just
// put in place may be open for a moment yet: the move is tried again.
bool moved_over(const std::wstring& part, const std::wstring& path) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD code = GetLastError();
        if (attempt == 50 || (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION)) return false;
        Sleep(attempt < 10 ? 1 : 10);
    }
}

// The text in a part of this write's own, flushed, with the old file's
// attributes, and moved over the target while the write holds it: writes
// of one target at once each put their whole text in its place (the last
// one moved stays). attributes: the old file's, 0 when there is none.
bool replace_whole(const std::wstring& path, DWORD attributes, const std::string& text, std::string& error) {
    const PartPlace place = part_place(path);
    remove_stale_parts(place);
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    std::wstring part;
    HANDLE h = new_part(place, kept, part);
    if (h == INVALID_HANDLE_VALUE) {
        fail(error, GetLastError());
        error += " (folder " + utf8(place.folder.empty() ? L"." : place.folder.substr(0, place.folder.size() - 1)) +
                 ": plik jest zapisywany obok jako " + utf8(place.stem) + ".*.part i zamieniany)";
        return false;
    }
    bool done = write_all(h, text) && FlushFileBuffers(h) && moved_over(part, path);
    const DWORD code = GetLastError();
    CloseHandle(h);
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
