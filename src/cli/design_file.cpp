// The design file: JSON read with nlohmann-json into the command line's
// request and the records of its driver and radiator, and written back; its
// members' keys are those of the table of parameters.
#include "cli/design_file.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "design/parameters.h"
#include "text/json_writer.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/texts.h"
#include "text/utf8.h"

// Reads a design file into a SavedDesign and writes one back, both led by the table of parameters,
// so that a number or count in the table needs no code of its own here. Reading parses the JSON,
// checks the format's name and the version, then goes through the members; the first value that
// breaks a rule throws a Refusal, which read_design_file turns into the reason it returns. Writing
// leaves out what the request does not give, and reading takes a missing member as not given. The
// arrays of names below serve both directions.
const char* const design_format = "rezonatrix-design";

namespace {

using Json = nlohmann::json;

// Numbers come in two kinds: a quantity lives in given and given_set, a plain number in a member
// of numbers. The functions here that read or set a number choose between the two places.
bool is_number(const Parameter& p) { return p.role == ParameterRole::quantity || p.role == ParameterRole::number; }

NumberKey number_key(const Parameter& p) {
    // The member pointer is null for a quantity, and design_number and set_design_number tell the
    // two kinds apart by that.
    return {p.design.group, p.design.key, p.name, p.quantity, p.role == ParameterRole::number ? p.number : nullptr};
}

std::vector<NumberKey> number_keys() {
    std::vector<NumberKey> keys;
    for (const Parameter* p : design_parameters())
        if (is_number(*p)) keys.push_back(number_key(*p));
    return keys;
}

}  // namespace

// Built once, when the program's static objects are initialised, in the order of
// design_parameters.
const std::vector<NumberKey> design_numbers = number_keys();

namespace {

// The counts: each an integer above 0, as the options take them.
constexpr unsigned long long largest_count = 999999999;  // nine digits, as the options read them

// A member's key in the design file, by the option that gives its value.
const char* key_of(const char* option) { return parameter_named(option)->design.key; }

// The request's number of a row (one of the six quantities or a typed number).
std::optional<double> number_of(const Request& r, const Parameter& p) {
    // A plain number is itself optional. A quantity is a bare double, so given_set has to say
    // whether it was given; without that test a value not given would be taken for a real one.
    if (p.role == ParameterRole::number) return r.numbers.*p.number;
    if (!r.given_set.has(p.quantity)) return std::nullopt;
    return r.given.*quantity_member(p.quantity);
}

// The order must be that of WiringChoice: the writer indexes this array by the enumerator and the
// reader casts the index back.
const char* const wiring_names[] = {"parallel", "series"};
// The order must be that of DriverSource, for the same reason. "typed" is missing because it means
// that there is no record at all, and read_saved handles it before looking here.
const char* const source_names[] = {"library", "file", "fit"};

// The forms of a port by their names in the file, in the order a message lists them.
struct PortFormName {
    PortForm form;
    const char* name;
};
const PortFormName port_forms[] = {{PortForm::area, "area"},     {PortForm::diameter, "diameter"},
                                   {PortForm::rect, "rect"},     {PortForm::square, "square"},
                                   {PortForm::length, "length"}};

// The option of a port's form, front or rear; nullptr where there is none.
const Parameter* port_option(PortForm form, bool rear) {
    // The same form has separate rows for the front and the rear port, told apart by their role.
    for (const Parameter& p : parameters())
        if (p.role == (rear ? ParameterRole::rear_port : ParameterRole::port) && p.port == form) return &p;
    return nullptr;
}

// ---- reading

// A design that is not one: the reason, with the place of the value.
struct Refusal {
    std::string reason;
};

// Gives the dotted path shown in messages: group "driver/typed" and key "fs" become
// "driver.typed.fs"; an empty group gives the key alone.
std::string place(const std::string& group, const char* key) {
    std::string p = group;
    for (char& c : p)
        if (c == '/') c = '.';
    return p.empty() ? key : p + "." + key;
}

// Leaves the reading at once, however deep, for the handler in read_design_file. Callers therefore
// need no error path after it.
[[noreturn]] void refuse(const std::string& where, const std::string& why) { throw Refusal{where + ": " + why}; }

// The code of a JSON value's type in the table of texts.
const char* type_code(const Json& v) {
    if (v.is_object()) return "json_type.object";
    if (v.is_array()) return "json_type.array";
    if (v.is_string()) return "json_type.string";
    if (v.is_boolean()) return "json_type.boolean";
    if (v.is_null()) return "json_type.null";
    return "json_type.number";
}

// `expected`: the code of the type expected.
[[noreturn]] void wrong_type(const std::string& where, const char* expected, const Json& v) {
    // The JSON words go in as values for the types' texts, so that a translation cannot alter
    // them.
    const TextValues json_words = {{"true", "true"}, {"false", "false"}, {"null", "null"}};
    refuse(where, text("design_file.wrong_type",
                       {{"expected", text(expected, json_words)}, {"found", text(type_code(v), json_words)}}));
}

// The member of an object, or nullptr where it has none.
const Json* member(const Json& object, const char* key) {
    // For a value that is not an object nlohmann's find gives end(), so this returns nullptr there
    // and does not throw.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The group's object ("a/b": b in a), or nullptr where there is none.
const Json* group_of(const Json& root, const std::string& group) {
    // Goes down one level for each part between slashes. A part that is missing means the group is
    // not given; a part that is there but is no object is refused under the path walked so far.
    const Json* at = &root;
    std::string walked;
    // For "driver/typed" the parts start at 0 and 7. The last part ends at the size, 12, so from
    // becomes 13 and the loop stops.
    for (std::size_t from = 0; from <= group.size();) {
        std::size_t to = group.find('/', from);
        if (to == std::string::npos) to = group.size();
        const std::string key = group.substr(from, to - from);
        walked += (walked.empty() ? "" : ".") + key;
        at = member(*at, key.c_str());
        if (!at) return nullptr;
        if (!at->is_object()) wrong_type(walked, "json_type.object", *at);
        from = to + 1;
    }
    return at;
}

// Integers are accepted too and become doubles: 30 and 30.0 read the same.
double number_at(const Json& v, const std::string& where) {
    if (!v.is_number()) wrong_type(where, "json_type.number", v);
    return v.get<double>();
}

std::string string_at(const Json& v, const std::string& where) {
    if (!v.is_string()) wrong_type(where, "json_type.string", v);
    return v.get<std::string>();
}

// A value of the option's: its rules' reason prefixed with the place.
double option_number(const Json& v, const std::string& where, const char* option) {
    const double x = number_at(v, where);
    // The same rules as for the option on the command line, so a file cannot bring in a number
    // that the option would refuse.
    const std::string why = number_refusal(option, x);
    if (!why.empty()) refuse(where, text("design_file.as_option", {{"reason", why}, {"option", option}}));
    return x;
}

// Returns the index of the name. The list for the message grows along the way and is complete only
// when no name matched, which is when it is needed.
std::size_t choice_at(const Json& v, const std::string& where, const char* const* names, std::size_t count) {
    const std::string s = string_at(v, where);
    std::string all;
    for (std::size_t i = 0; i < count; ++i) {
        if (s == names[i]) return i;
        all += (i ? ", " : "") + std::string(names[i]);
    }
    refuse(where, text("usage.one_of_expected", {{"names", all}, {"value", printable(s)}}));
}

// Takes the count from the array's type, so that adding a name to an array needs no change at the
// calls.
template <std::size_t n>
std::size_t choice_at(const Json& v, const std::string& where, const char* const (&names)[n]) {
    return choice_at(v, where, names, n);
}

void read_count(const Json& v, const std::string& where, std::optional<int>& count) {
    // The JSON type decides, not the value: 4 is an integer, 4.0 is not and is refused.
    if (!v.is_number_integer()) wrong_type(where, "json_type.integer", v);
    // The parser holds integers from 0 up as unsigned and negative ones as signed. Subtracting 1
    // tests both ends at once: 0 wraps round to the largest value and fails, 999999999 becomes
    // 999999998 and passes, 1000000000 fails. A negative number fails the test for 1 or more.
    const bool in_range =
        v.is_number_unsigned() ? v.get<unsigned long long>() - 1 < largest_count : v.get<long long>() >= 1;
    if (!in_range) refuse(where, text("design_file.count_outside"));
    // The range check above must come first: it is what makes the value fit an int.
    count = static_cast<int>(v.get<long long>());
}

// The numbers, then the counts, in the order of their places in the design.
void read_numbers(const Json& root, Request& r) {
    // Goes through the table, not the file, so a member that the table does not know is passed
    // over without an error.
    for (const Parameter* p : design_parameters()) {
        if (!is_number(*p) && p->role != ParameterRole::count) continue;
        const Json* g = group_of(root, p->design.group);
        const Json* v = g ? member(*g, p->design.key) : nullptr;
        if (!v) continue;
        const std::string where = place(p->design.group, p->design.key);
        if (p->role == ParameterRole::count)
            read_count(*v, where, r.*p->count);
        else
            set_design_number(r, number_key(*p), option_number(*v, where, p->name));
    }
}

// A missing group gives the default PortRequest. Once the group is there, its form and the sides
// that the form needs must be there too.
PortRequest read_port(const Json& root, const char* key, bool rear) {
    PortRequest p;
    const Json* g = group_of(root, key);
    if (!g) return p;
    const Json* form = member(*g, "form");
    if (!form) refuse(place(key, "form"), text("design_file.missing"));
    // Has room for the whole table of forms; forms says how many entries are filled, since a form
    // without an option for this port is left out.
    const char* names[std::size(port_forms)];
    std::size_t forms = 0;
    for (const PortFormName& f : port_forms)
        if (port_option(f.form, rear)) names[forms++] = f.name;
    const PortFormName& f = port_forms[choice_at(*form, place(key, "form"), names, forms)];
    p.form = f.form;
    p.option = port_option(f.form, rear)->name;
    // Reads one side under the rules of the form's own option, so it relies on p.option having
    // been set above. A rectangle's two sides go through the same option.
    auto side = [&](const char* k) {
        const Json* v = member(*g, k);
        if (!v) refuse(place(key, k), text("design_file.missing"));
        return option_number(*v, place(key, k), p.option.c_str());
    };
    if (f.form == PortForm::rect) {
        p.a = side("a");
        p.b = side("b");
    } else {
        p.a = side("value");
    }
    return p;
}

// A driver's record: its names and the driver fields' values, each finite
// and not below 0.
Driver read_record(const Json& values, const std::string& where) {
    if (!values.is_object()) wrong_type(where, "json_type.object", values);
    Driver d;
    if (const Json* v = member(values, "brand")) d.brand = string_at(*v, where + ".brand");
    if (const Json* v = member(values, "model")) d.model = string_at(*v, where + ".model");
    for (const DriverField& f : driver_fields) {
        // A missing field keeps the value Driver starts with; record_json in turn leaves out
        // fields that are 0.
        const Json* v = member(values, f.key);
        if (!v) continue;
        const std::string at = where + "." + f.key;
        const double x = number_at(*v, at);
        // Written as a negated comparison so that a NaN would be refused as well.
        if (!(x >= 0)) refuse(at, text("number.not_negative_expected", {{"value", json_number(x)}}));
        d.*f.member = x;
    }
    return d;
}

std::string from_base64(const std::string& text, const std::string& where);

// The record of a driver or a radiator and where it came from; none where
// it was typed.
std::optional<SavedDriver> read_saved(const Json& g, const std::string& where, bool radiator) {
    // The source decides which other members are required: a file name for library and file, the
    // contents for file, the curves for fit. The values are needed for these three sources. Other
    // members that do not belong to the source are not looked at.
    const Json* source = member(g, "source");
    if (!source) refuse(where + ".source", text("design_file.missing"));
    const std::string at = where + ".source";
    // A typed driver has no record; its numbers are picked up later by read_numbers.
    if (source->is_string() && source->get<std::string>() == "typed") return std::nullopt;
    SavedDriver s;
    s.source = static_cast<DriverSource>(choice_at(*source, at, source_names));
    if (radiator && s.source != DriverSource::file) refuse(at, text("design_file.radiator_source", {{"file", "file"}, {"typed", "typed"}}));
    const Json* values = member(g, "values");
    if (!values) refuse(where + ".values", text("design_file.missing"));
    s.record = read_record(*values, where + ".values");
    const Driver& d = s.record;
    // The least a record must hold, each above 0: fs, qts and vas for a driver, fs, vas, sd and
    // qms for a radiator. The test is needed because read_record accepts missing fields and zeros.
    if (radiator ? !(d.fs > 0 && d.vas > 0 && d.sd > 0 && d.qms > 0) : !(d.fs > 0 && d.qts > 0 && d.vas > 0))
        refuse(where + ".values", text(radiator ? "design_file.radiator_values" : "design_file.driver_values"));
    if (s.source != DriverSource::fit) {
        const Json* file = member(g, "file");
        if (!file) refuse(where + ".file", text("design_file.missing"));
        s.record.file = string_at(*file, where + ".file");
        if (s.record.file.empty()) refuse(where + ".file", text("design_file.empty_file_name"));
    }
    if (s.source == DriverSource::file) {
        const Json* text = member(g, "contents");
        const Json* base64 = member(g, "contents_base64");
        // The local variable text hides the function of that name, hence the :: before the call.
        if (!text && !base64) refuse(where + ".contents", ::text("design_file.missing"));
        // Plain contents win where both members are present; contents_base64 is then not read.
        s.contents = text ? string_at(*text, where + ".contents")
                          : from_base64(string_at(*base64, where + ".contents_base64"), where + ".contents_base64");
    }
    if (s.source == DriverSource::fit) {
        const Json* curves = member(g, "curves");
        if (!curves) refuse(where + ".curves", text("design_file.missing"));
        if (!curves->is_array()) wrong_type(where + ".curves", "json_type.array", *curves);
        for (std::size_t i = 0; i < curves->size(); ++i)
            s.curves.push_back(string_at((*curves)[i], where + ".curves[" + std::to_string(i) + "]"));
        // The fitted driver is named by its curve in free air, as when it was fitted.
        if (!s.curves.empty()) s.record.file = s.curves.front();
    }
    return s;
}

void read_drivers(const Json& root, SavedDesign& d) {
    Request& r = d.request;
    if (const Json* g = group_of(root, "driver")) {
        d.driver = read_saved(*g, "driver", false);
        // Without a record the request's driver fields stay as they are, and the design rests on
        // the typed numbers.
        if (d.driver) {
            r.driver = true;
            // A fit without curves has no file name, so the name made from the record stands in
            // for it.
            r.driver_argument = d.driver->record.file.empty() ? driver_name(d.driver->record) : d.driver->record.file;
        }
    }
    // A radiator group may hold numbers alone, so a missing source is no error here, unlike in the
    // driver's group.
    if (const Json* g = group_of(root, "radiator"); g && member(*g, "source")) {
        d.radiator = read_saved(*g, "radiator", true);
        if (d.radiator) r.radiator_file = d.radiator->record.file;
    }
    if (const Json* g = group_of(root, "drivers")) {
        if (const Json* v = member(*g, key_of("--wiring")))
            r.wiring = static_cast<WiringChoice>(choice_at(*v, "drivers.wiring", wiring_names));
        if (const Json* v = member(*g, key_of("--isobaric"))) {
            if (!v->is_boolean()) wrong_type("drivers.isobaric", "json_type.boolean", *v);
            r.isobaric = v->get<bool>();
        }
    }
}

// The order of the steps decides which fault is reported when a file has several, since the first
// one ends the reading.
void read_design(const Json& root, SavedDesign& d) {
    Request& r = d.request;
    if (const Json* v = member(root, key_of("--title"))) r.title = string_at(*v, "title");
    if (const Json* v = member(root, key_of("--note"))) r.note = string_at(*v, "note");
    read_drivers(root, d);
    if (const Json* g = group_of(root, "box"))
        if (const Json* v = member(*g, key_of("--box"))) {
            // The names come from the request's own table of box types, so a file's box type is
            // valid or not depending on that table.
            const std::vector<const char*> names = box_type_names(*r.box_types);
            // Points into that table, which must therefore outlive the request and keep its rows
            // in place.
            r.box = &(*r.box_types)[choice_at(*v, "box.type", names.data(), names.size())];
        }
    read_numbers(root, r);
    r.port = read_port(root, "port", false);
    r.rear_port = read_port(root, "rear_port", true);
    if (const Json* g = group_of(root, "curves"))
        if (const Json* at = member(*g, key_of("--at"))) {
            if (!at->is_array()) wrong_type("curves.at", "json_type.array", *at);
            // Tested before the loop, so that a list that is too long is refused as a whole and
            // not for one of its entries.
            if (at->size() > most_at_frequencies)
                refuse("curves.at", text("design_file.as_option", {{"reason", too_many_at_frequencies()}, {"option", "--at"}}));
            for (std::size_t i = 0; i < at->size(); ++i)
                r.at.push_back(option_number((*at)[i], "curves.at[" + std::to_string(i) + "]", "--at"));
        }
}

// The version: an integer from 1, not above the one this program reads.
void check_version(const Json& root) {
    // Runs before the design is read, so a file from a newer program is refused for its version
    // and not for some member this one reads differently.
    const Json* v = member(root, "version");
    if (!v) throw Refusal{text("design_file.no_version")};
    // 1.0 is refused like text, being no integer in JSON's types. The unsigned branch catches 0,
    // the signed one negative numbers.
    if (!v->is_number_integer() || (v->is_number_unsigned() ? v->get<unsigned long long>() < 1 : v->get<long long>() < 1))
        throw Refusal{text("design_file.version_not_a_count")};
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(design_version))
        throw Refusal{text("design_file.version_newer", {{"version", std::to_string(v->get<unsigned long long>())},
                                                         {"read", std::to_string(design_version)},
                                                         {"program", "rezonatrix"}})};
}

// ---- base64, for a file's contents that are not UTF-8

const char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and takes four digits of six bits from them. The single byte "A"
// (65) gives the digits 16 and 16, then padding: "QQ==".
std::string to_base64(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as 0. The cast to unsigned char keeps bytes above 127 from
        // becoming negative and spilling into their neighbours' bits.
        auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) : 0u; };
        const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        // With n bytes left, digits 0 to n carry data and the rest are "=": one byte gives two
        // digits, two bytes give three.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= bytes.size() - i ? base64_digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string from_base64(const std::string& text, const std::string& where) {
    // Strict reading: whole groups of four, without line breaks or spaces. An empty string gives
    // empty contents.
    if (text.size() % 4 != 0) refuse(where, ::text("design_file.not_base64"));
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr would find the array's closing zero for a zero character, so that one is
            // sorted out first.
            const char* at = c ? std::strchr(base64_digits, c) : nullptr;
            // Padding counts only in the third and fourth place of the last group. Elsewhere "="
            // is not among the digits and is refused below, and so is a digit after padding, as in
            // "QQ=A".
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                // The shift is still needed, to leave the digits already read in their places
                // within the 24 bits.
                v <<= 6;
                continue;
            }
            if (!at || pad) refuse(where, ::text("design_file.not_base64"));
            v = v << 6 | static_cast<unsigned>(at - base64_digits);
        }
        // "QQ==" gives 0x410000 with two pads, so the first byte, 65, comes out and the other two
        // are skipped.
        out += static_cast<char>(v >> 16 & 255);
        if (pad < 2) out += static_cast<char>(v >> 8 & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

// ---- writing

// A number in its shortest digits that read back the same; a negative zero
// as "-0.0", which JSON readers keep negative.
void number_member(JsonWriter& j, const char* key, double v) {
    if (v == 0 && std::signbit(v))
        j.literal(key, "-0.0");
    else
        j.number(key, v);
}

void record_json(JsonWriter& j, const Driver& d) {
    j.begin_object("values");
    if (!d.brand.empty()) j.string("brand", d.brand);
    if (!d.model.empty()) j.string("model", d.model);
    // Zeros are left out.
    for (const DriverField& f : driver_fields)
        if (d.*f.member != 0) number_member(j, f.key, d.*f.member);
    j.end_object();
}

// The rows of one group's numbers and counts, in the order of their places.
std::vector<const Parameter*> rows_of(const std::string& group) {
    // The group must match exactly: "driver" does not bring in the rows of "driver/typed", which
    // are written as an object of their own.
    std::vector<const Parameter*> rows;
    for (const Parameter* p : design_parameters())
        if ((is_number(*p) || p->role == ParameterRole::count) && p->design.group == group) rows.push_back(p);
    return rows;
}

// Counts are not looked at here, so callers that need them test them separately.
bool any_number_in(const Request& r, const std::string& group) {
    for (const Parameter* p : rows_of(group))
        if (is_number(*p) && number_of(r, *p)) return true;
    return false;
}

bool any_count_in(const Request& r, const std::string& group) {
    for (const Parameter* p : rows_of(group))
        if (p->role == ParameterRole::count && r.*p->count) return true;
    return false;
}

// The numbers and counts of one group, in the order of their places.
void numbers_in(JsonWriter& j, const Request& r, const std::string& group) {
    // Writes into the object the caller has opened and skips what was not given, so a missing
    // value stays missing when the file is read back.
    for (const Parameter* p : rows_of(group)) {
        if (p->role == ParameterRole::count) {
            if (r.*p->count) j.integer(p->design.key, *(r.*p->count));
        } else if (const std::optional<double> v = number_of(r, *p)) {
            number_member(j, p->design.key, *v);
        }
    }
}

// A driver's or a radiator's record with where it came from, and the values
// typed over it.
void saved_json(JsonWriter& j, const char* key, const std::optional<SavedDriver>& s, const Request& r) {
    // The key is also the group's name in the table: "driver" or "radiator" finds the numbers
    // written directly in the object, and with "/typed" added those typed over the record.
    j.begin_object(key);
    j.string("source", s ? source_names[static_cast<int>(s->source)] : "typed");
    if (s && s->source != DriverSource::fit) j.string("file", s->record.file);
    if (s && s->source == DriverSource::file) {
        // A JSON string must be UTF-8. Contents in another encoding go out as base64, so that the
        // file's bytes come back unchanged.
        if (is_utf8(s->contents))
            j.string("contents", s->contents);
        else
            j.string("contents_base64", to_base64(s->contents));
    }
    if (s && s->source == DriverSource::fit) {
        j.begin_array("curves");
        for (const std::string& c : s->curves) j.string(nullptr, c);
        j.end_array();
    }
    if (s) record_json(j, s->record);
    // Kept apart from the record's values, so that reading back still tells what the file gave
    // from what was typed over it.
    const std::string typed = std::string(key) + "/typed";
    if (any_number_in(r, typed)) {
        j.begin_object("typed");
        numbers_in(j, r, typed);
        j.end_object();
    }
    numbers_in(j, r, key);
    j.end_object();
}

void port_json(JsonWriter& j, const char* key, const PortRequest& p) {
    if (p.form == PortForm::none) return;
    j.begin_object(key);
    for (const PortFormName& f : port_forms)
        if (f.form == p.form) j.string("form", f.name);
    if (p.form == PortForm::rect) {
        number_member(j, "a", p.a);
        number_member(j, "b", p.b);
    } else {
        // Forms other than a rectangle have one number, kept in a; read_port puts it back there.
        number_member(j, "value", p.a);
    }
    j.end_object();
}

// A group of numbers and counts, where the request gives any.
void group_json(JsonWriter& j, const Request& r, const char* group) {
    // An object with nothing in it is not written: the reader treats a missing group the same way.
    if (!any_number_in(r, group) && !any_count_in(r, group)) return;
    j.begin_object(group);
    numbers_in(j, r, group);
    j.end_object();
}

}  // namespace

std::optional<double> design_number(const Request& r, const NumberKey& k) {
    if (k.member) return r.numbers.*k.member;
    if (!r.given_set.has(k.quantity)) return std::nullopt;
    return r.given.*quantity_member(k.quantity);
}

// A quantity needs both steps: without the mark in given_set, design_number would report the value
// as not given.
void set_design_number(Request& r, const NumberKey& k, double v) {
    if (k.member) {
        r.numbers.*k.member = v;
        return;
    }
    r.given_set.add(k.quantity);
    r.given.*quantity_member(k.quantity) = v;
}

// An option that is not in the table gives "".
std::string design_member(const std::string& option) {
    const Parameter* p = parameter_named(option);
    return p ? design_member_of(*p) : "";
}

DesignRead read_design_file(const std::string& bytes) {
    DesignRead read;
    // The size is tested before parsing, so that an oversized input costs no time or memory in the
    // parser.
    if (bytes.size() > largest_design_file) {
        read.reason = larger_than_text(largest_design_file);
        return read;
    }
    Json root;
    // The order of the handlers matters, since parse_error derives from exception. The second one
    // takes what is valid JSON but does not fit, such as 1e999.
    try {
        root = Json::parse(bytes);
    } catch (const Json::parse_error& e) {
        read.reason = text("design_file.not_json", {{"byte", std::to_string(e.byte)}});
        return read;
    } catch (const Json::exception&) {
        read.reason = text("design_file.number_beyond_double");
        return read;
    }
    try {
        // JSON that is not an object is treated like one without a format: it is no design.
        const Json* format = root.is_object() ? member(root, "format") : nullptr;
        if (!format || !format->is_string() || format->get<std::string>() != design_format)
            throw Refusal{text("design_file.not_a_design", {{"format", design_format}})};
        check_version(root);
        read_design(root, read.design);
    } catch (const Refusal& r) {
        read.reason = r.reason;
        // Drops what was read before the fault, so that the caller does not get half a design.
        read.design = SavedDesign{};
        return read;
    }
    // Set as the last step: where it is true, the whole file was read.
    read.is_design = true;
    return read;
}

// Writes the groups under the names the reader looks for. A group appears where something in it is
// given, and the version written is the newest one this program reads.
std::string design_file_text(const SavedDesign& d) {
    const Request& r = d.request;
    JsonWriter j(true);
    j.begin_object().string("format", design_format).integer("version", design_version);
    if (r.title) j.string(key_of("--title"), *r.title);
    if (r.note) j.string(key_of("--note"), *r.note);
    // Numbers typed without a record are enough for a driver group; its source is then "typed".
    if (d.driver || any_number_in(r, "driver/typed")) saved_json(j, "driver", d.driver, r);
    if (r.count || r.wiring || r.isobaric) {
        j.begin_object("drivers");
        numbers_in(j, r, "drivers");
        if (r.wiring) j.string(key_of("--wiring"), wiring_names[static_cast<int>(*r.wiring)]);
        // Written only when true; a missing member leaves the request's default.
        if (r.isobaric) j.boolean(key_of("--isobaric"), true);
        j.end_object();
    }
    if (r.box || any_number_in(r, "box")) {
        j.begin_object("box");
        // Stored by name, not by position, so reading it back needs a table with a box of that
        // name.
        if (r.box) j.string(key_of("--box"), r.box->name);
        numbers_in(j, r, "box");
        j.end_object();
    }
    port_json(j, "port", r.port);
    port_json(j, "rear_port", r.rear_port);
    // pr_count is a count, which any_number_in passes over, so it is tested by itself; the same
    // goes for per_octave in the curves below.
    if (d.radiator || any_number_in(r, "radiator/typed") || any_number_in(r, "radiator") || r.pr_count)
        saved_json(j, "radiator", d.radiator, r);
    group_json(j, r, "losses");
    group_json(j, r, "drive");
    if (any_number_in(r, "curves") || r.per_octave || !r.at.empty()) {
        j.begin_object("curves");
        numbers_in(j, r, "curves");
        if (!r.at.empty()) {
            j.begin_array(key_of("--at"));
            for (double f : r.at) number_member(j, nullptr, f);
            j.end_array();
        }
        j.end_object();
    }
    j.end_object();
    return j.text() + "\n";
}
