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
    for (const char* line : {"\r\nFs=4e1\r\n", "\r\nVas=5e-2\r\n", "\r\nSd=2.2e-2\r\n", "\r\nLe=3e-4\r\n", "\r\nXmax=4.5e-3\r\n",
                             "\r\nMms=2.1707527753225108e-2\r\n", "\r\nCms=7.293062169073208e-4\r\n", "\r\nQes=4.4e-1\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    for (const char* key : {"\r\nL2=", "\r\nR2="}) EXPECT_NE(text.find(key), std::string::npos) << key;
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
        const DriverFile f = read_driver_file(wdr_text(d), "x.wdr");
        ASSERT_TRUE(f.is_driver) << f.reason;
        for (const DriverField& q : driver_fields) ASSERT_EQ(f.driver.*q.member, d.*q.member) << q.key << " " << i;
    }
}

}  // namespace
