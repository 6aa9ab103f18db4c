// The driver folders on Windows: the shipped library beside the program,
// then drivers\ beside the program and %APPDATA%\rezonatrix\drivers.
#include <windows.h>

#include <string>

#include "platform/data_folders.h"
#include "platform/windows_text.h"

namespace {

std::wstring program_folder() {
    std::wstring path(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    // n is 0 on failure: the path becomes empty, no slash is found and the result is the current
    // folder.
    path.resize(n);
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

bool is_folder(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    // The failure value has every bit set, so the directory bit alone would pass a missing path.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

DriverFolders default_driver_folders() {
    DriverFolders found;
    std::vector<std::string>& folders = found.folders;
    const std::wstring here = program_folder();
    for (const std::wstring& shipped : {here + L"\\..\\share\\rezonatrix\\drivers", here + L"\\share\\rezonatrix\\drivers"}) {
        found.shipped_looked_in.push_back(utf8(shipped));
        // The loop runs on after a find: both candidates are listed as looked in, but only the
        // first that exists joins the folders.
        if (!found.shipped_found && is_folder(shipped)) {
            folders.push_back(utf8(shipped));
            found.shipped_found = true;
        }
    }
    folders.push_back(utf8(here + L"\\drivers"));
    std::wstring appdata(32768, L'\0');
    DWORD n = GetEnvironmentVariableW(L"APPDATA", &appdata[0], static_cast<DWORD>(appdata.size()));
    // n is 0 for an unset variable and the size needed for one too long for the buffer; either way
    // this folder is left out.
    if (n > 0 && n < appdata.size()) {
        appdata.resize(n);
        folders.push_back(utf8(appdata + L"\\rezonatrix\\drivers"));
    }
    return found;
}
