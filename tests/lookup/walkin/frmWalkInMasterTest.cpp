// The walk-in master file: its layout, the list, Edit, Save and its message, typing, and adding a walk-in.
#include "lookup/frmWalkInMaster.h"

#include "WalkInFixture.h"
#include "lookup/frmAddWalkIn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

namespace {

class WalkInMasterTest : public WalkInTest
{
protected:
    // Three walk-ins are on file: W0001 with its sex stored as lower-case f and civil status 3,
    // W0002 with civil status 1, and W0003 with no birth date and no civil status. The takeCalls
    // drops the setup calls so each test compares only its own.
    WalkInMasterTest()
    {
        addCashPatient("W0001", "SANTOS", "MARIA", "f", Value(qint64(3)));
        addCashPatient("W0002", "PEÑA", "JOSÉ", "M", Value(qint64(1)));
        addCashPatient("W0003", "SANTIAGO", "ANA", "M", Value(), Value());
        takeCalls();
    }

    void show(std::function<void(frmWalkInMaster &)> script)
    {
        // Registered before showing, since showModal returns only once the window closes.
        ui.onModal<frmWalkInMaster>(std::move(script));
        ui::showModal(ui::DefaultInstance<frmWalkInMaster>());
    }

    static void search(frmWalkInMaster &f, const QString &text)
    {
        // Emptied first so the typed text replaces the last search; Enter runs the search.
        f.txtSearch->setText("");
        typeInto(f.txtSearch.get(), text);
        QTest::keyClick(f.txtSearch.get(), Qt::Key_Return);
    }

    // Lists by last name and edits the row of a hospital number.
    static void edit(frmWalkInMaster &f, const QString &lastName, const QString &hospNum)
    {
        search(f, lastName);
        // Row 0 is the header, so the scan starts at 1. If no row holds the number, the current
        // row stays selected and Edit copies that row.
        for (int row = 1; row < f.grdTable->Rows(); ++row) {
            if (f.grdTable->TextMatrix(row, 1) == hospNum) {
                f.grdTable->setRow(row);
            }
        }
        f.cmdEdit->click();
    }

    static QStringList column(ui::FlexGrid *grid, int col)
    {
        QStringList cells;
        // Includes the header row, so an expected column starts with its title.
        for (int row = 0; row < grid->Rows(); ++row) {
            cells << grid->TextMatrix(row, col);
        }
        return cells;
    }
};

TEST_F(WalkInMasterTest, OpensOnTheSearchTabWithTheListLaidOutAndSaveDisabled)
{
    show([](frmWalkInMaster &f) {
        EXPECT_EQ(f.windowTitle(), "Walk-In Master File");
        EXPECT_EQ(f.ssWalkIn->Tab(), 0);
        EXPECT_EQ(f.ssWalkIn->tabText(0), "&Search Entry     ");
        EXPECT_EQ(f.ssWalkIn->tabText(1), "&Edit Entry     ");
        EXPECT_EQ(f.cmbSearchBy->text(), "LastName");
        EXPECT_FALSE(f.cmdSave->isEnabled());
        EXPECT_TRUE(f.txtHospNum->isReadOnly());
        EXPECT_TRUE(f.txtAddress3->isReadOnly());
        // Design widths of the fourteen columns. Column 5, the civil status id, is hidden with
        // width 0; each other column must be at least its width.
        const QList<int> widths {100, 1000, 1100, 1100, 1100, 0, 1000, 800, 1200, 700, 1200, 1200, 1200, 1200};
        ASSERT_EQ(f.grdTable->Cols(), widths.size());
        // Each shown column at least its design width, and wide enough for its title ("MiddleName").
        const QFontMetrics titles(f.grdTable->horizontalHeader()->font());
        for (int col = 0; col < widths.size(); ++col) {
            if (widths[col] == 0) {
                EXPECT_EQ(f.grdTable->ColWidth(col), 0) << col;
            } else {
                EXPECT_GE(f.grdTable->ColWidth(col), widths[col]) << col;
            }
            if (col > 0 && widths[col] > 0) {
                EXPECT_GE(f.grdTable->columnWidth(col - 1),
                          titles.horizontalAdvance(f.grdTable->TextMatrix(0, col).trimmed()))
                    << col;
            }
        }
        EXPECT_EQ(f.grdTable->TextMatrix(0, 5), " CivilStatusID ");
        f.cmdClose->click();
    });
}

TEST_F(WalkInMasterTest, TheListShowsWhatTheSearchFindsAndANoMatchEmptiesItAndSaysSo)
{
    show([this](frmWalkInMaster &f) {
        search(f, "san");
        // A last-name search sends flag 0 with the text upper-cased. For san, the rows come back
        // SANTIAGO then SANTOS.
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_CashPatient '0','SAN'"});
        EXPECT_EQ(column(f.grdTable.get(), 1), (QStringList {" HospNum ", "W0003", "W0001"}));
        EXPECT_EQ(f.grdTable->TextMatrix(0, 6), " CivilStatus ");
        // The civil status id 3 of W0001 shows as Widow/er in column 6.
        EXPECT_EQ(f.grdTable->TextMatrix(2, 6), "Widow/er");
        EXPECT_EQ(f.grdTable->TextMatrix(2, 12), "Cebu City");
        EXPECT_EQ(f.grdTable->TextMatrix(2, 14), "6000");
        EXPECT_EQ(f.grdTable->ColWidth(5), 0);

        // No match shows the message and leaves the header with one empty row. Edit then fills
        // nothing, so the earlier list's patient is not carried over.
        ui.expectMessage("No patient found.").withIcon(ui::Icon::Information).withTitle("Message");
        search(f, "nobody");
        ui.verify();
        EXPECT_EQ(column(f.grdTable.get(), 1), (QStringList {" HospNum ", ""}));
        f.cmdEdit->click();
        EXPECT_EQ(f.txtHospNum->text(), QString()) << "no earlier patient stays to be edited";

        search(f, "peña");
        EXPECT_EQ(column(f.grdTable.get(), 2), (QStringList {" LastName ", "PEÑA"}));
        EXPECT_EQ(f.grdTable->TextMatrix(1, 3), "JOSÉ");

        // Searching by HospNum sends flag 1.
        f.cmbSearchBy->setText("HospNum");
        takeCalls();
        search(f, "w0001");
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_CashPatient '1','W0001'"});
        EXPECT_EQ(column(f.grdTable.get(), 1), (QStringList {" HospNum ", "W0001"}));
        f.cmdClose->click();
    });
}

TEST_F(WalkInMasterTest, EditCopiesTheRowIntoTheEditTab)
{
    show([](frmWalkInMaster &f) {
        // Text put in the town box beforehand is replaced by the patient's town when Edit copies
        // the row.
        f.txtAddress3->setText("kept");
        edit(f, "SANTOS", "W0001");
        EXPECT_EQ(f.ssWalkIn->Tab(), 1);
        EXPECT_TRUE(f.cmdSave->isEnabled());
        EXPECT_EQ(f.txtHospNum->text(), "W0001");
        EXPECT_EQ(f.txtLastName->text(), "SANTOS");
        EXPECT_EQ(f.txtFirstName->text(), "MARIA");
        EXPECT_EQ(f.txtMiddleName->text(), "CRUZ");
        EXPECT_EQ(f.dtpBirthDate->date(), QDate(1980, 3, 15));
        EXPECT_EQ(f.txtAge->text(), "46");
        EXPECT_EQ(f.cmbSex->text(), "Female") << "a lower-case sex is still the patient's";
        // Civil status 3 shows as Widow/er, as 1 shows as Single for W0002 below.
        EXPECT_EQ(f.cmbCivil->text(), "Widow/er");
        EXPECT_EQ(f.txtAddress1->text(), "12 Colon St.");
        EXPECT_EQ(f.txtAddress2->text(), "Kalubihan");
        EXPECT_EQ(f.txtZipCode->text(), "6000");
        EXPECT_EQ(f.txtAddress3->text(), "Cebu City, Cebu");

        edit(f, "PEÑA", "W0002");
        EXPECT_EQ(f.txtLastName->text(), "PEÑA");
        EXPECT_EQ(f.txtFirstName->text(), "JOSÉ");
        EXPECT_EQ(f.cmbSex->text(), "Male");
        EXPECT_EQ(f.cmbCivil->text(), "Single");
        f.cmdClose->click();
    });
}

TEST_F(WalkInMasterTest, SaveWritesTheTenFieldsSaysRecordSavedAndReloadsTheList)
{
    show([this](frmWalkInMaster &f) {
        edit(f, "SANTOS", "W0001");
        // Three fields change: first name, barangay and birth date.
        f.txtFirstName->setText("MARIA LUISA");
        f.txtAddress2->setText("Sto. Niño");
        f.dtpBirthDate->setDate(QDate(1981, 4, 2));
        takeCalls();
        ui.expectMessage("Record Saved.").withIcon(ui::Icon::Information).withTitle("Vintrel");
        f.cmdSave->click();
        // The only call recorded is the list reload with the last name, and the edit tab stays
        // open with Save enabled.
        EXPECT_EQ(takeCalls(), QStringList {"spGlobal_CashPatient '0','SANTOS'"});
        EXPECT_EQ(f.ssWalkIn->Tab(), 1);
        EXPECT_TRUE(f.cmdSave->isEnabled());
        EXPECT_EQ(f.txtSearch->text(), "SANTOS");
        EXPECT_EQ(f.grdTable->TextMatrix(1, 3), "MARIA LUISA");
        f.cmdClose->click();
    });
    // Sex was stored "f": it goes back as "F"; what the window does not edit stays as it was. The age
    // saved is the new birth date's.
    EXPECT_EQ(patientRow("W0001"),
              "SANTOS|MARIA LUISA|CRUZ|4/2/1981|45|F|3|12 Colon St.|Sto. Niño|6000|1/2/2026 9:00:00 AM|E100");
}

TEST_F(WalkInMasterTest, ABirthDateOrCivilStatusNotOnRecordIsNotInventedBySave)
{
    show([this](frmWalkInMaster &f) {
        edit(f, "SANTIAGO", "W0003");
        // W0003 has no civil status, so the combo has no selection. Saving with only the age
        // changed keeps the birth date and civil status empty on the record.
        EXPECT_EQ(f.cmbCivil->listIndex(), -1);
        f.txtAge->setText("30");
        ui.expectMessage("Record Saved.");
        f.cmdSave->click();
        f.cmdClose->click();
    });
    EXPECT_EQ(patientRow("W0003"), "SANTIAGO|ANA|CRUZ||30|M||12 Colon St.|Kalubihan|6000|1/2/2026 9:00:00 AM|E100");
}

TEST_F(WalkInMasterTest, SaveOfAPatientNoLongerOnFileWritesNothingAndDoesNotSayRecordSaved)
{
    show([this](frmWalkInMaster &f) {
        edit(f, "SANTOS", "W0001");
        // The row is deleted after Edit has copied it. Save then finds no patient to update, shows
        // the exclamation message, and searches again, which shows No patient found. The two
        // expectations are queued in the order the messages appear.
        data.connection().execute("DELETE FROM PATIENT_DATA..tbCashPatient WHERE HospNum = ?", {"W0001"});
        const QString before = data.contents();
        ui.expectMessage("No walk-in patient has hospital number W0001 any more; nothing was saved.")
            .withIcon(ui::Icon::Exclamation)
            .withTitle("Message");
        // The list is searched again and no longer finds the patient.
        ui.expectMessage("No patient found.");
        f.cmdSave->click();
        EXPECT_EQ(data.contents(), before);
        f.cmdClose->click();
    });
}

TEST_F(WalkInMasterTest, EditBoxesTakeLettersAsTypedWithABackquoteForAnApostropheAndEnterMovesOn)
{
    show([](frmWalkInMaster &f) {
        edit(f, "SANTOS", "W0001");
        // The master's edit boxes keep letters as typed, unlike the registration window, but still
        // turn an apostrophe into a backquote.
        for (ui::TextBox *box : {f.txtLastName.get(), f.txtFirstName.get(), f.txtMiddleName.get(), f.txtAddress1.get(),
                                 f.txtAddress2.get()}) {
            box->setText("");
            typeInto(box, "d'souza ñ");
            EXPECT_EQ(box->text(), "d`souza ñ") << box->objectName().toStdString();
        }
        // Enter follows the edit tab's order. From the middle name it goes to the birth date
        // picker, and from civil status back to the first address line.
        const struct
        {
            QWidget *from;
            QWidget *to;
        } cases[] = {
            {f.txtLastName.get(), f.txtFirstName.get()},
            {f.txtFirstName.get(), f.txtMiddleName.get()},
            {f.txtMiddleName.get(), f.dtpBirthDate.get()},
            {f.txtAddress1.get(), f.txtAddress2.get()},
            {f.txtAddress2.get(), f.txtZipCode.get()},
            {f.txtAge.get(), f.cmbSex.get()},
            {f.cmbSex.get(), f.cmbCivil.get()},
            {f.cmbCivil.get(), f.txtAddress1.get()},
        };
        for (const auto &c : cases) {
            c.from->setFocus();
            QTest::keyClick(c.from, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
        }
        f.cmdClose->click();
    });
}

TEST_F(WalkInMasterTest, AddWalkInOpensTheRegistrationAndLeavesTheListAlone)
{
    show([this](frmWalkInMaster &f) {
        search(f, "SANTOS");
        takeCalls();
        // The registration opened by Add saves SANTOS PEDRO as W1, since no counter was set.
        ui.onModal<frmAddWalkIn>([](frmAddWalkIn &registration) {
            registration.txtLastName->setText("SANTOS");
            registration.txtFirstName->setText("PEDRO");
            registration.txtMiddleName->setText("LIM");
            registration.txtAge->setText("20");
            registration.btnSave->click();
        });
        f.cmdAdd->click();
        // Only the registration call is sent, so the master does not reload its list, which still
        // shows W0001 from the SANTOS search.
        const QStringList calls = takeCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_TRUE(calls.first().startsWith("spNuclearaddcashpatient '0','W1','SANTOS','PEDRO'"));
        EXPECT_EQ(column(f.grdTable.get(), 1), (QStringList {" HospNum ", "W0001"}));
        f.cmdClose->click();
    });
}

} // namespace

TEST_F(WalkInMasterTest, TheEditTabsBirthDateGivesTheAgeAndIsRefusedInTheFuture)
{
    // Today is 12/5/2026 (en_US: month/day/year); W0001 was born 3/15/1980 with age 46 on record.
    show([this](frmWalkInMaster &f) {
        edit(f, "SANTOS", "W0001");
        EXPECT_EQ(f.dtpBirthDate->Value(), QDate(1980, 3, 15));
        f.dtpBirthDate->setFocus();
        // Section 0 is the month, so typing starts there, with Right moving on to the day and then
        // the year.
        f.dtpBirthDate->setCurrentSectionIndex(0);
        for (const char *key : {"5", "R", "17", "R", "1981"}) {
            if (QLatin1String(key) == QLatin1String("R")) {
                QTest::keyClick(f.dtpBirthDate.get(), Qt::Key_Right);
            } else {
                QTest::keyClicks(f.dtpBirthDate.get(), QString::fromLatin1(key));
            }
        }
        EXPECT_EQ(f.dtpBirthDate->Value(), QDate(1981, 5, 17));
        // 2026 - 1981 = 45.
        EXPECT_EQ(f.txtAge->text(), "45");
        // An age typed against the birth date is saved as typed.
        f.txtAge->setText("12");
        ui.expectMessage("Record Saved.");
        f.cmdSave->click();
        // The typed age is saved as is, not recomputed from the birth date.
        EXPECT_EQ(f.txtAge->text(), "12");

        // 1/1/2027 is after today: Save refuses it, writes nothing, and moves the focus to the
        // birth date.
        f.dtpBirthDate->setValue(QDate(2027, 1, 1));
        const QString before = data.contents();
        ui.expectMessage("The birth date cannot be in the future.").withIcon(ui::Icon::Information);
        f.cmdSave->click();
        EXPECT_EQ(data.contents(), before);
        EXPECT_EQ(QApplication::focusWidget(), f.dtpBirthDate.get());

        // A name of nothing but blanks and invisible characters is refused too.
        f.dtpBirthDate->setValue(QDate(1981, 5, 17));
        f.txtLastName->setText(QString::fromUtf8(" \u200b"));
        ui.expectMessage("Please enter lastname.").withIcon(ui::Icon::Information);
        f.cmdSave->click();
        EXPECT_EQ(data.contents(), before);
        f.cmdClose->click();
    });
    // Fields 3 and 4 are the birth date and age, as the first save wrote them; the two refused
    // saves left them alone.
    EXPECT_EQ(patientRow("W0001").section('|', 3, 4), "5/17/1981|12");
}

// The age is stored as the clerk leaves the box: the edit tab shows the stored age, a record opened
// and saved keeps it, a typed age is saved as typed, and a birth date the clerk gives fills the box.
TEST_F(WalkInMasterTest, TheAgeIsStoredAsTheClerkLeavesIt)
{
    // Today is 12/5/2026; W0001 was born 3/15/1980, and its record says 40.
    const struct
    {
        const char *name;
        std::optional<QDate> birthDate; // given by the clerk
        const char *typedAge; // typed after it, or none
        const char *shownAfterBirthDate;
        const char *stored;
    } cases[] = {
        {"opened and saved", std::nullopt, nullptr, "40", "3/15/1980|40"},
        {"age typed", std::nullopt, "41", "40", "3/15/1980|41"},
        {"birth date given", QDate(1981, 5, 17), nullptr, "45", "5/17/1981|45"},
        {"birth date, then an age typed", QDate(1981, 5, 17), "44", "45", "5/17/1981|44"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets W0001 to age 40 and the 1980 birth date, so no case sees another's
        // save.
        data.connection().execute("UPDATE PATIENT_DATA..tbCashPatient SET Age = '40', BirthDate = '1980-03-15 "
                                  "00:00:00' WHERE HospNum = 'W0001'");
        show([this, &c](frmWalkInMaster &f) {
            edit(f, "SANTOS", "W0001");
            EXPECT_EQ(f.txtAge->text(), "40") << "the stored age";
            // Giving a birth date recomputes the shown age as 2026 - 1981 = 45. Without one, the
            // stored 40 stays, though 1980 would give 46.
            if (c.birthDate) {
                f.dtpBirthDate->setFocus();
                f.dtpBirthDate->setDate(*c.birthDate);
            }
            EXPECT_EQ(f.txtAge->text(), QLatin1String(c.shownAfterBirthDate));
            if (c.typedAge) {
                f.txtAge->setText(QLatin1String(c.typedAge));
            }
            ui.expectMessage("Record Saved.");
            f.cmdSave->click();
            f.cmdClose->click();
        });
        ui.verify();
        EXPECT_EQ(patientRow("W0001").section('|', 3, 4), QLatin1String(c.stored));
    }
}
