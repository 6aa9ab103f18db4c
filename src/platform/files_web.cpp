// Files on the web page: it has none. The page gives its drivers from
// memory and takes its charts from the standard output.
#include "platform/files.h"

bool read_file(const std::string&, std::size_t, std::string&, std::string& error) {
    error = "strona nie ma plikow";
    return false;
}

bool write_file(const std::string&, const std::string&, std::string& error) {
    error = "strona nie ma plikow";
    return false;
}
