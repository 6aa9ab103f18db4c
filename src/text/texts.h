// The texts a user reads, by their codes: one table per language (the
// Polish one in texts_pl.cpp), each row a code, its text with named
// placeholders ({frequency}) and a note for the translator where the text
// alone does not say where it stands; and the diagnostics (warnings and
// errors) as codes with the option they concern and their values, their
// text made from the table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TextEntry {
    const char* code;  // "port.velocity_over": what the text says, by its subject
    const char* text;  // with placeholders {name}, each filled with a value
    const char* note;  // for the translator: where it stands, what its values are; "" where obvious
};

// The table of texts in one language.
struct TextTable {
    const TextEntry* entries;
    std::size_t count;
};
extern const TextTable polish_texts;

// A placeholder's value, already written as the text shows it ("105.448").
struct TextValue {
    const char* name;
    std::string value;
};
using TextValues = std::vector<TextValue>;

// The text of a code with its placeholders filled in; a placeholder with
// no value stays as it is written ({name}). A code not in the table gives
// the code itself (the tests keep every code used in the table).
std::string text(const char* code, const TextValues& values = {});

// The text of a code as the table holds it, for a text without
// placeholders (a result's name): it lasts as long as the program. A code
// not in the table gives the code itself.
const char* label_text(const char* code);

// The row of a code, or nullptr.
const TextEntry* text_entry(const char* code);

// A warning or an error: its code, the command-line option it concerns
// ("--diameter"; "" where none), and the values its text takes.
struct Diagnostic {
    std::string code;
    std::string field;
    TextValues values;
};

// The diagnostic's text as the table gives it.
std::string diagnostic_text(const Diagnostic& diagnostic);
