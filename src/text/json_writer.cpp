// A small JSON writer for the command line's results.
#include "text/json_writer.h"

#include <cstdio>

#include "text/number_text.h"
#include "text/utf8.h"

// Appends JSON to one string, placing commas and line breaks from its own state. Values and
// opening brackets go through member, which writes the comma, the break and the key: first_ tells
// whether a comma is due, depth_ how far to indent. open and close change both, so begin and end
// calls must pair in order, with a key inside an object and none inside an array.
void JsonWriter::line_break() {
    if (indented_ && depth_ > 0) text_ += "\n" + std::string(2 * static_cast<std::size_t>(depth_), ' ');
}

void JsonWriter::member(const char* key) {
    if (!first_) text_ += ',';
    first_ = false;
    line_break();
    if (key) text_ += json_string(key) + (indented_ ? ": " : ":");
}

JsonWriter& JsonWriter::open(const char* key, char bracket) {
    member(key);
    text_ += bracket;
    first_ = true;
    ++depth_;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    --depth_;
    if (!first_) line_break();
    // line_break writes nothing at depth 0, so the outermost bracket gets its newline here; an
    // empty object stays {}.
    if (indented_ && !first_ && depth_ == 0) text_ += '\n';
    text_ += bracket;
    // The closed value is itself a member of its parent, so the next one there takes a comma, as
    // in [[],1].
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::begin_object(const char* key) { return open(key, '{'); }
JsonWriter& JsonWriter::end_object() { return close('}'); }
JsonWriter& JsonWriter::begin_array(const char* key) { return open(key, '['); }
JsonWriter& JsonWriter::end_array() { return close(']'); }

JsonWriter& JsonWriter::number(const char* key, double value) {
    member(key);
    // A value that is not finite becomes null, as JSON has no number for it.
    text_ += json_number(value);
    return *this;
}

JsonWriter& JsonWriter::integer(const char* key, long long value) {
    member(key);
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::string(const char* key, const std::string& value) {
    member(key);
    text_ += json_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(const char* key, bool value) {
    member(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::literal(const char* key, const std::string& json) {
    member(key);
    text_ += json;
    return *this;
}

namespace {

void escape(std::string& out, unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", code);
    out += buf;
}

}  // namespace

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass
        // the test for below 0x20.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (b < 0x20 || b == 0x7f) {
            escape(out, b);
            ++i;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (std::size_t n = utf8_length(text, i)) {
            // A C1 control (U+0080 to U+009F) is escaped like the others, and
            // so is what would reorder or hide the text unseen (U+202E).
            const char32_t c = utf8_code(text, i, n);
            if (c < 0xa0 || acts_unseen(c))
                escape(out, static_cast<unsigned>(c));
            else
                out.append(text, i, n);
            i += n;
        } else {
            // Only one byte is skipped, so valid text right after a bad byte is kept.
            escape(out, 0xfffd);  // not UTF-8: the replacement character
            ++i;
        }
    }
    return out + "\"";
}
