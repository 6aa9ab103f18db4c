// The driver-file writer: its text in SI units, and every record read back
// by the driver-file reader with the same numbers and names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "drivers/wdr_reader.h"
#include "drivers/wdr_writer.h"

namespace {

Driver worked_example() {
    Driver d;
    d.brand = "Warsztat";
    d.model = "W-20 \xce\xa9";  // UTF-8 kept as it is
    d.fs = 40;
    d.qts = 0.4;
    d.vas = 50;
    d.qes = 0.44;
    d.qms = 4.4;
    d.re = 6;
    d.le = 0.3;
    d.l2 = 0.8;  // the coil's lossy inductance, keys of this program's own
    d.r2 = 4;
    d.bl = 8.625;
    d.sd = 220;
    d.xmax = 4.5;
    d.mms = 21.707527753225108;
    d.cms = 0.7293062169073208;
    d.pe = 60;
    d.spl = 90.67855425700137;
    d.znom = 8;
    return d;
}

void expect_same(const Driver& read, const Driver& written) {
    EXPECT_EQ(read.brand, written.brand);
    EXPECT_EQ(read.model, written.model);
    for (const DriverField& q : driver_fields) EXPECT_EQ(read.*q.member, written.*q.member) << q.key;
}

TEST(WdrWriter, TheTextIsInSIUnits) {
    const std::string text = wdr_text(worked_example());
    const std::string head = "[Driver]\r\nBrand=Warsztat\r\nModel=W-20 \xce\xa9\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Plain decimals, the shortest that read back the same.
    for (const char* line : {"\r\nFs=40\r\n", "\r\nVas=0.05\r\n", "\r\nSd=0.022\r\n", "\r\nLe=0.0003\r\n",
                             "\r\nXmax=0.0045\r\n", "\r\nMms=0.021707527753225108\r\n",
                             "\r\nCms=0.0007293062169073208\r\n", "\r\nQes=0.44\r\n", "\r\nZnom=8\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    for (const char* key : {"\r\nL2=", "\r\nR2="}) EXPECT_NE(text.find(key), std::string::npos) << key;
    Driver fitted;
    fitted.fs = 31.989905590022836;
    fitted.le = 1e-9;  // mH
    fitted.vas = 123456.5;
    EXPECT_EQ(wdr_text(fitted), "[Driver]\r\nBrand=\r\nModel=\r\nFs=31.989905590022836\r\nVas=123.4565\r\n"
                                "Le=0.000000000001\r\n");
}

TEST(WdrWriter, ARecordReadsBackWithTheSameNumbers) {
    const DriverFile f = read_driver_file(wdr_text(worked_example()), "w.wdr");
    ASSERT_TRUE(f.is_driver) << f.reason;
    expect_same(f.driver, worked_example());

    // Only what the record knows is written: the unknown stay unknown.
    Driver few;
    few.fs = 31.5;
    few.qts = 0.1 + 0.2;
    few.vas = 1.0 / 3;
    const DriverFile g = read_driver_file(wdr_text(few), "few.wdr");
    ASSERT_TRUE(g.is_driver) << g.reason;
    expect_same(g.driver, few);

    // Names on one line, whatever they hold.
    Driver broken = few;
    broken.brand = "Two\r\nLines";
    broken.model = "[Other]";
    const DriverFile h = read_driver_file(wdr_text(broken), "broken.wdr");
    ASSERT_TRUE(h.is_driver) << h.reason;
    EXPECT_EQ(h.driver.brand, "Two  Lines");
    EXPECT_EQ(h.driver.model, "[Other]");
}

TEST(WdrWriter, AnyNumberReadsBackAsItself) {
    // Doubles of every size and digit count, each quantity's decimal point
    // moved to its SI unit and back.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 2000; ++i) {
        Driver d;
        for (const DriverField& q : driver_fields) {
            const double mantissa = 1 + static_cast<double>(bits() >> 11) / 9007199254740992.0;  // [1, 2)
            d.*q.member = std::ldexp(mantissa, static_cast<int>(bits() % 200) - 100);
        }
        const std::string text = wdr_text(d);
        // Each number a plain decimal: its digits and a point.
        for (std::size_t at = text.find("\r\nFs="); at + 2 < text.size(); at = text.find("\r\n", at + 2)) {
            const std::size_t value = text.find('=', at) + 1, end = text.find("\r\n", value);
            ASSERT_EQ(text.substr(value, end - value).find_first_not_of("0123456789."), std::string::npos) << text;
        }
        const DriverFile f = read_driver_file(text, "x.wdr");
        ASSERT_TRUE(f.is_driver) << f.reason;
        for (const DriverField& q : driver_fields) ASSERT_EQ(f.driver.*q.member, d.*q.member) << q.key << " " << i;
    }
}

}  // namespace
