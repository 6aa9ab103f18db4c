#include "cli/command_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/file_output.h"
#include "cli/response_chart.h"
#include "console/number_text.h"
#include "core/box_tasks.h"
#include "core/driver_search.h"
#include "core/port.h"

namespace {

const char* const usage_text =
    "Uzycie: rezonatrix                 program interaktywny (menu)\n"
    "        rezonatrix WIELKOSCI [KANAL] [--json]\n"
    "\n"
    "Oblicza kolumne z kanalem bez dialogu. Zestaw podanych wielkosci wybiera\n"
    "zadanie, jak klawisze menu:\n"
    "  --fs HZ --qts Q --vas L               obudowa dla glosnika (klawisz 1)\n"
    "  --vb L --f3 HZ --fb HZ                glosnik dla obudowy (klawisz 2)\n"
    "  --vb L --f3 HZ i jedna z --fs, --qts, --vas    (klawisze 3 do 5)\n"
    "  --vb L --fs HZ i jedna z --qts, --vas          (klawisze 6 i 7)\n"
    "\n"
    "Kanal, najwyzej jedna opcja. Z zestawem powyzej liczony dla Vb i fb tej\n"
    "kolumny, z samymi --vb L --fb HZ dla tej obudowy (klawisz 8):\n"
    "  --area CM2        dane pole przekroju; wynik: dlugosc\n"
    "  --diameter CM     dana srednica kola; wynik: dlugosc\n"
    "  --rect AxB        dane boki prostokata w cm, np. 5x12.5; wynik: dlugosc\n"
    "  --square CM       dany bok kwadratu; wynik: dlugosc\n"
    "  --length CM       dana dlugosc; wynik: pole przekroju\n"
    "\n"
    "Charakterystyka przenoszenia kolumny (z zestawem wielkosci powyzej):\n"
    "  --plot            wykres w terminalu, po wynikach\n"
    "  --svg PLIK        wykres zapisany w pliku SVG\n"
    "\n"
    "  --json            wynik jako jeden obiekt JSON\n"
    "  --help            ten opis\n"
    "  --version         wersja programu\n"
    "\n"
    "Liczby z kropka dziesietna (12.5, .5, 1e2); wartosc 0 nie jest dozwolona.\n"
    "Kod wyjscia: 0 wynik, 1 brak wyniku (Qts poza przedzialem, brak glosnika,\n"
    "wynik nie jest liczba skonczona), 2 bledne wywolanie.\n";

const char* const accepted_sets =
    "dozwolone zestawy: --fs --qts --vas; --vb --f3 --fb; --vb --f3 z --fs, --qts lub --vas; "
    "--vb --fs z --qts lub --vas; --vb --fb z opcja kanalu";

enum Quantity { q_fs, q_qts, q_vas, q_vb, q_f3, q_fb, quantity_count };
enum class PortForm { none, area, diameter, rect, square, length };

struct Option {
    const char* name;
    int quantity;   // a Quantity, or -1
    PortForm port;  // PortForm::none unless a port option
};

const Option options[] = {
    {"--fs", q_fs, PortForm::none},         {"--qts", q_qts, PortForm::none},
    {"--vas", q_vas, PortForm::none},       {"--vb", q_vb, PortForm::none},
    {"--f3", q_f3, PortForm::none},         {"--fb", q_fb, PortForm::none},
    {"--area", -1, PortForm::area},         {"--diameter", -1, PortForm::diameter},
    {"--rect", -1, PortForm::rect},         {"--square", -1, PortForm::square},
    {"--length", -1, PortForm::length},
};

struct Request {
    double value[quantity_count] = {};
    bool given[quantity_count] = {};
    PortForm port = PortForm::none;
    const char* port_option = nullptr;
    double port_a = 0, port_b = 0;
    bool json = false;
    bool plot = false;
    bool svg_given = false;
    std::string svg_path;
};

struct UsageError {
    std::string message;
};

// A whole argument by the program's own number rules, and not 0.
double parse_value(const std::string& option, const std::string& text) {
    double v = 0;
    if (text.empty() || scan_number(text.data(), text.size(), v) != text.size())
        throw UsageError{option + ": to nie jest liczba: " + text};
    if (v == 0) throw UsageError{option + ": wartosc 0 nie jest dozwolona"};
    return v;
}

Request parse(const std::vector<std::string>& args, bool& help, bool& version) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        if (arg == "--json") {
            r.json = true;
            continue;
        }
        if (arg == "--plot") {
            r.plot = true;
            continue;
        }
        std::string name = arg, value;
        bool inline_value = false;
        std::size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        const Option* option = nullptr;
        for (const Option& o : options)
            if (name == o.name) option = &o;
        const bool svg = name == "--svg";
        if (!option && !svg) {
            if (arg.size() > 1 && arg[0] == '-') throw UsageError{"nieznana opcja: " + name};
            throw UsageError{"nieoczekiwany argument: " + arg};
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) throw UsageError{"brak wartosci opcji " + name};
            value = args[++i];
        }
        if (svg) {
            if (r.svg_given) throw UsageError{"opcja --svg podana drugi raz"};
            if (value.empty()) throw UsageError{"--svg: brak nazwy pliku"};
            r.svg_given = true;
            r.svg_path = value;
            continue;
        }
        if (option->quantity >= 0) {
            if (r.given[option->quantity]) throw UsageError{"opcja " + name + " podana drugi raz"};
            r.given[option->quantity] = true;
            r.value[option->quantity] = parse_value(name, value);
            continue;
        }
        if (r.port != PortForm::none) {
            if (r.port == option->port) throw UsageError{"opcja " + name + " podana drugi raz"};
            throw UsageError{std::string("najwyzej jedna opcja kanalu: ") + r.port_option + " i " + name};
        }
        r.port = option->port;
        r.port_option = option->name;
        if (r.port == PortForm::rect) {
            std::size_t x = value.find_first_of("xX");
            if (x == std::string::npos) throw UsageError{name + ": oczekiwano AxB, np. 5x12.5: " + value};
            r.port_a = parse_value(name, value.substr(0, x));
            r.port_b = parse_value(name, value.substr(x + 1));
        } else {
            r.port_a = parse_value(name, value);
        }
    }
    return r;
}

// The tasks the sets of quantities choose, as the menu's keys do.
enum class Task { none, driver_to_box, search, vb_f3_fs, vb_f3_qts, vb_f3_vas, vb_fs_qts, vb_fs_vas, port_only };

Task task_for(const Request& r) {
    unsigned set = 0;
    for (int q = 0; q < quantity_count; ++q)
        if (r.given[q]) set |= 1u << q;
    auto bits = [](std::initializer_list<int> qs) {
        unsigned b = 0;
        for (int q : qs) b |= 1u << q;
        return b;
    };
    if (set == bits({q_fs, q_qts, q_vas})) return Task::driver_to_box;
    if (set == bits({q_vb, q_f3, q_fb})) return Task::search;
    if (set == bits({q_vb, q_f3, q_fs})) return Task::vb_f3_fs;
    if (set == bits({q_vb, q_f3, q_qts})) return Task::vb_f3_qts;
    if (set == bits({q_vb, q_f3, q_vas})) return Task::vb_f3_vas;
    if (set == bits({q_vb, q_fs, q_qts})) return Task::vb_fs_qts;
    if (set == bits({q_vb, q_fs, q_vas})) return Task::vb_fs_vas;
    if (set == bits({q_vb, q_fb}) && r.port != PortForm::none) return Task::port_only;
    return Task::none;
}

// One value of the results: its line of text and its place in the JSON object.
struct Value {
    const char* label;
    const char* unit;
    const char* group;  // "" for the design, "match" or "port"
    const char* key;
    double value;
};

void add_design(std::vector<Value>& out, const Design& d) {
    out.push_back({"fs", " Hz", "", "fs", d.fs});
    out.push_back({"Qts", "", "", "qts", d.qts});
    out.push_back({"Vas", " l", "", "vas", d.vas});
    out.push_back({"Vb", " l", "", "vb", d.vb});
    out.push_back({"f3", " Hz", "", "f3", d.f3});
    out.push_back({"fb", " Hz", "", "fb", d.fb});
}

std::string as_text(const std::vector<Value>& values) {
    std::string s;
    for (const Value& v : values) s += std::string(v.label) + " = " + number_text(v.value) + v.unit + "\n";
    return s;
}

std::string as_json(const std::vector<Value>& values) {
    std::string s = "{";
    std::string group;
    bool first = true;
    for (const Value& v : values) {
        if (v.group != group) {
            if (!group.empty()) s += "}";
            group = v.group;
            s += std::string(first ? "" : ",") + "\"" + group + "\":{";
            first = true;
        }
        s += std::string(first ? "" : ",") + "\"" + v.key + "\":" + json_number(v.value);
        first = false;
    }
    if (!group.empty()) s += "}";
    return s + "}\n";
}

void add_faults(std::string& err, MathFaults& faults) {
    for (MathFault f : faults) err += math_fault_line(f) + "\n";
    faults.clear();
}

CommandResult no_result(CommandResult r, const std::string& message) {
    r.status = 1;
    r.err += message + "\n";
    return r;
}

}  // namespace

std::string json_number(double value) {
    if (!std::isfinite(value)) return "null";
    // The fewest significant digits that read back as the same double...
    char buf[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    std::string text = buf;
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign = text[0] == '-' ? "-" : "";
    std::string mantissa;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // ...written without an exponent where that is no longer.
    int n = static_cast<int>(mantissa.size());
    if (exponent >= 0 && exponent < 21) {
        if (n <= exponent + 1) return sign + mantissa + std::string(exponent + 1 - n, '0');
        return sign + mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
    }
    if (exponent < 0 && exponent > -7) return sign + "0." + std::string(-exponent - 1, '0') + mantissa;
    std::string scientific = sign + mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    return scientific + "e" + (exponent < 0 ? "-" : "+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

CommandResult run_command_line(const std::vector<std::string>& args) {
    CommandResult result;
    bool help = false, version = false;
    Request r;
    Task task = Task::none;
    try {
        r = parse(args, help, version);
        if (!help && !version) {
            task = task_for(r);
            if (task == Task::none) throw UsageError{std::string("te wielkosci nie wyznaczaja zadania; ") + accepted_sets};
            if ((r.plot || r.svg_given) && task == Task::port_only)
                throw UsageError{"wykres wymaga kolumny: zestawu wielkosci glosnika i obudowy"};
            if (r.plot && r.json) throw UsageError{"--plot i --json wykluczaja sie"};
        }
    } catch (const UsageError& e) {
        result.status = 2;
        result.err = "rezonatrix: " + e.message + " (rezonatrix --help)\n";
        return result;
    }
    if (help) {
        result.out = usage_text;
        return result;
    }
    if (version) {
        result.out = std::string("rezonatrix ") + REZ_VERSION + "\n";
        return result;
    }

    const double* v = r.value;
    MathFaults faults;
    std::vector<Value> values;
    Design d;
    d.vb = v[q_vb];
    d.fb = v[q_fb];
    if (task == Task::search) {
        DriverMatch best = search_driver(v[q_vb], v[q_f3], v[q_fb]);
        if (!best.found)
            return no_result(result, "rezonatrix: zaden glosnik z przedzialu fs 10-150 Hz, Qts 0.26-0.5, Vas 1-1000 l "
                                     "nie pasuje do tej obudowy");
        d = Design{best.fs, best.qts, best.vas, v[q_vb], v[q_f3], v[q_fb]};
        add_design(values, d);
        values.push_back({"dopasowanie Vb", " %", "match", "vb", best.vb_match});
        values.push_back({"dopasowanie f3", " %", "match", "f3", best.f3_match});
        values.push_back({"dopasowanie fb", " %", "match", "fb", best.fb_match});
    } else if (task != Task::port_only) {
        BoxResult box;
        switch (task) {
            case Task::driver_to_box: box = box_for_driver(v[q_fs], v[q_qts], v[q_vas], faults); break;
            case Task::vb_f3_fs: box = complete_from_vb_f3_fs(v[q_vb], v[q_f3], v[q_fs], faults); break;
            case Task::vb_f3_qts: box = complete_from_vb_f3_qts(v[q_vb], v[q_f3], v[q_qts], faults); break;
            case Task::vb_f3_vas: box = complete_from_vb_f3_vas(v[q_vb], v[q_f3], v[q_vas], faults); break;
            case Task::vb_fs_qts: box = complete_from_vb_fs_qts(v[q_vb], v[q_fs], v[q_qts], faults); break;
            default: box = complete_from_vb_fs_vas(v[q_vb], v[q_fs], v[q_vas], faults); break;
        }
        add_faults(result.err, faults);
        if (!box.qts_in_range) return no_result(result, "Qts musi sie zawierac w przedziale od 0.26 do 0.5.");
        d = box.design;
        add_design(values, d);
    } else {
        values.push_back({"Vb", " l", "", "vb", d.vb});
        values.push_back({"fb", " Hz", "", "fb", d.fb});
    }

    if (r.port != PortForm::none) {
        double area = 0, length = 0, match = 0;
        if (r.port == PortForm::length) {
            length = r.port_a;
            PortArea found = port_area_for_length(length, d.fb, d.vb, faults);
            area = found.area;
            match = found.match;
        } else {
            if (r.port == PortForm::area) area = r.port_a;
            if (r.port == PortForm::diameter) area = circle_area(r.port_a, faults);
            if (r.port == PortForm::rect) area = rectangle_area(r.port_a, r.port_b);
            if (r.port == PortForm::square) area = square_area(r.port_a);
            length = port_length(area, d.fb, d.vb, faults);
        }
        values.push_back({"F", " cm^2", "port", "area", area});
        values.push_back({"srednica kola", " cm", "port", "diameter", circle_diameter(area, faults)});
        values.push_back({"bok kwadratu", " cm", "port", "square_side", square_side(area, faults)});
        values.push_back({"l", " cm", "port", "length", length});
        if (r.port == PortForm::length) values.push_back({"dopasowanie l", " %", "port", "match", match});
        add_faults(result.err, faults);
    }

    for (const Value& value : values)
        if (!std::isfinite(value.value))
            return no_result(result, std::string("rezonatrix: wynik nie jest liczba skonczona: ") + value.label + " = " +
                                         number_text(value.value));
    if ((r.plot || r.svg_given) && !chartable(d))
        return no_result(result, "rezonatrix: wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0");
    if (r.svg_given) {
        std::string why;
        if (!write_whole_file(r.svg_path, svg_chart(d), why))
            return no_result(result, "rezonatrix: nie mozna zapisac pliku " + r.svg_path + ": " + why);
    }
    result.out = r.json ? as_json(values) : as_text(values);
    if (r.plot) result.out += "\n" + text_chart(d);
    return result;
}
