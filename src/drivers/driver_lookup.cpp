// Matching drivers by words of their brand, model and file name.
#include "drivers/driver_lookup.h"

#include <cctype>

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const std::string& text, const std::string& lower_word) {
    return lower(text).find(lower_word) != std::string::npos;
}

}  // namespace

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::string file_name(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool has_wdr_ending(const std::string& name) {
    return name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".wdr";
}

std::string file_stem(const std::string& file) {
    std::string name = file_name(file);
    if (name.size() > 4 && has_wdr_ending(name)) name.resize(name.size() - 4);
    return name;
}

std::vector<const Driver*> drivers_matching(const std::vector<Driver>& library, const std::vector<std::string>& words) {
    std::vector<const Driver*> found;
    for (const Driver& d : library) {
        bool all = true;
        for (const std::string& w : words) {
            const std::string lw = lower(w);
            all = all && (contains(d.brand, lw) || contains(d.model, lw) || contains(file_stem(d.file), lw));
        }
        if (all) found.push_back(&d);
    }
    return found;
}

std::vector<const Driver*> drivers_named(const std::vector<Driver>& library, const std::string& argument) {
    std::vector<const Driver*> exact;
    const std::string wanted = lower(argument);
    for (const Driver& d : library)
        if (lower(file_stem(d.file)) == wanted) exact.push_back(&d);
    if (!exact.empty()) return exact;
    return drivers_matching(library, words_of(argument));
}
