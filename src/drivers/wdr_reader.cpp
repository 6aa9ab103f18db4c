// The .wdr reader: the [Driver] section's keys, numbers with a decimal
// point or comma moved from SI units to the program's in their text, names
// as UTF-8 or Windows-1252; files in UTF-16 and with any line ends.
#include "drivers/wdr_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/air.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

std::string_view trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The values the reader takes: the names, and each field of the record.
struct Values {
    std::string_view brand, model;
    std::string_view text[driver_field_count];
    bool brand_given = false, model_given = false;
    bool given[driver_field_count] = {};

    // The first value of each key stays.
    void take(std::string_view key, std::string_view value) {
        if (!brand_given && same_letters(key, "Brand")) brand = value, brand_given = true;
        if (!model_given && same_letters(key, "Model")) model = value, model_given = true;
        for (int k = 0; k < driver_field_count; ++k)
            if (!given[k] && same_letters(key, driver_fields[k].file_key)) text[k] = value, given[k] = true;
    }
    std::string_view of(double Driver::*member) const { return text[&driver_field(member) - driver_fields]; }
};

// The values of the first [Driver] section (section and key names in any
// case, the first of a repeated key winning, as Windows reads INI files);
// false when the file has no such section.
bool driver_section(std::string_view bytes, Values& values) {
    bool found = false, inside = false;
    std::size_t at = bytes.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;  // a byte-order mark
    while (at < bytes.size()) {
        // A line ends at LF, CR LF or a CR alone (old Mac files).
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = trimmed(bytes.substr(at, end - at));
        at = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            if (found && inside) break;  // the [Driver] section has ended
            inside = same_letters(trimmed(line.substr(1, line.size() - 2)), "Driver");
            found = found || inside;
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inside || eq == std::string_view::npos || line[0] == ';') continue;
        values.take(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
    }
    return found;
}

// A number of the file, its decimal point moved `shift` places to the right
// in its text, so that the value in the program's unit is the double nearest
// to the file's decimal value times the power of ten. 0 when the value is
// not a finite number above 0 (unknown).
double number(std::string_view text, int shift) {
    std::string s(text);
    std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        if (s.find('.') != std::string::npos || s.find(',', comma + 1) != std::string::npos) return 0;
        s[comma] = '.';  // a decimal comma
    }
    ScannedNumber n = scan_decimal(s.data(), s.size());
    if (s.empty() || n.length != s.size() || !(n.value > 0) || !std::isfinite(n.value)) return 0;
    if (shift == 0) return n.value;
    // The point moved: the exponent raised by shift, the exponent's own value
    // kept within a range strtod reads to 0 or infinity anyway.
    const std::size_t e = s.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string::npos) {
        const bool negative = s[e + 1] == '-';
        for (std::size_t k = e + 1; k < s.size(); ++k)
            if (s[k] >= '0' && s[k] <= '9' && exponent < 100000) exponent = exponent * 10 + (s[k] - '0');
        if (negative) exponent = -exponent;
    }
    const std::string moved = s.substr(0, e) + "e" + std::to_string(exponent + shift);
    double v = std::strtod(moved.c_str(), nullptr);
    return std::isfinite(v) && v > 0 ? v : 0;
}

std::string name_text(std::string_view value) {
    const std::string t(value);
    return is_utf8(t) ? t : utf8_from_windows_1252(t);
}

// Qts from its parts, and Vas from the cone's area and the suspension's
// compliance: Vas = rho0 c^2 Sd^2 Cms (SI, then in litres).
void derive(Driver& d, const Values& values) {
    if (d.qts == 0 && d.qes > 0 && d.qms > 0)
        d.qts = static_cast<double>(static_cast<long double>(d.qes) * d.qms / (static_cast<long double>(d.qes) + d.qms));
    const double sd_si = number(values.of(&Driver::sd), 0), cms_si = number(values.of(&Driver::cms), 0);
    if (d.vas == 0 && sd_si > 0 && cms_si > 0) {
        long double v = air_stiffness * sd_si * sd_si * cms_si * 1000;
        d.vas = std::isfinite(static_cast<double>(v)) ? static_cast<double>(v) : 0;
    }
}

// UTF-16 text (little or big endian, told by its byte-order mark, or by
// the zero bytes of ASCII text without one) as UTF-8; a lone surrogate as
// U+FFFD. Other bytes are returned as they are.
std::string utf8_from_utf16(const std::string& bytes) {
    const bool little_mark = bytes.compare(0, 2, "\xff\xfe") == 0, big_mark = bytes.compare(0, 2, "\xfe\xff") == 0;
    const bool little_bare = bytes.size() >= 4 && bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0;
    const bool big_bare = bytes.size() >= 4 && bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0;
    if (!little_mark && !big_mark && !little_bare && !big_bare) return bytes;
    const bool little = little_mark || little_bare;
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? a | b << 8 : b | a << 8);
    };
    std::string text;
    for (std::size_t i = little_mark || big_mark ? 2 : 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xd800 && c < 0xdc00 && i + 3 < bytes.size() && unit(i + 2) >= 0xdc00 && unit(i + 2) < 0xe000) {
            c = 0x10000 + ((c - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
            i += 2;
        } else if (c >= 0xd800 && c < 0xe000) {
            c = 0xfffd;
        }
        append_utf8(text, c);
    }
    return text;
}

}  // namespace

DriverFile read_driver_file(const std::string& bytes, const std::string& file_name) {
    DriverFile f;
    if (bytes.size() > largest_driver_file) {
        f.reason = larger_than_text(largest_driver_file);
        return f;
    }
    const std::string utf8 = utf8_from_utf16(bytes);
    Values values;
    if (!driver_section(utf8, values)) {
        f.reason = text("driver_file.no_section");
        return f;
    }
    Driver& d = f.driver;
    d.file = file_name;
    d.brand = name_text(values.brand);
    d.model = name_text(values.model);
    for (int k = 0; k < driver_field_count; ++k)
        d.*driver_fields[k].member = number(values.text[k], driver_fields[k].shift);
    derive(d, values);
    if (d.fs == 0)
        f.reason = text("driver_file.no_fs");
    else if (d.qts == 0)
        f.reason = text("driver_file.no_qts");
    else if (d.vas == 0)
        f.reason = text("driver_file.no_vas");
    f.is_driver = f.reason.empty();
    return f;
}
