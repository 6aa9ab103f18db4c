// The ranking under bounds on the command line: its options checked, the
// bounds made from them, and the ranked drivers written.
#include "cli/ranking_under_bounds.h"

#include <cmath>

#include "cli/driver_listing.h"
#include "design/inputs.h"
#include "design/parameters.h"
#include "design/speakers.h"
#include "drivers/driver_lookup.h"
#include "text/json_writer.h"
#include "text/number_text.h"
#include "text/table.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

// The bounds, the goal and the box types of the ranking: the options of its group of --help.
bool bound_given(const Request& r) {
    // The group is read from the table of parameters, so an option moved into or out of the
    // ranking section changes what counts as a bound here and in bounds_need_rank alike.
    for (const Parameter& p : parameters())
        if (p.section == HelpSection::ranking && parameter_given(r, p)) return true;
    return false;
}

// "--max-vb, ..., --goal i --why tylko z --rank": what every bound needs.
std::string bounds_need_rank() {
    // At least one parameter must stand in the ranking section, because front() and back() are
    // read without a check.
    std::vector<const Parameter*> bounds;
    for (const Parameter& p : parameters())
        if (p.section == HelpSection::ranking) bounds.push_back(&p);
    std::string names = bounds.front()->name;
    // The loop stops before the last name, which the text "list.and" joins on instead. With three
    // options a, b and c it builds "a, b", and c becomes the last one; with a single option the
    // name stays as it is.
    for (std::size_t i = 1; i + 1 < bounds.size(); ++i) names += ", " + std::string(bounds[i]->name);
    if (bounds.size() > 1) names = text("list.and", {{"list", names}, {"last", bounds.back()->name}});
    // The needs of the first bound speak for the whole list, so the message holds only while the
    // ranking options share the same needs.
    return text("usage.only_with", {{"option", names}, {"options", bounds.front()->needs}});
}

// Finds the name by searching the standard types that can be ranked; a type that no entry carries
// gives an empty string, not a null pointer.
const char* type_name(RankedBoxType t) {
    for (const BoxType* type : types_ranked(standard_box_types()))
        if (type->ranked == t) return type->name;
    return "";
}

// The goal's numeric value is the index, so the names must keep the order of RankingGoal's
// enumerators, and a new goal needs its name here or the read runs past the array. The words go
// into the JSON as they are, not through the table of texts.
const char* goal_name(RankingGoal g) {
    const char* const names[] = {"deep", "loud", "small"};
    return names[static_cast<int>(g)];
}

// The bound a box breaks: its key in JSON and its text.
struct BoundText {
    // Not unique to one bound: closed_qts and alignment_qts both give "qts", and only their texts
    // differ.
    const char* key;
    const char* text;
};
// The box type matters for alignment_qts alone, where a radiator box gets its own wording; the
// other bounds read the same for each type.
BoundText bound_text(BrokenBound b, RankedBoxType type) {
    switch (b) {
        case BrokenBound::none: return {"none", ""};
        case BrokenBound::no_driver: return {"no_driver", label_text("bound.no_driver")};
        case BrokenBound::closed_qts: return {"qts", label_text("bound.closed_qts")};
        case BrokenBound::alignment_qts:
            return {"qts", label_text(type == RankedBoxType::radiator ? "bound.radiator_alignment_qts"
                                                                      : "bound.alignment_qts")};
        case BrokenBound::max_vb: return {"max_vb", label_text("bound.max_vb")};
        case BrokenBound::no_box: return {"no_box", label_text("bound.no_box")};
        case BrokenBound::radiator_heavy: return {"radiator_heavy", label_text("bound.radiator_heavy")};
        case BrokenBound::radiator_mass: return {"radiator_mass", label_text("bound.radiator_mass")};
        case BrokenBound::max_f3: return {"max_f3", label_text("bound.max_f3")};
        case BrokenBound::no_limits: return {"no_limits", label_text("bound.no_limits")};
        case BrokenBound::min_spl: return {"min_spl", label_text("bound.min_spl")};
        case BrokenBound::port: return {"port", label_text("bound.port")};
        case BrokenBound::radiator_xmax: return {"radiator_xmax", label_text("bound.radiator_xmax")};
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler that
    // checks switches over enums can point out an enumerator without a case.
    return {"none", ""};
}

// The smaller of the two counts, so the loops that index ranked stay inside it: 4 ranked drivers
// with a top of 10 give 4, and 12 give 10. The table and the JSON share this limit.
std::size_t shown(const Request& r, const BoundedRanking& ranking) {
    return std::min(ranking.ranked.size(), static_cast<std::size_t>(r.top));
}

// After the table, each driver that fits no box: each type's broken
// bound, or once why its record makes no driver.
std::string reasons_text(const BoundedRanking& ranking, const std::vector<Driver>& library) {
    std::string text;
    for (const UnfitDriver& u : ranking.unfit) {
        text += printable(shortened_name(*u.driver, ranking_name_columns, library)) + ":";
        const DriverDatasheet sheet = datasheet_of(*u.driver);
        // The unfit entry is read here only for its driver and its broken bounds, so the fault of
        // the record is found again by rebuilding the driver from its datasheet.
        const DriverOutcome built = equivalent_driver(sheet);
        if (built.fault != DriverFault::none) {
            text += " " + driver_refusal(built.fault, sheet) + "\n";
            // A record that makes no driver fails for one cause whatever the box, so the loop over
            // the types is skipped.
            continue;
        }
        // A space follows the colon after the name, and "; " goes before each later reason. It
        // changes only when a reason is written, so skipped types leave no stray separator.
        const char* separator = " ";
        for (std::size_t t = 0; t < u.broken.size(); ++t) {
            if (u.broken[t] == BrokenBound::none) continue;
            // The position in broken is the numeric value of the box type, so the array must keep
            // the order of RankedBoxType.
            const auto type = static_cast<RankedBoxType>(t);
            text += separator + std::string(type_name(type)) + ": " + bound_text(u.broken[t], type).text;
            separator = "; ";
        }
        text += "\n";
    }
    return text;
}

// For figures where zero or a negative number is a real result, such as a level in dB; only NaN
// and the infinities become "-".
std::string value_or_mark(double v) { return std::isfinite(v) ? number_text(v) : "-"; }
// For figures that mean something only above zero. The comparison is false for NaN too, so that
// also prints "-".
std::string positive_or_mark(double v) { return v > 0 ? number_text(v) : "-"; }

}  // namespace

// Both parts are needed: --rank alone is not a ranking under bounds, and bounds without --rank are
// refused by check_bound_options.
bool asks_for_bounds(const Request& r) { return r.rank && bound_given(r); }

void check_bound_options(const Request& r) {
    // The message is put together here because it lists the options by name, yet it carries the
    // same code as its text, "usage.only_with". Both flags are false since no design file is
    // named.
    if (!r.rank && bound_given(r)) throw UsageError{bounds_need_rank(), false, false, "usage.only_with", "--rank"};
}

// The first rule broken throws, so a command line with several faults reports one at a time, in
// this order.
void check_ranking_under_bounds(const Request& r) {
    if (!r.given_set.empty())
        throw coded_usage_error("usage.rank_box_and_bounds", "--rank");
    // The pointer to member selects the flag by which the table marks the options this ranking
    // does not use; those given come back as one text, empty when there are none.
    const std::string unused = unused_parameters(r, &Parameter::unused_under_bounds);
    if (!unused.empty())
        throw coded_usage_error("usage.bounds_unused", "--rank", {{"options", unused}});
    // An absent goal compares unequal to loud, so the default goal asks for no level and needs no
    // frequency.
    const bool level = r.numbers.min_spl.has_value() || r.goal == RankGoal::loud;
    // With --max-vb alone, no frequency or one is accepted; with --min-spl or the goal loud,
    // exactly one is needed; two are refused in either case. The later code relies on this when it
    // reads only r.at.front().
    if (r.at.size() > 1 || (level && r.at.size() != 1))
        throw coded_usage_error("usage.bounds_one_frequency", "--at", {{"loud", "loud"}});
    // The radiator type and the radiator's file must come together once --boxes is given. Without
    // --boxes neither check applies, and ranking_bounds goes by whether there is a radiator.
    if (r.boxes && r.boxes->radiator && r.radiator_file.empty())
        throw coded_usage_error("usage.boxes_radiator_file", "--boxes");
    if (r.boxes && !r.boxes->radiator && !r.radiator_file.empty())
        throw coded_usage_error("usage.radiator_unused", "--radiator");
}

// An option that was not given leaves the default of RankingBounds in place. The radiator may be
// null.
RankingBounds ranking_bounds(const Request& r, const Driver* radiator) {
    RankingBounds b;
    const TypedNumbers& n = r.numbers;
    if (n.max_vb) b.max_vb = *n.max_vb;
    if (n.max_f3) b.max_f3 = *n.max_f3;
    if (n.min_spl) b.min_spl = *n.min_spl;
    if (!r.at.empty()) b.at = r.at.front();
    if (n.max_velocity) b.max_velocity = *n.max_velocity;
    if (n.power) b.power = *n.power;
    // Without --boxes, closed and vented boxes are both tried, and radiator boxes only when a
    // radiator was passed in.
    const RankBoxes boxes = r.boxes.value_or(RankBoxes{true, true, radiator != nullptr});
    b.boxes = {boxes.closed, boxes.vented, boxes.radiator};
    if (radiator) b.radiator = resolved_inputs(r, nullptr, radiator).radiator;
    return b;
}

RankingGoal ranking_goal(const Request& r) {
    // The two enums are matched by name, so their enumerators need not have the same order or
    // values. No --goal means deep.
    switch (r.goal.value_or(RankGoal::deep)) {
        case RankGoal::deep: return RankingGoal::deep;
        case RankGoal::loud: return RankingGoal::loud;
        case RankGoal::small: return RankingGoal::small;
    }
    return RankingGoal::deep;
}

std::string ranking_under_bounds_text(const Request& r, const BoundedRanking& ranking, const std::vector<Driver>& library) {
    const RankingGoal goal = ranking_goal(r);
    // The leading space belongs to the text, so the header of the level column reads properly both
    // with a frequency and without one.
    const std::string at =
        r.at.empty() ? "" : " " + text("limits_at.frequency", {{"frequency", number_text(r.at.front())}});
    // The last column changes its meaning with the goal, f3, level or Vb, and the header has to
    // follow it.
    const char* goal_header = label_text(goal == RankingGoal::deep   ? "ranking.goal_f3"
                                         : goal == RankingGoal::loud ? "ranking.goal_level"
                                                                     : "ranking.goal_vb");
    // Twelve headings; each row pushed below must supply its twelve cells in the same order.
    std::vector<std::vector<std::string>> rows = {{text("ranking.number"), text("ranking.file"),
                                                   text("ranking.brand_model"), text("ranking.box"), "Vb [l]", "f3 [Hz]",
                                                   "fb [Hz]", "Qtc", "F [cm^2]", "L [cm]",
                                                   text("ranking.maximum_level", {{"at", at}}), goal_header}};
    for (std::size_t i = 0; i < shown(r, ranking); ++i) {
        const BoundedEntry& e = ranking.ranked[i];
        const BoundedBox& b = e.box;
        rows.push_back({std::to_string(i + 1), printable(shortened_name(*e.driver, ranking_name_columns, library)),
                        cut_to_width(printable(driver_name(*e.driver)), ranking_name_columns), type_name(b.type),
                        number_text(b.vb), number_text(b.f3), positive_or_mark(b.fb), positive_or_mark(b.qtc),
                        b.port_area > 0 ? number_text_rounded_up(b.port_area) : "-", positive_or_mark(b.port_length),
                        value_or_mark(b.spl_max), value_or_mark(b.goal)});
    }
    // Numbers align right; the file, the brand with the model, and the box type are words and
    // align left.
    std::vector<bool> right(rows[0].size(), true);
    right[1] = right[2] = right[3] = false;
    // The counts cover the whole ranking, not only the rows that --top lets through.
    const std::string table =
        aligned_table(rows, right) + text("ranking.bounded_counts", {{"ranked", std::to_string(ranking.ranked.size())},
                                                                     {"unfit", std::to_string(ranking.unfit.size())}}) +
        "\n";
    return r.why ? table + reasons_text(ranking, library) : table;
}

std::string ranking_under_bounds_json(const Request& r, const BoundedRanking& ranking) {
    JsonWriter json;
    json.begin_object().string("goal", goal_name(ranking_goal(r)));
    // Left out without a frequency, so a reader must treat this member as optional.
    if (!r.at.empty()) json.number("at", r.at.front());
    json.begin_array("ranking");
    for (std::size_t i = 0; i < shown(r, ranking); ++i) {
        const BoundedEntry& e = ranking.ranked[i];
        const BoundedBox& b = e.box;
        json.begin_object().integer("rank", static_cast<long long>(i) + 1);
        json.string("file", e.driver->file).string("brand", e.driver->brand).string("model", e.driver->model);
        json.string("type", type_name(b.type)).number("vb", b.vb).number("f3", b.f3);
        // A figure the box does not have is left out, where the table prints "-". The port's
        // length is tied to its area, so the two appear together or not at all.
        if (b.fb > 0) json.number("fb", b.fb);
        if (b.qtc > 0) json.number("qtc", b.qtc);
        if (b.port_area > 0) json.number("port_area", b.port_area).number("port_length", b.port_length);
        // JSON has no way to write NaN, so an unknown level is omitted.
        if (!std::isnan(b.spl_max)) json.number("spl_max", b.spl_max);
        json.number("goal", b.goal).end_object();
    }
    json.end_array();
    json.integer("ranked", static_cast<long long>(ranking.ranked.size()));
    json.integer("unfit", static_cast<long long>(ranking.unfit.size()));
    // Written whether or not --why was given, unlike the reasons below the table.
    json.begin_array("unfit_drivers");
    for (const UnfitDriver& u : ranking.unfit) {
        json.begin_object().string("file", u.driver->file).string("brand", u.driver->brand).string("model", u.driver->model);
        // One member for each box type that broke a bound, its key the type's name and its value
        // the bound's short key; types with nothing broken are absent.
        json.begin_object("broken");
        for (std::size_t t = 0; t < u.broken.size(); ++t)
            if (u.broken[t] != BrokenBound::none)
                json.string(type_name(static_cast<RankedBoxType>(t)), bound_text(u.broken[t], static_cast<RankedBoxType>(t)).key);
        json.end_object().end_object();
    }
    json.end_array().end_object();
    return json.text() + "\n";
}
