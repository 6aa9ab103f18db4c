// Reading the command line's options into a request, and --help, from one
// table of options.
#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "text/number_text.h"

namespace {

enum class Role {
    quantity, port, rear_port, number, count, box, wiring, isobaric, radiator, curve_file, at,
    driver, list_drivers, rank, top, library, fit_text, svg, json, plot, help, version, open, save, title, note,
    goal, boxes, why
};

// The groups of --help, each under its heading.
enum class Section { unlisted, port, box, model, limits, drivers, ranking, fit, chart, curves, designs, other };

// The values a number may take.
enum class Allowed { above_zero, zero_or_above, any };

struct Option {
    const char* name;
    const char* value;  // the value's name in --help; nullptr: the option takes none; [NAME]: it may take one
    Role role;
    Section section;
    const char* help;
    Quantity quantity = Quantity::fs;  // of Role::quantity
    PortForm port = PortForm::none;    // of Role::port and Role::rear_port
    std::optional<double> TypedNumbers::*number = nullptr;  // of Role::number
    Allowed allowed = Allowed::above_zero;
    // Where a product of the value with others could leave the range of a
    // double (the power V^2/Re, the coil's impedance), or where a value far
    // beyond any driver's gives figures beyond sense (a level of thousands
    // of dB, an excursion of kilometres): its range in its unit.
    double smallest = 0, largest = HUGE_VAL;
    std::optional<int> Request::*count = nullptr;  // of Role::count
    std::string Request::*path = nullptr;          // of Role::curve_file
    std::string FitRequest::*fit_text = nullptr;   // of Role::fit_text
};

constexpr Option quantity(const char* name, const char* value, Quantity q) {
    Option o{name, value, Role::quantity, Section::unlisted, ""};
    o.quantity = q;
    return o;
}
constexpr Option port(const char* name, const char* value, PortForm form, Role role, Section section, const char* help) {
    Option o{name, value, role, section, help};
    o.port = form;
    return o;
}
constexpr Option number(const char* name, const char* value, std::optional<double> TypedNumbers::*member,
                        Section section, const char* help, Allowed allowed = Allowed::above_zero) {
    Option o{name, value, Role::number, section, help};
    o.number = member;
    o.allowed = allowed;
    return o;
}
constexpr Option within(Option o, double smallest, double largest) {
    o.smallest = smallest;
    o.largest = largest;
    return o;
}
constexpr Option count(const char* name, std::optional<int> Request::*member, Section section, const char* help) {
    Option o{name, "N", Role::count, section, help};
    o.count = member;
    return o;
}
constexpr Option curve_file(const char* name, std::string Request::*member, const char* help) {
    Option o{name, "PLIK", Role::curve_file, Section::curves, help};
    o.path = member;
    return o;
}

constexpr Option svg_width() {
    Option o{"--svg-width", "PX", Role::count, Section::chart, "z --svg: wykresy rysowane na te szerokosc (800)"};
    o.count = &Request::svg_width;
    return o;
}

constexpr Option fit_text(const char* name, const char* value, std::string FitRequest::*member, const char* help) {
    Option o{name, value, Role::fit_text, Section::fit, help};
    o.fit_text = member;
    return o;
}

using N = TypedNumbers;

const Option options[] = {
    quantity("--fs", "HZ", Quantity::fs),
    quantity("--qts", "Q", Quantity::qts),
    quantity("--vas", "L", Quantity::vas),
    quantity("--vb", "L", Quantity::vb),
    quantity("--f3", "HZ", Quantity::f3),
    quantity("--fb", "HZ", Quantity::fb),
    port("--area", "CM2", PortForm::area, Role::port, Section::port, "dane pole przekroju; wynik: dlugosc"),
    port("--diameter", "CM", PortForm::diameter, Role::port, Section::port, "dana srednica kola; wynik: dlugosc"),
    port("--rect", "AxB", PortForm::rect, Role::port, Section::port,
         "dane boki prostokata w cm, np. 5x12.5; wynik: dlugosc"),
    port("--square", "CM", PortForm::square, Role::port, Section::port, "dany bok kwadratu; wynik: dlugosc"),
    port("--length", "CM", PortForm::length, Role::port, Section::port, "dana dlugosc; wynik: pole przekroju"),
    {"--box", "TYP", Role::box, Section::box, "closed, vented, radiator, bandpass4, bandpass6"},
    number("--qtc", "Q", &N::qtc, Section::box, "closed: dobroc w obudowie przy Rg 0 (bez --vb: 0.707)"),
    {"--radiator", "PLIK", Role::radiator, Section::box, "radiator: plik .wdr membrany biernej"},
    number("--pr-fs", "HZ", &N::pr_fs, Section::box, "radiator: jego fs"),
    number("--pr-vas", "L", &N::pr_vas, Section::box, "radiator: jego Vas"),
    within(number("--pr-sd", "CM2", &N::pr_sd, Section::box, "radiator: jego Sd"), 0.01, 100000),
    number("--pr-qms", "Q", &N::pr_qms, Section::box, "radiator: jego Qms"),
    within(number("--pr-xmax", "MM", &N::pr_xmax, Section::box, "radiator: jego Xmax"), 0.001, 1000),
    count("--pr-count", &Request::pr_count, Section::box, "radiator: ile membran biernych (1)"),
    number("--pr-added", "G", &N::pr_added, Section::box, "radiator: masa dodana zamiast --fb; wynik: fb",
           Allowed::zero_or_above),
    number("--vr", "L", &N::vr, Section::box, "bandpass: komora tylna"),
    number("--vf", "L", &N::vf, Section::box, "bandpass: komora przednia"),
    number("--fr", "HZ", &N::fr, Section::box, "bandpass6: strojenie komory tylnej"),
    number("--ff", "HZ", &N::ff, Section::box, "bandpass6: strojenie komory przedniej"),
    number("--s", "S", &N::s, Section::box, "bandpass4: S (0.5 do 0.7); bez --gain Pa = 0 dB"),
    number("--gain", "DB", &N::gain, Section::box, "bandpass4 z --s: wzmocnienie w pasmie Pa", Allowed::any),
    port("--rear-area", "CM2", PortForm::area, Role::rear_port, Section::box, "bandpass6: kanal tylny, pole"),
    port("--rear-diameter", "CM", PortForm::diameter, Role::rear_port, Section::box, "bandpass6: kanal tylny, srednica"),
    port("--rear-rect", "AxB", PortForm::rect, Role::rear_port, Section::box, "bandpass6: kanal tylny, boki"),
    port("--rear-square", "CM", PortForm::square, Role::rear_port, Section::box, "bandpass6: kanal tylny, bok"),
    within(number("--re", "OHM", &N::re, Section::model, "rezystancja cewki glosnika"), 1e-3, 1e6),
    within(number("--le", "MH", &N::le, Section::model, "indukcyjnosc cewki (0: bez)", Allowed::zero_or_above), 0, 1e6),
    within(number("--l2", "MH", &N::l2, Section::model, "z --r2: indukcyjnosc L2 cewki, L2||R2 szeregowo z Le"), 0,
           1e6),
    within(number("--r2", "OHM", &N::r2, Section::model, "z --l2: rezystancja R2 rownolegla do L2 (straty)"), 1e-3,
           1e6),
    within(number("--rg", "OHM", &N::rg, Section::model, "rezystancja wzmacniacza i kabla (0)", Allowed::zero_or_above),
           0, 1e6),
    within(number("--voltage", "V", &N::voltage, Section::model, "napiecie wzmacniacza (RMS) zamiast --power"), 1e-6,
           1e4),
    count("--count", &Request::count, Section::model, "ile glosnikow w komorze (1)"),
    {"--wiring", "JAK", Role::wiring, Section::model, "parallel lub series (parallel)"},
    {"--isobaric", nullptr, Role::isobaric, Section::model, "pary izobaryczne (--count par)"},
    number("--ql", "Q", &N::ql, Section::model, "straty nieszczelnosci (7 z kanalem, bez w zamknietej)"),
    number("--qa", "Q", &N::qa, Section::model, "straty tlumienia (bez)"),
    number("--qp", "Q", &N::qp, Section::model, "straty kanalu (bez)"),
    within(number("--qes", "Q", &N::qes, Section::limits, "dobroc elektryczna glosnika"), 0, 1000),
    within(number("--sd", "CM2", &N::sd, Section::limits, "powierzchnia membrany"), 0.01, 100000),
    within(number("--xmax", "MM", &N::xmax, Section::limits, "liniowe wychylenie membrany"), 0.001, 1000),
    within(number("--pe", "W", &N::pe, Section::limits, "moc znamionowa glosnika"), 0, 1e6),
    within(number("--power", "W", &N::power, Section::limits, "moc dla poziomu, wychylenia i v kanalu przy f (Pe)"),
           0, 1e6),
    {"--at", "HZ", Role::at, Section::limits, "poziom, SPL max, wychylenie, v kanalu przy f (do 100)"},
    {"--driver", "GLOSNIK", Role::driver, Section::drivers, "plik .wdr lub slowa marki, modelu, pliku biblioteki"},
    {"--list-drivers", "[SLOWA]", Role::list_drivers, Section::drivers,
     "glosniki biblioteki (pasujace) z obudowa klawisza 1"},
    {"--rank", nullptr, Role::rank, Section::drivers, "z --vb --f3 --fb: glosniki biblioteki od najlepszego"},
    {"--top", "N", Role::top, Section::drivers, "z --rank: tylu pierwszych (10)"},
    {"--library", "FOLDER", Role::library, Section::drivers, "folder plikow .wdr zamiast biblioteki; moze byc kilka"},
    number("--max-vb", "L", &N::max_vb, Section::ranking, "najwieksza objetosc obudowy"),
    number("--max-f3", "HZ", &N::max_f3, Section::ranking, "najwyzsza f3"),
    number("--min-spl", "DB", &N::min_spl, Section::ranking, "najmniejszy SPL max (Pe, Xmax) przy jednej --at",
           Allowed::any),
    number("--max-velocity", "M/S", &N::max_velocity, Section::ranking, "najwieksza predkosc w kanale (17)"),
    {"--boxes", "TYPY", Role::boxes, Section::ranking, "closed,vented (oba), z --radiator takze radiator"},
    {"--goal", "CEL", Role::goal, Section::ranking, "deep (najnizsza f3), loud (SPL max przy --at), small"},
    {"--why", nullptr, Role::why, Section::ranking, "glosniki bez obudowy w granicach i powod"},
    fit_text("--fit", "PLIK", &FitRequest::curve, "krzywa impedancji glosnika w powietrzu"),
    number("--added-mass", "G", &N::added_mass, Section::fit, "masa dodana do membrany (z --loaded)"),
    fit_text("--loaded", "PLIK", &FitRequest::loaded, "krzywa glosnika z dodana masa"),
    number("--test-box", "L", &N::test_box, Section::fit, "objetosc pudla testowego (z --boxed)"),
    fit_text("--boxed", "PLIK", &FitRequest::boxed, "krzywa glosnika w pudle testowym"),
    fit_text("--write-driver", "PLIK", &FitRequest::write_path, "glosnik zapisany w pliku .wdr"),
    fit_text("--brand", "NAZWA", &FitRequest::brand, "jego marka"),
    fit_text("--model", "NAZWA", &FitRequest::model, "jego model"),
    {"--plot", nullptr, Role::plot, Section::chart, "wykresy w terminalu, po wynikach"},
    {"--svg", "PLIK", Role::svg, Section::chart, "wykresy w pliku SVG (- : standardowe wyjscie)"},
    svg_width(),
    curve_file("--csv", &Request::csv_path, "krzywe (wszystkie znane) w pliku CSV"),
    curve_file("--frd", &Request::frd_path, "f, poziom, faza w pliku FRD"),
    curve_file("--zma", &Request::zma_path, "f, impedancja, faza impedancji w pliku ZMA"),
    number("--from", "HZ", &N::from, Section::curves, "od tej czestotliwosci (os wykresow)"),
    number("--to", "HZ", &N::to, Section::curves, "do tej czestotliwosci (os wykresow)"),
    count("--per-octave", &Request::per_octave, Section::curves, "punktow na oktawe (24)"),
    {"--open", "PLIK", Role::open, Section::designs, "projekt z pliku; do czterech: porownanie"},
    {"--save", "PLIK", Role::save, Section::designs, "zapisz projekt w pliku (- : standardowe wyjscie)"},
    {"--title", "TEKST", Role::title, Section::designs, "tytul projektu (w legendzie porownania)"},
    {"--note", "TEKST", Role::note, Section::designs, "uwagi do projektu"},
    {"--json", nullptr, Role::json, Section::other, "wynik jako jeden obiekt JSON"},
    {"--help", nullptr, Role::help, Section::other, "ten opis"},
    {"-h", nullptr, Role::help, Section::unlisted, ""},
    {"--version", nullptr, Role::version, Section::other, "wersja programu"},
};

struct SectionText {
    Section section;
    const char* name;
    const char* heading;
};

const SectionText sections[] = {
    {Section::port, "port",
     "Kanal, najwyzej jedna opcja. Z zestawem powyzej liczony dla Vb i fb tej\n"
     "kolumny, z samymi --vb L --fb HZ dla tej obudowy (klawisz 8):\n"},
    {Section::box, "box",
     "Obudowy: glosnik (--driver lub --fs --qts --vas) w obudowie wlasnego wyboru.\n"
     "Bez --box (i z --box vented) z --vb --fb: obudowa z kanalem; inne typy:\n"
     "closed --vb L lub --qtc Q; radiator --vb L --fb HZ z --radiator lub --pr-*;\n"
     "bandpass4 --vr L --vf L --fb HZ lub --s S [--gain DB] (jeden z zestawow);\n"
     "bandpass6 --vr L --fr HZ --vf L --ff HZ. Opcja kanalu daje kanal przedni\n"
     "(lub jedyny):\n"},
    {Section::model, "model",
     "Model obwodu glosnika w obudowie (Re, Le, L2, R2 i --rg wymagaja Qes i Re),\n"
     "zasilanie i straty (Q przy strojeniu komory; --ql w komorach z kanalem lub\n"
     "membrana bierna, jak domyslne 7, a w obudowie zamknietej w jej jedynej\n"
     "komorze):\n"},
    {Section::limits, "limits",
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
    {Section::drivers, "drivers",
     "Glosniki z plikow .wdr: biblioteka programu, potem wlasne pliki uzytkownika\n"
     "(~/.local/share/rezonatrix/drivers); folder z podfolderami do 8 poziomow i\n"
     "20000 plikow, bez dowiazan do folderow poza nim:\n"},
    {Section::ranking, "ranking",
     "Ranking w granicach (--rank z nimi zamiast --vb --f3 --fb): dla glosnika\n"
     "najlepsza obudowa kazdego typu w granicach (closed: Qtc od 0.6 do 1.0; vented:\n"
     "z dopasowania, mniejsza przy --max-vb ze strojeniem; kanal najmniejszy dla\n"
     "--max-velocity przy --power lub Pe miesci sie w obudowie; radiator: objetosc\n"
     "vented, dodana masa najwyzej 2 x masa membrany biernej, jej wychylenie od fp\n"
     "w gore w jej Xmax); granice wybieraja glosniki, cel (deep) ich kolejnosc:\n"},
    {Section::fit, "fit",
     "Glosnik zmierzony z krzywych impedancji (.zma: f, |Z|, faza): sam --fit daje\n"
     "fs, Re, Le, Qms, Qes i Qts, z druga krzywa Vas, Mms, Cms, Bl, eta0 i\n"
     "skutecznosc (--re: zmierzona rezystancja cewki, inaczej z krzywej; --sd:\n"
     "potrzebne z --added-mass); --plot i --svg: krzywa zmierzona i model; --save:\n"
     "projekt z tym glosnikiem (z Vas). Czestotliwosci w kHz i faza w radianach lub\n"
     "odwrocona sa rozpoznane i przeliczone; krzywa ponad 5000 punktow dopasowana\n"
     "na 5000 z nich; residuum ponad 5 %, krzywa od ponad 100 Hz lub do mniej niz\n"
     "1 kHz i szczyt rezonansu przy jej krancu daja uwage. Z --box, --vb --fb lub\n"
     "kanalem zmierzony glosnik idzie do obudowy jak z --driver:\n"},
    {Section::chart, "chart",
     "Wykresy kolumny: poziom (z Re i Qes w dB SPL), granice, z Re i Qes impedancja\n"
     "i jej faza oraz opoznienie grupowe; os od 1/4 najnizszej do 8 razy najwyzszej\n"
     "czestotliwosci obudowy. --plot i --json wykluczaja sie, --svg - (na standardowe\n"
     "wyjscie) wyklucza oba:\n"},
    {Section::curves, "curves",
     "Krzywe w plikach, kazda w innym (- : standardowe wyjscie, wtedy tylko jeden\n"
     "plik), w punktach od --from do --to, rowno na skali logarytmicznej; samo --from\n"
     "do konca osi wykresow (od niego w gore: do 20000 Hz), samo --to od poczatku osi\n"
     "(od niego w dol: od 10 Hz):\n"},
    {Section::designs, "designs",
     "Projekty w plikach .rzx.json (JSON: glosnik z jego wartosciami i skad jest,\n"
     "obudowa, kanaly, straty, zasilanie, czestotliwosci krzywych, tytul, uwagi).\n"
     "Opcje obok jednego --open zmieniaja jego wartosci (--box innego typu:\n"
     "obudowa od nowa; --driver: inny glosnik). Kilka --open (do czterech): same\n"
     "wyjscia, kazdy projekt swoim kolorem z legenda na wykresach --plot i --svg\n"
     "(jego punkty -3 dB pod osia), --csv wspolne: kolumny projektow obok siebie,\n"
     "nazwane \"krzywa: tytul\". Wartosci pliku, ktore do siebie nie pasuja,\n"
     "nazwane jak w pliku, po jego nazwie (sub.rzx.json: box.qtc tylko z\n"
     "box.type closed; kod wyjscia 1):\n"},
    {Section::other, "other", ""},
};

const char* const usage_start =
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

const char* const usage_end =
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


const Option* option_named(const std::string& name) {
    for (const Option& o : options)
        if (name == o.name) return &o;
    return nullptr;
}

const char* unit_of_value(const char* value);

bool has_range(const Option& o) { return o.smallest > 0 || o.largest < HUGE_VAL; }

// The range of an option's value where it has one: "od 0.001 do 1000000 ohm",
// "najwyzej 1000000 mH".
std::string range_text(const Option& o) {
    const std::string unit = *unit_of_value(o.value) ? std::string(" ") + unit_of_value(o.value) : "";
    if (o.smallest == 0) return "najwyzej " + json_number(o.largest) + unit;
    return "od " + json_number(o.smallest) + " do " + json_number(o.largest) + unit;
}

// Outside the option's range, where it has one (0 of an option that may be
// 0 is inside).
bool outside_range(const Option& o, double value) {
    return has_range(o) && (value > o.largest || (value < o.smallest && !(value == 0 && o.allowed != Allowed::above_zero)));
}

UsageError given_twice(const std::string& option) { return UsageError{"opcja " + option + " podana drugi raz"}; }

bool whole_number(const std::string& text) {
    return !text.empty() && scan_decimal(text.data(), text.size()).length == text.size();
}

// A whole argument by the program's own number rules, within the range of
// a double, and what the option allows: greater than 0 (every quantity of
// a box or a driver), 0 too (an inductance, a resistance, a mass added), or
// any (a gain in dB).
double number_value(const std::string& option, const std::string& text, Allowed allowed = Allowed::above_zero) {
    ScannedNumber n = scan_decimal(text.data(), text.size());
    if (!whole_number(text)) {
        std::string point = text;
        for (char& c : point)
            if (c == ',') c = '.';
        if (point != text && whole_number(point))
            throw UsageError{option + ": to nie jest liczba: " + text + " (z kropka dziesietna: " + point + ")"};
        throw UsageError{option + ": to nie jest liczba: " + text};
    }
    if (n.range == NumberRange::too_large || (n.range == NumberRange::too_small && allowed == Allowed::above_zero))
        throw UsageError{option + ": liczba poza zakresem: " + text};
    if (allowed == Allowed::any) return n.value;
    if (n.value == 0 && allowed == Allowed::above_zero) throw UsageError{option + ": wartosc 0 nie jest dozwolona"};
    if (n.value < 0)
        throw UsageError{option + ": oczekiwano liczby " +
                         (allowed == Allowed::above_zero ? "wiekszej od 0: " : "nie mniejszej od 0: ") + text};
    return n.value;
}

void take_quantity(Request& r, const Option& o, const std::string& value) {
    if (r.given_set.has(o.quantity)) throw given_twice(o.name);
    r.given_set.add(o.quantity);
    r.given.*quantity_member(o.quantity) = number_value(o.name, value);
}

void take_port(PortRequest& port, const Option& o, const std::string& value) {
    if (port.form != PortForm::none) {
        if (port.form == o.port) throw given_twice(o.name);
        throw UsageError{"najwyzej jedna opcja kanalu: " + port.option + " i " + o.name};
    }
    port.form = o.port;
    port.option = o.name;
    if (o.port != PortForm::rect) {
        port.a = number_value(o.name, value);
        return;
    }
    // Two numbers around one x: their own faults are told once both are numbers.
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string::npos || !whole_number(value.substr(0, x)) || !whole_number(value.substr(x + 1)))
        throw UsageError{std::string(o.name) + ": oczekiwano AxB, np. 5x12.5: " + value};
    port.a = number_value(o.name, value.substr(0, x));
    port.b = number_value(o.name, value.substr(x + 1));
}

// A value of a list of names, as typed: its place in the list.
std::size_t choice_value(const Option& o, const std::string& value, const std::vector<const char*>& names) {
    std::size_t i = 0;
    std::string all;
    for (const char* name : names) {
        if (value == name) return i;
        all += (i++ ? ", " : "") + std::string(name);
    }
    throw UsageError{std::string(o.name) + ": oczekiwano jednej z: " + all + ": " + value};
}

void take_path(std::string& path, const Option& o, const std::string& value) {
    if (!path.empty()) throw given_twice(o.name);
    if (value.empty()) throw UsageError{std::string(o.name) + ": brak nazwy pliku"};
    path = value;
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

// closed,vented,radiator: each at most once, at least one.
RankBoxes box_list(const Option& o, const std::string& value, const BoxTypes& types) {
    RankBoxes b;
    const std::vector<const BoxType*> ranked = types_ranked(types);
    std::vector<const char*> names;
    names.reserve(ranked.size());
    for (const BoxType* t : ranked) names.push_back(t->name);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= ranked.size() && start <= value.size(); ++i) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const BoxType& type = *ranked[choice_value(o, value.substr(start, comma - start), names)];
        bool* kinds[] = {&b.closed, &b.vented, &b.radiator};  // by the ranking's box type
        bool& kind = *kinds[static_cast<int>(*type.ranked)];
        if (kind) throw UsageError{std::string(o.name) + ": typ podany drugi raz: " + value};
        kind = true;
        start = comma + 1;
    }
    if (start <= value.size()) throw UsageError{std::string(o.name) + ": oczekiwano typow po przecinku: " + value};
    return b;
}

void take(Request& r, const Option& o, const std::string& value) {
    switch (o.role) {
        case Role::quantity: take_quantity(r, o, value); break;
        case Role::port: take_port(r.port, o, value); break;
        case Role::rear_port: take_port(r.rear_port, o, value); break;
        case Role::number:
            if (r.numbers.*o.number) throw given_twice(o.name);
            r.numbers.*o.number = number_value(o.name, value, o.allowed);
            if (outside_range(o, *(r.numbers.*o.number)))
                throw UsageError{std::string(o.name) + ": liczba poza zakresem: " + value + " (" + range_text(o) + ")"};
            break;
        case Role::count:
            if (r.*o.count) throw given_twice(o.name);
            r.*o.count = count_value(o.name, value);
            break;
        case Role::box:
            if (r.box) throw given_twice(o.name);
            r.box = &(*r.box_types)[choice_value(o, value, box_type_names(*r.box_types))];
            break;
        case Role::wiring:
            if (r.wiring) throw given_twice(o.name);
            r.wiring = static_cast<WiringChoice>(choice_value(o, value, {"parallel", "series"}));
            break;
        case Role::isobaric: r.isobaric = true; break;
        case Role::radiator: take_path(r.radiator_file, o, value); break;
        case Role::curve_file: take_path(r.*o.path, o, value); break;
        case Role::at:
            if (r.at.size() == most_at_frequencies) throw UsageError{"--at: " + too_many_at_frequencies()};
            r.at.push_back(number_value(o.name, value));
            break;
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
        case Role::fit_text:
            if (!(r.fit.*o.fit_text).empty()) throw given_twice(o.name);
            if (value.empty())
                throw UsageError{std::string(o.name) + (o.value[0] == 'P' ? ": brak nazwy pliku" : ": pusta nazwa")};
            r.fit.*o.fit_text = value;
            break;
        case Role::svg: take_svg(r, value); break;
        case Role::json: r.json = true; break;
        case Role::plot: r.plot = true; break;
        case Role::help: r.help = true; break;
        case Role::version: r.version = true; break;
        case Role::open:
            if (value.empty()) throw UsageError{"--open: brak nazwy pliku"};
            if (r.open_paths.size() == 4) throw UsageError{"--open: najwyzej cztery projekty"};
            r.open_paths.push_back(value);
            break;
        case Role::save: take_path(r.save_path, o, value); break;
        case Role::title:
            if (r.title) throw given_twice(o.name);
            r.title = value;
            break;
        case Role::note:
            if (r.note) throw given_twice(o.name);
            r.note = value;
            break;
        case Role::goal:
            if (r.goal) throw given_twice(o.name);
            r.goal = static_cast<RankGoal>(choice_value(o, value, {"deep", "loud", "small"}));
            break;
        case Role::boxes:
            if (r.boxes) throw given_twice(o.name);
            r.boxes = box_list(o, value, *r.box_types);
            break;
        case Role::why: r.why = true; break;
    }
}

}  // namespace

Request read_options(const std::vector<std::string>& args, const BoxTypes& box_types) {
    Request r;
    r.box_types = &box_types;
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

std::string too_many_at_frequencies() {
    return "najwyzej " + std::to_string(most_at_frequencies) + " czestotliwosci";
}

std::string number_refusal(const std::string& option, double value) {
    const Option* o = option_named(option);
    const Allowed allowed = o ? o->allowed : Allowed::above_zero;
    if (!std::isfinite(value)) return "liczba poza zakresem";
    if (allowed == Allowed::any) return "";
    if (value == 0 && allowed == Allowed::above_zero) return "wartosc 0 nie jest dozwolona";
    if (value < 0)
        return std::string("oczekiwano liczby ") + (allowed == Allowed::above_zero ? "wiekszej od 0: " : "nie mniejszej od 0: ") +
               json_number(value);
    if (o && outside_range(*o, value)) return "liczba poza zakresem: " + json_number(value) + " (" + range_text(*o) + ")";
    return "";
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

namespace {

// The unit of an option's value, by the value's name in --help.
const char* unit_of_value(const char* value) {
    static const struct {
        const char* value;
        const char* unit;
    } units[] = {{"HZ", "Hz"}, {"L", "l"},    {"CM2", "cm^2"}, {"CM", "cm"},   {"AxB", "cm"}, {"MM", "mm"},
                 {"W", "W"},   {"V", "V"},    {"OHM", "ohm"},  {"MH", "mH"},   {"G", "g"},    {"DB", "dB"}};
    if (!value) return "";
    for (const auto& u : units)
        if (std::strcmp(u.value, value) == 0) return u.unit;
    return "";
}

const char* section_name(Section section) {
    for (const SectionText& s : sections)
        if (s.section == section) return s.name;
    return "";
}

}  // namespace

std::vector<OptionText> option_table() {
    std::vector<OptionText> table;
    for (const Option& o : options)
        table.push_back({o.name, o.value, unit_of_value(o.value), o.help, section_name(o.section)});
    return table;
}

std::vector<OptionSectionText> option_sections() {
    std::vector<OptionSectionText> list;
    for (const SectionText& s : sections) list.push_back({s.name, s.heading});
    return list;
}
