// The number scanner against a plain statement of the entry rule: a regular
// expression for the grammar, strtod for the value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "text/number_text.h"

namespace {

// The length of the number at the start of text by the rule, 0 if none.
std::size_t reference_length(const std::string& text) {
    static const std::regex mantissa("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)");
    static const std::regex exponent("[eE][+-]?[0-9]+");
    std::smatch m;
    if (!std::regex_search(text, m, mantissa, std::regex_constants::match_continuous)) return 0;
    auto n = static_cast<std::size_t>(m.length(0));
    if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        // An exponent letter always begins an exponent, which must have its digits.
        std::string rest = text.substr(n);
        if (!std::regex_search(rest, m, exponent, std::regex_constants::match_continuous)) return 0;
        n += static_cast<std::size_t>(m.length(0));
    }
    if (std::isinf(std::strtod(text.substr(0, n).c_str(), nullptr))) return 0;  // beyond a double
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1024) return 0;  // the reference's regular expressions recurse per character
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double untouched = 12345.5;
    double value = untouched;
    std::size_t n = scan_number(text.data(), text.size(), value);
    if (n != reference_length(text)) std::abort();
    if (n == 0) {
        if (value != untouched) std::abort();  // nothing stored
        return 0;
    }
    double expected = std::strtod(text.substr(0, n).c_str(), nullptr);
    if (!(value == expected && std::signbit(value) == std::signbit(expected))) std::abort();
    return 0;
}
