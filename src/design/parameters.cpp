// The table of parameters, and what the request keeps of each row.
#include "design/parameters.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr bool same_text(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The unit of a value, by the value's name in --help.
constexpr const char* unit_of(const char* value) {
    constexpr const char* units[][2] = {{"HZ", "Hz"}, {"L", "l"},   {"CM2", "cm^2"}, {"CM", "cm"},
                                        {"AxB", "cm"}, {"MM", "mm"}, {"W", "W"},      {"V", "V"},
                                        {"OHM", "ohm"}, {"MH", "mH"}, {"G", "g"},      {"DB", "dB"}};
    if (!value) return "";
    for (const auto& u : units)
        if (same_text(u[0], value)) return u[1];
    return "";
}

using Role = ParameterRole;
using Section = HelpSection;
using N = TypedNumbers;
using R = DesignRequest;

constexpr Parameter row(const char* name, const char* value, Role role, Section section, const char* help,
                        const char* label) {
    Parameter p{};
    p.name = name;
    p.value = value;
    p.unit = unit_of(value);
    p.role = role;
    p.section = section;
    p.help = help;
    p.label = label;
    return p;
}
constexpr Parameter quantity(const char* name, const char* value, Quantity q, const char* label) {
    Parameter p = row(name, value, Role::quantity, Section::unlisted, "", label);
    p.quantity = q;
    return p;
}
constexpr Parameter port(const char* name, const char* value, PortForm form, Role role, Section section,
                         const char* help, const char* label) {
    Parameter p = row(name, value, role, section, help, label);
    p.port = form;
    return p;
}
constexpr Parameter number(const char* name, const char* value, std::optional<double> N::*member, Section section,
                           const char* help, const char* label, Allowed allowed = Allowed::above_zero) {
    Parameter p = row(name, value, Role::number, section, help, label);
    p.number = member;
    p.allowed = allowed;
    return p;
}
constexpr Parameter within(Parameter p, double smallest, double largest) {
    p.smallest = smallest;
    p.largest = largest;
    return p;
}
constexpr Parameter count(const char* name, const char* value, std::optional<int> R::*member, Section section,
                          const char* help, const char* label) {
    Parameter p = row(name, value, Role::count, section, help, label);
    p.count = member;
    return p;
}
constexpr Parameter curve_file(const char* name, std::string R::*member, const char* help, const char* label) {
    Parameter p = row(name, "PLIK", Role::curve_file, Section::curves, help, label);
    p.path = member;
    return p;
}
constexpr Parameter fit_text(const char* name, const char* value, std::string FitRequest::*member, const char* help,
                             const char* label) {
    Parameter p = row(name, value, Role::fit_text, Section::fit, help, label);
    p.fit_text = member;
    return p;
}
// Kept by a design file under the group and key, at this place among its values.
constexpr Parameter kept(Parameter p, const char* group, const char* key, int order) {
    p.design = {group, key, order};
    return p;
}
constexpr Parameter excluding(Parameter p, const char* a, const char* b = nullptr, const char* c = nullptr,
                              const char* conflict = nullptr) {
    p.excludes[0] = a;
    p.excludes[1] = b;
    p.excludes[2] = c;
    p.conflict = conflict;
    return p;
}
constexpr Parameter needing(Parameter p, const char* needs, const char* reason = nullptr) {
    p.needs = needs;
    p.need_reason = reason;
    return p;
}
constexpr Parameter repeating(Parameter p) {
    p.repeats = true;
    return p;
}
constexpr Parameter comma_list(Parameter p) {
    p.comma_list = true;
    return p;
}
// Told as unused by --rank for an ideal driver's box, by the ranking under bounds and by --fit alone.
constexpr Parameter unused(Parameter p, UnusedTold by_rank, UnusedTold under_bounds = {}, UnusedTold by_fit = {}) {
    p.unused_by_rank = by_rank;
    p.unused_under_bounds = under_bounds;
    p.unused_by_fit = by_fit;
    return p;
}

// The groups the rankings tell as unused.
constexpr const char* driver_values = "--qes, --sd, --xmax, --pe, --re, --le";
constexpr const char* lossy_coil = "--l2, --r2";
constexpr const char* drive = "--voltage, --rg";
constexpr const char* losses = "--ql, --qa, --qp";
constexpr const char* box_type = "--box, --qtc";
constexpr const char* radiators = "--pr-*";
constexpr const char* bandpass = "bandpass";
constexpr const char* drivers = "--count, --wiring, --isobaric";
constexpr const char* charts = "--plot, --svg";
constexpr const char* curves = "--csv, --frd, --zma";

// A front port, told by both rankings as typed.
constexpr Parameter front_port(const char* name, const char* value, PortForm form, const char* help,
                               const char* label) {
    return unused(kept(port(name, value, form, Role::port, Section::port, help, label), "", "port", 36), {1}, {1});
}
constexpr Parameter rear_port(const char* name, const char* value, PortForm form, const char* help,
                              const char* label) {
    return unused(kept(port(name, value, form, Role::rear_port, Section::box, help, label), "", "rear_port", 37), {},
                  {8, bandpass});
}
constexpr Parameter of_radiator(Parameter p, const char* group, const char* key, int order) {
    return unused(kept(p, group, key, order), {}, {7, radiators});
}
constexpr Parameter of_bandpass(Parameter p, int order) {
    return unused(kept(p, "box", p.name + 2, order), {}, {8, bandpass});
}
constexpr Parameter of_ranking(Parameter p) { return needing(p, "--rank"); }
constexpr Parameter of_fit(Parameter p) { return needing(p, "--fit"); }
constexpr Parameter largest_with_fit(Parameter p, double largest) {
    p.largest_with_fit = largest;
    return p;
}
constexpr const char* curve_points = "--from, --to, --per-octave";

constexpr Parameter table[] = {
    kept(quantity("--fs", "HZ", Quantity::fs, "czestotliwosc rezonansowa glosnika fs [Hz]"), "driver/typed", "fs", 1),
    kept(quantity("--qts", "Q", Quantity::qts, "dobroc calkowita glosnika Qts"), "driver/typed", "qts", 2),
    kept(quantity("--vas", "L", Quantity::vas, "objetosc ekwiwalentna glosnika Vas [l]"), "driver/typed", "vas", 3),
    excluding(kept(quantity("--vb", "L", Quantity::vb, "objetosc obudowy Vb [l]"), "box", "vb", 12), "--qtc"),
    kept(quantity("--f3", "HZ", Quantity::f3, "czestotliwosc graniczna -3 dB f3 [Hz]"), "box", "f3", 13),
    excluding(kept(quantity("--fb", "HZ", Quantity::fb, "czestotliwosc strojenia obudowy fb [Hz]"), "box", "fb", 14),
              "--pr-added", "--s", "--gain"),
    front_port("--area", "CM2", PortForm::area, "dane pole przekroju; wynik: dlugosc", "pole przekroju kanalu [cm^2]"),
    front_port("--diameter", "CM", PortForm::diameter, "dana srednica kola; wynik: dlugosc", "srednica kanalu [cm]"),
    front_port("--rect", "AxB", PortForm::rect, "dane boki prostokata w cm, np. 5x12.5; wynik: dlugosc",
               "boki prostokatnego kanalu AxB [cm]"),
    front_port("--square", "CM", PortForm::square, "dany bok kwadratu; wynik: dlugosc", "bok kwadratowego kanalu [cm]"),
    front_port("--length", "CM", PortForm::length, "dana dlugosc; wynik: pole przekroju", "dlugosc kanalu [cm]"),
    unused(kept(row("--box", "TYP", Role::box, Section::box, "closed, vented, radiator, bandpass4, bandpass6",
                    "typ obudowy"),
                "box", "type", 40),
           {13}, {6, box_type}),
    unused(excluding(kept(number("--qtc", "Q", &N::qtc, Section::box,
                                 "closed: dobroc w obudowie przy Rg 0 (bez --vb: 0.707)",
                                 "dobroc w obudowie zamknietej Qtc"),
                          "box", "qtc", 15),
                     "--vb"),
           {}, {6, box_type}),
    unused(kept(row("--radiator", "PLIK", Role::radiator, Section::box, "radiator: plik .wdr membrany biernej",
                    "plik membrany biernej (.wdr)"),
                "", "radiator", 39),
           {}),
    of_radiator(number("--pr-fs", "HZ", &N::pr_fs, Section::box, "radiator: jego fs",
                       "czestotliwosc rezonansowa membrany biernej fs [Hz]"),
                "radiator/typed", "fs", 22),
    of_radiator(number("--pr-vas", "L", &N::pr_vas, Section::box, "radiator: jego Vas",
                       "objetosc ekwiwalentna membrany biernej Vas [l]"),
                "radiator/typed", "vas", 23),
    of_radiator(within(number("--pr-sd", "CM2", &N::pr_sd, Section::box, "radiator: jego Sd",
                              "powierzchnia membrany biernej Sd [cm^2]"),
                       0.01, 100000),
                "radiator/typed", "sd", 24),
    of_radiator(number("--pr-qms", "Q", &N::pr_qms, Section::box, "radiator: jego Qms",
                       "dobroc mechaniczna membrany biernej Qms"),
                "radiator/typed", "qms", 25),
    of_radiator(within(number("--pr-xmax", "MM", &N::pr_xmax, Section::box, "radiator: jego Xmax",
                              "liniowe wychylenie membrany biernej Xmax [mm]"),
                       0.001, 1000),
                "radiator/typed", "xmax", 26),
    of_radiator(count("--pr-count", "N", &R::pr_count, Section::box, "radiator: ile membran biernych (1)",
                      "liczba membran biernych"),
                "radiator", "count", 42),
    of_radiator(excluding(number("--pr-added", "G", &N::pr_added, Section::box,
                                 "radiator: masa dodana zamiast --fb; wynik: fb", "masa dodana do membrany biernej [g]",
                                 Allowed::zero_or_above),
                          "--fb"),
                "radiator", "added", 27),
    of_bandpass(excluding(number("--vr", "L", &N::vr, Section::box, "bandpass: komora tylna",
                                 "objetosc komory tylnej Vr [l]"),
                          "--s", "--gain"),
                16),
    of_bandpass(excluding(number("--vf", "L", &N::vf, Section::box, "bandpass: komora przednia",
                                 "objetosc komory przedniej Vf [l]"),
                          "--s", "--gain"),
                17),
    of_bandpass(number("--fr", "HZ", &N::fr, Section::box, "bandpass6: strojenie komory tylnej",
                       "strojenie komory tylnej fr [Hz]"),
                18),
    of_bandpass(number("--ff", "HZ", &N::ff, Section::box, "bandpass6: strojenie komory przedniej",
                       "strojenie komory przedniej ff [Hz]"),
                19),
    of_bandpass(excluding(number("--s", "S", &N::s, Section::box, "bandpass4: S (0.5 do 0.7); bez --gain Pa = 0 dB",
                                 "wspolczynnik S obudowy pasmowej"),
                          "--vr", "--vf", "--fb"),
                20),
    of_bandpass(excluding(number("--gain", "DB", &N::gain, Section::box, "bandpass4 z --s: wzmocnienie w pasmie Pa",
                                 "wzmocnienie w pasmie Pa [dB]", Allowed::any),
                          "--vr", "--vf", "--fb"),
                21),
    rear_port("--rear-area", "CM2", PortForm::area, "bandpass6: kanal tylny, pole",
              "pole przekroju kanalu tylnego [cm^2]"),
    rear_port("--rear-diameter", "CM", PortForm::diameter, "bandpass6: kanal tylny, srednica",
              "srednica kanalu tylnego [cm]"),
    rear_port("--rear-rect", "AxB", PortForm::rect, "bandpass6: kanal tylny, boki",
              "boki prostokatnego kanalu tylnego AxB [cm]"),
    rear_port("--rear-square", "CM", PortForm::square, "bandpass6: kanal tylny, bok",
              "bok kwadratowego kanalu tylnego [cm]"),
    unused(kept(largest_with_fit(within(number("--re", "OHM", &N::re, Section::model, "rezystancja cewki glosnika",
                                               "rezystancja cewki Re [ohm]"),
                                        1e-3, 1e6),
                                 10000),
                "driver/typed", "re", 5),
           {6}, {2, driver_values}),
    unused(kept(within(number("--le", "MH", &N::le, Section::model, "indukcyjnosc cewki (0: bez)",
                              "indukcyjnosc cewki Le [mH]", Allowed::zero_or_above),
                       0, 1e6),
                "driver/typed", "le", 6),
           {7}, {2, driver_values}, {2}),
    unused(needing(kept(within(number("--l2", "MH", &N::l2, Section::model,
                                      "z --r2: indukcyjnosc L2 cewki, L2||R2 szeregowo z Le",
                                      "indukcyjnosc L2 cewki [mH]"),
                               0, 1e6),
                        "driver/typed", "l2", 7),
                   "--r2", ": rezystancji rownoleglej do L2"),
           {8, lossy_coil}, {3, lossy_coil}, {3, lossy_coil}),
    unused(needing(kept(within(number("--r2", "OHM", &N::r2, Section::model,
                                      "z --l2: rezystancja R2 rownolegla do L2 (straty)",
                                      "rezystancja R2 rownolegla do L2 [ohm]"),
                               1e-3, 1e6),
                        "driver/typed", "r2", 8),
                   "--l2", ": indukcyjnosci rownoleglej do R2"),
           {8, lossy_coil}, {3, lossy_coil}, {3, lossy_coil}),
    unused(kept(within(number("--rg", "OHM", &N::rg, Section::model, "rezystancja wzmacniacza i kabla (0)",
                              "rezystancja wzmacniacza i kabla Rg [ohm]", Allowed::zero_or_above),
                       0, 1e6),
                "drive", "rg", 33),
           {11}, {4, drive}, {6}),
    unused(excluding(kept(within(number("--voltage", "V", &N::voltage, Section::model,
                                        "napiecie wzmacniacza (RMS) zamiast --power", "napiecie wzmacniacza RMS [V]"),
                                 1e-6, 1e4),
                          "drive", "voltage", 32),
                     "--power", nullptr, nullptr, "zasilanie jest jedno"),
           {10}, {4, drive}, {5}),
    unused(kept(count("--count", "N", &R::count, Section::model, "ile glosnikow w komorze (1)", "liczba glosnikow"),
                "drivers", "count", 41),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(kept(row("--wiring", "JAK", Role::wiring, Section::model, "parallel lub series (parallel)",
                    "polaczenie glosnikow"),
                "drivers", "wiring", 44),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(repeating(kept(row("--isobaric", nullptr, Role::isobaric, Section::model, "pary izobaryczne (--count par)",
                              "pary izobaryczne"),
                          "drivers", "isobaric", 45)),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(kept(number("--ql", "Q", &N::ql, Section::model, "straty nieszczelnosci (7 z kanalem, bez w zamknietej)",
                       "straty nieszczelnosci Ql"),
                "losses", "ql", 28),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(number("--qa", "Q", &N::qa, Section::model, "straty tlumienia (bez)", "straty tlumienia Qa"), "losses",
                "qa", 29),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(number("--qp", "Q", &N::qp, Section::model, "straty kanalu (bez)", "straty kanalu Qp"), "losses", "qp",
                30),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(within(number("--qes", "Q", &N::qes, Section::limits, "dobroc elektryczna glosnika",
                              "dobroc elektryczna glosnika Qes"),
                       0, 1000),
                "driver/typed", "qes", 4),
           {2}, {2, driver_values}, {1}),
    unused(kept(within(number("--sd", "CM2", &N::sd, Section::limits, "powierzchnia membrany",
                              "powierzchnia membrany Sd [cm^2]"),
                       0.01, 100000),
                "driver/typed", "sd", 9),
           {3}, {2, driver_values}),
    unused(kept(within(number("--xmax", "MM", &N::xmax, Section::limits, "liniowe wychylenie membrany",
                              "liniowe wychylenie membrany Xmax [mm]"),
                       0.001, 1000),
                "driver/typed", "xmax", 10),
           {4}, {2, driver_values}),
    unused(kept(within(number("--pe", "W", &N::pe, Section::limits, "moc znamionowa glosnika",
                              "moc znamionowa glosnika Pe [W]"),
                       0, 1e6),
                "driver/typed", "pe", 11),
           {5}, {2, driver_values}),
    unused(excluding(kept(within(number("--power", "W", &N::power, Section::limits,
                                        "moc dla poziomu, wychylenia i v kanalu przy f (Pe)", "moc wzmacniacza [W]"),
                                 0, 1e6),
                          "drive", "power", 31),
                     "--voltage", nullptr, nullptr, "zasilanie jest jedno"),
           {9}, {}, {4}),
    unused(repeating(kept(row("--at", "HZ", Role::at, Section::limits,
                              "poziom, SPL max, wychylenie, v kanalu przy f (do 100)",
                              "czestotliwosci granic projektu [Hz]"),
                          "curves", "at", 46)),
           {15}, {}, {9}),
    unused(kept(row("--driver", "GLOSNIK", Role::driver, Section::drivers,
                    "plik .wdr lub slowa marki, modelu, pliku biblioteki", "glosnik: plik .wdr lub z biblioteki"),
                "", "driver", 38),
           {}, {10}),
    repeating(row("--list-drivers", "[SLOWA]", Role::list_drivers, Section::drivers,
                  "glosniki biblioteki (pasujace) z obudowa klawisza 1", "slowa szukane w bibliotece")),
    repeating(row("--rank", nullptr, Role::rank, Section::drivers, "z --vb --f3 --fb: glosniki biblioteki od najlepszego",
                  "ranking glosnikow biblioteki")),
    needing(row("--top", "N", Role::top, Section::drivers, "z --rank: tylu pierwszych (10)",
                "liczba pierwszych glosnikow rankingu"),
            "--rank"),
    repeating(needing(row("--library", "FOLDER", Role::library, Section::drivers,
                          "folder plikow .wdr zamiast biblioteki; moze byc kilka", "folder plikow .wdr"),
                      "--driver, --rank, --list-drivers")),
    of_ranking(number("--max-vb", "L", &N::max_vb, Section::ranking, "najwieksza objetosc obudowy",
                      "najwieksza objetosc obudowy [l]")),
    of_ranking(number("--max-f3", "HZ", &N::max_f3, Section::ranking, "najwyzsza f3", "najwyzsza f3 [Hz]")),
    of_ranking(number("--min-spl", "DB", &N::min_spl, Section::ranking, "najmniejszy SPL max (Pe, Xmax) przy jednej --at",
                      "najmniejszy SPL max [dB]", Allowed::any)),
    of_ranking(number("--max-velocity", "M/S", &N::max_velocity, Section::ranking, "najwieksza predkosc w kanale (17)",
                      "najwieksza predkosc powietrza w kanale [m/s]")),
    of_ranking(comma_list(row("--boxes", "TYPY", Role::boxes, Section::ranking,
                              "closed,vented (oba), z --radiator takze radiator", "typy obudow rankingu"))),
    of_ranking(row("--goal", "CEL", Role::goal, Section::ranking,
                   "deep (najnizsza f3), loud (SPL max przy --at), small", "cel rankingu")),
    of_ranking(repeating(row("--why", nullptr, Role::why, Section::ranking, "glosniki bez obudowy w granicach i powod",
                             "glosniki bez obudowy i powody"))),
    fit_text("--fit", "PLIK", &FitRequest::curve, "krzywa impedancji glosnika w powietrzu",
             "krzywa impedancji glosnika w powietrzu (.zma)"),
    of_fit(largest_with_fit(number("--added-mass", "G", &N::added_mass, Section::fit,
                                   "masa dodana do membrany (z --loaded)", "masa dodana do membrany [g]"),
                            10000)),
    of_fit(fit_text("--loaded", "PLIK", &FitRequest::loaded, "krzywa glosnika z dodana masa",
                    "krzywa glosnika z dodana masa (.zma)")),
    of_fit(largest_with_fit(number("--test-box", "L", &N::test_box, Section::fit, "objetosc pudla testowego (z --boxed)",
                                   "objetosc pudla testowego [l]"),
                            10000)),
    of_fit(fit_text("--boxed", "PLIK", &FitRequest::boxed, "krzywa glosnika w pudle testowym",
                    "krzywa glosnika w pudle testowym (.zma)")),
    of_fit(fit_text("--write-driver", "PLIK", &FitRequest::write_path, "glosnik zapisany w pliku .wdr",
                    "plik .wdr zmierzonego glosnika")),
    of_fit(fit_text("--brand", "NAZWA", &FitRequest::brand, "jego marka", "marka zmierzonego glosnika")),
    of_fit(fit_text("--model", "NAZWA", &FitRequest::model, "jego model", "model zmierzonego glosnika")),
    unused(repeating(row("--plot", nullptr, Role::plot, Section::chart, "wykresy w terminalu, po wynikach",
                         "wykresy w terminalu")),
           {16}, {11, charts}),
    unused(row("--svg", "PLIK", Role::svg, Section::chart, "wykresy w pliku SVG (- : standardowe wyjscie)",
               "plik wykresow SVG"),
           {17}, {11, charts}),
    needing(count("--svg-width", "PX", &R::svg_width, Section::chart, "z --svg: wykresy rysowane na te szerokosc (800)",
                  "szerokosc wykresow SVG [px]"),
            "--svg"),
    unused(curve_file("--csv", &R::csv_path, "krzywe (wszystkie znane) w pliku CSV", "plik krzywych CSV"),
           {18, curves}, {12, curves}, {10, curves}),
    unused(curve_file("--frd", &R::frd_path, "f, poziom, faza w pliku FRD", "plik krzywej FRD"), {18, curves},
           {12, curves}, {10, curves}),
    unused(curve_file("--zma", &R::zma_path, "f, impedancja, faza impedancji w pliku ZMA", "plik krzywej ZMA"),
           {18, curves}, {12, curves}, {10, curves}),
    unused(kept(number("--from", "HZ", &N::from, Section::curves, "od tej czestotliwosci (os wykresow)",
                       "krzywe od czestotliwosci [Hz]"),
                "curves", "from", 34),
           {}, {}, {11, curve_points}),
    unused(kept(number("--to", "HZ", &N::to, Section::curves, "do tej czestotliwosci (os wykresow)",
                       "krzywe do czestotliwosci [Hz]"),
                "curves", "to", 35),
           {}, {}, {11, curve_points}),
    unused(kept(count("--per-octave", "N", &R::per_octave, Section::curves, "punktow na oktawe (24)",
                      "punktow krzywych na oktawe"),
                "curves", "per_octave", 43),
           {}, {}, {11, curve_points}),
    repeating(row("--open", "PLIK", Role::open, Section::designs, "projekt z pliku; do czterech: porownanie",
                  "projekt z pliku .rzx.json")),
    row("--save", "PLIK", Role::save, Section::designs, "zapisz projekt w pliku (- : standardowe wyjscie)",
        "zapis projektu do pliku .rzx.json"),
    kept(row("--title", "TEKST", Role::title, Section::designs, "tytul projektu (w legendzie porownania)",
             "tytul projektu"),
         "", "title", 47),
    kept(row("--note", "TEKST", Role::note, Section::designs, "uwagi do projektu", "uwagi do projektu"), "", "note", 48),
    repeating(row("--json", nullptr, Role::json, Section::other, "wynik jako jeden obiekt JSON", "wynik jako JSON")),
    repeating(row("--help", nullptr, Role::help, Section::other, "ten opis", "")),
    repeating(row("-h", nullptr, Role::help, Section::unlisted, "", "")),
    repeating(row("--version", nullptr, Role::version, Section::other, "wersja programu", "")),
};

const HelpSectionText sections[] = {
    {HelpSection::port, "port",
     "Kanal, najwyzej jedna opcja. Z zestawem powyzej liczony dla Vb i fb tej\n"
     "kolumny, z samymi --vb L --fb HZ dla tej obudowy (klawisz 8):\n"},
    {HelpSection::box, "box",
     "Obudowy: glosnik (--driver lub --fs --qts --vas) w obudowie wlasnego wyboru.\n"
     "Bez --box (i z --box vented) z --vb --fb: obudowa z kanalem; inne typy:\n"
     "closed --vb L lub --qtc Q; radiator --vb L --fb HZ z --radiator lub --pr-*;\n"
     "bandpass4 --vr L --vf L --fb HZ lub --s S [--gain DB] (jeden z zestawow);\n"
     "bandpass6 --vr L --fr HZ --vf L --ff HZ. Opcja kanalu daje kanal przedni\n"
     "(lub jedyny):\n"},
    {HelpSection::model, "model",
     "Model obwodu glosnika w obudowie (Re, Le, L2, R2 i --rg wymagaja Qes i Re),\n"
     "zasilanie i straty (Q przy strojeniu komory; --ql w komorach z kanalem lub\n"
     "membrana bierna, jak domyslne 7, a w obudowie zamknietej w jej jedynej\n"
     "komorze):\n"},
    {HelpSection::limits, "limits",
     "Granice projektu (c = 343 m/s, rho0 = 1.204 kg/m^3): Vd, eta0, skutecznosc,\n"
     "maks. poziom, najmniejszy kanal, w ktorym powietrze nie przekracza 17 m/s\n"
     "(5 % predkosci dzwieku), rezonans rury kanalu; wielkosci z --driver lub\n"
     "podane. Uwagi (uwaga: ...) po wynikach. Oznaczone (Pe, Xmax): przy\n"
     "najwiekszej mocy, przy ktorej glosnik nie przekracza ani Pe, ani Xmax\n"
     "(v kanalu max, F min, SPL max); poziom, wychylenie i v kanalu przy f oraz\n"
     "uwaga o wychyleniu: przy mocy --power lub napieciu --voltage (domyslnie Pe).\n"
     "Wyniki (Qtc, f3, fl, fh, szczyt, granice) sa glosnika za --rg; obudowa z\n"
     "--qtc ma te dobroc przy Rg 0, za Rg wieksza. --power to moc wzmacniacza na Re\n"
     "(V = sqrt(P Re)); glosnik dostaje z niej V^2 Re / (Re + Rg)^2 i to ta moc nie\n"
     "moze przekroczyc Pe:\n"},
    {HelpSection::drivers, "drivers",
     "Glosniki z plikow .wdr: biblioteka programu, potem wlasne pliki uzytkownika\n"
     "(~/.local/share/rezonatrix/drivers); folder z podfolderami do 8 poziomow i\n"
     "20000 plikow, bez dowiazan do folderow poza nim:\n"},
    {HelpSection::ranking, "ranking",
     "Ranking w granicach (--rank z nimi zamiast --vb --f3 --fb): dla glosnika\n"
     "najlepsza obudowa kazdego typu w granicach (closed: Qtc od 0.6 do 1.0; vented:\n"
     "z dopasowania, mniejsza przy --max-vb ze strojeniem; kanal najmniejszy dla\n"
     "--max-velocity przy --power lub Pe miesci sie w obudowie; radiator: objetosc\n"
     "vented, dodana masa najwyzej 2 x masa membrany biernej, jej wychylenie od fp\n"
     "w gore w jej Xmax); granice wybieraja glosniki, cel (deep) ich kolejnosc:\n"},
    {HelpSection::fit, "fit",
     "Glosnik zmierzony z krzywych impedancji (.zma: f, |Z|, faza): sam --fit daje\n"
     "fs, Re, Le, Qms, Qes i Qts, z druga krzywa Vas, Mms, Cms, Bl, eta0 i\n"
     "skutecznosc (--re: zmierzona rezystancja cewki, inaczej z krzywej; --sd:\n"
     "potrzebne z --added-mass); --plot i --svg: krzywa zmierzona i model; --save:\n"
     "projekt z tym glosnikiem (z Vas). Czestotliwosci w kHz i faza w radianach lub\n"
     "odwrocona sa rozpoznane i przeliczone; krzywa ponad 5000 punktow dopasowana\n"
     "na 5000 z nich; residuum ponad 5 %, krzywa od ponad 100 Hz lub do mniej niz\n"
     "1 kHz i szczyt rezonansu przy jej krancu daja uwage. Z --box, --vb --fb lub\n"
     "kanalem zmierzony glosnik idzie do obudowy jak z --driver:\n"},
    {HelpSection::chart, "chart",
     "Wykresy kolumny: poziom (z Re i Qes w dB SPL), granice, z Re i Qes impedancja\n"
     "i jej faza oraz opoznienie grupowe; os od 1/4 najnizszej do 8 razy najwyzszej\n"
     "czestotliwosci obudowy. --plot i --json wykluczaja sie, --svg - (na standardowe\n"
     "wyjscie) wyklucza oba:\n"},
    {HelpSection::curves, "curves",
     "Krzywe w plikach, kazda w innym (- : standardowe wyjscie, wtedy tylko jeden\n"
     "plik), w punktach od --from do --to, rowno na skali logarytmicznej; samo --from\n"
     "do konca osi wykresow (od niego w gore: do 20000 Hz), samo --to od poczatku osi\n"
     "(od niego w dol: od 10 Hz):\n"},
    {HelpSection::designs, "designs",
     "Projekty w plikach .rzx.json (JSON: glosnik z jego wartosciami i skad jest,\n"
     "obudowa, kanaly, straty, zasilanie, czestotliwosci krzywych, tytul, uwagi).\n"
     "Opcje obok jednego --open zmieniaja jego wartosci (--box innego typu:\n"
     "obudowa od nowa; --driver: inny glosnik). Kilka --open (do czterech): same\n"
     "wyjscia, kazdy projekt swoim kolorem z legenda na wykresach --plot i --svg\n"
     "(jego punkty -3 dB pod osia), --csv wspolne: kolumny projektow obok siebie,\n"
     "nazwane \"krzywa: tytul\". Wartosci pliku, ktore do siebie nie pasuja,\n"
     "nazwane jak w pliku, po jego nazwie (sub.rzx.json: box.qtc tylko z\n"
     "box.type closed; kod wyjscia 1):\n"},
    {HelpSection::other, "other", ""},
};

}  // namespace

const char* const help_opening =
    "Uzycie: rezonatrix                 program interaktywny (menu)\n"
    "        rezonatrix WIELKOSCI [KANAL] [--json | --plot] [--svg PLIK]\n"
    "        rezonatrix --fit PLIK [--re OHM] [--sd CM2]\n"
    "                   [--added-mass G --loaded PLIK | --test-box L --boxed PLIK]\n"
    "                   [--json | --plot] [--svg PLIK] [--write-driver PLIK]\n"
    "                   [--save PLIK]\n"
    "        rezonatrix --open PLIK [OPCJE] [--save PLIK]     projekt z pliku\n"
    "\n"
    "Oblicza kolumne z kanalem bez dialogu. Zestaw podanych wielkosci wybiera\n"
    "zadanie, jak klawisze menu:\n"
    "  --fs HZ --qts Q --vas L               obudowa dla glosnika (klawisz 1)\n"
    "  --vb L --f3 HZ --fb HZ                glosnik dla obudowy (klawisz 2)\n"
    "  --vb L --f3 HZ i jedna z --fs, --qts, --vas    (klawisze 3 do 5)\n"
    "  --vb L --fs HZ i jedna z --qts, --vas          (klawisze 6 i 7)\n"
    "\n";

const char* const help_closing =
    "Liczby z kropka dziesietna (12.5, .5, 1e2), wieksze od 0 i w zakresie liczb\n"
    "podwojnej precyzji (nie 1e400 ani 1e-400); --le i --rg moga byc 0, --gain\n"
    "dowolne; --re i --r2 od 0.001 do 1000000, --le, --l2 i --rg najwyzej\n"
    "1000000, --voltage od 0.000001 do 10000, tak by moc i impedancja byly\n"
    "liczbami skonczonymi; --power i --pe najwyzej 1000000, --sd i --pr-sd od\n"
    "0.01 do 100000, --xmax i --pr-xmax od 0.001 do 1000, --qes najwyzej 1000\n"
    "(daleko poza kazdym glosnikiem).\n"
    "Kod wyjscia: 0 wynik, 1 brak wyniku (Qts poza przedzialem, brak glosnika,\n"
    "wynik nie jest liczba skonczona), 2 bledne wywolanie.\n"
    "\n"
    "Przyklady:\n"
    "  rezonatrix --fs 40 --qts 0.4 --vas 50 --diameter 7.5\n"
    "  rezonatrix --vb 50 --f3 40 --fs 30 --length 20 --json\n"
    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --diameter 7.5 --at 40 --plot\n"
    "  rezonatrix --driver ~/glosniki/moj.wdr --diameter 7.5 --power 50 --svg k.svg\n"
    "  rezonatrix --list-drivers Dayton\n"
    "  rezonatrix --vb 50 --f3 40 --fb 35 --rank --top 5\n"
    "  rezonatrix --rank --max-vb 50 --min-spl 105 --at 40 --goal deep --top 5\n"
    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --vb 40 --fb 32 --diameter 7.5\n"
    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --box closed --qtc 0.707 --plot\n"
    "  rezonatrix --fs 40 --qts 0.4 --qes 0.44 --vas 50 --re 6 --sd 220\n"
    "      --box radiator --vb 45.39 --fb 40.31\n"
    "      --pr-fs 36.09 --pr-vas 30 --pr-sd 330 --pr-qms 20\n"
    "  rezonatrix --fs 40 --qts 0.4 --qes 0.44 --vas 50 --re 6 --sd 220\n"
    "      --box bandpass4 --s 0.7 --gain 0 --diameter 7.5\n"
    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --box bandpass6 --vr 30 --fr 40\n"
    "      --vf 20 --ff 90 --csv -\n"
    "  rezonatrix --fit wolny.zma --re 6 --sd 220 --added-mass 20 --loaded masa.zma\n"
    "      --write-driver moj.wdr --brand Moj --model W8 --plot\n"
    "  rezonatrix --fit wolny.zma --sd 220 --added-mass 20 --loaded masa.zma\n"
    "      --box closed --qtc 0.707\n"

    "  rezonatrix --driver \"Dayton RS225-8.wdr\" --vb 40 --fb 32 --diameter 7.5\n"
    "      --title \"40 l z kanalem\" --save sub.rzx.json\n"
    "  rezonatrix --open sub.rzx.json --vb 60 --csv -\n"
    "  rezonatrix --open sub.rzx.json --box closed --title Z --save z.rzx.json\n"
    "  rezonatrix --open sub.rzx.json --open z.rzx.json --plot --csv obie.csv\n";

ParameterRows parameters() { return {std::begin(table), std::end(table)}; }

const Parameter* parameter_named(const std::string& name) {
    for (const Parameter& p : table)
        if (name == p.name) return &p;
    return nullptr;
}

bool parameter_given(const DesignRequest& r, const Parameter& p) {
    switch (p.role) {
        case Role::quantity: return r.given_set.has(p.quantity);
        case Role::port: return r.port.form != PortForm::none && r.port.form == p.port;
        case Role::rear_port: return r.rear_port.form != PortForm::none && r.rear_port.form == p.port;
        case Role::number: return (r.numbers.*p.number).has_value();
        case Role::count: return (r.*p.count).has_value();
        case Role::box: return r.box != nullptr;
        case Role::wiring: return r.wiring.has_value();
        case Role::isobaric: return r.isobaric;
        case Role::radiator: return !r.radiator_file.empty();
        case Role::curve_file: return !(r.*p.path).empty();
        case Role::at: return !r.at.empty();
        case Role::driver: return r.driver;
        case Role::list_drivers: return r.list_drivers;
        case Role::rank: return r.rank;
        case Role::top: return r.top_given;
        case Role::library: return !r.libraries.empty();
        case Role::fit_text: return !(r.fit.*p.fit_text).empty();
        case Role::svg: return r.svg;
        case Role::json: return r.json;
        case Role::plot: return r.plot;
        case Role::help: return r.help;
        case Role::version: return r.version;
        case Role::open: return !r.open_paths.empty();
        case Role::save: return !r.save_path.empty();
        case Role::title: return r.title.has_value();
        case Role::note: return r.note.has_value();
        case Role::goal: return r.goal.has_value();
        case Role::boxes: return r.boxes.has_value();
        case Role::why: return r.why;
    }
    return false;
}

namespace {

void clear_quantity(DesignRequest& r, Quantity gone) {
    QuantitySet kept_set;
    for (int q = 0; q < quantity_count; ++q)
        if (static_cast<Quantity>(q) != gone && r.given_set.has(static_cast<Quantity>(q)))
            kept_set.add(static_cast<Quantity>(q));
    r.given_set = kept_set;
    r.given.*quantity_member(gone) = 0;
}

// The values of the roles a design keeps, put from one request in another.
void copy_kept(const DesignRequest& from, DesignRequest& to, const Parameter& p) {
    switch (p.role) {
        case Role::quantity:
            to.given_set.add(p.quantity);
            to.given.*quantity_member(p.quantity) = from.given.*quantity_member(p.quantity);
            break;
        case Role::port: to.port = from.port; break;
        case Role::rear_port: to.rear_port = from.rear_port; break;
        case Role::number: to.numbers.*p.number = from.numbers.*p.number; break;
        case Role::count: to.*p.count = from.*p.count; break;
        case Role::box: to.box = from.box; break;
        case Role::wiring: to.wiring = from.wiring; break;
        case Role::isobaric: to.isobaric = true; break;
        case Role::radiator: to.radiator_file = from.radiator_file; break;
        case Role::at: to.at = from.at; break;
        case Role::driver:
            to.driver = true;
            to.driver_argument = from.driver_argument;
            break;
        case Role::title: to.title = from.title; break;
        case Role::note: to.note = from.note; break;
        default: break;
    }
}

}  // namespace

void clear_parameter(DesignRequest& r, const Parameter& p) {
    switch (p.role) {
        case Role::quantity: clear_quantity(r, p.quantity); break;
        case Role::port: r.port = PortRequest{}; break;
        case Role::rear_port: r.rear_port = PortRequest{}; break;
        case Role::number: (r.numbers.*p.number).reset(); break;
        case Role::count: (r.*p.count).reset(); break;
        case Role::box: r.box = nullptr; break;
        case Role::wiring: r.wiring.reset(); break;
        case Role::isobaric: r.isobaric = false; break;
        case Role::radiator: r.radiator_file.clear(); break;
        case Role::at: r.at.clear(); break;
        case Role::driver:
            r.driver = false;
            r.driver_argument.clear();
            break;
        case Role::title: r.title.reset(); break;
        case Role::note: r.note.reset(); break;
        default: break;
    }
}

void copy_parameter(const DesignRequest& from, DesignRequest& to, const Parameter& p) {
    if (parameter_given(from, p)) copy_kept(from, to, p);
}

namespace {

std::vector<const Parameter*> rows_in_design_order() {
    std::vector<const Parameter*> rows;
    for (const Parameter& p : table)
        if (p.design.key) rows.push_back(&p);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Parameter* a, const Parameter* b) { return a->design.order < b->design.order; });
    return rows;
}

}  // namespace

const std::vector<const Parameter*>& design_parameters() {
    static const std::vector<const Parameter*> rows = rows_in_design_order();
    return rows;
}

std::string design_member_of(const Parameter& p) {
    if (!p.design.key) return "";
    std::string group = p.design.group;
    for (char& c : group)
        if (c == '/') c = '.';
    return group.empty() ? p.design.key : group + "." + p.design.key;
}

std::vector<HelpSectionText> help_sections() { return {std::begin(sections), std::end(sections)}; }

std::string unused_parameters(const DesignRequest& r, UnusedTold Parameter::*by) {
    std::vector<std::pair<int, std::string>> told;
    for (const Parameter& p : table) {
        const UnusedTold& u = p.*by;
        if (u.order == 0 || !parameter_given(r, p)) continue;
        const std::pair<int, std::string> group{u.order, u.told ? u.told : p.name};
        if (std::find(told.begin(), told.end(), group) == told.end()) told.push_back(group);
    }
    std::stable_sort(told.begin(), told.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string names;
    for (const auto& group : told) names += (names.empty() ? "" : ", ") + group.second;
    return names;
}

std::vector<std::string> needed_options(const Parameter& p) {
    std::vector<std::string> options;
    if (!p.needs) return options;
    const std::string needs = p.needs;
    for (std::size_t at = 0; at <= needs.size();) {
        const std::size_t end = std::min(needs.find(", ", at), needs.size());
        options.push_back(needs.substr(at, end - at));
        at = end + 2;
    }
    return options;
}

bool lacks_need(const DesignRequest& r, const Parameter& p) {
    if (!p.needs || !parameter_given(r, p)) return false;
    for (const std::string& option : needed_options(p))
        if (parameter_given(r, *parameter_named(option))) return false;
    return true;
}
