// The command line: the fuzz input split into arguments at line ends. Its
// drivers come from the disk, its charts are written nowhere (a write to
// the disk flushes it, which takes longer than an input may on a busy
// disk). It runs in a folder of its own, which holds two impedance curves
// for --fit (free.zma, and mass.zma with a mass added), and arguments with
// a '/' are left out, so that nothing it reads lies elsewhere.
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_system.h"
#include "core/air.h"

namespace {

// The disk's drivers, and writes that go nowhere; a path that names a
// folder (".", "..") cannot be written, as on the disk.
FileSystem files_without_writes() {
    FileSystem files = files_on_disk();
    files.write = [](const std::string& path, const std::string&, std::string& error) {
        if (path == "." || path == "..") {
            error = "Is a directory";
            return false;
        }
        return true;
    };
    return files;
}

// A driver's curve, Re 6 ohm, Qms 4.4, Qes 0.44, Le 0.5 mH, resonating at fs,
// from 10 Hz to 20 kHz.
void write_curve(const char* name, double fs) {
    std::ofstream file(name);
    for (int i = 0; i < 200; ++i) {
        const double f = 10 * std::pow(2000.0, i / 199.0), x = f / fs - fs / f;
        const std::complex<double> z =
            6.0 + std::complex<double>(0, 2 * pi * f * 0.5e-3) + 60.0 / std::complex<double>(1, 4.4 * x);
        file << f << ' ' << std::abs(z) << ' ' << std::arg(z) * 180 / pi << '\n';
    }
}

bool ends_lines(const std::string& s) { return s.empty() || s.back() == '\n'; }

// The JSON text outside its strings: where a number that is not one would stand.
std::string outside_strings(const std::string& json) {
    std::string out;
    bool inside = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (inside) {
            if (json[i] == '\\') ++i;
            else if (json[i] == '"') inside = false;
        } else if (json[i] == '"') {
            inside = true;
        } else {
            out += json[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/rezonatrix-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    write_curve("free.zma", 40);
    write_curve("mass.zma", 28.857);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.find('/') != std::string::npos) return 0;
    std::vector<std::string> args;
    for (std::size_t at = 0; at <= input.size() && args.size() < 40;) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        args.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    static const FileSystem files = files_without_writes();
    CommandResult r = run_command_line(args, files);
    if (r.status < 0 || r.status > 2) std::abort();
    if (r.status != 0 && !r.out.empty()) std::abort();  // an error prints nothing on the standard output
    if (r.status != 0 && r.err.empty()) std::abort();   // and says why
    if (!ends_lines(r.out) || !ends_lines(r.err)) std::abort();
    if (r.status == 2 && r.err.find('\n') != r.err.size() - 1) std::abort();  // one line
    if (r.status == 0 && r.out.front() == '{') {
        // JSON: one object on one line, every number finite or null.
        if (r.out.find('\n') != r.out.size() - 1 || r.out[r.out.size() - 2] != '}') std::abort();
        const std::string values = outside_strings(r.out);
        for (const char* never : {"nan", "inf", "null"})
            if (values.find(never) != std::string::npos) std::abort();
    }
    return 0;
}
