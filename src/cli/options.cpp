// Reading the command line's options into a request, and --help, from one
// table of options.
#include "cli/options.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "text/number_text.h"

namespace {

enum class Role { quantity, port, limit, at, driver, list_drivers, rank, top, library, svg, json, plot, help, version };

// The groups of --help, each under its heading.
enum class Section { unlisted, port, limits, drivers, chart, other };

struct Option {
    const char* name;
    const char* value;  // the value's name in --help; nullptr: the option takes none; [NAME]: it may take one
    Role role;
    Quantity quantity;  // of Role::quantity
    PortForm port;      // of Role::port
    Section section;
    const char* help;
    double LimitQuantities::*limit = nullptr;  // of Role::limit
};

constexpr Quantity no_quantity = Quantity::fs;  // where an option gives no quantity

const Option options[] = {
    {"--fs", "HZ", Role::quantity, Quantity::fs, PortForm::none, Section::unlisted, ""},
    {"--qts", "Q", Role::quantity, Quantity::qts, PortForm::none, Section::unlisted, ""},
    {"--vas", "L", Role::quantity, Quantity::vas, PortForm::none, Section::unlisted, ""},
    {"--vb", "L", Role::quantity, Quantity::vb, PortForm::none, Section::unlisted, ""},
    {"--f3", "HZ", Role::quantity, Quantity::f3, PortForm::none, Section::unlisted, ""},
    {"--fb", "HZ", Role::quantity, Quantity::fb, PortForm::none, Section::unlisted, ""},
    {"--area", "CM2", Role::port, no_quantity, PortForm::area, Section::port, "dane pole przekroju; wynik: dlugosc"},
    {"--diameter", "CM", Role::port, no_quantity, PortForm::diameter, Section::port,
     "dana srednica kola; wynik: dlugosc"},
    {"--rect", "AxB", Role::port, no_quantity, PortForm::rect, Section::port,
     "dane boki prostokata w cm, np. 5x12.5; wynik: dlugosc"},
    {"--square", "CM", Role::port, no_quantity, PortForm::square, Section::port, "dany bok kwadratu; wynik: dlugosc"},
    {"--length", "CM", Role::port, no_quantity, PortForm::length, Section::port,
     "dana dlugosc; wynik: pole przekroju"},
    {"--qes", "Q", Role::limit, no_quantity, PortForm::none, Section::limits, "dobroc elektryczna glosnika",
     &LimitQuantities::qes},
    {"--sd", "CM2", Role::limit, no_quantity, PortForm::none, Section::limits, "powierzchnia membrany", &LimitQuantities::sd},
    {"--xmax", "MM", Role::limit, no_quantity, PortForm::none, Section::limits, "liniowe wychylenie membrany",
     &LimitQuantities::xmax},
    {"--pe", "W", Role::limit, no_quantity, PortForm::none, Section::limits, "moc znamionowa glosnika", &LimitQuantities::pe},
    {"--power", "W", Role::limit, no_quantity, PortForm::none, Section::limits,
     "moc dla poziomu, wychylenia i v kanalu przy f (Pe)", &LimitQuantities::power},
    {"--at", "HZ", Role::at, no_quantity, PortForm::none, Section::limits,
     "poziom, maks. poziom, wychylenie, predkosc przy f"},
    {"--driver", "GLOSNIK", Role::driver, no_quantity, PortForm::none, Section::drivers,
     "plik .wdr lub slowa marki, modelu, pliku biblioteki"},
    {"--list-drivers", "[SLOWA]", Role::list_drivers, no_quantity, PortForm::none, Section::drivers,
     "glosniki biblioteki (pasujace) z obudowa klawisza 1"},
    {"--rank", nullptr, Role::rank, no_quantity, PortForm::none, Section::drivers,
     "z --vb --f3 --fb: glosniki biblioteki od najlepszego"},
    {"--top", "N", Role::top, no_quantity, PortForm::none, Section::drivers, "z --rank: tylu pierwszych (10)"},
    {"--library", "FOLDER", Role::library, no_quantity, PortForm::none, Section::drivers,
     "folder plikow .wdr zamiast biblioteki; moze byc kilka"},
    {"--plot", nullptr, Role::plot, no_quantity, PortForm::none, Section::chart, "wykres w terminalu, po wynikach"},
    {"--svg", "PLIK", Role::svg, no_quantity, PortForm::none, Section::chart, "wykres zapisany w pliku SVG (- : standardowe wyjscie)"},
    {"--json", nullptr, Role::json, no_quantity, PortForm::none, Section::other, "wynik jako jeden obiekt JSON"},
    {"--help", nullptr, Role::help, no_quantity, PortForm::none, Section::other, "ten opis"},
    {"-h", nullptr, Role::help, no_quantity, PortForm::none, Section::unlisted, ""},
    {"--version", nullptr, Role::version, no_quantity, PortForm::none, Section::other, "wersja programu"},
};

struct SectionText {
    Section section;
    const char* heading;
};

const SectionText sections[] = {
    {Section::port,
     "Kanal, najwyzej jedna opcja. Z zestawem powyzej liczony dla Vb i fb tej\n"
     "kolumny, z samymi --vb L --fb HZ dla tej obudowy (klawisz 8):\n"},
    {Section::limits,
     "Granice projektu (model czwartego rzedu, QL = 7, c = 343 m/s, rho0 = 1.204\n"
     "kg/m^3): Vd, eta0, skutecznosc, maks. poziom, najmniejszy kanal, w ktorym\n"
     "powietrze nie przekracza 17 m/s (5 % predkosci dzwieku), rezonans rury kanalu;\n"
     "wielkosci z --driver lub podane. Uwagi (uwaga: ...) po wynikach. Oznaczone\n"
     "(Pe, Xmax): przy najwiekszej mocy, przy ktorej glosnik nie przekracza ani Pe,\n"
     "ani Xmax (v kanalu max, F min, SPL max); poziom, wychylenie i v kanalu przy f\n"
     "oraz uwaga o wychyleniu: przy mocy --power (domyslnie Pe).\n"},
    {Section::drivers,
     "Glosniki z plikow .wdr: biblioteka programu, potem wlasne pliki uzytkownika\n"
     "(~/.local/share/rezonatrix/drivers):\n"},
    {Section::chart,
     "Charakterystyka przenoszenia kolumny (z zestawem wielkosci powyzej); --plot\n"
     "i --json wykluczaja sie, --svg - (wykres na standardowe wyjscie) wyklucza oba:\n"},
    {Section::other, ""},
};

const char* const usage_start =
    "Uzycie: rezonatrix                 program interaktywny (menu)\n"
    "        rezonatrix WIELKOSCI [KANAL] [--json | --plot] [--svg PLIK]\n"
    "\n"
    "Oblicza kolumne z kanalem bez dialogu. Zestaw podanych wielkosci wybiera\n"
    "zadanie, jak klawisze menu:\n"
    "  --fs HZ --qts Q --vas L               obudowa dla glosnika (klawisz 1)\n"
    "  --vb L --f3 HZ --fb HZ                glosnik dla obudowy (klawisz 2)\n"
    "  --vb L --f3 HZ i jedna z --fs, --qts, --vas    (klawisze 3 do 5)\n"
    "  --vb L --fs HZ i jedna z --qts, --vas          (klawisze 6 i 7)\n"
    "\n";

const char* const usage_end =
    "Liczby z kropka dziesietna (12.5, .5, 1e2), wieksze od 0 i w zakresie liczb\n"
    "podwojnej precyzji (nie 1e400 ani 1e-400).\n"
    "Kod wyjscia: 0 wynik, 1 brak wyniku (Qts poza przedzialem, brak glosnika,\n"
    "wynik nie jest liczba skonczona), 2 bledne wywolanie.\n"
    "\n"
    "Przyklady:\n"
    "  rezonatrix --fs 40 --qts 0.4 --vas 50 --diameter 7.5\n"
    "  rezonatrix --vb 50 --f3 40 --fs 30 --length 20 --json\n"
    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --diameter 7.5 --at 40 --plot\n"
    "  rezonatrix --driver ~/glosniki/moj.wdr --diameter 7.5 --power 50 --svg k.svg\n"
    "  rezonatrix --list-drivers Dayton\n"
    "  rezonatrix --vb 50 --f3 40 --fb 35 --rank --top 5\n";


const Option* option_named(const std::string& name) {
    for (const Option& o : options)
        if (name == o.name) return &o;
    return nullptr;
}

UsageError given_twice(const std::string& option) { return UsageError{"opcja " + option + " podana drugi raz"}; }

bool whole_number(const std::string& text) {
    return !text.empty() && scan_decimal(text.data(), text.size()).length == text.size();
}

// A whole argument by the program's own number rules, within the range of
// a double, and greater than 0: every quantity of the command line is.
double number_value(const std::string& option, const std::string& text) {
    ScannedNumber n = scan_decimal(text.data(), text.size());
    if (!whole_number(text)) {
        std::string point = text;
        for (char& c : point)
            if (c == ',') c = '.';
        if (point != text && whole_number(point))
            throw UsageError{option + ": to nie jest liczba: " + text + " (z kropka dziesietna: " + point + ")"};
        throw UsageError{option + ": to nie jest liczba: " + text};
    }
    if (n.range != NumberRange::inside) throw UsageError{option + ": liczba poza zakresem: " + text};
    if (n.value == 0) throw UsageError{option + ": wartosc 0 nie jest dozwolona"};
    if (!(n.value > 0)) throw UsageError{option + ": oczekiwano liczby wiekszej od 0: " + text};
    return n.value;
}

void take_quantity(Request& r, const Option& o, const std::string& value) {
    if (r.given_set.has(o.quantity)) throw given_twice(o.name);
    r.given_set.add(o.quantity);
    r.given.*quantity_member(o.quantity) = number_value(o.name, value);
}

void take_port(Request& r, const Option& o, const std::string& value) {
    if (r.port.form != PortForm::none) {
        if (r.port.form == o.port) throw given_twice(o.name);
        throw UsageError{"najwyzej jedna opcja kanalu: " + r.port.option + " i " + o.name};
    }
    r.port.form = o.port;
    r.port.option = o.name;
    if (o.port != PortForm::rect) {
        r.port.a = number_value(o.name, value);
        return;
    }
    // Two numbers around one x: their own faults are told once both are numbers.
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string::npos || !whole_number(value.substr(0, x)) || !whole_number(value.substr(x + 1)))
        throw UsageError{std::string(o.name) + ": oczekiwano AxB, np. 5x12.5: " + value};
    r.port.a = number_value(o.name, value.substr(0, x));
    r.port.b = number_value(o.name, value.substr(x + 1));
}

void take_driver(Request& r, const std::string& value) {
    if (r.driver) throw given_twice("--driver");
    if (value.find_first_not_of(" \t") == std::string::npos) throw UsageError{"--driver: brak nazwy glosnika"};
    r.driver = true;
    r.driver_argument = value;
}

// A count above 0, in decimal digits.
int count_value(const std::string& option, const std::string& text) {
    int n = 0;
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) n = std::stoi(text);
    if (n <= 0) throw UsageError{option + ": oczekiwano liczby calkowitej wiekszej od 0: " + text};
    return n;
}

void take_svg(Request& r, const std::string& value) {
    if (r.svg) throw given_twice("--svg");
    if (value.empty()) throw UsageError{"--svg: brak nazwy pliku"};
    r.svg = true;
    r.svg_path = value;
}

void take(Request& r, const Option& o, const std::string& value) {
    switch (o.role) {
        case Role::quantity: take_quantity(r, o, value); break;
        case Role::port: take_port(r, o, value); break;
        case Role::limit:
            if (r.limits.*o.limit != 0) throw given_twice(o.name);
            r.limits.*o.limit = number_value(o.name, value);
            break;
        case Role::at: r.at.push_back(number_value(o.name, value)); break;
        case Role::driver: take_driver(r, value); break;
        case Role::list_drivers:
            r.list_drivers = true;
            r.list_words = value;
            break;
        case Role::rank: r.rank = true; break;
        case Role::top:
            if (r.top_given) throw given_twice(o.name);
            r.top_given = true;
            r.top = count_value(o.name, value);
            break;
        case Role::library:
            if (value.empty()) throw UsageError{"--library: brak nazwy folderu"};
            r.libraries.push_back(value);
            break;
        case Role::svg: take_svg(r, value); break;
        case Role::json: r.json = true; break;
        case Role::plot: r.plot = true; break;
        case Role::help: r.help = true; break;
        case Role::version: r.version = true; break;
    }
}

}  // namespace

Request read_options(const std::vector<std::string>& args) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        std::size_t eq = arg.find('=');
        const bool inline_value = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
        if (inline_value) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Option* o = option_named(name);
        if (o && !o->value && inline_value) throw UsageError{"opcja " + name + " nie przyjmuje wartosci: " + arg};
        const bool value_optional = o && o->value && o->value[0] == '[';
        if (!o) {
            if (arg.size() > 1 && arg[0] == '-') throw UsageError{"nieznana opcja: " + name};
            throw UsageError{"nieoczekiwany argument: " + arg};
        }
        if (o->value && !inline_value) {
            // A value that looks like an option is the next option: this one has none.
            const bool next_is_value = i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0;
            if (next_is_value)
                value = args[++i];
            else if (!value_optional)
                throw UsageError{"brak wartosci opcji " + name};
        }
        take(r, *o, value);
    }
    return r;
}

std::string usage_text() {
    // An option's help begins two columns after the widest name and value.
    std::size_t help_column = 0;
    for (const Option& o : options)
        if (o.section != Section::unlisted)
            help_column = std::max(help_column, std::string(o.name).size() + (o.value ? std::strlen(o.value) + 1 : 0) + 2);
    std::string text = usage_start;
    for (const SectionText& s : sections) {
        text += s.heading;
        for (const Option& o : options) {
            if (o.section != s.section) continue;
            std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
            left.resize(help_column, ' ');
            text += "  " + left + o.help + "\n";
        }
        text += "\n";
    }
    return text + usage_end;
}
