// The two patient lists and the exam list: what each finds, what Select hands on, and the modes.
#include "ResultFixture.h"
#include "platform/db/CallLog.h"
#include "platform/ui/ModalRunner.h"
#include "results/frmRequestMaster.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultMaster.h"

#include <QTest>

namespace {

// Fixture for the list tests: on top of ResultTest's own patient it adds two registered patients
// and one walk-in, then spreads requests over them so that each list and each search has its own
// answer.
class ListsTest : public ResultTest
{
protected:
    ListsTest()
    {
        // Two of the new patients go in tbMaster and one in tbCashPatient, so the entry search
        // finding W0007 below shows the walk-in table is searched too.
        data.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                    {{"HospNum", "H0002"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}, {"MiddleName", "SY"}});
        data.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                    {{"HospNum", "H0003"}, {"LastName", "DELGADO"}, {"FirstName", "LUZ"}, {"MiddleName", ""}});
        data.insert(QStringLiteral("PATIENT_DATA..tbCashPatient"),
                    {{"HospNum", "W0007"}, {"LastName", "DELOS REYES"}, {"FirstName", "ANA"}, {"MiddleName", "GO"}});
        // H0001: a bone scan waiting, a renal scan read, a cancelled thyroid scan.
        pending = addRequest(QStringLiteral("101"));
        // Status "W" with a saved result row (case 26-0003): the exam the viewing list shows for
        // H0001.
        read = addRequest(QStringLiteral("105"), QStringLiteral("W"));
        addSavedResult(read, QStringLiteral("26-0003"));
        // A cancelled ("R") exam for the same patient; the exam lists below still show only one
        // row for H0001.
        addRequest(QStringLiteral("102"), QStringLiteral("R"));
        // H0002 has an exam marked "W" but no result row: the viewing search "DEL" finds H0002,
        // and no entry search finds it.
        request(QStringLiteral("H0002"), QStringLiteral("500002B"), QStringLiteral("101"), QStringLiteral("W"));
        // H0003: only a cancelled exam and a reader's fee; W0007: a walk-in's exam waiting.
        request(QStringLiteral("H0003"), QStringLiteral("260003"), QStringLiteral("101"), QStringLiteral("R"));
        // The one call with a revenue other than the default "NU".
        request(QStringLiteral("H0003"), QStringLiteral("260003"), QStringLiteral("D02"), QString(), "FN");
        // An empty status is a waiting request, which is what puts W0007 in the entry list.
        request(QStringLiteral("W0007"), QStringLiteral("W0007"), QStringLiteral("121"), QString());
        // Cleared last, so the setup's inserts are not in the log whose last call the tests
        // compare.
        db::CallLog::instance().clear();
    }

    // Inserts one tbNucMaster row under the next RequestNum from m_next, with a fixed reference
    // number and transaction date.
    void request(const QString &hosp, const QString &id, const QString &item, const QString &status,
                 const char *revenue = "NU")
    {
        data.insert(QStringLiteral("tbNucMaster"),
                    {{"RequestNum", m_next++},
                     {"HospNum", hosp},
                     {"IdNum", id},
                     {"ItemID", item},
                     {"RevenueID", revenue},
                     {"RefNum", "C200J"},
                     {"TransDate", "2026-12-03 09:00:00"},
                     {"RequestStatus", status}});
    }

    // The hospital numbers a list's search finds, in order.
    QStringList search(ResultPatientListForm &list, const QString &typed)
    {
        // Emptied first so each search starts from a blank box; typed keys and Return run the
        // search the way a user does, not through setText alone.
        list.txtSearch->setText(QString());
        list.txtSearch->setFocus();
        QTest::keyClicks(list.txtSearch.get(), typed);
        QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
        QStringList found;
        // Row 0 holds the titles, so data starts at row 1; column 1 is the hospital number. A
        // search that finds nothing leaves one blank row, which gives {""}.
        for (int row = 1; row < list.grdTable->Rows(); ++row) {
            found << list.grdTable->TextMatrix(row, 1);
        }
        return found;
    }

    // Request numbers of H0001's waiting exam (101) and read exam (105), compared with column 1 of
    // the exam list.
    qint64 pending = 0;
    qint64 read = 0;

private:
    // First RequestNum used by request(); each call takes the next one.
    qint64 m_next = 801;
};

TEST_F(ListsTest, EntryFindsPatientsWithExamsWaitingAndViewingThoseWithResults)
{
    frmRequestMaster &entry = ui::DefaultInstance<frmRequestMaster>();
    entry.load();
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Request Master File"));
    EXPECT_EQ(entry.cmbSearch->text(), QStringLiteral("Last Name"));
    // Before any search the list shows the titles its rows bring, over one empty line.
    const auto titles = [&entry] {
        QStringList shown;
        for (int column = 1; column <= 4; ++column) {
            shown << entry.grdTable->TextMatrix(0, column);
        }
        return shown;
    };
    const QStringList patientTitles {"Hosp. No.", "Last Name", "First Name", "Middle Name"};
    EXPECT_EQ(titles(), patientTitles);
    // Two rows: the title row plus one empty line.
    EXPECT_EQ(entry.grdTable->Rows(), 2);
    EXPECT_EQ(entry.grdTable->ColWidth(2), 1800);
    // All four added last names begin with "DE", yet only H0001 and W0007 have an exam waiting;
    // the search text reaches the procedure upper-cased, as 'DE'.
    EXPECT_EQ(search(entry, QStringLiteral("de")), QStringList({"H0001", "W0007"}));
    EXPECT_EQ(titles(), patientTitles) << "the same titles as the rows'";
    EXPECT_EQ(db::CallLog::instance().callTexts().last(), QStringLiteral("sp_Nuclear_RequestMaster 'DE'"));
    EXPECT_EQ(entry.grdTable->TextMatrix(1, 2), QStringLiteral("DELA PAZ"));
    EXPECT_EQ(entry.grdTable->ColWidth(1), 1200);
    EXPECT_EQ(entry.grdTable->ColWidth(4), 1800);
    // Blanks around the text are dropped and it is upper-cased, giving 'H0001' in the call below.
    EXPECT_EQ(search(entry, QStringLiteral("  h0001 ")), QStringList({"H0001"})) << "a hospital number";
    EXPECT_EQ(db::CallLog::instance().callTexts().last(), QStringLiteral("sp_Nuclear_RequestMaster 'H0001'"));
    EXPECT_EQ(search(entry, QStringLiteral("260001")), QStringList({"H0001"})) << "an admission number";
    // Last name, comma, then the start of the first name.
    EXPECT_EQ(search(entry, QStringLiteral("dela paz, r")), QStringList({"H0001"}));
    EXPECT_EQ(search(entry, QString()), QStringList({"H0001", "W0007"})) << "everyone waiting";

    // Nothing found: the list empties and says so.
    ui.expectMessage(QStringLiteral("No patient was found."))
        .withIcon(ui::Icon::Information)
        .withTitle(QStringLiteral("Message"));
    // H0003 has only the cancelled exam and the "FN" row, so nothing is found and the grid keeps
    // its one blank row.
    EXPECT_EQ(search(entry, QStringLiteral("delgado")), QStringList({""}))
        << "a cancelled exam and a fee wait for nothing";
    ui.verify();
    EXPECT_EQ(titles(), patientTitles);

    // The viewing list runs sp_Nuclear_ResultMaster; "DEL" finds H0002 and H0001, and not W0007,
    // whose only exam is waiting.
    frmResultMaster &viewing = ui::DefaultInstance<frmResultMaster>();
    viewing.load();
    EXPECT_EQ(viewing.windowTitle(), QStringLiteral("Result Master File"));
    EXPECT_EQ(search(viewing, QStringLiteral("DEL")), QStringList({"H0002", "H0001"}));
    EXPECT_EQ(db::CallLog::instance().callTexts().last(), QStringLiteral("sp_Nuclear_ResultMaster 'DEL'"));
}

TEST_F(ListsTest, SelectOpensTheExamListInTheListsMode)
{
    struct Case
    {
        bool viewing;
        const char *mode;
        const char *examListMode;
    };
    // Each case is which list, the mode it is given, and the mode the exam list must get; the
    // viewing list given "X" opens its exam list in "C".
    const Case cases[] = {{false, "R", "R"}, {true, "R", "R"}, {true, "C", "C"}, {true, "X", "C"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The cast gives both arms of ?: one type, since the two lists are different forms.
        ResultPatientListForm &list = c.viewing
            ? static_cast<ResultPatientListForm &>(ui::DefaultInstance<frmResultMaster>())
            : ui::DefaultInstance<frmRequestMaster>();
        list.FormMode = QString::fromLatin1(c.mode);
        list.load();
        search(list, QStringLiteral("dela paz"));
        // The handler is registered before the double-click, because the exam list opens modally
        // and blocks until it is closed.
        ui.onModal<frmResult>([&](frmResult &exams) {
            EXPECT_EQ(exams.FormMode, QString::fromLatin1(c.examListMode));
            EXPECT_EQ(exams.lblName->text(), QStringLiteral("DELA PAZ, ROSA MANALO"));
            ASSERT_EQ(exams.grdTable->Rows(), 2) << "one exam";
            // The viewing list shows the read exam (105) with its result date and case number; the
            // entry list shows the waiting exam (101) with those columns empty.
            EXPECT_EQ(exams.grdTable->TextMatrix(1, 1), QString::number(c.viewing ? read : pending));
            EXPECT_EQ(exams.grdTable->TextMatrix(1, 2), QStringLiteral("12/4/2026"));
            EXPECT_EQ(exams.grdTable->TextMatrix(1, 3), QString::fromLatin1(c.viewing ? "105" : "101"));
            EXPECT_EQ(exams.grdTable->TextMatrix(1, 5), QString::fromLatin1(c.viewing ? "12/4/2026" : ""));
            EXPECT_EQ(exams.grdTable->TextMatrix(1, 6), QString::fromLatin1(c.viewing ? "26-0003" : ""));
            EXPECT_GE(exams.grdTable->ColWidth(4), 2500) << "as set, or wider for a longer exam name";
            exams.cmdClose->click();
        });
        // A double-click on row 1, H0001 found by "dela paz", works as Select.
        QTest::mouseDClick(list.grdTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                           list.grdTable->cellRect(1, 1).center());
        ui.verify();
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), QStringLiteral("H0001")) << "the patient list keeps its rows";
        list.cmdClose->click();
        // Close unloads the list, so the next case's load() starts over on the default instance.
        EXPECT_FALSE(list.isLoaded());
    }
}

TEST_F(ListsTest, APatientWithoutExamsStillOpensTheExamListAndNothingIsSelectedFromIt)
{
    frmResultMaster &list = ui::DefaultInstance<frmResultMaster>();
    list.FormMode = QStringLiteral("C");
    // The grid is formatted and row 1 filled by hand, skipping the search, so Select acts on H0003
    // although no search would list that patient.
    list.FormatPatientGrid();
    list.grdTable->setTextMatrix(1, 1, QStringLiteral("H0003"));
    list.grdTable->setTextMatrix(1, 2, QStringLiteral("DELGADO"));
    list.grdTable->setTextMatrix(1, 3, QStringLiteral("LUZ"));
    ui.onModal<frmResult>([](frmResult &exams) {
        // The trailing blank comes from the empty, non-null middle name, which keeps its
        // separator.
        EXPECT_EQ(exams.lblName->text(), QStringLiteral("DELGADO, LUZ "));
        exams.cmdSelect->click(); // no exam: nothing happens
        EXPECT_TRUE(exams.isLoaded());
        exams.cmdClose->click();
    });
    list.cmdSelect->click();
    ui.verify();

    // Select on an empty list does nothing.
    list.FormatPatientGrid();
    list.cmdSelect->click();
    // The last modal is still the exam list opened above, so Select on the empty list opened
    // nothing.
    EXPECT_EQ(ui.modalsShown().last(), QStringLiteral("frmResult"));
}

} // namespace
