// The billed-patient search: the list and its layout, the search kinds reaching the procedure, the
// late-charge flag of admissions and visits, the age the laboratory supplies, the closed-account
// refusal and the late-charge entry opened for a chosen row.
#include "LateChargeFixture.h"
#include "core/Globals.h"
#include "inpatient/BilledPatientSearch.h"
#include "platform/db/CallLog.h"

#include <QTest>

namespace {

using SearchTest = LateChargeTest;

QStringList admissions(frmReceivableSearch &list)
{
    QStringList numbers;
    ui::FlexGrid *grid = list.grdTable.get();
    for (int row = 1; row < grid->Rows(); ++row) {
        numbers << grid->TextMatrix(row, 2);
    }
    return numbers;
}

TEST_F(SearchTest, layoutKindsAndAnEmptySearch)
{
    frmReceivableSearch &list = ui::DefaultInstance<frmReceivableSearch>();
    list.load();
    EXPECT_EQ(list.windowTitle(), QString());
    EXPECT_EQ(list.lblLabel_0->text(), QStringLiteral("    "));
    EXPECT_FALSE(list.chkCurrent->isVisibleTo(&list));
    EXPECT_EQ(list.cmbSearch->text(), QStringLiteral("Last Name"));
    EXPECT_EQ(list.cmbSearch->count(), 2);
    ui::FlexGrid *grid = list.grdTable.get();
    ASSERT_EQ(grid->Cols(), 20);
    const QStringList titles {"",       "Hosp. #",   "Adm. #",   "Last Name", "First Name", "Middle Name",
                              "Room #", "Adm. Date", "Dcr. Date"};
    const QList<int> widths {200, 900, 1000, 1800, 1800, 1500, 800, 2000, 2000};
    for (int column = 0; column < 20; ++column) {
        EXPECT_EQ(grid->TextMatrix(0, column), column < titles.size() ? titles[column] : QString()) << column;
        // At least its design width: a column is widened to its title where that is wider.
        if (column < widths.size()) {
            EXPECT_GE(grid->ColWidth(column), widths[column]) << column;
        } else {
            EXPECT_EQ(grid->ColWidth(column), 0) << column;
        }
    }
    EXPECT_FALSE(list.cmdSelect->isEnabled());

    // By last name: the billed admissions only, typed in capitals; the kind's index reaches the procedure.
    search(0, QStringLiteral("bautista"));
    EXPECT_EQ(list.txtSearch->text(), QStringLiteral("BAUTISTA"));
    EXPECT_EQ(db::CallLog::instance().calls().last().text(),
              QStringLiteral("RADIOLOGY..spGlobal_BilledPatients 'BAUTISTA','0'"));
    EXPECT_EQ(admissions(list), QStringList({"250010", "250011"}));
    EXPECT_TRUE(list.cmdSelect->isEnabled());
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Last Name")) << "the layout is laid over the bound rows";
    EXPECT_EQ(grid->ColWidth(12), 0);
    const int row = rowOf(list, Admission);
    EXPECT_EQ(grid->TextMatrix(row, 1), AdmissionHospNum);
    EXPECT_EQ(grid->TextMatrix(row, 6), QStringLiteral("401"));
    EXPECT_EQ(grid->TextMatrix(row, 12), QStringLiteral("3/15/1980"));
    EXPECT_EQ(grid->TextMatrix(row, 13), QStringLiteral("60"));
    EXPECT_EQ(grid->TextMatrix(row, 18), QStringLiteral("PERSONAL"));

    search(0, QStringLiteral("castro, f"));
    EXPECT_EQ(admissions(list), QStringList({"250013"}));
    EXPECT_EQ(grid->TextMatrix(1, 18), QStringLiteral("ACME CORP"));

    // By admission number: the number itself, or the numbers that start with it.
    search(1, QStringLiteral("25001"));
    EXPECT_EQ(db::CallLog::instance().calls().last().text(),
              QStringLiteral("RADIOLOGY..spGlobal_BilledPatients '25001','1'"));
    EXPECT_EQ(admissions(list), QStringList({"250010", "250011", "250012", "250013"}));
    search(1, QStringLiteral("250012"));
    EXPECT_EQ(admissions(list), QStringList({"250012"}));

    // Nothing found: the list is emptied, Select disabled, and the clerk is told.
    ui.expectMessage(QStringLiteral("No billed patient was found."));
    search(1, QStringLiteral("260020"));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 2), QString());
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Adm. #"));
    EXPECT_FALSE(list.cmdSelect->isEnabled());

    // Select, Enter and a double click on the empty list open nothing.
    list.grdTable->setRow(1);
    list.cmdSelect_Click();
    list.grdTable_DblClick();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(ui.modalsShown().filter("frmReceivableEntry").isEmpty());

    QTest::keyClick(list.txtSearch.get(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    list.cmdClose->click();
    EXPECT_FALSE(list.isLoaded());
}

// Whether an account refuses late charges, by its number's kind and its flag.
TEST_F(SearchTest, lateChargeFlagTable)
{
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "270001"}, {"HospNum", "H0010"}, {"AdmDate", "2026-11-01"}, {"LateCharges", Value()}});
    for (const auto &[visit, flag] : {std::pair {"500201B", Value(true)},
                                      {"500202B", Value(false)},
                                      {"500203B", Value()},
                                      {"270002", Value(false)}}) {
        data.insert("PATIENT_DATA..tbOutPatient",
                    {{"IdNum", visit}, {"HospNum", "H0010"}, {"AdmDate", "2026-11-01"}, {"LateCharges", flag}});
    }
    struct Case
    {
        const char *number;
        bool closed;
        const char *table; // the table the flag is read from
    };
    const QList<Case> cases {
        {"250010", false, "tbPatient"}, // admission, flag true
        {"250011", true, "tbPatient"}, // admission, flag false
        {"270001", false, "tbPatient"}, // admission, no flag
        {"280000", false, "tbPatient"}, // no such admission
        {"270002", false, "tbPatient"}, // digits: the visit table's false flag is not read
        {"500201B", false, "tboutPatient"}, // visit, flag true
        {"500202B", true, "tboutPatient"}, // visit, flag false
        {"500203B", false, "tboutPatient"}, // visit, no flag
        {"500299B", false, "tboutPatient"}, // no such visit
        {"25001 ", false, "tboutPatient"}, // a blank makes it no number
    };
    BilledPatientSearch search(*gConnection);
    for (const Case &c : cases) {
        db::CallLog::instance().clear();
        EXPECT_EQ(search.IsLateChargesClosed(QString::fromLatin1(c.number)), c.closed) << c.number;
        EXPECT_EQ(loggedTexts(),
                  QStringList(QStringLiteral("Select Latecharges from Patient_data..%1 where idnum = "
                                             "'%2'")
                                  .arg(QLatin1String(c.table), QLatin1String(c.number))))
            << c.number;
    }
}

// The age a row shows: its own unless it is 0, else the laboratory's for the birth date.
TEST_F(SearchTest, ageFromTheListOrTheLaboratory)
{
    struct Case
    {
        const char *listed;
        const char *birthDate;
        const char *age;
        bool asksLaboratory;
    };
    const QList<Case> cases {
        {"42", "3/15/1980", "42", false}, {"0", "3/15/1980", "46", true}, // 12/5/2026
        {"", "12/5/1980", "46", true}, // a birthday on the server's date counts
        {"0", "12/6/1980", "45", true},   {"0", "", "0", true}, // no birth date: the laboratory gives no row
        {"0", "12/6/2026", "0", true}, // not born yet
    };
    BilledPatientSearch search(*gConnection);
    for (const Case &c : cases) {
        db::CallLog::instance().clear();
        EXPECT_EQ(search.age(QString::fromLatin1(c.listed), QString::fromLatin1(c.birthDate)),
                  QString::fromLatin1(c.age))
            << c.birthDate;
        EXPECT_EQ(calledProcedures(), c.asksLaboratory ? QStringList({"Laboratory..Lab_GetAge"}) : QStringList())
            << c.birthDate;
    }
}

TEST_F(SearchTest, aClosedAccountIsRefusedAndTheListKept)
{
    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    ui.expectMessage(QStringLiteral("Patient`s account has already been closed.\r\n"
                                    "If you have charges to make, pls. notify the Credit/Collections for further "
                                    "instructions."))
        .withIcon(ui::Icon::Information)
        .withTitle(QStringLiteral("Message"));
    list.grdTable->setRow(rowOf(list, ClosedAdmission));
    list.grdTable_DblClick();
    ui.verify();
    EXPECT_TRUE(ui.modalsShown().filter("frmReceivableEntry").isEmpty());
    EXPECT_FALSE(ui::DefaultInstance<frmReceivableEntry>().isLoaded());
    EXPECT_EQ(admissions(list), QStringList({"250010", "250011"}));
}

// The chosen row's values in the entry's boxes over what its load put there; the doctor boxes empty.
TEST_F(SearchTest, aChosenRowOpensTheEntryForItsAdmission)
{
    frmReceivableSearch &list = search(0, QStringLiteral("CASTRO"));
    selectAndRun(list, ClassBAdmission, [this](frmReceivableEntry &entry) {
        EXPECT_EQ(entry.PatIdNum, ClassBAdmission);
        EXPECT_EQ(entry.PatientType, QStringLiteral("I"));
        // Loaded for this admission: what only the load writes comes from it.
        EXPECT_EQ(entry.txtAdmDate->text(), QStringLiteral("11/20/2026 8:30:00 AM"));
        EXPECT_EQ(entry.txtWeight->text(), QStringLiteral("70 KG"));
        EXPECT_EQ(entry.RoomClass(), QStringLiteral("B"));
        EXPECT_EQ(entry.AccountNumber(), QStringLiteral("ACME CORP"));
        EXPECT_EQ(entry.txtHospNum->text(), QStringLiteral("H0013"));
        EXPECT_EQ(entry.txtIdNum->text(), ClassBAdmission);
        EXPECT_EQ(entry.txtLname->text(), QStringLiteral("CASTRO"));
        EXPECT_EQ(entry.txtFname->text(), QStringLiteral("FE"));
        EXPECT_EQ(entry.txtMname->text(), QStringLiteral("ONG"));
        EXPECT_EQ(entry.txtRoom->text(), QStringLiteral("301"));
        EXPECT_EQ(entry.txtBDate->text(), QStringLiteral("3/15/1980"));
        EXPECT_EQ(entry.txtAge->text(), QStringLiteral("46")) << "the list holds no age: the laboratory's";
        EXPECT_EQ(entry.txtCompany->text(), QStringLiteral("ACME CORP"));
        EXPECT_EQ(entry.txtDoctorID->text(), QString());
        EXPECT_EQ(entry.txtDoctor->text(), QString());
        EXPECT_EQ(entry.requestingDoctorCode(), QStringLiteral("D01")) << "the attending doctor stays the request's";
    });
    ui.verify();
    EXPECT_EQ(ui.modalsShown().filter("frmReceivable"), QStringList({"frmReceivableEntry"}));
    EXPECT_TRUE(list.isLoaded()) << "the search stays open underneath with its list";
    EXPECT_EQ(admissions(list), QStringList({"250012", "250013"}));
}

// An account whose exams cannot be priced opens no entry: a room the room table lacks, or an
// admission the person lookup cannot open.
TEST_F(SearchTest, anAdmissionThatCannotBePricedOpensNoEntry)
{
    frmReceivableSearch &list = search(0, QStringLiteral("CASTRO"));
    ui.expectMessage(QStringLiteral("Room '999' of Admission No. '250012' is not in the room table, so its exams "
                                    "cannot be priced."))
        .withIcon(ui::Icon::Exclamation);
    list.grdTable->setRow(rowOf(list, UnknownRoomAdmission));
    list.cmdSelect->click();
    ui.verify();
    EXPECT_TRUE(ui.modalsShown().filter("frmReceivableEntry").isEmpty());
    EXPECT_FALSE(ui::DefaultInstance<frmReceivableEntry>().isLoaded());

    ui.expectMessage(QStringLiteral("Admission No. '290001' cannot be opened, so no late charge can be entered for "
                                    "it."));
    EXPECT_FALSE(loadEntry(QStringLiteral("290001")).isLoaded());
    ui.verify();
}

} // namespace
