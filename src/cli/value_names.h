// The names the command line's messages give a request's values: the
// options as typed, or the members of the design file they came from, so
// that a message about an opened file names what is in it.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

// The names of one message's values. A value that came from the design file
// opened is named by its member there ("box.fb"), a typed one by its
// option; a value not given, by its member where nothing of the design was
// typed beside the file (the file is then all there is to mend), else by
// its option. A message that names a member begins with the file's name.
class ValueNames {
public:
    explicit ValueNames(const Request& request);
    // The name of an option's value; `options` may list several ("--a, --b"),
    // of which the one the request gives is named. Where none is given and
    // the name is not a member: `typed`, else the list as it is.
    std::string operator()(const std::string& options, const std::string& typed = "");
    // The message is about these options' values, though it does not name them.
    void concern(const std::vector<std::string>& options);
    // The usage error of the message: the file's name before it where it
    // names a member, the file alone at fault where nothing was typed beside it.
    UsageError error(const std::string& message) const;
    // The usage error of a code, its text from the table of texts with the
    // values' names in it, and the option it concerns.
    UsageError error(const char* code, const std::string& field, const TextValues& values) const;

private:
    const Request& request_;
    std::vector<std::string> given_;  // the options of the design's values the request gives
    bool names_member_ = false;
};
