// The page's bindings of the core: the command line run on the page's own
// drivers (the bundled library, unpacked in memory, and the files the user
// opened during the visit), and a timing of the driver search.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_system.h"
#include "core/ideal_driver_search.h"
#include "drivers/wdr_reader.h"
#include "text/utf8.h"

namespace {

// A driver file the user opened, kept for the visit.
struct PageFile {
    std::string name;
    std::string bytes;
    Driver driver;
};

std::vector<Driver> bundled;   // the library the page carries
std::vector<PageFile> opened;  // the user's files

std::string bytes_of(const emscripten::val& array) {
    const std::vector<std::uint8_t> v = emscripten::vecFromJSArray<std::uint8_t>(array);
    return std::string(v.begin(), v.end());
}

const PageFile* opened_file(const std::string& name) {
    for (const PageFile& f : opened)
        if (f.name == name) return &f;
    return nullptr;
}

FileSystem page_drivers() {
    FileSystem source;
    source.library = [](const std::vector<std::string>&, DriverLibrary& library, std::string&) {
        library.drivers = bundled;
        for (const PageFile& f : opened) library.drivers.push_back(f.driver);
        return true;
    };
    source.kind = [](const std::string& path) {
        return opened_file(path) ? PathKind::regular_file : PathKind::missing;
    };
    source.read = [](const std::string& path, std::string& bytes, std::string& error) {
        const PageFile* f = opened_file(path);
        if (!f) {
            error = "ten plik nie zostal otwarty na tej stronie";
            return false;
        }
        bytes = f->bytes;
        return true;
    };
    source.write = [](const std::string&, const std::string&, std::string& error) {
        error = "strona nie zapisuje plikow: wykres SVG tylko na standardowe wyjscie (--svg -)";
        return false;
    };
    return source;
}

std::uint32_t read_u32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

}  // namespace

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// The command line with these arguments.
RunResult run(const std::vector<std::string>& args) {
    CommandResult r = run_command_line(args, page_drivers());
    return {r.status, r.out, r.err};
}

// The bundled library from its packed form: for each file, the length of its
// name, the name, the length of its bytes and the bytes (lengths as four
// bytes, lowest first). Returns the number of drivers.
int load_library(const emscripten::val& packed) {
    const std::string s = bytes_of(packed);
    bundled.clear();
    for (std::size_t at = 0; at + 4 <= s.size();) {
        const std::uint32_t name_length = read_u32(s, at);
        if (at + 4 + name_length + 4 > s.size()) break;
        const std::string name = s.substr(at + 4, name_length);
        at += 4 + name_length;
        const std::uint32_t length = read_u32(s, at);
        if (at + 4 + length > s.size()) break;
        DriverFile f = read_driver_file(s.substr(at + 4, length), name);
        at += 4 + length;
        if (f.is_driver) bundled.push_back(f.driver);
    }
    return static_cast<int>(bundled.size());
}

// A user's driver file, kept for the visit: "" when it is a driver, else why not.
std::string open_driver_file(const std::string& name, const emscripten::val& bytes) {
    const std::string file_bytes = bytes_of(bytes);
    DriverFile f = read_driver_file(file_bytes, name);
    if (!f.is_driver) return f.reason;
    // A file opened again under its name replaces the one before, at the end.
    opened.erase(std::remove_if(opened.begin(), opened.end(), [&](const PageFile& o) { return o.name == name; }),
                 opened.end());
    opened.push_back({name, file_bytes, f.driver});
    return "";
}

// The time of one driver search, over `times` searches, in milliseconds.
double time_search(double vb, double f3, double fb, int times) {
    search_ideal_driver(vb, f3, fb);  // the grid is built at the first search
    const double start = emscripten_get_now();
    for (int i = 0; i < times; ++i) search_ideal_driver(vb, f3, fb);
    return (emscripten_get_now() - start) / times;
}

EMSCRIPTEN_BINDINGS(rezonatrix) {
    emscripten::register_vector<std::string>("Arguments");
    emscripten::value_object<RunResult>("RunResult")
        .field("status", &RunResult::status)
        .field("out", &RunResult::out)
        .field("err", &RunResult::err);
    emscripten::function("run", &run);
    emscripten::function("loadLibrary", &load_library);
    emscripten::function("openDriverFile", &open_driver_file);
    emscripten::function("timeSearch", &time_search);
    emscripten::function("printable", &printable);
}
