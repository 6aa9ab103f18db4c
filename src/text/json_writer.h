// JSON text, written as it is built: objects and arrays, numbers in their
// shortest round-trip digits, strings escaped as JSON requires.
#pragma once

#include <string>

class JsonWriter {
public:
    // indented: a member or an element a line, indented two columns a depth
    // (the design files); otherwise all on one line.
    explicit JsonWriter(bool indented = false) : indented_(indented) {}

    // A member of the object being written (key given) or an element of the
    // array being written (key nullptr).
    JsonWriter& begin_object(const char* key = nullptr);
    JsonWriter& end_object();
    JsonWriter& begin_array(const char* key = nullptr);
    JsonWriter& end_array();
    JsonWriter& number(const char* key, double value);
    JsonWriter& integer(const char* key, long long value);
    JsonWriter& string(const char* key, const std::string& value);
    JsonWriter& boolean(const char* key, bool value);
    // A value already written as JSON.
    JsonWriter& literal(const char* key, const std::string& json);

    const std::string& text() const { return text_; }

private:
    void member(const char* key);
    JsonWriter& open(const char* key, char bracket);  // an object or an array begins
    JsonWriter& close(char bracket);
    void line_break();
    std::string text_;
    bool first_ = true;  // no member or element written yet at this depth
    bool indented_ = false;
    int depth_ = 0;
};

// A string as JSON writes it, quotes included: control characters (C0, DEL,
// C1), the characters that reorder or hide text unseen (bidirectional
// controls, zero-width characters: \u202e) and bytes that are not UTF-8
// escaped, so nothing of it acts on a terminal or disguises what is shown:
// what the text shows as ? (printable).
std::string json_string(const std::string& text);
