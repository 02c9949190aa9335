// Module services: the stock card through the medicine item on the workstation's clock, the server's
// clock, the two ward-request checks, and the text and grid helpers.
#include "ProgramState.h"
#include "app/Main.h"
#include "core/GridHeaders.h"
#include "core/ServerDate.h"
#include "core/StockCardPosting.h"
#include "core/TextHelpers.h"
#include "core/WardRequestChecks.h"
#include "platform/db/CallLog.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fakes.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using Corvane_Session::frmSignIn;
using namespace suitetest;

namespace {

// Only for texts known to parse: the optional result is dereferenced without a check.
Money money(const QString &text)
{
    return *Money::parse(text);
}

// A started program signed in as the technologist, with the workstation's clock hours before the server's.
class ModuleServicesTest : public ProgramTest
{
protected:
    // The fixture signs in as Technologist by answering frmSignIn, runs Main to a normal exit,
    // then clears the call log so each test sees only its own calls.
    ModuleServicesTest()
    {
        ui.onModal<frmSignIn>(signInAs(Technologist));
        EXPECT_EQ(Main(), ExitNormal);
        db::CallLog::instance().clear();
    }

    // The workstation clock is pinned to 12/05/2026 09:15:42. PostStockCard's time comes from it,
    // sent to the minute as "12/05/2026 09:15".
    FixedWorkstationClock workstation {QDateTime(QDate(2026, 12, 5), QTime(9, 15, 42))};
};

TEST_F(ModuleServicesTest, PostStockCardSendsTwentyTwoValuesTimedByTheWorkstation)
{
    PostStockCard("PH", "H0001", "260001", "PH100", "C12J", money("2"), money("11.00"), "", "179", "301");

    // Only component-origin calls are counted, and the posting must make exactly one.
    const QList<db::CallLogEntry> calls = db::CallLog::instance().calls(db::Origin::Component);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].name, "INVENTORY..spMedItem_AppendStockCard");
    const QList<Value> &values = calls[0].values;
    ASSERT_EQ(values.size(), 22);
    // These cover the first eighteen values, and the loop compares them as text; "11.00" is
    // expected back as "11". Values 19 to 22 are checked separately below.
    const QStringList expected {"H0001", "260001", "PH100", "12/05/2026 09:15",
                                "C12J",  "2",      "0",     "11",
                                "1201",  "PRN",    "",      "179",
                                "",      "301",    "0",     "PH",
                                "PH",    ""};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(values[i].toString(), expected[i]) << "value " << i + 1;
    }
    // Values 7 and 15 must be integers, not just text reading "0".
    EXPECT_EQ(values[6].type(), Value::Type::Integer);
    EXPECT_EQ(values[14].type(), Value::Type::Integer);
    EXPECT_TRUE(values[18].isNull() && values[19].isNull() && values[20].isNull()) << "values 19 to 21 omitted";
    EXPECT_EQ(values[21].toString(), "O");

    // The row stored in the stock card carries the workstation time, not the server's.
    EXPECT_EQ(data.scalar("SELECT TransDate FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C12J'").toString(),
              "12/5/2026 9:15:00 AM")
        << "the workstation's time, not the server's 2:07 PM";
}

TEST_F(ModuleServicesTest, GetServerDateReadsTheServersClock)
{
    // GetServerDate fills gServerDate, and its query is the last entry logged.
    GetServerDate();
    EXPECT_EQ(gServerDate, TestDataFolder::serverTime());
    ASSERT_FALSE(db::CallLog::instance().entries().isEmpty());
    EXPECT_EQ(db::CallLog::instance().entries().last().name, "select GETDATE() AS Tdate");
}

struct WardCase
{
    const char *item;
    const char *type;
    bool posted; // CheckExamPostedToday, else CheckExamAlreadyRequested
    QString question; // empty: no row, nothing asked
    ui::Answer answer;
    // The value the check is expected to return; true means the caller should abandon the request.
    bool abandon;
};

TEST_F(ModuleServicesTest, WardRequestChecksAskWhenARowIsFound)
{
    const auto logBook = [this](const char *item, const char *type, const char *requested, const Value &processed,
                                const char *status) {
        data.insert("STATION..tbNurseLogBook",
                    {{"HospNum", "H0001"},
                     {"IdNum", "260001"},
                     {"RequestType", type},
                     {"RevenueID", type},
                     {"ItemID", item},
                     {"RequestDate", requested},
                     {"ProcessDate", processed},
                     {"RecordStatus", status}});
    };
    // PH100 was requested today and is unprocessed. PH200 was processed today and PH300 the day
    // before, both with status "X". PH400 was requested today with status "R", which the cases
    // expect to raise no question.
    logBook("PH100", "PH", "2026-12-05 08:00:00", Value(), "");
    logBook("PH200", "PH", "2026-12-05 07:00:00", "2026-12-05 10:30:00", "X");
    logBook("PH300", "PH", "2026-12-04 07:00:00", "2026-12-04 10:30:00", "X");
    logBook("PH400", "PH", "2026-12-05 06:00:00", Value(), "R");

    const QString requested = " The Item is already requested at 12/5/2026 8:00:00 AM. Do you want to proceed? ";
    const QString repeated
        = "This Request has been PROCCESSED TODAY AT 12/5/2026 10:30:00 AM! Do you wish to REPEAT it ?";
    // The requested check asks OK/Cancel, and Cancel abandons. The posted check asks Yes/No with a
    // critical icon, and No abandons. A row of another type or date asks nothing and does not
    // abandon.
    const QList<WardCase> cases {
        {"PH100", "PH", false, requested, ui::Answer::Ok, false},
        {"PH100", "PH", false, requested, ui::Answer::Cancel, true},
        {"PH100", "CS", false, QString(), ui::Answer::Ok, false},
        {"PH400", "PH", false, QString(), ui::Answer::Ok, false},
        {"PH200", "PH", true, repeated, ui::Answer::Yes, false},
        {"PH200", "PH", true, repeated, ui::Answer::No, true},
        {"PH300", "PH", true, QString(), ui::Answer::Ok, false},
        {"PH100", "PH", true, QString(), ui::Answer::Ok, false},
    };
    for (const WardCase &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.type + (c.posted ? " posted" : " requested"));
        if (!c.question.isEmpty()) {
            ui.expectMessage(c.question, c.answer)
                .withTitle("Message ")
                .withButtons(c.posted ? ui::Buttons::YesNo : ui::Buttons::OKCancel)
                .withIcon(c.posted ? ui::Icon::Critical : ui::Icon::None);
        }
        // The item and IdNum are passed with surrounding spaces, and the logged calls show both
        // trimmed.
        const QString item = QStringLiteral(" %1 ").arg(c.item);
        const bool abandon = c.posted ? CheckExamPostedToday(" 260001", item, c.type)
                                      : CheckExamAlreadyRequested(" 260001", item, c.type);
        EXPECT_EQ(abandon, c.abandon);
        // Verifying per case ensures each expected message was consumed by its own call.
        ui.verify();
    }
    const QList<db::CallLogEntry> calls = db::CallLog::instance().calls(db::Origin::Program);
    ASSERT_FALSE(calls.isEmpty());
    // The first program call is the first case's status check; the last is the final case's posted
    // check for PH100.
    EXPECT_EQ(calls.first().text(), "STATION..Nurse_CheckExamStatus '260001','PH100','PH'");
    EXPECT_EQ(calls.last().text(), "STATION..Nurse_CheckExam_Posted '260001','PH100','PH'");
}

TEST(TextHelpers, TrimUpperAndVarToText)
{
    // Tabs and newlines are trimmed like spaces; inner spaces stay.
    EXPECT_EQ(TrimUpper(" abc "), "ABC");
    EXPECT_EQ(TrimUpper("\tMix ed\n"), "MIX ED");
    // Null and all-blank text give an empty string, other text is kept with its spaces, money
    // drops trailing zeros, and a midnight date shows no time.
    const QList<std::pair<Value, QString>> cases {
        {Value(), ""},
        {Value("   "), ""},
        {Value(" keep "), " keep "},
        {Value(qint64(42)), "42"},
        {Value(*Money::parse(u"1500.00")), "1500"},
        {Value(*Money::parse(u"-2.50")), "-2.5"},
        {Value(true), "True"},
        {Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0))), "12/5/2026"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(VarToText(value), text) << value.toString().toStdString();
    }
}

TEST(GridHelpers, HeaderTitlesColumnsFromOneAndAlignmentStopsAtTheLastColumn)
{
    ui::FlexGrid grid;
    grid.setRows(2);
    // Each title is closed by "?" and written from column 1; column 0 is left blank.
    SetGridHeader(grid, 4, "Code?Description?Status?");
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Description");
    EXPECT_EQ(grid.TextMatrix(0, 3), "Status");

    ui::FlexGrid narrow;
    narrow.setRows(2);
    SetGridHeader(narrow, 3, "Code?Description?Status?");
    EXPECT_EQ(narrow.Cols(), 3);
    EXPECT_EQ(narrow.TextMatrix(0, 2), "Description") << "a surplus title is not used";

    ui::FlexGrid open;
    open.setRows(2);
    SetGridHeader(open, 4, "Code?Description");
    EXPECT_EQ(open.TextMatrix(0, 1), "Code");
    EXPECT_EQ(open.TextMatrix(0, 2), "") << "a title without its closing ? is not written";

    grid.setColAlignment(3, ui::FlexGrid::AlignRightCenter);
    // Codes are separated by "|". "<" gives left, "^" centre and ">" right; "x" in column 2 gives
    // left. Codes beyond the grid's last column are not applied.
    SetGridAlignment(grid, "<|<|<");
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid.ColAlignment(col), ui::FlexGrid::AlignLeftCenter) << col;
    }
    EXPECT_EQ(grid.ColAlignment(3), ui::FlexGrid::AlignRightCenter) << "column 3 stays as it was";

    SetGridAlignment(grid, "^|>|x|<|>|^");
    EXPECT_EQ(grid.ColAlignment(0), ui::FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(1), ui::FlexGrid::AlignRightCenter);
    EXPECT_EQ(grid.ColAlignment(2), ui::FlexGrid::AlignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(3), ui::FlexGrid::AlignRightCenter);
}

TEST(TextHelpers, SelectAllTextSelectsTheWholeBox)
{
    QLineEdit box;
    box.setText("BONE SCAN");
    box.setCursorPosition(3);
    // The whole text is selected wherever the cursor was.
    SelectAllText(box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), "BONE SCAN");
}

} // namespace
