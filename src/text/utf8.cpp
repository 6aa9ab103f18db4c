// Checking and converting UTF-8 text that comes from files.
#include "text/utf8.h"

// i must lie below s.size(): at s.size() the terminating zero would pass as a character of length
// 1.
std::size_t utf8_length(const std::string& s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    // The high bits of the first byte give the length. A continuation byte (10xxxxxx) or one from
    // 0xf8 up starts no character and gives 0.
    std::size_t n = (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    const char32_t c = utf8_code(s, i, n);
    // The smallest code point that needs n bytes, indexed by n. The bytes c0 af decode to 0x2f,
    // below least[2] = 0x80, so this overlong form is refused.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return n;
}

char32_t utf8_code(const std::string& s, std::size_t i, std::size_t length) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (length == 1) return b;
    // The shift leaves the first byte's payload: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. Thus
    // e2 82 ac gives 0x2, then 0x82, then 0x20ac.
    char32_t c = b & (0x7fu >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3fu);
    return c;
}

bool is_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; 0 where it has none.
constexpr char16_t windows_1252_high[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

}  // namespace

// c must be a valid code point: a surrogate would come out as three bytes that utf8_length
// refuses.
void append_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
}

std::string utf8_from_windows_1252(const std::string& bytes) {
    std::string s;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        // 0x80 becomes U+20AC, written e2 82 ac; 0x81 has no entry and stays U+0081, written c2
        // 81.
        if (b >= 0x80 && b < 0xa0 && windows_1252_high[b - 0x80] != 0) c = windows_1252_high[b - 0x80];
        append_utf8(s, c);
    }
    return s;
}

bool acts_unseen(char32_t c) {
    return (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

std::string printable(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = utf8_length(text, i);
        const char32_t c = n ? utf8_code(text, i, n) : 0;
        // Newline and tab fall under b < 0x20 and become '?' too.
        if (n == 0 || b < 0x20 || b == 0x7f || (c >= 0x80 && c < 0xa0) || acts_unseen(c)) {
            s += '?';
            i += n ? n : 1;
            continue;
        }
        s.append(text, i, n);
        i += n;
    }
    return s;
}
