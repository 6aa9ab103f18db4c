// Results, warnings and charts checked for numbers that are not finite
// before they are written.
#include "cli/finite_outputs.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

const char* const program = "rezonatrix: ";

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

// The words from `from` to the one that closes the bracket it opens ("(z
// Vb, f3 i fs)"), or none where it opens none.
std::size_t bracket_end(const std::vector<std::string>& words, std::size_t from) {
    if (from >= words.size() || words[from][0] != '(') return from;
    for (std::size_t i = from; i < words.size(); ++i)
        if (words[i].find(')') != std::string::npos) return i + 1;
    return from;
}

// What a text quotes as a number that is not finite, by its name: the
// name before its "=", with what it is derived from ("Qts (z Vb, f3 i
// fs)"); else the last one named before it ("Mmp" of "potrzeba Mmp =
// 133 g, a ma ona inf g"); else the formula after its unit ("F l" of
// "kanal zajmuje inf l (F l)"); else the words before it. "" where the
// text quotes none.
std::string not_finite_subject(const std::string& text) {
    const std::vector<std::string> words = words_of(text);
    std::size_t at = 0;
    while (at < words.size() && !shows_non_finite_number(words[at])) ++at;
    if (at == words.size()) return "";
    if (at >= 2 && words[at - 1] == "=") {
        const std::size_t end = bracket_end(words, at + 1);
        return words[at - 2] + (end > at + 1 ? " " + joined(words, at + 1, end) : "");
    }
    for (std::size_t i = at; i-- > 1;)
        if (words[i] == "=") return words[i - 1];
    const std::size_t formula = bracket_end(words, at + 2);
    if (formula > at + 2) {
        const std::string f = joined(words, at + 2, formula);
        return f.substr(1, f.find(')') - 1);
    }
    return joined(words, 0, at);
}

// Its drive and figures where they are known (NaN: not known).
bool finite_at(const LimitsAt& a) {
    if (!std::isfinite(a.f) || std::isinf(a.drive)) return false;
    for (const LimitAtPart& p : limit_at_parts)
        if (std::isinf(a.*p.member)) return false;
    return true;
}

bool finite_row(const RankedDriver& e) {
    const Design& b = e.box;
    for (double v : {b.fs, b.qts, b.vas, b.vb, b.f3, b.fb, e.vb_match, e.f3_match, e.fb_match, e.score})
        if (!std::isfinite(v)) return false;
    return true;
}

// What of the results is not finite, told by its name (a result's, a
// frequency's, a ranked driver's file, a warning's subject); "" for none.
std::string not_finite_part(const Results& results) {
    if (const ResultValue* v = first_not_finite(results)) return text("not_finite.result", {{"name", v->label}});
    for (const LimitsAt& a : results.at)
        if (!finite_at(a)) return text("not_finite.at", {{"frequency", number_text(a.f)}});
    if (results.ranking) {
        const std::vector<RankedDriver>& rows = results.ranking->ranked;
        const std::size_t shown = std::min(rows.size(), static_cast<std::size_t>(std::max(results.ranking_top, 0)));
        for (std::size_t i = 0; i < shown; ++i)
            if (!finite_row(rows[i])) return text("not_finite.ranking", {{"file", printable(rows[i].driver->file)}});
    }
    for (const Diagnostic& d : results.warnings) {
        const std::string w = diagnostic_text(d);
        if (shows_non_finite_number(w))
            return text("not_finite.warning", {{"warning", text("warning.prefix")}, {"subject", not_finite_subject(w)}});
    }
    return "";
}

bool all_finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The chart's numbers and texts; its curves' names are the designs' titles,
// which are the user's.
bool finite_chart(const FrequencyChart& c) {
    const double span = c.top - c.bottom;
    bool finite = all_finite({c.f_low, c.f_high, c.top, c.bottom, c.label_step, span, c.top + span, c.bottom - span});
    for (double f : c.f_ticks) finite = finite && std::isfinite(f);
    for (const ChartLevel& l : c.levels) finite = finite && std::isfinite(l.value) && !shows_non_finite_number(l.label);
    for (const ChartMark& m : c.marks) finite = finite && std::isfinite(m.frequency);
    for (const std::string* text : {&c.title, &c.unit, &c.caption}) finite = finite && !shows_non_finite_number(*text);
    return finite;
}

}  // namespace

const ResultValue* first_not_finite(const Results& results) {
    for (const ResultGroup& g : results.groups)
        for (const ResultValue& v : g.values)
            if (!std::isfinite(v.value)) return &v;
    return nullptr;
}

std::string not_finite_output(const Results& results, const std::vector<FrequencyChart>& charts) {
    const std::string part = not_finite_part(results);
    if (!part.empty()) return program + part;
    for (const FrequencyChart& c : charts)
        if (!finite_chart(c)) return program + text("not_finite.chart", {{"chart", c.title.empty() ? c.kind : c.title}});
    return "";
}

std::string refusal_message(const std::string& message) {
    if (!shows_non_finite_number(message)) return message;
    const std::string prefix = program;
    return prefix + text("not_finite.result", {{"name", not_finite_subject(message.substr(
                                                           message.rfind(prefix, 0) == 0 ? prefix.size() : 0))}});
}

std::string not_finite_curves(const DesignCurves& curves) {
    const std::vector<const DesignCurve*> columns = csv_columns(curves);
    for (std::size_t i = 0; i < curves.frequencies.size(); ++i)
        for (const DesignCurve* c : columns)
            if (std::isinf(c->values[i]))
                return program + text("not_finite.curve", {{"curve", c->name},
                                                           {"frequency", number_text(curves.frequencies[i])}});
    return "";
}
