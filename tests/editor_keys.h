// Typed bytes fed to the line editor, cut into keys as the key reader cuts them.
#pragma once

#include <string>

#include "console/key_decoder.h"
#include "console/line_editor.h"

struct Fed {
    LineEditor::Outcome outcome = LineEditor::Outcome::editing;
    std::string echo;
};

// Splits typed bytes into keys as the key reader does and feeds them; stops
// at the first outcome that ends the line.
inline Fed feed(LineEditor& e, const std::string& typed) {
    Fed f;
    const auto* bytes = reinterpret_cast<const unsigned char*>(typed.data());
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t n = key_length(bytes + at, typed.size() - at);
        f.outcome = e.key(typed.data() + at, n, f.echo);
        at += n;
        if (f.outcome != LineEditor::Outcome::editing) break;
    }
    return f;
}
