// The console services: number entry, number output, keys.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_decoder.h"
#include "text/number_text.h"
#include "support.h"
#include "test_files.h"

namespace {

struct ScanCase {
    const char* text;
    std::size_t length;  // 0: not a number
    double value;
};

TEST(NumberScanner, AcceptsExactlyTheNumbersOfTheEntryRule) {
    const ScanCase cases[] = {
        {"12.5", 4, 12.5},
        {"1e2", 3, 100},
        {".5", 2, 0.5},
        {"5.", 2, 5},
        {"-0", 2, -0.0},
        {"0.000", 5, 0},
        {"0,5", 1, 0},          // the comma ends the number
        {"12 34", 2, 12},
        {"12abc", 2, 12},
        {"+7", 2, 7},
        {"-2.25e-1", 8, -0.225},
        {"1E+3x", 4, 1000},
        {"5.e1", 4, 50},
        {"0x10", 1, 0},         // no hexadecimal: x10 stays pending
        {"0.1", 3, 0.1},
        {"1e-310", 6, 1e-310},  // below the normal range: its nearest double
        {"1.7976931348623157e308", 22, DBL_MAX},
        {"nan", 0, 0},
        {"inf", 0, 0},
        {"infinity", 0, 0},
        {"5e", 0, 0},           // an exponent letter without its digits
        {"5e+", 0, 0},
        {"5ex", 0, 0},
        {"-", 0, 0},
        {"+", 0, 0},
        {".", 0, 0},
        {"-.", 0, 0},
        {"-.e5", 0, 0},
        {"e5", 0, 0},
        {"1e999", 0, 0},        // beyond the range of a double
        {"-1e999", 0, 0},
        {"abc", 0, 0},
        {",5", 0, 0},
    };
    for (const ScanCase& c : cases) {
        double v = 12345;
        std::string text = c.text;
        std::size_t n = scan_number(text.data(), text.size(), v);
        EXPECT_EQ(n, c.length) << c.text;
        if (c.length == 0) {
            EXPECT_EQ(v, 12345) << c.text << " must store nothing";
        } else {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        }
    }
}

TEST(NumberScanner, ConvertsToTheNearestDouble) {
    // Halfway and near-halfway cases that a naive digit-by-digit conversion gets wrong.
    const char* texts[] = {"0.1", "2.2250738585072011e-308", "9007199254740993",
                           "0.30000000000000004", "123456789012345678901234567890"};
    for (const char* t : texts) {
        double v = 0;
        std::string s = t;
        ASSERT_EQ(scan_number(s.data(), s.size(), v), s.size()) << t;
        EXPECT_EQ(v, std::strtod(t, nullptr)) << t;
    }
}

TEST(NumberOutput, GeneralNotationWithSixDigits) {
    const std::pair<double, const char*> cases[] = {
        {45, "45"},
        {0.3, "0.3"},
        {1.0 / 3, "0.333333"},
        {123456, "123456"},
        {1234567, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001234, "1.234e-05"},
        {100, "100"},
        {1000000, "1e+06"},
        {999999.7, "1e+06"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {45.08000001, "45.08"},
        {1e300, "1e+300"},
        {NAN, "nan"},
        {-NAN, "nan"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    for (const auto& c : cases) {
        char buf[32];
        std::size_t n = format_number(c.first, buf);
        EXPECT_EQ(std::string(buf, n), c.second) << c.first;
    }
}

TEST(KeyDecoder, AnEscapeSequenceIsOneKey) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"1", 1},
        {"\x1b", 1},               // a lone ESC
        {"\x1b[15~", 5},           // F5
        {"\x1b[15~1", 5},          // F5, then the key 1
        {"\x1b[A1", 3},            // cursor up
        {"\x1b[1;5C", 6},          // Ctrl+Right
        {"\x1bOP1", 3},            // F1 in application mode
        {"\x1b" "1", 2},           // Alt+1
        {"\x1b\x1b", 1},           // two presses of Escape
        {"\x1b[\x1b[A", 2},        // a broken sequence ends before the next ESC
        {"\x1b[12\n", 4},
    };
    for (const auto& c : cases) {
        std::string s = c.first;
        EXPECT_EQ(key_length(reinterpret_cast<const unsigned char*>(s.data()), s.size()), c.second)
            << "case of " << s.size() << " bytes starting " << int(s[0]);
    }
}

std::vector<double> seen;
std::vector<int> keys;

int count = 4;

void read_four_numbers() {
    seen.clear();
    double v = -1;
    for (int i = 0; i < count; ++i) {
        read_number(v);
        seen.push_back(v);
    }
}

TEST(NumberEntry, PendingTextServesTheNextReads) {
    run_dialogue(read_four_numbers, "12 34\n0,5\n");
    // 0,5 reads as 0; ",5" is not a number, so the last read stores nothing.
    EXPECT_EQ(seen, (std::vector<double>{12, 34, 0, 0}));
}

TEST(NumberEntry, TextThatIsNotANumberDropsItsLine) {
    count = 5;
    run_dialogue(read_four_numbers, "7\nabc 5 6\n12abc 9\n\n  \t\r\n8\n");
    count = 4;
    // abc: nothing stored, " 5 6" dropped with it; 12abc: 12, and the next
    // read meets abc, which drops " 9"; blank and white-space lines are skipped.
    EXPECT_EQ(seen, (std::vector<double>{7, 7, 12, 12, 8}));
}

TEST(NumberEntry, CarriageReturnsAreWhiteSpace) {
    run_dialogue(read_four_numbers, "1\r\n2\r\n1e999\r\n3\r\n");
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 2, 3}));
}

TEST(NumberEntry, ALastLineWithoutLineEndStillCounts) {
    run_dialogue(read_four_numbers, "1\n2\n3\n4");
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 4}));
}

TEST(NumberEntry, ANumberIsNeverCutByALongLine) {
    // Blanks longer than any line buffer, then numbers across its end.
    std::string input(8190, ' ');
    input += "12345.678 9";
    input += std::string(20000, ' ');
    input += "-0.25\n4\n";
    run_dialogue(read_four_numbers, input);
    EXPECT_EQ(seen, (std::vector<double>{12345.678, 9, -0.25, 4}));
}

void numbers_and_keys() {
    seen.clear();
    keys.clear();
    double v = 0;
    keys.push_back(read_key());
    read_number(v);
    seen.push_back(v);
    keys.push_back(read_key());
    keys.push_back(read_key());
    read_number(v);
    seen.push_back(v);
}

TEST(KeyEntry, AKeyTakesTheNextByteAfterTheNumberReadersLine) {
    // The number reader took the whole line "40 7\n"; the keys come after it,
    // and "7" is still pending for the next number.
    run_dialogue(numbers_and_keys, "140 7\n\x1b[15~x");
    EXPECT_EQ(keys, (std::vector<int>{'1', 0x1b, 'x'}));
    EXPECT_EQ(seen, (std::vector<double>{40, 7}));
}

bool ended = false;
void mark_end() {
    ended = true;
    throw 1;
}
void read_until_end() {
    double v = 0;
    for (;;) read_number(v);
}

TEST(NumberEntry, EndOfInputEndsTheLineAndTheProgram) {
    console_set_output(nullptr);
    std::string path;
    std::FILE* f = temporary_input("5\n", path);
    std::string out;
    static std::string* sink;
    sink = &out;
    console_set_output([](const char* d, std::size_t n) { sink->append(d, n); });
    console_set_input(fileno(f));
    console_set_end_action(mark_end);
    ended = false;
    try {
        print("x: ");
        read_until_end();
    } catch (int) {
    }
    flush_output();
    console_set_output(nullptr);
    console_set_end_action(nullptr);
    console_set_input(0);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_TRUE(ended);
    EXPECT_EQ(out, "x: \n");
}

TEST(Output, ErrorLinesComeAfterEverythingPrintedBefore) {
    static std::string merged;
    merged.clear();
    console_set_output([](const char* d, std::size_t n) { merged.append(d, n); });
    console_set_error_output([](const char* d, std::size_t n) { merged.append("[err]").append(d, n); });
    print("before ");
    MathFaults faults{MathFault::sqrt_domain};
    print_faults(faults);
    print("after");
    flush_output();
    console_set_output(nullptr);
    console_set_error_output(nullptr);
    EXPECT_EQ(merged, "before [err]sqrt: DOMAIN error\nafter");
}

}  // namespace
