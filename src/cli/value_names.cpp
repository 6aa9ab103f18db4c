// The values' names of a message: each option looked up among the values
// the request gives and those it took from the design file.
#include "cli/value_names.h"

#include <algorithm>

#include "cli/design_file.h"
#include "cli/designs.h"

namespace {

bool contains(const std::vector<std::string>& options, const std::string& option) {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// The options of a list ("--a, --b"), in order.
std::vector<std::string> listed(const std::string& options) {
    std::vector<std::string> list;
    // For "--a, --b" the first pass cuts at 3 and moves to 5, the second ends at the size, 8, and
    // moves to 10, which stops the loop. The <= lets an empty string still give one empty entry,
    // so front() on the list is valid.
    for (std::size_t at = 0; at <= options.size();) {
        const std::size_t end = std::min(options.find(", ", at), options.size());
        list.push_back(options.substr(at, end - at));
        at = end + 2;
    }
    return list;
}

}  // namespace

// The request is kept by reference and must outlive this object, while its given options are
// gathered once, here.
ValueNames::ValueNames(const Request& request) : request_(request), given_(design_values_of(request)) {}

std::string ValueNames::operator()(const std::string& options, const std::string& typed) {
    const ValueOrigins& o = request_.origins;
    const std::vector<std::string> list = listed(options);
    std::string option = list.front();
    // If several of the listed options are given, the last one is named.
    for (const std::string& each : list)
        if (contains(given_, each)) option = each;
    const bool given = contains(given_, option);
    std::string member = o.design_file.empty() ? "" : design_member(option);
    // A given value keeps its option unless it came from the file; one not given does so once
    // anything was typed.
    if (member.empty() || (given ? !contains(o.from_file, option) : o.typed))
        return given ? option : typed.empty() ? options : typed;
    // error() reads this flag, so a message's names must be looked up before it is called.
    names_member_ = true;
    return member;
}

void ValueNames::concern(const std::vector<std::string>& options) {
    for (const std::string& option : options)
        if (contains(given_, option) && contains(request_.origins.from_file, option)) names_member_ = true;
}

UsageError ValueNames::error(const std::string& message) const {
    UsageError e;
    e.names_file = names_member_;
    e.file_alone = names_member_ && !request_.origins.typed;
    e.message = names_member_ ? request_.origins.design_file + ": " + message : message;
    return e;
}

UsageError ValueNames::error(const char* code, const std::string& field, const TextValues& values) const {
    UsageError e = error(text(code, values));
    e.code = code;
    e.field = field;
    return e;
}
