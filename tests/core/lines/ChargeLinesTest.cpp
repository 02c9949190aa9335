// The charge lines of a request from plain values: where a package or ward line goes, which lines
// count, the gross total, package lines, the duplicate test and the stock location the lines give.
#include "core/ChargeLines.h"

#include <gtest/gtest.h>

namespace {

// An empty amount leaves the line's amount at its default instead of parsing it.
ChargeLine line(const char *department, const char *code, const char *amount = "")
{
    ChargeLine made;
    made.department = QString::fromLatin1(department);
    made.code = QString::fromLatin1(code);
    if (*amount) {
        made.amount = Money::parse(QString::fromLatin1(amount));
    }
    return made;
}

// Lines are appended as given, blank ones included, so indices match the list order.
ChargeLines linesOf(std::initializer_list<ChargeLine> lines)
{
    ChargeLines all;
    for (const ChargeLine &added : lines) {
        all.append(added);
    }
    return all;
}

struct AddCase
{
    const char *name;
    ChargeLines before;
    // add returns this index.
    int index; // where the added line goes
    int size; // lines afterwards
};

class AddALine : public ::testing::TestWithParam<AddCase>
{
};

// add marks nothing itself: the origin set here must survive the copy into the list.
TEST_P(AddALine, FillsTheBlankFirstLineOtherwiseAppends)
{
    const AddCase &c = GetParam();
    ChargeLines lines = c.before;
    ChargeLine added = line("NU", "BS01", "4500");
    added.origin = ChargeLine::Origin::Package;
    EXPECT_EQ(lines.add(added), c.index);
    ASSERT_EQ(lines.size(), c.size);
    EXPECT_EQ(lines.at(c.index).code, QStringLiteral("BS01"));
    EXPECT_EQ(lines.at(c.index).origin, ChargeLine::Origin::Package);
}

// The first line is reused only when it has neither department nor code; a blank line after an
// entered one is not reused, so the new line goes after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, AddALine,
    ::testing::Values(AddCase {"NoLine", {}, 0, 1}, AddCase {"OneBlankLine", linesOf({ChargeLine()}), 0, 1},
                      AddCase {"FirstLineHasADepartment", linesOf({line("NU", "")}), 1, 2},
                      // A stock item found on a line without a department is kept.
                      AddCase {"FirstLineHasOnlyACode", linesOf({line("", "100234")}), 1, 2},
                      AddCase {"BlankLineAfterAnEnteredOne", linesOf({line("MD", "D01"), ChargeLine()}), 2, 3}),
    [](const ::testing::TestParamInfo<AddCase> &info) { return info.param.name; });

TEST(ChargeLines, CodedLinesKeepTheirOrderAndTheGrossCountsEveryAmountExactly)
{
    // coded() skips lines without a code (the UR line, the blank one) and keeps " D02 " untrimmed;
    // gross still sums every amount, 4500.00 + 0.10 + 1543.21 + 1000 = 7043.31.
    const ChargeLines lines = linesOf({line("NU", "BS01", "4500.00"), line("UR", "", "0.10"),
                                       line("NU", "TH02", "1543.21"), ChargeLine(), line("FN", " D02 ", "1000")});
    QStringList codes;
    for (const ChargeLine &coded : lines.coded()) {
        codes << coded.code;
    }
    EXPECT_EQ(codes, QStringList({"BS01", "TH02", " D02 "}));
    EXPECT_EQ(lines.gross(), *Money::parse(u"7043.31"));
    EXPECT_EQ(ChargeLines().gross(), Money());
}

// MD and FN lines are fees, with the department trimmed; amountOpen holds for a fee or a line with
// amountTypable set.
TEST(ChargeLines, Fees)
{
    ChargeLines lines = linesOf({line("NU", "BS01"), line("MD", "D01")});
    EXPECT_FALSE(lines.at(0).isFee());
    EXPECT_TRUE(lines.at(1).isFee());
    EXPECT_TRUE(line(" FN ", "D02").isFee());
    EXPECT_TRUE(lines.at(1).amountOpen()) << "a fee is typed as its amount";
    ChargeLine exam = line("NU", "RS03");
    EXPECT_FALSE(exam.amountOpen());
    exam.amountTypable = true;
    EXPECT_TRUE(exam.amountOpen()) << "an exam whose rate is not fixed";
}

struct DuplicateCase
{
    int except;
    const char *department;
    const char *code;
    bool anyDepartment;
    bool carried;
};

TEST(ChargeLines, AnotherLineCarryingTheCode)
{
    const ChargeLines lines = linesOf({line("NU", "BS01"), line("XM", "TH02"), line("NU", "TH02")});
    const DuplicateCase cases[] = {
        {1, "NU", "BS01", false, true},  {0, "NU", "BS01", false, false}, {0, "NU", "TH02", false, true},
        {2, "NU", "TH02", false, false}, {2, "NU", "TH02", true, true},   {0, "MD", "BS01", false, false},
        {1, "MD", "BS01", true, true},   {0, "NU", "bs01", false, false},
    };
    for (const DuplicateCase &c : cases) {
        EXPECT_EQ(lines.carriesCode(c.except, c.department, c.code, c.anyDepartment), c.carried)
            << c.except << " " << c.department << " " << c.code << " " << c.anyDepartment;
    }
}

// The last MN or UR line decides, giving 179 or 224, even when its code is empty; with no such
// line the current location is returned unchanged.
TEST(ChargeLines, TheLastMedicineOrSupplyLineGivesTheStockLocation)
{
    const struct
    {
        ChargeLines lines;
        const char *current;
        const char *location;
    } cases[] = {
        {linesOf({line("NU", "BS01")}), "224", "224"},
        {linesOf({line("MN", "200111")}), "224", "179"},
        {linesOf({line("MN", "200111"), line("UR", "100234")}), "", "224"},
        {linesOf({line("UR", "100234"), line("NU", "BS01"), line("MN", "")}), "224", "179"},
        {ChargeLines(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.lines.StockLocation(QString::fromLatin1(c.current)), QString::fromLatin1(c.location));
    }
}

} // namespace
