// UTF-8 text from untrusted sources: checked, converted from Windows-1252,
// and made safe to show on a terminal.
#pragma once

#include <cstddef>
#include <string>

// The length of the valid UTF-8 character at s[i] (no overlong form, no
// surrogate, nothing beyond U+10FFFF), 0 when none starts there.
std::size_t utf8_length(const std::string& s, std::size_t i);
// The code point of the valid character at s[i] of that length.
char32_t utf8_code(const std::string& s, std::size_t i, std::size_t length);

bool is_utf8(const std::string& s);

// Appends the code point c in UTF-8.
void append_utf8(std::string& s, char32_t c);

// Bytes of Windows-1252 as UTF-8 (the five bytes it leaves undefined as the
// C1 controls of the same number).
std::string utf8_from_windows_1252(const std::string& bytes);

// Characters that move or hide text without showing themselves: zero-width
// marks and joiners, the line and paragraph separators, the bidirectional
// embeddings, overrides and isolates, and the zero-width no-break space.
bool acts_unseen(char32_t c);

// The text with every control character (C0, DEL, C1), every character
// that reorders or hides text unseen (bidirectional controls, zero-width
// characters) and every byte that is not UTF-8 made a '?': nothing of it
// acts on a terminal or disguises what is shown.
std::string printable(const std::string& text);
