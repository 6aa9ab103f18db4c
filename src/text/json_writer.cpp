// A small JSON writer for the command line's results.
#include "text/json_writer.h"

#include <cstdio>

#include "text/number_text.h"
#include "text/utf8.h"

void JsonWriter::member(const char* key) {
    if (!first_) text_ += ',';
    first_ = false;
    if (key) text_ += json_string(key) + ":";
}

JsonWriter& JsonWriter::open(const char* key, char bracket) {
    member(key);
    text_ += bracket;
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::begin_object(const char* key) { return open(key, '{'); }
JsonWriter& JsonWriter::end_object() { return close('}'); }
JsonWriter& JsonWriter::begin_array(const char* key) { return open(key, '['); }
JsonWriter& JsonWriter::end_array() { return close(']'); }

JsonWriter& JsonWriter::number(const char* key, double value) {
    member(key);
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
            // A C1 control (U+0080 to U+009F) is escaped like the others.
            const char32_t c = utf8_code(text, i, n);
            if (c < 0xa0)
                escape(out, static_cast<unsigned>(c));
            else
                out.append(text, i, n);
            i += n;
        } else {
            escape(out, 0xfffd);  // not UTF-8: the replacement character
            ++i;
        }
    }
    return out + "\"";
}
