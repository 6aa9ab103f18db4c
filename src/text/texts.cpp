// The texts looked up by their codes and their placeholders filled in.
#include "text/texts.h"

#include <cstring>

namespace {

// The value of the placeholder `name` (of `length` characters), or nullptr.
const std::string* value_of(const TextValues& values, const char* name, std::size_t length) {
    // `name` points into the middle of a text and has no terminator of its own, so the length is
    // compared first. Without that test "low" would match a value named "lowest" by its first
    // three characters. If two values share a name, the first one is used. The pointer returned
    // points into `values` and is good only while that vector is unchanged.
    for (const TextValue& v : values)
        if (std::strlen(v.name) == length && std::strncmp(v.name, name, length) == 0) return &v.value;
    return nullptr;
}

// Goes through the text once, from left to right. A value put in is not scanned again, so braces
// inside a value, such as a file name's, stay as they are. "{value}{unit}" with the values "12"
// and " l" gives "12 l".
std::string filled(const char* text, const TextValues& values) {
    std::string s;
    for (const char* p = text; *p != '\0';) {
        // The name runs to the nearest closing brace. A brace that is never closed gives no name
        // and is copied like any other character.
        const char* close = *p == '{' ? std::strchr(p, '}') : nullptr;
        const std::string* value = close ? value_of(values, p + 1, static_cast<std::size_t>(close - p - 1)) : nullptr;
        if (value) {
            s += *value;
            p = close + 1;
        } else {
            // Moves on by one character only, not past the closing brace, so a placeholder that
            // starts inside an unmatched one is still found: in "{{a}" the first brace is copied
            // and {a} is then filled in.
            s += *p++;
        }
    }
    return s;
}

}  // namespace

// Searches from the first row to the last, so the table needs no sorting, and of two rows with the
// same code only the first is ever found. The pointer is to the table's own row, which lives as
// long as the program.
const TextEntry* text_entry(const char* code) {
    for (std::size_t i = 0; i < polish_texts.count; ++i)
        if (std::strcmp(polish_texts.entries[i].code, code) == 0) return &polish_texts.entries[i];
    return nullptr;
}

std::string text(const char* code, const TextValues& values) {
    const TextEntry* entry = text_entry(code);
    // A code without a row is returned unfilled, and the values given with it are dropped.
    return entry ? filled(entry->text, values) : std::string(code);
}

// Does no filling: a placeholder in the row would reach the user as {name}. When the code has no
// row, the pointer returned is the caller's own `code`, which lasts only as long as the caller
// keeps it.
const char* label_text(const char* code) {
    const TextEntry* entry = text_entry(code);
    return entry ? entry->text : code;
}

// Only the code and the values go into the text. d.field is not used, so a caller that wants the
// option named must write it itself, unless the row's text already names it.
std::string diagnostic_text(const Diagnostic& d) { return text(d.code.c_str(), d.values); }
