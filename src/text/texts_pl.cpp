// The program's texts in Polish, without diacritics (as every screen of the
// program writes them), by their codes. A translation is a copy of this
// table with the texts in the other language: the same codes, the same
// placeholders ({name}, filled with a value already written, a number in
// its digits or a name), in any order the language needs.
#include "text/texts.h"

namespace {

// Rows may stand in any order, but each code must be unique, since the lookup takes the first
// match. A placeholder must be spelled exactly as the value's name in the code that fills it, or
// it is shown in braces. Keep the third string even when empty: left out, the note would be a null
// pointer. Neighbouring literals join into one string, so a lost comma merges two fields. Some
// rows are fragments with their own spacing: " (glosnik dostaje {received} W)" starts with a
// space, and "{value}{unit}" has none between because the unit brings it.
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

    // Why a box type gives no design of the values given (an error after
    // "rezonatrix: ").
    {"box.radiator_too_heavy",
     "membrana bierna jest za ciezka dla strojenia fb = {fb} Hz: potrzeba Mmp = {needed} g, a ma ona {mass} g", ""},
    {"box.radiator_lacks_quantities", "membrana bierna wymaga fs, Vas, Sd i Qms wiekszych od 0", ""},
    {"box.qbp_not_above_qts", "Qbp = {qbp} (z S i Pa) nie jest wieksze od Qts = {qts}: nie ma takiej obudowy pasmowej",
     ""},
    {"box.qtc_not_above_qts", "Qtc = {qtc} nie jest wieksze od Qts = {qts}: obudowa zamknieta nie obniza dobroci", ""},
    {"box.not_representable", "obudowa wychodzi poza zakres liczb podwojnej precyzji", ""},
    {"box.no_box", "wielkosci obudowy nie daja obudowy", "the box's quantities give no box"},
    {"chamber.box", "obudowie", "where a port is built: \"w obudowie\""},
    {"chamber.front", "komorze przedniej", "\"w komorze przedniej\""},
    {"chamber.rear", "komorze tylnej", "\"w komorze tylnej\""},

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
    {"result.added_mass", "masa dodana", "the mass to add to a passive radiator's cone"},
    {"result.peak_level", "poziom szczytu", "a bandpass's peak level"},
    {"result.rear_port_area", "F tylny", "a sixth-order bandpass's rear port's area"},
    {"result.port_circle", "srednica kola", "the diameter of a round port of the area"},
    {"result.rear_port_circle", "srednica kola tylnego", ""},
    {"result.port_square", "bok kwadratu", "the side of a square port of the area"},
    {"result.rear_port_square", "bok kwadratu tylnego", ""},
    {"result.rear_port_length", "l tylny", "the rear port's length"},
    {"result.port_length_match", "dopasowanie l", "how close the port's length is to the one asked for, in %"},
    {"result.rear_port_length_match", "dopasowanie l tylnego", ""},
    {"result.vb_match", "dopasowanie Vb", "the ideal driver's box against the one asked for, in %"},
    {"result.f3_match", "dopasowanie f3", ""},
    {"result.fb_match", "dopasowanie fb", ""},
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
    {"listing.no_box", "{mark}: bez obudowy, {reason}", "under the library's listing; mark: the table's \"-\""},
    {"ranking.brand_model", "marka i model", "the heading of the driver's name's column"},
    {"ranking.box", "obudowa", "the heading of the box type's column"},
    {"ranking.maximum_level", "SPL max{at} [dB]", "at: \" przy 40 Hz\" where --at gives a frequency"},
    {"ranking.goal_f3", "cel: f3 [Hz]", "the heading of the goal's column"},
    {"ranking.goal_level", "cel: SPL [dB]", ""},
    {"ranking.goal_vb", "cel: Vb [l]", ""},
    {"ranking.bounded_counts", "uszeregowane glosniki: {ranked}, bez obudowy w granicach: {unfit}",
     "under the table of the ranking under bounds"},

    // Why a driver fits no box of a type under the bounds (after --why,
    // "closed: " before it).
    {"bound.no_driver", "Qes lub Qms nie wieksze od Qts: nie ma takiego glosnika", ""},
    {"bound.closed_qts", "Qts ponad 0.953: obudowa o Qtc do 1.0 (Vb do 10 x Vas) go nie obniza", ""},
    {"bound.alignment_qts", "Qts poza przedzialem od 0.26 do 0.5 (obudowa klawisza 1)", ""},
    {"bound.radiator_alignment_qts", "Qts poza przedzialem od 0.26 do 0.5 (objetosc klawisza 1)", ""},
    {"bound.max_vb", "Vb dla Qtc do 1.0 ponad --max-vb", ""},
    {"bound.no_box", "obwod obudowy poza zakresem liczb", ""},
    {"bound.radiator_heavy", "membrana bierna ciezsza niz chce strojenie", ""},
    {"bound.radiator_mass", "masa do dodania ponad 2 x masa membrany biernej", ""},
    {"bound.max_f3", "f3 ponad --max-f3", ""},
    {"bound.no_limits", "brak Qes, Sd, Xmax lub Pe (--power) dla SPL max", ""},
    {"bound.min_spl", "SPL max ponizej --min-spl", ""},
    {"bound.port", "kanal dla --max-velocity nie miesci sie w obudowie", ""},
    {"bound.radiator_xmax", "wychylenie membrany biernej od fp w gore ponad jej Xmax", ""},

    // The curve files' comment lines (after "# " or the file's own mark).
    {"curves.relative_level", "poziom wzgledem pasma (brak Qes lub mocy glosnika)", ""},
    {"curves.level_at", "poziom przy {drive}, 1 m, polprzestrzen", "drive: \"2.83 V\", \"1 W\""},
    {"curves.impedance", "impedancja na zaciskach glosnika (bez Rg)", "a .zma file's"},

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
    {"usage.f3_with_box", "{f3} nie idzie z {box}: f3 wynika z charakterystyki obudowy", "box: \"--box closed\""},
    {"usage.box_needs_driver", "{box} wymaga glosnika: {driver}, --fit lub {fs} {qts} {vas}", ""},
    {"usage.box_without_port", "{box} nie ma kanalu: {port} nie idzie z nia", "port: the port's option given"},
    {"usage.box_without_tuning", "{box} nie ma strojenia: {fb} nie idzie z nia", "a closed box"},
    {"usage.box_options_exclude", "{box}: {first} i {second} wykluczaja sie", ""},
    {"usage.box_needs", "{box} wymaga {needed}", "needed: the options the box type takes"},
    {"usage.radiator_volume_and_tuning", "{box} wymaga {vb} i jednej z {fb}, {added}", ""},
    {"usage.radiator_membrane", "{box} wymaga membrany biernej: {radiator} lub {fs}, {vas}, {sd}, {qms}", ""},
    {"usage.bandpass4_sets", "{vr} {vf} {fb} lub {s} [{gain}]", "the two ways of giving a fourth-order bandpass"},
    {"usage.bandpass4_both_sets", "{box}: {sets}, nie oba zestawy", ""},
    {"usage.bandpass4_gain_needs_s", "{box}: {gain} wymaga {s} ({sets})", ""},
    {"usage.bandpass6_set", "{vr} {fr} {vf} {ff}", "the options of a sixth-order bandpass"},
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
    {"usage.driver_in_box",
     "{driver} w obudowie: {vb} {fb} (obudowa wentylowana) lub {box} z wielkosciami jej typu; f3 wynika wtedy z "
     "charakterystyki",
     "the options, or the design file's members, as the values came"},
    {"usage.standard_output_shared", "{outputs} wykluczaja sie: standardowe wyjscie moze miec tylko jedno z nich",
     "outputs: \"--svg -, --csv -\""},
    {"usage.standard_output_taken", "{outputs} i {option} wykluczaja sie: standardowe wyjscie ma tylko {output}",
     "option: --plot or --json; output: output.chart, output.design or output.curves"},
    {"output.chart", "wykres", "what --svg - writes on the standard output"},
    {"output.design", "projekt", "what --save - writes on the standard output"},
    {"output.curves", "krzywe", "what --csv -, --frd - or --zma - write on the standard output"},
    {"usage.same_output_file", "{first} i {second} do jednego pliku {path}: kazde wyjscie do innego pliku", ""},
    {"list.or", "{list} lub {last}", "the last of a list of options, any of which will do"},
    {"list.and", "{list} i {last}", "the last of a list of options, all of which"},
    {"usage.only_with", "{option} tylko z {options}", "options: one, or list.or"},
    {"usage.svg_width_range", "od {smallest} do {largest} pikseli: {value}", "after \"--svg-width: \""},
    {"usage.value_needs", "{option} wymaga {needed}{reason}", "needed: the option with its value's name; reason: need.*"},
    {"usage.values_exclude", "{option} i {other} wykluczaja sie: {reason}", "reason: conflict.*"},
    {"usage.list_drivers_alone", "--list-drivers stoi sam (najwyzej z --library i --json)", ""},
    {"usage.rank_quantities", "--rank wymaga --vb --f3 --fb (i niczego wiecej)", ""},
    {"usage.rank_unused",
     "--rank szereguje glosniki tylko wedlug --vb --f3 --fb (z --top, --library, --json); nie uzywa: {options}", ""},
    {"usage.accepted_sets",
     "dozwolone zestawy: --fs --qts --vas; --vb --f3 --fb; --vb --f3 z --fs, --qts lub --vas; --vb --fs z --qts lub "
     "--vas; --vb --fb z opcja kanalu; glosnik z --vb --fb; --box z glosnikiem",
     "the sets in usage.no_task"},
    {"usage.no_task", "te wielkosci nie wyznaczaja zadania; {sets}", "sets: the sets of quantities the tasks take"},
    {"usage.chart_needs_box", "wykres wymaga kolumny: zestawu wielkosci glosnika i obudowy", ""},
    {"usage.curves_need_box", "krzywe (--csv, --frd, --zma) wymagaja glosnika w obudowie", ""},
    {"usage.needs_re_and_qes", "{option} wymaga Re i Qes glosnika ({re}, {qes} lub z {driver})",
     "the options, or the design file's members, as the values came"},
    {"usage.rank_box_and_bounds",
     "--rank: wymagana obudowa (--vb --f3 --fb) i granice (--max-*, --min-spl, --goal, --boxes) wykluczaja sie", ""},
    {"usage.bounds_unused", "--rank w granicach (z --at, --power, --radiator, --top, --library, --json) nie uzywa: {options}",
     ""},
    {"usage.bounds_one_frequency", "--rank: --min-spl i --goal {loud} wymagaja dokladnie jednej --at (SPL max przy tej f)",
     "loud: the value of --goal"},
    {"usage.boxes_radiator_file", "--boxes radiator wymaga --radiator PLIK", ""},
    {"usage.radiator_unused", "--radiator z --boxes bez radiator: membrana bierna nie bylaby uzyta", ""},
    {"usage.too_many_curve_points",
     "krzywe mialyby {count} punktow, najwyzej {most}: mniejsze --per-octave lub wezszy przedzial --from --to", ""},
    {"usage.curves_from_not_below_to", "{from} {low} Hz nie jest mniejsze od {to} {high} Hz",
     "from, to: the options, or the design file's members"},
    {"usage.curves_end_below_from", "{from} {low} Hz: bez {to} krzywe koncza sie na {high} Hz (podaj {to})", ""},
    {"usage.curves_begin_above_to", "{to} {high} Hz: bez {from} krzywe zaczynaja sie od {low} Hz (podaj {from})", ""},
    {"usage.zma_needs_re_and_qes", "--zma wymaga Re i Qes glosnika (--re, --qes lub z --driver)", ""},
    {"usage.several_drivers_match", "--driver {words}: {match} {drivers} biblioteki: {files}",
     "match: \"pasuje\" or \"pasuja\", by the count; drivers: \"3 glosniki\"; files: their names"},

    // The command line's failures (after "rezonatrix: ", status 1).
    {"task.qts_derived_from", "(z {quantities})", "after \"Qts = 0.252634\": the quantities it was derived from"},
    {"task.no_ideal_driver",
     "zaden glosnik z przedzialu fs 10-150 Hz, Qts 0.26-0.5, Vas 1-1000 l nie pasuje do tej obudowy",
     "the driver a box of --vb --f3 --fb asks for"},
    {"library.unreadable", "nie mozna odczytac biblioteki: {reason}", ""},
    {"library.no_match", "zaden glosnik biblioteki nie pasuje do: {words}", ""},
    {"library.did_you_mean", "; czy chodzi o: {files}", "after library.no_match or file.missing: the closest files"},
    {"library.empty", "biblioteka nie ma zadnego glosnika", ""},
    {"driver.not_a_driver_file", "{path} to nie plik glosnika: {reason}", ""},
    {"radiator.not_a_radiator_file", "{path} to nie plik membrany biernej: wymaga Fs, Vas, Sd i Qms wiekszych od 0", ""},
    {"chart.needs_finite_box", "wykres wymaga glosnika i obudowy o wielkosciach skonczonych i wiekszych od 0", ""},
    {"chart.needs_finite_quantities", "wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0", ""},
    {"curves.need_finite_box", "krzywe wymagaja glosnika i obudowy o wielkosciach skonczonych i wiekszych od 0", ""},
    {"curves.need_finite_quantities", "krzywe wymagaja fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0", ""},
    {"comparison.design", "projekt {number}: {name}", "the heading of a design's results among several"},
    {"comparison.design_warnings", "projekt {number} ({name}):", "before a design's warnings among several"},
    {"comparison.design_file", "projekt {path}:", "before a message of one of several designs"},
    {"failure.out_of_memory", "za malo pamieci", ""},
    {"failure.internal_because", "blad wewnetrzny ({reason})", "reason: the exception's own words"},
    {"failure.internal", "blad wewnetrzny", ""},
    {"failure.stopped", "{failure}: obliczenie przerwane", ""},
    {"not_finite.result", "wynik nie jest liczba skonczona: {name}", "name: of the result, or what a message derives"},
    {"not_finite.at", "wynik nie jest liczba skonczona przy {frequency} Hz", "the figures at a frequency of --at"},
    {"not_finite.ranking", "wynik nie jest liczba skonczona: ranking, {file}", "file: a ranked driver's"},
    {"not_finite.warning", "wynik nie jest liczba skonczona: {warning}{subject}", "warning: warning.prefix"},
    {"not_finite.chart", "wynik nie jest liczba skonczona: wykres {chart}", "chart: its title, or its kind"},
    {"not_finite.curve", "wynik nie jest liczba skonczona: krzywa {curve} przy {frequency} Hz",
     "curve: the name of its column in a CSV"},
    {"file.unwritable", "nie mozna zapisac pliku {path}: {reason}", "reason: the system's"},
    {"design.unopenable", "nie mozna otworzyc projektu {path}: {reason}", "reason: what the design file lacks"},
    {"usage.not_a_design", "{option} nie idzie z --open ani z --save: to nie projekt", ""},
    {"usage.only_outputs_beside_designs", "obok kilku --open tylko wyjscia (--plot, --svg, --csv, --json); podane: {options}",
     ""},

    // Why a design file (.rzx.json) is not opened: after the member at fault
    // ("box.vb: "), or alone.
    {"design_file.wrong_type", "oczekiwano: {expected}, jest: {found}", "expected, found: json_type.*"},
    {"json_type.object", "obiekt", "a JSON value's type"},
    {"json_type.array", "tablica", "a JSON value's type"},
    {"json_type.string", "tekst", "a JSON value's type"},
    {"json_type.boolean", "{true}/{false}", "a JSON value's type: its values, true and false"},
    {"json_type.null", "{null}", "a JSON value's type: its one value, null"},
    {"json_type.number", "liczba", "a JSON value's type"},
    {"json_type.integer", "liczba calkowita", "the type a count expects"},
    {"design_file.as_option", "{reason} (jak {option})", "the rules of the option's value hold for the member"},
    {"design_file.count_outside", "oczekiwano liczby calkowitej od 1 do 999999999", ""},
    {"design_file.missing", "brak", "the member is missing"},
    {"design_file.radiator_source", "membrana bierna: {file} lub {typed}", "file, typed: the values of its source"},
    {"design_file.radiator_values", "membrana bierna wymaga fs, vas, sd i qms wiekszych od 0", "fs, vas, ...: members"},
    {"design_file.driver_values", "glosnik wymaga fs, qts i vas wiekszych od 0", "fs, qts, vas: members"},
    {"design_file.empty_file_name", "pusta nazwa pliku", ""},
    {"design_file.no_version", "brak wersji formatu (\"version\")", ""},
    {"design_file.version_not_a_count", "version: oczekiwano liczby calkowitej od 1", "version: the member"},
    {"design_file.version_newer",
     "wersja formatu {version} jest nowsza niz ta, ktora ten program czyta ({read}): potrzebny nowszy {program}",
     "program: the program's name"},
    {"design_file.not_base64", "to nie jest base64", ""},
    {"design_file.not_json", "to nie jest JSON (blad skladni w bajcie {byte})", ""},
    {"design_file.number_beyond_double",
     "to nie jest JSON, ktory ten program czyta: liczba poza zakresem liczb podwojnej precyzji", ""},
    {"design_file.not_a_design", "to nie jest projekt (brak \"format\": \"{format}\")", "format: the format's name"},

    // What the driver library's reading left out (after "rezonatrix: uwaga: ").
    {"library.links_out_skipped", "folder {folder}: dowiazania do folderow poza nim pominiete ({count}, pierwsze: {first})",
     ""},
    {"library.too_deep_skipped", "folder {folder}: podfoldery glebiej niz {levels} poziomow pominiete", ""},
    {"library.search_stopped", "folder {folder}: przeszukiwanie przerwane po {entries} plikach i folderach", ""},
    {"library.folder_skipped", "folder {folder} pominiety: {reason}", "reason: the system's"},
    {"library.shipped_missing", "nie znaleziono biblioteki programu (szukano: {places})", "places: the folders looked in"},

    // Why a file is not a curve of impedance (.zma) or a driver's file (.wdr).
    {"file.larger_than", "plik wiekszy niz {mebibytes} MiB", "the most a reader reads of a file"},
    {"file.not_regular", "to nie jest zwykly plik", "a folder, a named pipe or a device"},
    {"alignment.qts_outside", "musi sie zawierac w przedziale od 0.26 do 0.5.",
     "after \"Qts\" or \"Qts = 0.7\": a Qts outside the range the alignment covers"},
    {"curve.at_line", "wiersz {line}: {reason}", "line: its number in the file"},
    {"curve.frequency_not_above_zero", "czestotliwosc nie jest liczba skonczona wieksza od 0", ""},
    {"curve.frequency_not_falling", "czestotliwosc nie maleje", "a curve whose frequencies go down"},
    {"curve.frequency_not_rising", "czestotliwosc nie rosnie", ""},
    {"curve.magnitude_not_above_zero", "modul impedancji nie jest liczba skonczona wieksza od 0", ""},
    {"curve.phase_outside", "faza nie jest liczba od -360 do 360 stopni", ""},
    {"driver_file.no_section", "brak sekcji [Driver]", "[Driver]: the section's name in the file, as written"},
    {"driver_file.no_fs", "brak Fs wiekszego od 0", ""},
    {"driver_file.no_qts", "brak Qts wiekszego od 0 (ani Qes i Qms)", ""},
    {"driver_file.no_vas", "brak Vas wiekszego od 0 (ani Sd i Cms)", ""},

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
    // --help: each option's line (help.*), the field's label of each option
    // on a form, in words with its unit (label.*), why an option needs or
    // excludes another; the prose of --help and its groups' headings, in
    // lines of at most 79 columns.
    {"label.fs", "czestotliwosc rezonansowa glosnika fs [Hz]", ""},
    {"label.qts", "dobroc calkowita glosnika Qts", ""},
    {"label.vas", "objetosc ekwiwalentna glosnika Vas [l]", ""},
    {"label.vb", "objetosc obudowy Vb [l]", ""},
    {"label.f3", "czestotliwosc graniczna -3 dB f3 [Hz]", ""},
    {"label.fb", "czestotliwosc strojenia obudowy fb [Hz]", ""},
    {"help.area", "dane pole przekroju; wynik: dlugosc", ""},
    {"label.area", "pole przekroju kanalu [cm^2]", ""},
    {"help.diameter", "dana srednica kola; wynik: dlugosc", ""},
    {"label.diameter", "srednica kanalu [cm]", ""},
    {"help.rect", "dane boki prostokata w cm, np. 5x12.5; wynik: dlugosc", ""},
    {"label.rect", "boki prostokatnego kanalu AxB [cm]", ""},
    {"help.square", "dany bok kwadratu; wynik: dlugosc", ""},
    {"label.square", "bok kwadratowego kanalu [cm]", ""},
    {"help.length", "dana dlugosc; wynik: pole przekroju", ""},
    {"label.length", "dlugosc kanalu [cm]", ""},
    {"help.box", "closed, vented, radiator, bandpass4, bandpass6", ""},
    {"label.box", "typ obudowy", ""},
    {"help.qtc", "closed: dobroc w obudowie przy Rg 0 (bez --vb: 0.707)", ""},
    {"label.qtc", "dobroc w obudowie zamknietej Qtc", ""},
    {"help.radiator", "radiator: plik .wdr membrany biernej", ""},
    {"label.radiator", "plik membrany biernej (.wdr)", ""},
    {"help.pr_fs", "radiator: jego fs", ""},
    {"label.pr_fs", "czestotliwosc rezonansowa membrany biernej fs [Hz]", ""},
    {"help.pr_vas", "radiator: jego Vas", ""},
    {"label.pr_vas", "objetosc ekwiwalentna membrany biernej Vas [l]", ""},
    {"help.pr_sd", "radiator: jego Sd", ""},
    {"label.pr_sd", "powierzchnia membrany biernej Sd [cm^2]", ""},
    {"help.pr_qms", "radiator: jego Qms", ""},
    {"label.pr_qms", "dobroc mechaniczna membrany biernej Qms", ""},
    {"help.pr_xmax", "radiator: jego Xmax", ""},
    {"label.pr_xmax", "liniowe wychylenie membrany biernej Xmax [mm]", ""},
    {"help.pr_count", "radiator: ile membran biernych (1)", ""},
    {"label.pr_count", "liczba membran biernych", ""},
    {"help.pr_added", "radiator: masa dodana zamiast --fb; wynik: fb", ""},
    {"label.pr_added", "masa dodana do membrany biernej [g]", ""},
    {"help.vr", "bandpass: komora tylna", ""},
    {"label.vr", "objetosc komory tylnej Vr [l]", ""},
    {"help.vf", "bandpass: komora przednia", ""},
    {"label.vf", "objetosc komory przedniej Vf [l]", ""},
    {"help.fr", "bandpass6: strojenie komory tylnej", ""},
    {"label.fr", "strojenie komory tylnej fr [Hz]", ""},
    {"help.ff", "bandpass6: strojenie komory przedniej", ""},
    {"label.ff", "strojenie komory przedniej ff [Hz]", ""},
    {"help.s", "bandpass4: S (0.5 do 0.7); bez --gain Pa = 0 dB", ""},
    {"label.s", "wspolczynnik S obudowy pasmowej", ""},
    {"help.gain", "bandpass4 z --s: wzmocnienie w pasmie Pa", ""},
    {"label.gain", "wzmocnienie w pasmie Pa [dB]", ""},
    {"help.rear_area", "bandpass6: kanal tylny, pole", ""},
    {"label.rear_area", "pole przekroju kanalu tylnego [cm^2]", ""},
    {"help.rear_diameter", "bandpass6: kanal tylny, srednica", ""},
    {"label.rear_diameter", "srednica kanalu tylnego [cm]", ""},
    {"help.rear_rect", "bandpass6: kanal tylny, boki", ""},
    {"label.rear_rect", "boki prostokatnego kanalu tylnego AxB [cm]", ""},
    {"help.rear_square", "bandpass6: kanal tylny, bok", ""},
    {"label.rear_square", "bok kwadratowego kanalu tylnego [cm]", ""},
    {"help.re", "rezystancja cewki glosnika", ""},
    {"label.re", "rezystancja cewki Re [ohm]", ""},
    {"help.le", "indukcyjnosc cewki (0: bez)", ""},
    {"label.le", "indukcyjnosc cewki Le [mH]", ""},
    {"help.l2", "z --r2: indukcyjnosc L2 cewki, L2||R2 szeregowo z Le", ""},
    {"label.l2", "indukcyjnosc L2 cewki [mH]", ""},
    {"need.l2", ": rezystancji rownoleglej do L2", "after the option and the value it needs"},
    {"help.r2", "z --l2: rezystancja R2 rownolegla do L2 (straty)", ""},
    {"label.r2", "rezystancja R2 rownolegla do L2 [ohm]", ""},
    {"need.r2", ": indukcyjnosci rownoleglej do R2", "after the option and the value it needs"},
    {"help.rg", "rezystancja wzmacniacza i kabla (0)", ""},
    {"label.rg", "rezystancja wzmacniacza i kabla Rg [ohm]", ""},
    {"help.voltage", "napiecie wzmacniacza (RMS) zamiast --power", ""},
    {"label.voltage", "napiecie wzmacniacza RMS [V]", ""},
    {"conflict.voltage", "zasilanie jest jedno", "after the two options that exclude each other"},
    {"help.count", "ile glosnikow w komorze (1)", ""},
    {"label.count", "liczba glosnikow", ""},
    {"help.wiring", "parallel lub series (parallel)", ""},
    {"label.wiring", "polaczenie glosnikow", ""},
    {"help.isobaric", "pary izobaryczne (--count par)", ""},
    {"label.isobaric", "pary izobaryczne", ""},
    {"help.ql", "straty nieszczelnosci (7 z kanalem, bez w zamknietej)", ""},
    {"label.ql", "straty nieszczelnosci Ql", ""},
    {"help.qa", "straty tlumienia (bez)", ""},
    {"label.qa", "straty tlumienia Qa", ""},
    {"help.qp", "straty kanalu (bez)", ""},
    {"label.qp", "straty kanalu Qp", ""},
    {"help.qes", "dobroc elektryczna glosnika", ""},
    {"label.qes", "dobroc elektryczna glosnika Qes", ""},
    {"help.sd", "powierzchnia membrany", ""},
    {"label.sd", "powierzchnia membrany Sd [cm^2]", ""},
    {"help.xmax", "liniowe wychylenie membrany", ""},
    {"label.xmax", "liniowe wychylenie membrany Xmax [mm]", ""},
    {"help.pe", "moc znamionowa glosnika", ""},
    {"label.pe", "moc znamionowa glosnika Pe [W]", ""},
    {"help.power", "moc dla poziomu, wychylenia i v kanalu przy f (Pe)", ""},
    {"label.power", "moc wzmacniacza [W]", ""},
    {"conflict.power", "zasilanie jest jedno", "after the two options that exclude each other"},
    {"help.at", "poziom, SPL max, wychylenie, v kanalu przy f (do 100)", ""},
    {"label.at", "czestotliwosci granic projektu [Hz]", ""},
    {"help.driver", "plik .wdr lub slowa marki, modelu, pliku biblioteki", ""},
    {"label.driver", "glosnik: plik .wdr lub z biblioteki", ""},
    {"help.list_drivers", "glosniki biblioteki (pasujace) z obudowa klawisza 1", ""},
    {"label.list_drivers", "slowa szukane w bibliotece", ""},
    {"help.rank", "z --vb --f3 --fb: glosniki biblioteki od najlepszego", ""},
    {"label.rank", "ranking glosnikow biblioteki", ""},
    {"help.top", "z --rank: tylu pierwszych (10)", ""},
    {"label.top", "liczba pierwszych glosnikow rankingu", ""},
    {"help.library", "folder plikow .wdr zamiast biblioteki; moze byc kilka", ""},
    {"label.library", "folder plikow .wdr", ""},
    {"help.max_vb", "najwieksza objetosc obudowy", ""},
    {"label.max_vb", "najwieksza objetosc obudowy [l]", ""},
    {"help.max_f3", "najwyzsza f3", ""},
    {"label.max_f3", "najwyzsza f3 [Hz]", ""},
    {"help.min_spl", "najmniejszy SPL max (Pe, Xmax) przy jednej --at", ""},
    {"label.min_spl", "najmniejszy SPL max [dB]", ""},
    {"help.max_velocity", "najwieksza predkosc w kanale (17)", ""},
    {"label.max_velocity", "najwieksza predkosc powietrza w kanale [m/s]", ""},
    {"help.boxes", "closed,vented (oba), z --radiator takze radiator", ""},
    {"label.boxes", "typy obudow rankingu", ""},
    {"help.goal", "deep (najnizsza f3), loud (SPL max przy --at), small", ""},
    {"label.goal", "cel rankingu", ""},
    {"help.why", "glosniki bez obudowy w granicach i powod", ""},
    {"label.why", "glosniki bez obudowy i powody", ""},
    {"help.fit", "krzywa impedancji glosnika w powietrzu", ""},
    {"label.fit", "krzywa impedancji glosnika w powietrzu (.zma)", ""},
    {"help.added_mass", "masa dodana do membrany (z --loaded)", ""},
    {"label.added_mass", "masa dodana do membrany [g]", ""},
    {"help.loaded", "krzywa glosnika z dodana masa", ""},
    {"label.loaded", "krzywa glosnika z dodana masa (.zma)", ""},
    {"help.test_box", "objetosc pudla testowego (z --boxed)", ""},
    {"label.test_box", "objetosc pudla testowego [l]", ""},
    {"help.boxed", "krzywa glosnika w pudle testowym", ""},
    {"label.boxed", "krzywa glosnika w pudle testowym (.zma)", ""},
    {"help.write_driver", "glosnik zapisany w pliku .wdr", ""},
    {"label.write_driver", "plik .wdr zmierzonego glosnika", ""},
    {"help.brand", "jego marka", ""},
    {"label.brand", "marka zmierzonego glosnika", ""},
    {"help.model", "jego model", ""},
    {"label.model", "model zmierzonego glosnika", ""},
    {"help.plot", "wykresy w terminalu, po wynikach", ""},
    {"label.plot", "wykresy w terminalu", ""},
    {"help.svg", "wykresy w pliku SVG (- : standardowe wyjscie)", ""},
    {"label.svg", "plik wykresow SVG", ""},
    {"help.svg_width", "z --svg: wykresy rysowane na te szerokosc (800)", ""},
    {"label.svg_width", "szerokosc wykresow SVG [px]", ""},
    {"help.csv", "krzywe (wszystkie znane) w pliku CSV", ""},
    {"label.csv", "plik krzywych CSV", ""},
    {"help.frd", "f, poziom, faza w pliku FRD", ""},
    {"label.frd", "plik krzywej FRD", ""},
    {"help.zma", "f, impedancja, faza impedancji w pliku ZMA", ""},
    {"label.zma", "plik krzywej ZMA", ""},
    {"help.from", "od tej czestotliwosci (os wykresow)", ""},
    {"label.from", "krzywe od czestotliwosci [Hz]", ""},
    {"help.to", "do tej czestotliwosci (os wykresow)", ""},
    {"label.to", "krzywe do czestotliwosci [Hz]", ""},
    {"help.per_octave", "punktow na oktawe (24)", ""},
    {"label.per_octave", "punktow krzywych na oktawe", ""},
    {"help.open", "projekt z pliku; do czterech: porownanie", ""},
    {"label.open", "projekt z pliku .rzx.json", ""},
    {"help.save", "zapisz projekt w pliku (- : standardowe wyjscie)", ""},
    {"label.save", "zapis projektu do pliku .rzx.json", ""},
    {"help.title", "tytul projektu (w legendzie porownania)", ""},
    {"label.title", "tytul projektu", ""},
    {"help.note", "uwagi do projektu", ""},
    {"label.note", "uwagi do projektu", ""},
    {"help.json", "wynik jako jeden obiekt JSON", ""},
    {"label.json", "wynik jako JSON", ""},
    {"help.help", "ten opis", ""},
    {"help.version", "wersja programu", ""},
    {"help.heading.port", "Kanal, najwyzej jedna opcja. Z zestawem powyzej liczony dla Vb i fb tej\n"
          "kolumny, z samymi --vb L --fb HZ dla tej obudowy (klawisz 8):\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.box", "Obudowy: glosnik (--driver lub --fs --qts --vas) w obudowie wlasnego wyboru.\n"
          "Bez --box (i z --box vented) z --vb --fb: obudowa z kanalem; inne typy:\n"
          "closed --vb L lub --qtc Q; radiator --vb L --fb HZ z --radiator lub --pr-*;\n"
          "bandpass4 --vr L --vf L --fb HZ lub --s S [--gain DB] (jeden z zestawow);\n"
          "bandpass6 --vr L --fr HZ --vf L --ff HZ. Opcja kanalu daje kanal przedni\n"
          "(lub jedyny):\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.model", "Model obwodu glosnika w obudowie (Re, Le, L2, R2 i --rg wymagaja Qes i Re),\n"
          "zasilanie i straty (Q przy strojeniu komory; --ql w komorach z kanalem lub\n"
          "membrana bierna, jak domyslne 7, a w obudowie zamknietej w jej jedynej\n"
          "komorze):\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.limits", "Granice projektu (c = 343 m/s, rho0 = 1.204 kg/m^3): Vd, eta0, skutecznosc,\n"
          "maks. poziom, najmniejszy kanal, w ktorym powietrze nie przekracza 17 m/s\n"
          "(5 % predkosci dzwieku), rezonans rury kanalu; wielkosci z --driver lub\n"
          "podane. Uwagi (uwaga: ...) po wynikach. Oznaczone (Pe, Xmax): przy\n"
          "najwiekszej mocy, przy ktorej glosnik nie przekracza ani Pe, ani Xmax\n"
          "(v kanalu max, F min, SPL max); poziom, wychylenie i v kanalu przy f oraz\n"
          "uwaga o wychyleniu: przy mocy --power lub napieciu --voltage (domyslnie Pe).\n"
          "Wyniki (Qtc, f3, fl, fh, szczyt, granice) sa glosnika za --rg; obudowa z\n"
          "--qtc ma te dobroc przy Rg 0, za Rg wieksza. --power to moc wzmacniacza na Re\n"
          "(V = sqrt(P Re)); glosnik dostaje z niej V^2 Re / (Re + Rg)^2 i to ta moc nie\n"
          "moze przekroczyc Pe:\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.drivers", "Glosniki z plikow .wdr: biblioteka programu, potem wlasne pliki uzytkownika\n"
          "(~/.local/share/rezonatrix/drivers); folder z podfolderami do 8 poziomow i\n"
          "20000 plikow, bez dowiazan do folderow poza nim:\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.ranking", "Ranking w granicach (--rank z nimi zamiast --vb --f3 --fb): dla glosnika\n"
          "najlepsza obudowa kazdego typu w granicach (closed: Qtc od 0.6 do 1.0; vented:\n"
          "z dopasowania, mniejsza przy --max-vb ze strojeniem; kanal najmniejszy dla\n"
          "--max-velocity przy --power lub Pe miesci sie w obudowie; radiator: objetosc\n"
          "vented, dodana masa najwyzej 2 x masa membrany biernej, jej wychylenie od fp\n"
          "w gore w jej Xmax); granice wybieraja glosniki, cel (deep) ich kolejnosc:\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.fit", "Glosnik zmierzony z krzywych impedancji (.zma: f, |Z|, faza): sam --fit daje\n"
          "fs, Re, Le, Qms, Qes i Qts, z druga krzywa Vas, Mms, Cms, Bl, eta0 i\n"
          "skutecznosc (--re: zmierzona rezystancja cewki, inaczej z krzywej; --sd:\n"
          "potrzebne z --added-mass); --plot i --svg: krzywa zmierzona i model; --save:\n"
          "projekt z tym glosnikiem (z Vas). Czestotliwosci w kHz i faza w radianach lub\n"
          "odwrocona sa rozpoznane i przeliczone; krzywa ponad 5000 punktow dopasowana\n"
          "na 5000 z nich; residuum ponad 5 %, krzywa od ponad 100 Hz lub do mniej niz\n"
          "1 kHz i szczyt rezonansu przy jej krancu daja uwage. Z --box, --vb --fb lub\n"
          "kanalem zmierzony glosnik idzie do obudowy jak z --driver:\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.chart", "Wykresy kolumny: poziom (z Re i Qes w dB SPL), granice, z Re i Qes impedancja\n"
          "i jej faza oraz opoznienie grupowe; os od 1/4 najnizszej do 8 razy najwyzszej\n"
          "czestotliwosci obudowy. --plot i --json wykluczaja sie, --svg - (na standardowe\n"
          "wyjscie) wyklucza oba:\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.curves", "Krzywe w plikach, kazda w innym (- : standardowe wyjscie, wtedy tylko jeden\n"
          "plik), w punktach od --from do --to, rowno na skali logarytmicznej; samo --from\n"
          "do konca osi wykresow (od niego w gore: do 20000 Hz), samo --to od poczatku osi\n"
          "(od niego w dol: od 10 Hz):\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.heading.designs", "Projekty w plikach .rzx.json (JSON: glosnik z jego wartosciami i skad jest,\n"
          "obudowa, kanaly, straty, zasilanie, czestotliwosci krzywych, tytul, uwagi).\n"
          "Opcje obok jednego --open zmieniaja jego wartosci (--box innego typu:\n"
          "obudowa od nowa; --driver: inny glosnik). Kilka --open (do czterech): same\n"
          "wyjscia, kazdy projekt swoim kolorem z legenda na wykresach --plot i --svg\n"
          "(jego punkty -3 dB pod osia), --csv wspolne: kolumny projektow obok siebie,\n"
          "nazwane \"krzywa: tytul\". Wartosci pliku, ktore do siebie nie pasuja,\n"
          "nazwane jak w pliku, po jego nazwie (sub.rzx.json: box.qtc tylko z\n"
          "box.type closed; kod wyjscia 1):\n", "the heading of a group of --help, lines of at most 79 columns"},
    {"help.opening", "Uzycie: rezonatrix                 program interaktywny (menu)\n"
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
         "\n", "--help, lines of at most 79 columns"},
    {"help.closing", "Liczby z kropka dziesietna (12.5, .5, 1e2), wieksze od 0 i w zakresie liczb\n"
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
         "  rezonatrix --open sub.rzx.json --open z.rzx.json --plot --csv obie.csv\n", "--help, lines of at most 79 columns"},
};

}  // namespace

// The count comes from the array's size, so a row added or removed needs no other change. This
// works only where `entries` is visible as an array; on a pointer sizeof would give the pointer's
// size. The array itself is private to this file, and other files reach it through this object
// alone. A const object at namespace scope is local to its file by default: the extern declaration
// in texts.h, included above, is what lets text_entry link to it.
const TextTable polish_texts{entries, sizeof entries / sizeof entries[0]};
