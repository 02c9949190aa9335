// A charge line's values in the calls, from plain values and without a window: the quantity and amount
// the save sends with each line, and the quantity, price and amount of its charge-slip buffer line.
#include "SaveFixture.h"
#include "inpatient/ChargeSlipPrint.h"
#include "platform/db/CallLog.h"

namespace {

struct LineCalls
{
    const char *name;
    ChargeLine line;
    // The indexes passed at the calls are zero-based, so positions 4 and 11 are the 5th and 12th
    // values named here.
    QStringList saved; // sp_addnurselogbook: amount (5) and quantity (12)
    QStringList slip; // sp_Nuclear_DumpChargeSlip: quantity, price, amount
};

class ChargeLineCalls
    : public SaveTest
    , public ::testing::WithParamInterface<LineCalls>
{
};

// The values of a call, as text.
QStringList valuesOf(const QString &procedure, std::initializer_list<int> positions)
{
    QStringList texts;
    // Values are gathered from every logged call of that procedure, in log order. Two calls would
    // therefore double the list.
    for (const db::CallLogEntry &call : db::CallLog::instance().calls()) {
        if (call.name == procedure) {
            for (int position : positions) {
                texts << call.values.value(position).toString();
            }
        }
    }
    return texts;
}

TEST_P(ChargeLineCalls, quantityPriceAndAmount)
{
    const LineCalls &c = GetParam();
    RequestSave(connection(), stockCard()).save(request(RequestSave::Mode::Regular, {c.line}));
    EXPECT_EQ(valuesOf(QStringLiteral("sp_addnurselogbook"), {4, 11}), c.saved);

    // The log is cleared after the save so that the slip's lookup sees only the buffer calls.
    db::CallLog::instance().clear();
    ChargeSlipPrint(connection()).refillBuffer({c.line}, ClerkCode);
    EXPECT_EQ(valuesOf(QStringLiteral("sp_Nuclear_DumpChargeSlip"), {2, 3, 4}), c.slip);
}

ChargeLine packageLine()
{
    // 33.333333 × 3 would be 99.999999, yet the save and the slip both send the line's own amount
    // of 100.
    ChargeLine line = chargeLine("UR", "30101", "SYRINGE 3CC", "33.333333", "3", "100");
    line.origin = ChargeLine::Origin::Package;
    line.packageCode = QStringLiteral("NP001");
    return line;
}

// The saved amount drops trailing zeros (1500.00 is sent as 1500, and 700.50 as 700.5). A fee with
// no quantity saves 0 but puts 1 on the slip, and its slip price is its amount, even where a price
// of 999 was keyed. A line with no amount sends 0. The last argument names each case after its
// name field.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChargeLineCalls,
    ::testing::Values(LineCalls {"Exam",
                                 chargeLine("NU", "0001", "BONE SCAN", "1500", "1", "1500.00"),
                                 {"1500", "1"},
                                 {"1", "1500", "1500"}},
                      LineCalls {"StatExam",
                                 chargeLine("NU", "0002", "THYROID SCAN", "1543.2125", "2", "3086.43", "", "STAT"),
                                 {"3086.43", "2"},
                                 {"2", "1543.2125", "3086.43"}},
                      LineCalls {"Fee",
                                 chargeLine("FN", "D01", "(PF) DR. SANTOS, ANA", "", "", "500.00"),
                                 {"500", "0"},
                                 {"1", "500", "500"}},
                      LineCalls {"FeeWithAPrice",
                                 chargeLine("MD", "D02", "(PF) DR. REYES, JOSE", "999", "", "700.50"),
                                 {"700.5", "0"},
                                 {"1", "700.5", "700.5"}},
                      LineCalls {"StockWithoutPrice",
                                 chargeLine("UR", "100234", "TECHNETIUM-99M KIT", "", "1", "850.00", "224"),
                                 {"850", "1"},
                                 {"1", "850", "850"}},
                      LineCalls {"PackageItem", packageLine(), {"100", "3"}, {"3", "33.333333", "100"}},
                      LineCalls {"NoAmountYet",
                                 chargeLine("NU", "0004", "GALLIUM SCAN", "2500", "3", ""),
                                 {"0", "3"},
                                 {"3", "2500", "0"}}),
    [](const ::testing::TestParamInfo<LineCalls> &info) { return info.param.name; });

} // namespace
