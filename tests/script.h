// Piped input for the dialogues, written as a user types it: keys at a menu
// and numbers entered with Enter.
#pragma once

#include <initializer_list>
#include <string>

class Script {
public:
    // Keys read one by one, with no Enter: a menu's digit, a list's choice.
    Script& keys(const std::string& typed) {
        text_ += typed;
        return *this;
    }
    // Any key, where the program waits for one.
    Script& any_key() { return keys(" "); }
    // Numbers, each typed and ended with Enter.
    Script& enter(std::initializer_list<const char*> numbers) {
        for (const char* n : numbers) text_ += std::string(n) + "\n";
        return *this;
    }
    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }

private:
    std::string text_;
};
