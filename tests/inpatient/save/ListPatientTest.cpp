// The in-patient list: its searches and their procedures, the refusals of the selection, and the
// request form opened for an admission that may be charged.
#include "SaveFixture.h"
#include "inpatient/InPatientSearch.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmRequest.h"
#include "platform/db/CallLog.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QTest>

namespace {

// Shows how InPatientSearch::of turns a search kind and text into a procedure and its values;
// every case passes "I" as the first value.
TEST(InPatientSearchCall, byKindAndText)
{
    struct Case
    {
        QString kind;
        QString text;
        QString procedure;
        QList<Value> values;
    };
    const QString byLast = QStringLiteral("sp_Nuclear_getpatientbylastname");
    const QString byFirst = QStringLiteral("sp_Nuclear_getpatientbyfirstname");
    // Without a comma, Last Name text goes to the last-name procedure unchanged, spaces included.
    // With a comma, the text splits at the first comma only: the rest keeps its leading space and
    // any later commas ("B,C"), and an empty side is passed as an empty string. The number
    // searches pass the text unchanged.
    const QList<Case> cases {
        {"Last Name", "DELA PAZ", byLast, {"I", "DELA PAZ"}},
        {"Last Name", "DELA PAZ, RO", byFirst, {"I", "DELA PAZ", " RO"}},
        {"Last Name", "DELA PAZ,", byFirst, {"I", "DELA PAZ", ""}},
        {"Last Name", ",ROSA", byFirst, {"I", "", "ROSA"}},
        {"Last Name", "A,B,C", byFirst, {"I", "A", "B,C"}},
        {"Last Name", " SANTOS ", byLast, {"I", " SANTOS "}},
        {"Admission No.", "260001", "sp_Nuclear_getpatientbyidnum", {"I", "260001"}},
        {"Hospital No.", "H0001", "sp_Nuclear_getpatientbyhospnum", {"I", "H0001"}},
    };
    for (const Case &c : cases) {
        const InPatientSearch search = InPatientSearch::of(c.kind, c.text);
        EXPECT_EQ(search.procedure, c.procedure) << c.text.toStdString();
        // Each failure is tagged with its text to show which case broke.
        EXPECT_EQ(search.values, c.values) << c.text.toStdString();
    }
}

class ListPatientTest : public SaveTest
{
protected:
    // Adds four BAUTISTA admissions. 260010 is billed; 260011 is under cash basis through
    // AskCashbasis in tbPatient2; 260012 is both; 250001 was discharged in January 2025 and billed
    // the next day.
    ListPatientTest()
    {
        // Billed, under cash basis, both, and one discharged long ago.
        addAdmission("260010", "H0010", "BAUTISTA", "CARLO", "2026-12-04 10:00:00", Value());
        addAdmission("260011", "H0011", "BAUTISTA", "DIANA", Value(), Value());
        addAdmission("260012", "H0012", "BAUTISTA", "ELENA", "2026-12-04 11:00:00", Value());
        addAdmission("250001", "H0013", "BAUTISTA", "FELIX", "2025-02-01 09:00:00", "2025-01-31 09:00:00");
        for (const char *idNum : {"260011", "260012"}) {
            data.insert("PATIENT_DATA..tbPatient2", {{"IdNum", idNum}, {"AskCashbasis", 1}});
        }
    }

    // Each admission gets a master row and a patient row linked by hospital number. They share the
    // admission date, room 301 and middle name REYES; a null Value leaves the billing or discharge
    // date empty.
    void addAdmission(const char *idNum, const char *hospNum, const char *last, const char *first, const Value &billed,
                      const Value &discharged)
    {
        data.insert("PATIENT_DATA..tbMaster",
                    {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", first}, {"MiddleName", "REYES"}});
        data.insert("PATIENT_DATA..tbPatient",
                    {{"IdNum", idNum},
                     {"HospNum", hospNum},
                     {"AdmDate", "2025-01-20 08:00:00"},
                     {"RoomID", "301"},
                     {"BillingDate", billed},
                     {"DcrDate", discharged}});
    }

    frmListPatient &openList()
    {
        frmListPatient &list = ui::DefaultInstance<frmListPatient>();
        list.load();
        return list;
    }

    // Chooses the kind, types the text into the search box and presses Enter.
    void search(frmListPatient &list, int kind, const QString &text)
    {
        // Clearing the box first makes the typed text replace the previous search, and Return runs
        // the search.
        list.cmbSearch->setListIndex(kind);
        list.txtSearch->setText(QString());
        QTest::keyClicks(list.txtSearch.get(), text);
        QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
    }

    // The grid's lines: admission number, billed date and department status of each.
    static QStringList lines(frmListPatient &list)
    {
        QStringList lines;
        ui::FlexGrid *grid = list.grdTable.get();
        // Row 0 holds the headers, so reading starts at row 1; columns 2, 4 and 6 are the
        // admission number, billed date and status.
        for (int row = 1; row < grid->Rows(); ++row) {
            lines << grid->TextMatrix(row, 2) + QLatin1Char('|') + grid->TextMatrix(row, 4) + QLatin1Char('|')
                    + grid->TextMatrix(row, 6);
        }
        return lines;
    }
};

TEST_F(ListPatientTest, layoutAndSearches)
{
    frmListPatient &list = openList();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("List of Patients"));
    ui::FlexGrid *grid = list.grdTable.get();
    ASSERT_EQ(grid->Cols(), 8);
    EXPECT_EQ(grid->TextMatrix(0, 3).trimmed(), QStringLiteral("Patient Name"));
    EXPECT_EQ(grid->ColWidth(3), 2500);
    EXPECT_EQ(grid->ColWidth(7), 1600);
    EXPECT_EQ(list.cmbSearch->text(), QStringLiteral("Last Name"));

    // Letters are upper-cased as they are typed; the admitted and recently discharged patients are found.
    search(list, 0, QStringLiteral("bautista"));
    EXPECT_EQ(list.txtSearch->text(), QStringLiteral("BAUTISTA"));
    EXPECT_EQ(lines(list),
              QStringList(
                  {"260010|12/4/2026 10:00:00 AM|Okey", "260011||Not Okey", "260012|12/4/2026 11:00:00 AM|Not Okey"}));
    // After a search, header column 5 reads "Charging Status" and column 3 keeps its width.
    EXPECT_EQ(grid->TextMatrix(0, 5), QStringLiteral("Charging Status"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("BAUTISTA, CARLO REYES"));
    EXPECT_EQ(grid->ColWidth(3), 2500);

    search(list, 0, QStringLiteral("bautista, di"));
    // The typed text is upper-cased and the first-name part keeps its leading space, as in the
    // InPatientSearch cases.
    EXPECT_EQ(db::CallLog::instance().calls().last().text(),
              QStringLiteral("sp_Nuclear_getpatientbyfirstname 'I','BAUTISTA',' DI'"));
    EXPECT_EQ(lines(list), QStringList({"260011||Not Okey"}));

    // A search that finds nothing leaves the grid as it was.
    search(list, 0, QStringLiteral("NOBODY"));
    EXPECT_EQ(lines(list), QStringList({"260011||Not Okey"}));

    search(list, 1, QStringLiteral("250001"));
    EXPECT_EQ(lines(list), QStringList({"250001|2/1/2025 9:00:00 AM|Okey"}));
    // A lowercase hospital number still finds H0001, the fixture's own unbilled admission 260001.
    search(list, 2, QStringLiteral("h0001"));
    EXPECT_EQ(lines(list), QStringList({"260001||Okey"}));

    // Down moves to the first line of the grid.
    QTest::keyClick(list.txtSearch.get(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    list.cmdClose->click();
    EXPECT_FALSE(list.isLoaded());
}

// The selection's refusals, tested on what the grid shows: billed first, then cash basis, then the
// admission itself. The grid and the search box keep their contents after each.
TEST_F(ListPatientTest, refusals)
{
    // Each case writes directly into row 1 and clicks Select. A billed date refuses first, even
    // when the status is "Okey". A status of "Not Okey" with surrounding spaces still counts as
    // cash basis, but "NOT OKEY" in capitals does not, so 999999 falls through to the
    // missing-patient refusal.
    struct Case
    {
        const char *admission;
        const char *billed;
        const char *status;
    };
    const QString closed
        = QStringLiteral("Patient`s account has already been closed.\r\n"
                         "If you have charges to make, pls. notify the billing for further instructions.");
    const QString cashBasis = QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                                             "Pls. refer to Credit and Collection Dept. for further instructions.");
    const QString missing = QStringLiteral("No Existing Patient Found.");
    const QList<std::pair<Case, QString>> cases {
        {{"260010", "12/4/2026", "Okey"}, closed},
        {{"260012", "12/4/2026", "Not Okey"}, closed},
        {{"260011", "", "  Not Okey "}, cashBasis},
        {{"999999", "", "NOT OKEY"}, missing},
        {{"", "", ""}, missing},
    };
    frmListPatient &list = openList();
    list.txtSearch->setText(QStringLiteral("KEPT"));
    ui::FlexGrid *grid = list.grdTable.get();
    for (const auto &[c, message] : cases) {
        grid->setTextMatrix(1, 2, QString::fromLatin1(c.admission));
        grid->setTextMatrix(1, 4, QString::fromLatin1(c.billed));
        grid->setTextMatrix(1, 6, QString::fromLatin1(c.status));
        // Each refusal is an OK-only box titled "Message" with no icon. Verifying after every
        // click ties each message to its own case.
        ui.expectMessage(message).withIcon(ui::Icon::None).withButtons(ui::Buttons::OK).withTitle("Message");
        list.cmdSelect->click();
        ui.verify();
        EXPECT_EQ(grid->TextMatrix(1, 2), QString::fromLatin1(c.admission));
        EXPECT_EQ(list.txtSearch->text(), QStringLiteral("KEPT"));
    }
    // No case may open the request form.
    EXPECT_TRUE(ui.modalsShown().filter("frmRequest").isEmpty());
}

// An open account opens the request form for the admission in the regular mode; the list stays.
TEST_F(ListPatientTest, openAccountOpensTheRequestForm)
{
    frmListPatient &list = openList();
    search(list, 0, QStringLiteral("DELA PAZ"));
    ASSERT_EQ(lines(list), QStringList({"260001||Okey"}));
    // The form must carry the admission, the "I" patient type, no cash basis and no nurse
    // communication. Closing it lets the modal call return.
    ui.onModal<frmRequest>([](frmRequest &form) {
        EXPECT_EQ(form.PatIdNum, QStringLiteral("260001"));
        EXPECT_FALSE(form.CashBasis);
        EXPECT_EQ(form.PatientType, QStringLiteral("I"));
        EXPECT_FALSE(form.NurseCommnunication);
        form.cmdClose->click();
    });
    // Enter on the grid opens the form as a modal; once it closes, the list stays loaded with the
    // same lines.
    QTest::keyClick(list.grdTable.get(), Qt::Key_Return);
    ui.verify();
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(lines(list), QStringList({"260001||Okey"}));
}

} // namespace
