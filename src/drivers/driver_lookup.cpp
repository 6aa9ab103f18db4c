// Matching drivers by their file names, by shortened names, by words of
// their brand, model and file name, and the nearest names to a mistyped one.
#include "drivers/driver_lookup.h"

#include <algorithm>
#include <cctype>

#include "text/utf8.h"

const char* const name_ellipsis = "\xe2\x80\xa6";  // U+2026

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const std::string& text, const std::string& lower_word) {
    return lower(text).find(lower_word) != std::string::npos;
}

bool starts_with(const std::string& s, const std::string& start) { return s.compare(0, start.size(), start) == 0; }
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::vector<const Driver*> named_by_file(const std::vector<Driver>& library, const std::string& argument) {
    std::vector<const Driver*> found;
    const std::string wanted = lower(argument);
    for (const Driver& d : library)
        if (lower(d.file) == wanted || lower(file_stem(d.file)) == wanted) found.push_back(&d);
    return found;
}

// "start…end": the files whose names begin with start and end with end.
std::vector<const Driver*> named_by_shortened(const std::vector<Driver>& library, const std::string& argument) {
    std::vector<const Driver*> found;
    const std::size_t at = argument.find(name_ellipsis);
    if (at == std::string::npos) return found;
    const std::string start = lower(argument.substr(0, at)), end = lower(argument.substr(at + 3));
    if (end.find(name_ellipsis) != std::string::npos) return found;
    for (const Driver& d : library) {
        const std::string name = lower(d.file);
        if (name.size() >= start.size() + end.size() && starts_with(name, start) && ends_with(name, end))
            found.push_back(&d);
    }
    return found;
}

// The fewest edits (a letter put in, left out or changed) that make the
// word a part of the text: an approximate search for a substring.
constexpr std::size_t longest_compared = 100;  // longer arguments get no suggestion
std::size_t edits_to_part(const std::string& word, const std::string& text) {
    std::vector<std::size_t> row(text.size() + 1, 0), next(text.size() + 1);
    for (std::size_t i = 1; i <= word.size(); ++i) {
        next[0] = i;
        for (std::size_t j = 1; j <= text.size(); ++j)
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (word[i - 1] == text[j - 1] ? 0 : 1)});
        row.swap(next);
    }
    return *std::min_element(row.begin(), row.end());
}

constexpr std::size_t suggestions = 3;

std::vector<const Driver*> closest_names(const std::vector<Driver>& library, const std::string& argument) {
    std::vector<const Driver*> closest;
    const std::string wanted = lower(argument);
    if (wanted.empty() || wanted.size() > longest_compared) return closest;
    // A third of the letters may be wrong, at least one.
    const std::size_t allowed = std::max<std::size_t>(1, wanted.size() / 3);
    std::vector<std::pair<std::size_t, const Driver*>> near;
    for (const Driver& d : library) {
        const std::size_t edits = std::min(edits_to_part(wanted, lower(file_stem(d.file))),
                                           edits_to_part(wanted, lower(d.brand + " " + d.model)));
        if (edits <= allowed) near.push_back({edits, &d});
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < near.size() && i < suggestions; ++i) closest.push_back(near[i].second);
    return closest;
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

bool looks_like_path(const std::string& argument) {
    return has_wdr_ending(argument) || argument.find_first_of("/\\") != std::string::npos;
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

DriverLookup look_up_driver(const std::vector<Driver>& library, const std::string& argument) {
    DriverLookup lookup;
    const std::vector<std::string> words = words_of(argument);
    if (words.empty()) return lookup;  // blanks name no driver
    lookup.found = named_by_file(library, argument);
    if (lookup.found.empty()) lookup.found = named_by_shortened(library, argument);
    if (lookup.found.empty()) lookup.found = drivers_matching(library, words);
    if (lookup.found.empty()) lookup.closest = closest_names(library, argument);
    return lookup;
}

std::string shortened_name(const Driver& driver, std::size_t width, const std::vector<Driver>& library) {
    const std::string& name = driver.file;
    // The characters' starts, counted by code point (a byte that is no
    // UTF-8 counts as one).
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size();) {
        starts.push_back(i);
        const std::size_t n = utf8_length(name, i);
        i += n ? n : 1;
    }
    if (starts.size() <= width || width < 3) return name;
    const std::size_t room = width - 1;
    auto with_start = [&](std::size_t kept_start) {
        return name.substr(0, starts[kept_start]) + name_ellipsis + name.substr(starts[starts.size() - (room - kept_start)]);
    };
    // Two thirds of the room to the start (the brand), the rest to the end
    // (what tells files of one model apart, "#2.wdr"); where another file
    // has that start and end too, the split moves a character at a time to
    // either side until this file is the only one.
    const std::size_t balanced = (room * 2 + 2) / 3;
    std::vector<std::size_t> splits = {balanced};
    for (std::size_t step = 1; step < room; ++step) {
        if (balanced + step < room) splits.push_back(balanced + step);
        if (balanced > step) splits.push_back(balanced - step);
    }
    for (std::size_t kept_start : splits) {
        std::string shortened = with_start(kept_start);
        const std::vector<const Driver*> found = named_by_shortened(library, shortened);
        if (found.size() == 1 && found.front() == &driver) return shortened;
    }
    return with_start(balanced);
}
