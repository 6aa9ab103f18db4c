// Runs the built program with its input from a file (Windows hosts, and
// wine): the same ProgramRun as on POSIX.
#include <windows.h>

#include <cstdio>
#include <string>

#include "program.h"

namespace {

std::wstring wide(const std::string& s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

// One argument as the C runtime of the program splits its command line back.
std::wstring quoted(const std::wstring& arg) {
    std::wstring q = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        q.append(backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

// The build knows the program by its path on the build machine; under wine
// a path from / lies on drive Z:.
std::string program_path() {
    std::string path = REZ_BINARY;
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/') c = '\\';
        path = "Z:" + path;
    }
    return path;
}

HANDLE inheritable(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileW(wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &sa, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun run_command(const std::vector<std::string>& args) { return run_program("", false, args); }

ProgramRun run_program(const std::string& input, bool merge, const std::vector<std::string>& args) {
    const std::string in_path = temporary_file(), out_path = temporary_file(), err_path = temporary_file();
    if (std::FILE* f = std::fopen(in_path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    HANDLE in = inheritable(in_path, false), out = inheritable(out_path, true);
    HANDLE err = merge ? out : inheritable(err_path, true);
    std::wstring command = quoted(wide(program_path()));
    for (const std::string& a : args) command += L" " + quoted(wide(a));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    ProgramRun r;
    // Under wine a new process now and then dies while wine sets it up,
    // before any code of the program has run (its imports are the system's
    // alone), and CreateProcess says ERROR_INTERNAL_ERROR. Nothing of the
    // program ran, so such a start is simply made again.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi) != 0;
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (started) {
        // A program that hangs is ended, so that the test fails instead.
        if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) {
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, INFINITE);
            r.err = "the program did not end";
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        r.exit_code = static_cast<int>(code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    } else {
        r.err = "the program did not start: error " + std::to_string(GetLastError());
    }
    CloseHandle(in);
    CloseHandle(out);
    if (!merge) CloseHandle(err);
    r.out = file_contents(out_path);
    r.err += merge ? "" : file_contents(err_path);
    for (const std::string& p : {in_path, out_path, err_path}) std::remove(p.c_str());
    return r;
}
