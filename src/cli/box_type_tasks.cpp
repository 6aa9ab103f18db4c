// The options each box type takes, checked by its row before anything is
// read, and what a box type takes for a front end's form.
#include "cli/box_type_tasks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/value_names.h"
#include "design/box_type_runs.h"
#include "design/inputs.h"
#include "text/texts.h"

namespace {

// "--box closed", or the design file's "box.type closed".
std::string box_name(ValueNames& n, const std::string& type) { return n("--box") + " " + type; }

// Whether the request gives an option of the box types' rows (by its name
// on the command line).
bool option_given(const Request& r, const std::string& option) {
    if (option == "--radiator") return !r.radiator_file.empty();
    if (option == "--pr-count") return r.pr_count.has_value();
    if (option.compare(0, 7, "--rear-") == 0) return r.rear_port.form != PortForm::none && r.rear_port.option == option;
    return typed_number(r, option).has_value();
}

// The options given, as a row's check reads them, named as the request's
// messages name them.
class RequestOptions final : public GivenOptions {
public:
    RequestOptions(const Request& request, ValueNames& names) : request_(request), names_(names) {}
    bool given(const std::string& option) const override { return option_given(request_, option); }
    std::string name(const std::string& option, const std::string& typed) override { return names_(option, typed); }

private:
    const Request& request_;
    ValueNames& names_;
};

// The types of the table that take the option, for the message after
// --box: "bandpass4 lub bandpass6".
std::string types_taking(const BoxTypes& types, const std::string& option) {
    std::string names;
    for (const BoxType& t : types)
        if (t.takes(option)) names = names.empty() ? t.name : text("list.or", {{"list", names}, {"last", t.name}});
    return names;
}

// Each option of the rows once, in the table's order, that the request
// gives and its box type does not take.
void check_options_belong(const Request& r, ValueNames& v) {
    std::vector<std::string> seen;
    for (const BoxType& t : *r.box_types)
        for (const std::string& option : t.parameters) {
            if (std::find(seen.begin(), seen.end(), option) != seen.end()) continue;
            seen.push_back(option);
            if (option_given(r, option) && !(r.box && r.box->takes(option)))
                throw v.error("usage.only_with", option,
                              {{"option", v(option)}, {"options", box_name(v, types_taking(*r.box_types, option))}});
        }
}

}  // namespace

void check_box_options(const Request& r) {
    ValueNames v(r);
    check_options_belong(r, v);
    if (!r.box || r.box->alignment) return;
    const BoxType& type = *r.box;
    if (r.given_set.has(Quantity::f3))
        throw v.error("usage.f3_with_box", "--f3", {{"f3", v("--f3")}, {"box", box_name(v, type.name)}});
    const QuantitySet driver = given_quantities(r);
    if (!(driver.has(Quantity::fs) && driver.has(Quantity::qts) && driver.has(Quantity::vas)))
        throw v.error("usage.box_needs_driver", "--box",
                      {{"box", box_name(v, type.name)},
                       {"driver", v("--driver")},
                       {"fs", v("--fs")},
                       {"qts", v("--qts")},
                       {"vas", v("--vas")}});
    if (!type.has_ports() && r.port.form != PortForm::none)
        throw v.error("usage.box_without_port", "--box",
                      {{"box", box_name(v, type.name)}, {"port", v(r.port.option)}});
    if (!type.check) return;
    RequestOptions options(r, v);
    const Diagnostic refusal = type.check(options, box_name(v, type.name));
    if (!refusal.code.empty()) throw v.error(refusal.code.c_str(), refusal.field, refusal.values);
}

BoxKindFields box_kind_fields(const BoxType& type) {
    BoxKindFields f;
    f.options = type.parameters;
    for (QuantitySet box : type.chosen_by) f.quantities = f.quantities.joined(box);
    f.port = type.has_ports();
    return f;
}
