// The program's texts in Polish, without diacritics (as every screen of the
// program writes them), by their codes. A translation is a copy of this
// table with the texts in the other language: the same codes, the same
// placeholders ({name}, filled with a value already written, a number in
// its digits or a name), in any order the language needs.
#include "text/texts.h"

namespace {

const TextEntry entries[] = {
    // ---- warnings after the results ("uwaga: " before each in text)
    {"warning.prefix", "uwaga: ", "before each warning's line in text, after the results"},

    // The port's length came out at 0 or below for the section asked for.
    {"port.length_not_positive",
     "dlugosc kanalu l = {length} cm nie jest wieksza od 0: przekroj jest za maly dla tej obudowy", ""},
    {"rear_port.length_not_positive",
     "dlugosc kanalu tylnego l = {length} cm nie jest wieksza od 0: przekroj jest za maly dla tej komory",
     "a sixth-order bandpass's rear port, in its rear chamber"},

    // What the alignment's fits cover.
    {"fit.ratio_outside",
     "{ratio_name} = {ratio} lezy poza przedzialem od {low} do {high}, ktory dopasowania obejmuja dla Qts od 0.26 do "
     "0.5",
     "ratio_name: f3/fs or Vas/Vb, the ratio Qts was derived from"},
    {"fit.f3_of_losses",
     "model odpowiedzi ze stratami i Rg projektu daje -3 dB przy {model_f3} Hz, a f3 = {f3} Hz jest z dopasowan (QL "
     "7, bez Rg)",
     "the response of the box as computed (its losses, the amplifier's Rg) against the f3 of the fits"},
    {"fit.f3_disagrees", "model odpowiedzi daje -3 dB przy {model_f3} Hz, a f3 = {f3} Hz: roznica ponad 10 %", ""},

    // The drive beyond the driver's rated power Pe.
    {"drive.voltage_received_over",
     "napiecie {voltage} V (--voltage) daje glosnikowi {received} W, wiecej niz Pe = {pe} W",
     "behind the amplifier's resistance Rg: the power the driver receives"},
    {"drive.power_received_over", "moc {power} W (--power) daje glosnikowi {received} W, wiecej niz Pe = {pe} W",
     "behind the amplifier's resistance Rg: the power the driver receives"},
    {"drive.voltage_over", "napiecie {voltage} V (--voltage) daje {power} W, wiecej niz Pe = {pe} W", ""},
    {"drive.power_over", "moc {power} W (--power) przekracza Pe = {pe} W", ""},

    // The air in a port at the driver's limits (Pe, Xmax).
    {"port.velocity_over",
     "predkosc powietrza w kanale (Pe, Xmax) {velocity} m/s (przy {frequency} Hz) przekracza {audible} m/s; "
     "najmniejszy przekroj, ktory jej nie przekracza: F = {area_min} cm^2 (kolo o srednicy {diameter_min} cm)",
     "audible: the velocity above which a port is heard"},
    {"rear_port.velocity_over",
     "predkosc powietrza w kanale tylnym (Pe, Xmax) {velocity} m/s (przy {frequency} Hz) przekracza {audible} m/s; "
     "najmniejszy przekroj, ktory jej nie przekracza: F = {area_min} cm^2 (kolo o srednicy {diameter_min} cm)",
     "a sixth-order bandpass's rear port"},

    // The excursion past Xmax at the drive ({drive}: "80 W", "20 V").
    {"cone.excursion_over",
     "wychylenie membrany przy {drive} siega {excursion} mm (przy {frequency} Hz) i przekracza Xmax = {xmax} mm",
     "the largest excursion over the charts' frequencies"},
    {"radiator.excursion_over",
     "wychylenie membrany biernej przy {drive} siega {excursion} mm (przy {frequency} Hz) i przekracza jej Xmax = "
     "{xmax} mm",
     "the passive radiator's cone; its Xmax"},
    {"cone.excursion_over_at", "przy {frequency} Hz, {drive} wychylenie {excursion} mm przekracza Xmax = {xmax} mm",
     "at a frequency asked for with --at"},

    // A port against its chamber ({volume_symbol}: Vb, Vf, Vr; {chamber}:
    // where it is built, "obudowie", "komorze tylnej").
    {"port.volume_over", "kanal zajmuje {volume} l (F l), wiecej niz cwierc {volume_symbol} = {box_volume} l", ""},
    {"rear_port.volume_over",
     "kanal tylny zajmuje {volume} l (F l), wiecej niz cwierc {volume_symbol} = {box_volume} l", ""},
    {"port.length_over",
     "kanal o dlugosci l = {length} cm nie zmiesci sie prosto w {chamber}: szescian o objetosci {volume_symbol} ma "
     "bok {side} cm",
     ""},
    {"rear_port.length_over",
     "kanal tylny o dlugosci l = {length} cm nie zmiesci sie prosto w {chamber}: szescian o objetosci "
     "{volume_symbol} ma bok {side} cm",
     ""},
    {"port.pipe_resonance_low",
     "rezonans rury kanalu {pipe} Hz lezy ponizej {margin} {tuning_symbol} = {lowest} Hz",
     "tuning_symbol: fb, ff, fr; margin: how many times the tuning"},
    {"rear_port.pipe_resonance_low",
     "rezonans rury kanalu tylnego {pipe} Hz lezy ponizej {margin} {tuning_symbol} = {lowest} Hz", ""},

    // A bandpass box.
    {"bandpass.s_outside",
     "S = {s} lezy poza przedzialem od 0.5 do 0.7, dla ktorego projektuje sie obudowe pasmowa z S i Pa", ""},
    {"bandpass.band_dip",
     "w pasmie od fl = {low} Hz do fh = {high} Hz poziom spada przy {frequency} Hz o {depth} dB ponizej szczytu, "
     "glebiej niz 3 dB",
     ""},

    // What the limits asked for still need: {needs} lists figures, each
    // with the quantities it lacks: "Vd: Sd, Xmax; eta0 i skutecznosc: Qes".
    {"limits.need", "granice wymagaja jeszcze: {needs}", ""},
    {"limits.figures.efficiency", "eta0 i skutecznosc", "figures the limits give, named in limits.need"},
    {"limits.figures.vented_maximum", "v kanalu max, F min i SPL max", "a box with a port"},
    {"limits.figures.maximum_level", "SPL max", "a box without a port"},
    {"limits.figures.level_at", "poziom przy f", "at the frequencies of --at"},
    {"limits.figures.excursion_at", "wychylenie przy f", "at the frequencies of --at"},
    {"need.drive", "moc (--power lub Pe)", "a quantity a result needs: the drive"},
    {"need.speaker", "fs, Qts, Vas, Vb i fb wieksze od 0", "a quantity a chart needs: a speaker in its box"},
    {"need.port", "kanal (opcja kanalu)", "a chart needs a port"},
    {"need.port_length", "kanal o dlugosci wiekszej od 0", ""},
    {"need.rear_port", "kanal tylny (opcja kanalu tylnego)", ""},
    {"need.rear_port_length", "kanal tylny o dlugosci wiekszej od 0", ""},

    // A chart of --plot or --svg that the quantities given do not allow yet.
    {"chart_needs.maximum_level", "wykres maksymalnego poziomu wymaga jeszcze: {needs}", ""},
    {"chart_needs.excursion", "wykres wychylenia membrany wymaga jeszcze: {needs}", ""},
    {"chart_needs.port_velocity", "wykres predkosci powietrza w kanale wymaga jeszcze: {needs}", ""},
    {"chart_needs.rear_port_velocity", "wykres predkosci powietrza w kanale tylnym wymaga jeszcze: {needs}", ""},

    // A driver the model cannot be (an error after "rezonatrix: ", or the
    // reason the limits are left out).
    {"driver.qes_not_above_qts", "Qes = {qes} nie jest wieksze od Qts = {qts}: nie ma takiego glosnika", ""},
    {"driver.qms_not_above_qts", "Qms = {qms} nie jest wieksze od Qts = {qts}: nie ma takiego glosnika", ""},
    {"driver.not_representable", "model glosnika wychodzi poza zakres liczb podwojnej precyzji",
     "the driver's values too large or too small for the computer's numbers"},
    {"driver.lacks_quantities", "brak fs, Qts i Vas glosnika wiekszych od 0", ""},

    // The limits left out: {refusal} says why the driver cannot be modelled.
    {"limits.skipped", "{refusal}; granice pominiete", ""},

    // A driver file's (a passive radiator file's) values.
    {"driver_file.implausible",
     "plik glosnika: {quantity} = {value}{unit} lezy poza zakresem prawdziwych glosnikow (od {low} do {high}{unit}); "
     "plik podaje je w {file_unit}",
     "unit after a value with its space (\" l\"); file_unit: the file's own unit (m^3)"},
    {"radiator_file.implausible",
     "plik membrany biernej: {quantity} = {value}{unit} lezy poza zakresem prawdziwych glosnikow (od {low} do "
     "{high}{unit}); plik podaje je w {file_unit}",
     ""},
    {"driver_file.l2_without_r2", "plik glosnika: L2 bez R2: cewka liczona bez L2||R2 (oba albo zaden)", ""},
    {"driver_file.r2_without_l2", "plik glosnika: R2 bez L2: cewka liczona bez L2||R2 (oba albo zaden)", ""},
    {"radiator_file.l2_without_r2", "plik membrany biernej: L2 bez R2: cewka liczona bez L2||R2 (oba albo zaden)",
     ""},
    {"radiator_file.r2_without_l2", "plik membrany biernej: R2 bez L2: cewka liczona bez L2||R2 (oba albo zaden)",
     ""},

    // ---- the results' names in text ("name = value unit" a line each)
    {"result.driver", "driver", "the driver's line: \"driver = brand model\""},
    {"result.displaced_volume", "Vd", "the cone's displaced volume Sd Xmax"},
    {"result.efficiency", "eta0", "the reference efficiency"},
    {"result.sensitivity", "skutecznosc (1 W, 1 m)", "the level at 1 W and 1 m"},
    {"result.port_velocity", "v kanalu max (Pe, Xmax)", "the air's largest velocity in the port at the driver's limits"},
    {"result.port_velocity_at", "f v kanalu max (Pe, Xmax)", "the frequency of that velocity"},
    {"result.port_area_min", "F min (Pe, Xmax)", "the smallest port area that keeps the air quiet"},
    {"result.port_diameter_min", "srednica min (Pe, Xmax)", "the diameter of a round port of that area"},
    {"result.rear_port_velocity", "v kanalu tylnego max (Pe, Xmax)", "a sixth-order bandpass's rear port"},
    {"result.rear_port_velocity_at", "f v kanalu tylnego max (Pe, Xmax)", ""},
    {"result.rear_port_area_min", "F tylny min (Pe, Xmax)", ""},
    {"result.rear_port_diameter_min", "srednica tylna min (Pe, Xmax)", ""},
    {"result.pipe_resonance", "f rezonansu kanalu", "the port's first pipe resonance"},
    {"result.rear_pipe_resonance", "f rezonansu kanalu tylnego", ""},

    // The limits at a frequency of --at, a line each: "przy 300 Hz, 80 W:
    // poziom = 105.448 dB, wychylenie = 1.2 mm; SPL max (Pe, Xmax) = 110 dB".
    {"limits_at.frequency", "przy {frequency} Hz", "the line's start"},
    {"drive.received", " (glosnik dostaje {received} W)",
     "after the drive, behind the amplifier's resistance Rg: the power the driver receives"},
    {"limits_at.level", "poziom", "the level at the drive"},
    {"limits_at.excursion", "wychylenie", "the cone's excursion at the drive"},
    {"limits_at.port_velocity", "v kanalu", "the air's velocity in the port at the drive"},
    {"limits_at.rear_port_velocity", "v kanalu tylnego", ""},
    {"limits_at.maximum_level", "SPL max (Pe, Xmax)", "the largest level the driver's limits allow"},

    // The library's drivers ranked for a box: a table, then the counts.
    {"ranking.number", "nr", "the heading of the table's first column: the rank"},
    {"ranking.file", "plik", "the heading of the driver file's column"},
    {"ranking.counts", "uszeregowane glosniki: {ranked}, bez obudowy (Qts poza przedzialem od 0.26 do 0.5): {unplaced}",
     "under the table"},

    // ---- the charts: titles (in SVG above the chart, in text beside its unit), legends, axes
    {"chart.at_drive", "{title} przy {drive}", "a chart's title at the drive: \"80 W\", \"20 V\""},
    {"chart.level", "Poziom", "the level in dB SPL, titled at the drive (chart.at_drive)"},
    {"chart.relative_level", "Charakterystyka przenoszenia", "the level relative to the passband"},
    {"chart.maximum_level", "Maksymalny poziom", "at the driver's limits (Pe, Xmax)"},
    {"chart.excursion", "Wychylenie membrany", "titled at the drive"},
    {"chart.radiator_excursion", "Wychylenie membrany biernej", "titled at the drive"},
    {"chart.port_velocity", "Predkosc powietrza w kanale", "titled at the drive"},
    {"chart.rear_port_velocity", "Predkosc powietrza w kanale tylnym", "titled at the drive"},
    {"chart.impedance", "Impedancja", ""},
    {"chart.impedance_phase", "Faza impedancji", ""},
    {"chart.group_delay", "Opoznienie grupowe", ""},
    {"chart.fit_impedance", "Impedancja: pomiar i model", "a measured curve and the fitted model"},
    {"chart.fit_impedance_phase", "Faza impedancji: pomiar i model", ""},
    {"chart.legend.maximum_level", "SPL max", "the legend's name of the maximum level's curve"},
    {"chart.legend.one_watt", "1 W", "the legend's name of the level at 1 W"},
    {"chart.legend.model", "model", "the fitted model's curve"},
    {"chart.legend.measured", "pomiar", "the measured curve"},
    {"chart.comparison", "porownanie projektow: {count}", "the caption of several designs' charts"},
    {"chart.frequency_axis", "f [Hz]", "under the SVG chart's frequency axis"},
    {"unit.db", "dB", "a chart's unit, the label of its value axis"},
    {"unit.mm", "mm", ""},
    {"unit.m_per_s", "m/s", ""},
    {"unit.ohm", "ohm", ""},
    {"unit.degrees", "deg", "a phase in degrees"},
    {"unit.ms", "ms", "a group delay in milliseconds"},
    {"chart.document_title", "Rezonatrix: {caption}", "the SVG file's title"},

    // ---- the fit of impedance curves ({curve}: the curve file's name)
    {"fit.curve_in_khz", "krzywa {curve}: czestotliwosci w kHz (rezonans ponizej 1 Hz): przeliczone na Hz", ""},
    {"fit.phase_in_radians",
     "krzywa {curve}: faza w radianach (nigdzie poza +-pi, choc rezonans daje wiecej stopni): przeliczona na stopnie",
     ""},
    {"fit.phase_reversed",
     "krzywa {curve}: faza z odwroconym znakiem (ujemna tuz ponizej rezonansu, gdzie impedancja glosnika jest "
     "indukcyjna): odwrocona",
     ""},
    {"fit.points_thinned",
     "krzywa {curve}: {points} punktow, dopasowanie na {fitted} z nich (rowno na skali log f, z punktami szczytu "
     "rezonansu)",
     "points: the curve's points; fitted: those the fit took"},
    {"fit.starts_high",
     "krzywa {curve}: zaczyna sie od {first} Hz, powyzej 100 Hz: zmierz od nizszej czestotliwosci lub sprawdz "
     "jednostki",
     ""},
    {"fit.ends_low",
     "krzywa {curve}: konczy sie na {last} Hz, ponizej 1 kHz: Le, L2 i R2 z niej niepewne; zmierz do wyzszej "
     "czestotliwosci lub sprawdz jednostki",
     ""},
    {"fit.peak_at_start",
     "krzywa {curve}: szczyt rezonansu przy jej poczatku (od {first} Hz, f1 = {f1} Hz): zmierz od nizszej "
     "czestotliwosci",
     ""},
    {"fit.peak_at_end",
     "krzywa {curve}: szczyt rezonansu przy jej koncu (do {last} Hz, f2 = {f2} Hz): zmierz do wyzszej czestotliwosci",
     ""},
    {"fit.phase_set_aside",
     "krzywa {curve}: faza nie pasuje do modulu (residuum RMS z faza {residual} %): dopasowany sam modul", ""},
    {"fit.poor_residual",
     "krzywa {curve}: residuum RMS {residual} %, ponad 5 %: model nie oddaje krzywej; sprawdz kolumny pliku (Hz, ohm, "
     "stopnie) i pomiar",
     ""},
    {"fit.re_from_curve",
     "Re = {re} ohm z krzywej (jej najmniejszy modul ponizej fs, dopasowany), nie zmierzone: Re zmierzone omomierzem "
     "(--re OHM) daje dokladniejsze Qes",
     ""},
    // The fit's results in text.
    {"fit.coil_model", "model cewki", "the coil's model: \"model cewki = Le + L2||R2\""},
    {"fit.coil_without_inductance", "bez indukcyjnosci", "a coil model without inductance"},
    {"fit.residual", "residuum RMS", "the fit's RMS residual in per cent"},
    {"fit.second_residual", "residuum RMS (druga krzywa)", "the second curve's fit"},
    {"fit.chart_caption", "fs = {fs} Hz, Re = {re} ohm, Qms = {qms}, Qes = {qes}, residuum RMS = {residual} %",
     "under the charts of the measured curve and the model"},

    // The fit's usage errors (after "rezonatrix: ", before " (rezonatrix --help)").
    {"fit.option_only_with_fit", "{options} tylko z --fit", "one option of the fit given without --fit"},
    {"fit.options_only_with_fit", "{options}: tylko z --fit", "several, separated by commas"},
    {"fit.mass_and_box", "--added-mass i --test-box wykluczaja sie: Vas z jednej drugiej krzywej", ""},
    {"fit.mass_needs_curve", "--added-mass wymaga --loaded PLIK: krzywej glosnika z ta masa", ""},
    {"fit.curve_needs_mass", "--loaded wymaga --added-mass G: masy dodanej do membrany", ""},
    {"fit.box_needs_curve", "--test-box wymaga --boxed PLIK: krzywej glosnika w tym pudle", ""},
    {"fit.curve_needs_box", "--boxed wymaga --test-box L: objetosci pudla testowego", ""},
    {"fit.value_over", "{option}: z --fit najwyzej {largest}{unit}: {value}",
     "a measurement's value beyond any; unit with its space (\" ohm\")"},
    {"fit.written_driver_needs_vas",
     "--write-driver wymaga Vas, jak kazdy plik glosnika: --added-mass G --loaded PLIK z --sd CM2 lub --test-box L "
     "--boxed PLIK",
     ""},
    {"fit.written_driver_alone", "--write-driver - tylko z samym --fit: z obudowa plik .wdr tylko na dysku", ""},
    {"fit.written_driver_beside", "--write-driver - i {option} wykluczaja sie: standardowe wyjscie ma tylko plik glosnika",
     "option: --json, --plot, --svg -, --save -"},
    {"fit.saved_design_needs_vas",
     "--save wymaga Vas, jak kazdy projekt: --added-mass G --loaded PLIK z --sd CM2 lub --test-box L --boxed PLIK", ""},
    {"fit.fit_and_driver", "--fit i --driver wykluczaja sie: glosnik z pomiaru albo z pliku", ""},
    {"fit.options_unused",
     "sam --fit podaje parametry glosnika, nie uzywa: {options}; glosnik w obudowie: z --box, --vb --fb lub opcja "
     "kanalu",
     ""},
    {"fit.driver_in_box_needs_vas",
     "glosnik z --fit w obudowie wymaga Vas: --added-mass G --loaded PLIK z --sd CM2, --test-box L --boxed PLIK lub "
     "--vas L",
     ""},
    {"usage.plot_and_json", "--plot i --json wykluczaja sie", ""},

    // The command line's usage errors (after "rezonatrix: ", before " (rezonatrix --help)").
    {"usage.of_option", "{option}: {reason}", "an option's value refused: the option, then why"},
    {"usage.given_twice", "opcja {option} podana drugi raz", ""},
    {"usage.takes_no_value", "opcja {option} nie przyjmuje wartosci: {argument}", "argument: as typed, --json=1"},
    {"usage.unknown_option", "nieznana opcja: {option}", ""},
    {"usage.unexpected_argument", "nieoczekiwany argument: {argument}", ""},
    {"usage.missing_value", "brak wartosci opcji {option}", ""},
    {"usage.one_port_option", "najwyzej jedna opcja kanalu: {first} i {option}", "two of --area, --diameter, ..."},
    {"usage.sides_expected", "oczekiwano AxB, np. 5x12.5: {value}", "a rectangle's sides in cm"},
    {"usage.one_of_expected", "oczekiwano jednej z: {names}: {value}", "names: the values the option takes"},
    {"usage.no_file_name", "brak nazwy pliku", ""},
    {"usage.no_driver_name", "brak nazwy glosnika", ""},
    {"usage.no_folder_name", "brak nazwy folderu", ""},
    {"usage.empty_name", "pusta nazwa", "a text the option names, such as a driver's name"},
    {"usage.too_many_designs", "najwyzej cztery projekty", "--open"},
    {"usage.too_many_frequencies", "najwyzej {most} czestotliwosci", "--at"},
    {"usage.box_type_twice", "typ podany drugi raz: {value}", "a list of box types"},
    {"usage.box_types_after_comma", "oczekiwano typow po przecinku: {value}", "a list of box types ending in a comma"},

    // Why a number is not an option's value.
    {"number.not_a_number", "to nie jest liczba: {value}", ""},
    {"number.decimal_comma", "to nie jest liczba: {value} (z kropka dziesietna: {point})",
     "point: the value with a decimal point in place of its comma"},
    {"number.out_of_range", "liczba poza zakresem: {value}", "beyond the range of the program's numbers"},
    {"number.not_finite", "liczba poza zakresem", "a design file's number beyond the program's numbers"},
    {"number.zero_not_allowed", "wartosc 0 nie jest dozwolona", ""},
    {"number.above_zero_expected", "oczekiwano liczby wiekszej od 0: {value}", ""},
    {"number.not_negative_expected", "oczekiwano liczby nie mniejszej od 0: {value}", ""},
    {"number.count_expected", "oczekiwano liczby calkowitej wiekszej od 0: {value}", ""},
    {"number.outside_range", "liczba poza zakresem: {value} ({range})", "range: range.at_most or range.from_to"},
    {"range.at_most", "najwyzej {largest}", "an option's range, its unit after it"},
    {"range.from_to", "od {smallest} do {largest}", "an option's range, its unit after it"},

    // The fit's failures (after "rezonatrix: ", status 1).
    {"file.missing", "nie ma takiego pliku: {path}", ""},
    {"file.unreadable", "nie mozna odczytac pliku {path}: {reason}", "reason: the system's, or the reader's"},
    {"fit.not_a_curve", "{path} to nie krzywa impedancji: {reason}", ""},
    {"fit.no_parameters", "krzywa {curve} nie daje parametrow: {reason}", ""},
    {"fit.no_vas", "Vas nie wynika z {curve}: {reason}", "the second curve gives no Vas"},
    {"fit.not_finite", "wynik nie jest liczba skonczona: {quantity} = {value}", "quantity: the driver file's key"},

    // What the fit leaves unknown.
    {"fit.unknown_without_second_curve",
     "Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej (z dodana masa albo w pudle testowym)", ""},
    {"fit.vas_unknown_without_sd", "Vas, eta0 i skutecznosc nieznane: metoda dodanej masy potrzebuje Sd", ""},
    {"fit.mass_unknown_without_sd", "Mms, Cms i Bl nieznane: brak Sd", ""},
};

}  // namespace

const TextTable polish_texts{entries, sizeof entries / sizeof entries[0]};
