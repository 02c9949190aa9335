// The patient pickers on their own: the query template, Select against Close, Esc and Enter, an empty list.
#include "LookupFixture.h"
#include "lookup/frmPatientList.h"
#include "lookup/frmRegisteredOPD.h"

#include <QTest>

namespace {

// Fixture with two walk-in patients who share the last name SANTOS, so a name search lists both
// and the row order decides which code a key or click picks.
class PatientPickerTest : public LookupTest
{
protected:
    PatientPickerTest()
    {
        addCashPatient("W0001", "SANTOS", "MARIA");
        addCashPatient("W0002", "SANTOS", "ANA");
        // Clears the call log of the set-up inserts, so a test's first takeCalls holds only the
        // pickers' own procedure calls.
        takeCalls();
    }

    // The walk-in list as the walk-in search opens it, with the text given.
    frmPatientList &walkInList(const QString &text)
    {
        // Every property the walk-in search sets is written here on each call. The form comes back
        // by reference and is read again later through the same default instance, so each case in
        // a loop starts over from these values rather than from the previous case.
        frmPatientList &list = ui::DefaultInstance<frmPatientList>();
        list.ListCaption = "Walk In Patients";
        list.CurrentCaption = QString();
        list.PatientRecord = text;
        // The template names only #2 and #3, so spPatientList drops its first argument for the
        // walk-in list, as the test of the template shows.
        list.PatientQuery = "spGlobal_CashPatient '#2','#3'";
        list.EnableAddPatient = true;
        return list;
    }
};

// Each placeholder is replaced by its argument once. The third argument itself contains "#1", yet
// it comes out unchanged, and its quote is not doubled: the text shows the value as it was bound.
// spOutpatient keeps its own fixed template, including the space before the last value.
TEST_F(PatientPickerTest, TheTemplateTakesEachPlaceholderOnceAndNeverRereadsTheTypedText)
{
    frmPatientList &list = ui::DefaultInstance<frmPatientList>();
    list.PatientQuery = "spGlobal_RegularPatients '#1','#2','#3'";
    EXPECT_EQ(list.spPatientList("1", "0", "SANTOS"), "spGlobal_RegularPatients '1','0','SANTOS'");
    EXPECT_EQ(list.spPatientList("0", "1", "#1 O'NEIL; --"), "spGlobal_RegularPatients '0','1','#1 O'NEIL; --'");
    list.PatientQuery = "spGlobal_CashPatient '#2','#3'";
    EXPECT_EQ(list.spPatientList("1", "0", "X"), "spGlobal_CashPatient '0','X'");
    EXPECT_EQ(frmRegisteredOPD::spOutpatient("1", "0", ""), "spGlobal_RegisteredOPD '1','0', ''");
}

// Rows come in name order, so SANTOS ANA (W0002) is row 1 and SANTOS MARIA (W0001) is row 2.
// Select after moving to row 2 gives W0001, while Enter and double-click on the current row 1 give
// W0002.
TEST_F(PatientPickerTest, SelectAndEnterChooseColumnOneCloseAndEscChooseNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(frmPatientList &)> act;
        bool valid;
        QString resultCode;
    };
    const QList<Case> cases {
        {"Select",
         [](frmPatientList &f) {
             f.grdTable->setRow(2);
             f.cmdSelect->click();
         },
         true, "W0001"},
        {"Enter in the list", [](frmPatientList &f) { QTest::keyClick(f.grdTable.get(), Qt::Key_Return); }, true,
         "W0002"},
        {"double-click", [](frmPatientList &f) { emit f.grdTable->DblClick(); }, true, "W0002"},
        {"Close", [](frmPatientList &f) { f.cmdClose->click(); }, false, ""},
        {"Esc", [](frmPatientList &f) { QTest::keyClick(f.txtSearch.get(), Qt::Key_Escape); }, false, ""},
        {"close box", [](frmPatientList &f) { f.close(); }, false, ""},
    };
    for (const Case &c : cases) {
        frmPatientList &list = walkInList("SANTOS");
        // The action is registered before showModal, which runs it while the form is open. Every
        // case ends by closing the form.
        ui.onModal<frmPatientList>(c.act);
        ui::showModal(list);
        EXPECT_EQ(list.Valid(), c.valid) << c.what;
        EXPECT_EQ(list.ResultCode(), c.resultCode) << c.what;
        // Every way out, chosen or cancelled, leaves the form unloaded.
        EXPECT_FALSE(list.isLoaded()) << c.what;
    }
}

// A search that finds no one still leaves the header row plus one blank row across all six
// columns. Select is disabled, and neither a double-click nor Enter closes the form.
TEST_F(PatientPickerTest, AnEmptyListLeavesOneEmptyRowAndSelectDisabled)
{
    frmPatientList &list = walkInList("NOBODY");
    ui.onModal<frmPatientList>([](frmPatientList &f) {
        EXPECT_EQ(f.grdTable->Rows(), 2);
        EXPECT_EQ(f.grdTable->Cols(), 6);
        EXPECT_EQ(f.grdTable->TextMatrix(1, 1), "");
        EXPECT_FALSE(f.cmdSelect->isEnabled());
        emit f.grdTable->DblClick();
        QTest::keyClick(f.grdTable.get(), Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "a double-click or Enter on the empty row does nothing";
        f.cmdClose->click();
    });
    ui::showModal(list);
    EXPECT_FALSE(list.Valid());
}

// The leading and trailing spaces are trimmed before the first load, which uses search kind 0.
// Switching the combo to index 1 and pressing Enter reloads with kind 1. Down in the text box
// moves the grid to its first data row.
TEST_F(PatientPickerTest, EnterReloadsWithTheSearchKindAndTheTrimmedText)
{
    frmPatientList &list = walkInList("  SAN ");
    ui.onModal<frmPatientList>([this](frmPatientList &f) {
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_CashPatient '0','SAN'"});
        EXPECT_EQ(f.grdTable->ColWidth(2), 2000);
        f.cmbSearch->setListIndex(1);
        f.txtSearch->setText("W0002");
        QTest::keyClick(f.txtSearch.get(), Qt::Key_Return);
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_CashPatient '1','W0002'"});
        EXPECT_EQ(f.grdTable->Rows(), 2);
        EXPECT_EQ(f.grdTable->TextMatrix(1, 1), "W0002");
        QTest::keyClick(f.txtSearch.get(), Qt::Key_Down);
        EXPECT_EQ(f.grdTable->Row(), 1);
        f.cmdSelect->click();
    });
    ui::showModal(list);
    EXPECT_EQ(list.ResultCode(), "W0002");
}

// The registered picker starts with current-only on: its first argument is '1', and the only visit
// has been discharged, so nothing can be selected. Clearing the box reloads with '0' and lists the
// visit. Esc then leaves the picker not valid with no code.
TEST_F(PatientPickerTest, TheRegisteredPickerReloadsWhenCurrentOnlyIsCleared)
{
    addMasterPatient("100201", "GARCIA", "LUZ");
    addVisit("OP1001", "100201", "HMO-1", "2026-12-01 08:30:00", "2026-12-01 17:00:00");
    takeCalls();
    frmRegisteredOPD &picker = ui::DefaultInstance<frmRegisteredOPD>();
    picker.PatientRecord = QString();
    ui.onModal<frmRegisteredOPD>([this](frmRegisteredOPD &f) {
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_RegisteredOPD '1','0',''"});
        EXPECT_FALSE(f.cmdSelect->isEnabled()) << "the only visit was discharged";
        f.chkCurrent->click();
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_RegisteredOPD '0','0',''"});
        EXPECT_EQ(f.grdTable->TextMatrix(1, 1), "OP1001");
        EXPECT_EQ(f.grdTable->TextMatrix(1, 2), "GARCIA");
        EXPECT_EQ(f.grdTable->TextMatrix(1, 5), "12/1/2026 8:30:00 AM");
        QTest::keyClick(f.txtSearch.get(), Qt::Key_Escape);
    });
    ui::showModal(picker);
    EXPECT_FALSE(picker.Valid());
    EXPECT_EQ(picker.ResultCode(), "");
}

} // namespace
