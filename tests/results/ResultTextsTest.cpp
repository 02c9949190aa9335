// The texts a result form composes.
#include "results/ResultTexts.h"

#include "results/ResultRow.h"

#include <gtest/gtest.h>

namespace {

// Name: last name, ", ", first name, " ", middle name, where a null part drops its separator and
// an empty part keeps it. Caption: the exam code, " ", the exam name, where a null name drops the
// blank and an empty one keeps it, as in "101 ".
TEST(ResultTexts, PatientNameAndProcedureCaption)
{
    struct Case
    {
        Value first;
        Value middle;
        Value exam;
        const char *name;
        const char *caption;
    };
    const Case cases[] = {
        {"ROSA", "MANALO", "BONE SCAN", "DELA PAZ, ROSA MANALO", "101 BONE SCAN"},
        {Value(), "MANALO", Value(), "DELA PAZ MANALO", "101"},
        {"ROSA", Value(), "", "DELA PAZ, ROSA", "101 "},
        {"", "", "X", "DELA PAZ,  ", "101 X"}, // an empty part that is not null keeps its separator
    };
    for (const Case &c : cases) {
        // The row holds only the columns the two texts read.
        const ResultRow row({{"LastName", "DELA PAZ"},
                             {"FirstName", c.first},
                             {"MiddleName", c.middle},
                             {"ItemID", "101"},
                             {"NucExam", c.exam}});
        EXPECT_EQ(ResultTexts::patientName(row), QString::fromLatin1(c.name));
        EXPECT_EQ(ResultTexts::procedureCaption(row), QString::fromLatin1(c.caption));
    }
}

TEST(ResultTexts, DoctorCaseNumberAndResultDate)
{
    // "DR. ", then last name, a comma with no blank, first and middle name; the apostrophe is kept
    // as typed.
    EXPECT_EQ(ResultTexts::doctorName("O'CONNOR", "PATRICK", "REYES"), QStringLiteral("DR. O'CONNOR,PATRICK REYES"));
    // Two-digit year and a hyphen: 2009 gives "09-", 2026 gives "26-".
    EXPECT_EQ(ResultTexts::caseNumberPrefix(QDate(2009, 6, 16)), QStringLiteral("09-"));
    EXPECT_EQ(ResultTexts::caseNumberPrefix(QDate(2026, 1, 1)), QStringLiteral("26-"));
    // Milliseconds are dropped, not rounded: 14:05:09.750 becomes 14:05:09, not 14:05:10.
    const QDateTime when = ResultTexts::resultDateTime(QDate(2009, 6, 16), QTime(14, 5, 9, 750));
    EXPECT_EQ(when, QDateTime(QDate(2009, 6, 16), QTime(14, 5, 9)));
    // The workstation's short date and its time with seconds, the time even at midnight.
    const struct
    {
        QDateTime when;
        const char *text;
    } texts[] = {{when, "6/16/2009 2:05:09 PM"},
                 {QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)), "12/5/2026 2:07:09 PM"},
                 {QDateTime(QDate(2026, 12, 15), QTime(0, 0, 0)), "12/15/2026 12:00:00 AM"},
                 {QDateTime(QDate(2026, 1, 5), QTime(9, 30, 0)), "1/5/2026 9:30:00 AM"}};
    for (const auto &t : texts) {
        // Month, day and hour without leading zeros, a 12-hour clock with AM/PM, so midnight shows
        // as 12:00:00 AM.
        EXPECT_EQ(ResultTexts::resultDateTimeText(t.when), QLatin1String(t.text));
    }
}

} // namespace
