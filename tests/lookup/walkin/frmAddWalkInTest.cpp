// The walk-in registration window: typing rules, required entries, the age, the zip code look-up,
// the save and its failure, Clear and Close, and the pickers' walk-in button.
#include "lookup/frmAddWalkIn.h"

#include "WalkInFixture.h"
#include "lookup/frmPatientList.h"
#include "platform/db/StatementFault.h"
#include "platform/suite/CatalogList.h"
#include "support/DiscardQuestion.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

// Adds ways to open frmAddWalkIn and to close it once entries have been typed.
class AddWalkInTest : public WalkInTest
{
protected:
    // Shows the window modally and runs script in it.
    frmAddWalkIn &show(std::function<void(frmAddWalkIn &)> script)
    {
        // The script is registered before showModal, because showModal blocks while the window is
        // open and the script runs inside it. The same default instance is returned so the caller
        // can read NewEntry and IdNum after it closes.
        frmAddWalkIn &form = ui::DefaultInstance<frmAddWalkIn>();
        ui.onModal<frmAddWalkIn>(std::move(script));
        ui::showModal(form);
        return form;
    }

    // Close on a window holding typed entries: the question, answered Yes.
    void discardAndClose(frmAddWalkIn &f)
    {
        // Expected before the click because the question appears during it. The Yes answer lets
        // the window close without saving.
        ui.expectMessage(QStringLiteral("The walk-in is not saved. Close and discard it?"), ui::Answer::Yes);
        f.btnClose->click();
    }

    // Every name filled and an age; the rest as the window opens.
    static void fillNames(frmAddWalkIn &f)
    {
        // Typed in lower case. The boxes upper-case each key, so later checks read DELA CRUZ, JUAN
        // and SANTOS.
        typeInto(f.txtLastName.get(), "dela cruz");
        typeInto(f.txtFirstName.get(), "juan");
        typeInto(f.txtMiddleName.get(), "santos");
        typeInto(f.txtAge.get(), "46");
    }
};

TEST_F(AddWalkInTest, TypedKeysAreUpperCasedAndAnApostropheBecomesABackquote)
{
    show([this](frmAddWalkIn &f) {
        // Name and address boxes upper-case each key, including letters such as ñ and é, and turn
        // an apostrophe into a backquote. The zip code box only upper-cases, so its apostrophe
        // stays.
        const struct
        {
            ui::TextBox *box;
            QString typed;
            QString shown;
        } cases[] = {
            {f.txtLastName.get(), "o'neil-peña", "O`NEIL-PEÑA"}, {f.txtFirstName.get(), "josé", "JOSÉ"},
            {f.txtMiddleName.get(), "d'souza", "D`SOUZA"},       {f.txtHouse.get(), "st. john's", "ST. JOHN`S"},
            {f.txtBarangay.get(), "sto. niño", "STO. NIÑO"},     {f.txtZipCode.get(), "ab'", "AB'"}, // upper-cased only
        };
        for (const auto &c : cases) {
            typeInto(c.box, c.typed);
            EXPECT_EQ(c.box->text(), c.shown) << c.box->objectName().toStdString();
        }
        discardAndClose(f);
    });
}

TEST_F(AddWalkInTest, EnterMovesTheFocusFromBoxToBox)
{
    show([](frmAddWalkIn &f) {
        // Enter hands the focus along in this order. From the birth date it goes to the age box,
        // whose own Enter is checked elsewhere.
        const struct
        {
            QWidget *from;
            QWidget *to;
        } cases[] = {
            {f.txtLastName.get(), f.txtFirstName.get()}, {f.txtFirstName.get(), f.txtMiddleName.get()},
            {f.txtMiddleName.get(), f.mskBdate.get()},   {f.mskBdate.get(), f.txtAge.get()},
            {f.txtHouse.get(), f.txtBarangay.get()},     {f.txtBarangay.get(), f.txtZipCode.get()},
        };
        for (const auto &c : cases) {
            c.from->setFocus();
            QTest::keyClick(c.from, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
        }
        // Nothing was typed, so Close shuts the window without the discard question.
        f.btnClose->click();
    });
}

TEST_F(AddWalkInTest, TheAgeFollowsTheBirthDateAndATypedAgeMustBeNumericOnEnter)
{
    // With the clock at 1/1/2027, a birth date of 12/31/2026 gives 2027 - 2026 = 1.
    clock.set(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    show([this](frmAddWalkIn &f) {
        EXPECT_EQ(f.txtAge->text(), "");
        f.mskBdate->setDate(QDate(2026, 12, 31));
        EXPECT_EQ(f.txtAge->text(), "1");
        // A typed age is replaced when Enter in the birth date box recomputes it.
        f.txtAge->setText("40");
        f.mskBdate->setFocus();
        QTest::keyClick(f.mskBdate.get(), Qt::Key_Return); // recomputes over a typed age
        EXPECT_EQ(f.txtAge->text(), "1");
        // The window's CalcAge also goes negative for a later year: 2027 - 2028 gives -1.
        EXPECT_EQ(f.CalcAge("06/15/2028"), -1);

        f.txtAge->setText("");
        // On Enter, 4x is refused with an information message titled Message, and the box is
        // emptied but keeps the focus.
        typeInto(f.txtAge.get(), "4x");
        ui.expectMessage("Cannot accept non-numeric values.").withIcon(ui::Icon::Information).withTitle("Message");
        QTest::keyClick(f.txtAge.get(), Qt::Key_Return);
        EXPECT_EQ(f.txtAge->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), f.txtAge.get());

        // A numeric age passes, and Enter moves the focus to the first civil status option.
        typeInto(f.txtAge.get(), "45");
        QTest::keyClick(f.txtAge.get(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.optCivil(0));
        discardAndClose(f);
    });
}

TEST_F(AddWalkInTest, EmptyRequiredEntriesAreRefusedInOrderAndNothingIsWritten)
{
    // Each case fills the four required boxes and expects one refusal. The checks run first name,
    // last name, middle name, then age, so with everything empty the first name is named. A
    // negative or non-numeric age is refused after the names pass.
    const struct
    {
        QString last, first, middle, age;
        QString message;
        const char *focus;
    } cases[] = {
        {"", "", "", "", "Please enter firstname.", "txtFirstName"},
        {"", "JUAN", "", "", "Please enter lastname.", "txtLastName"},
        {"CRUZ", "JUAN", "", "46", "Please enter middlename.", "txtMiddleName"},
        {"CRUZ", "JUAN", "SANTOS", "", "Please enter age.", "txtAge"},
        {"CRUZ", "", "SANTOS", "46", "Please enter firstname.", "txtFirstName"},
        // A name of blanks and invisible characters (zero-width space, byte-order mark) is no name.
        {"CRUZ", "JUAN", "   ", "46", "Please enter middlename.", "txtMiddleName"},
        {"\u200b", "JUAN", "SANTOS", "46", "Please enter lastname.", "txtLastName"},
        {"CRUZ", " \ufeff\u200b ", "SANTOS", "46", "Please enter firstname.", "txtFirstName"},
        {"CRUZ", "JUAN", "SANTOS", "-3", "The age cannot be below 0.", "txtAge"},
        {"CRUZ", "JUAN", "SANTOS", "4x", "Cannot accept non-numeric values.", "txtAge"},
    };
    const QString before = data.contents();
    for (const auto &c : cases) {
        show([&](frmAddWalkIn &f) {
            f.txtLastName->setText(c.last);
            f.txtFirstName->setText(c.first);
            f.txtMiddleName->setText(c.middle);
            f.txtAge->setText(c.age);
            ui.expectMessage(c.message).withIcon(ui::Icon::Information).withTitle("Message");
            f.btnSave->click();
            // After a refusal the window stays open, the focus is on the box the case names, and
            // NewEntry stays false.
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.message.toStdString();
            EXPECT_FALSE(f.NewEntry());
            // A window with nothing typed closes without the discard question; any typed value
            // brings it up.
            if ((c.last + c.first + c.middle + c.age).isEmpty()) {
                f.btnClose->click(); // nothing typed: no question
            } else {
                discardAndClose(f);
            }
        });
    }
    // None of the refused saves wrote anything to the data folder.
    EXPECT_EQ(data.contents(), before);
}

TEST_F(AddWalkInTest, SaveRegistersThePatientAsEnteredAndClosesTheWindow)
{
    setCounter("W000041", "41");
    frmAddWalkIn &form = show([](frmAddWalkIn &f) {
        // On opening, sex option 0 and civil status option 1 are selected.
        EXPECT_TRUE(f.optSex.Value(0));
        EXPECT_TRUE(f.optCivil.Value(1));
        typeInto(f.txtLastName.get(), "o'neil-peña");
        typeInto(f.txtFirstName.get(), "josé");
        typeInto(f.txtMiddleName.get(), "de la");
        f.mskBdate->setDate(QDate(1980, 3, 15));
        // Sex option 1 is stored as F and civil status option 3 as 3, as the procedure call below
        // shows.
        f.optSex(1)->click();
        f.optCivil(3)->click();
        typeInto(f.txtHouse.get(), "12 colon st.");
        typeInto(f.txtBarangay.get(), "sto. niño");
        typeInto(f.txtZipCode.get(), "6000");
        // The town is set directly and is not one of the procedure's arguments.
        f.txtTown->setText("Cebu City, Cebu");
        f.btnSave->click();
    });
    // The window closes after a successful save, and NewEntry and IdNum carry the result to the
    // caller.
    EXPECT_TRUE(form.NewEntry());
    EXPECT_EQ(form.IdNum(), "W42");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(counter(), "W42|42");
    // The age 46 is derived from the birth date 3/15/1980 against the fixed clock's year 2026;
    // none was typed.
    EXPECT_EQ(takeCalls(),
              QStringList {"spNuclearaddcashpatient '0','W42','O`NEIL-PEÑA','JOSÉ','DE LA','12 COLON ST.',"
                           "'STO. NIÑO','6000','F','3/15/1980','3','46'"});
    EXPECT_EQ(patientRow("W42"),
              "O`NEIL-PEÑA|JOSÉ|DE LA|3/15/1980|46|F|3|12 COLON ST.|STO. NIÑO|6000|12/5/2026 2:07:09 PM|");

    // The next opening starts from the design state and forgets the last result until a save.
    show([](frmAddWalkIn &f) {
        EXPECT_FALSE(f.NewEntry());
        EXPECT_EQ(f.txtLastName->text(), "");
        EXPECT_TRUE(f.optSex.Value(0));
        EXPECT_TRUE(f.optCivil.Value(1));
        f.btnClose->click();
    });
    // Closing the reopened window without saving leaves NewEntry false.
    EXPECT_FALSE(form.NewEntry());
}

TEST_F(AddWalkInTest, AFailedSaveLeavesNothingBehindAndKeepsTheEntries)
{
    setCounter("W41", "41");
    const QString before = data.contents();
    frmAddWalkIn &form = show([&](frmAddWalkIn &f) {
        fillNames(f);
        // Fails each of the first four statements of a save in turn. Each failure shows a critical
        // message starting with Injected failure, keeps the window open with its entries, and
        // leaves the data unchanged. Once the injected failure is cleared, the same entries save
        // as W42, so no failed try advanced the counter.
        for (int step = 1; step <= 4; ++step) {
            db::failNthStatement(step);
            ui.expectMessageStartingWith("Injected failure").withIcon(ui::Icon::Critical);
            f.btnSave->click();
            EXPECT_TRUE(f.isLoaded()) << step;
            EXPECT_FALSE(f.NewEntry()) << step;
            EXPECT_EQ(f.txtLastName->text(), "DELA CRUZ") << step;
            EXPECT_EQ(data.contents(), before) << "failure at statement " << step;
        }
        db::clearStatementFault();
        f.btnSave->click();
    });
    EXPECT_TRUE(form.NewEntry());
    EXPECT_EQ(form.IdNum(), "W42");
    EXPECT_EQ(counter(), "W42|42");
}

// Closing (Close, Esc or the close box) a window that holds typed entries asks first, No being the
// default: No keeps the window and what was typed, Yes closes it and saves nothing. An untouched window
// closes without a question, and so does Save.
TEST_F(AddWalkInTest, ClosingAWalkInNotSavedAsksFirst)
{
    const QString question = QStringLiteral("The walk-in is not saved. Close and discard it?");
    const auto closings = [](frmAddWalkIn &f) {
        // Gives each way to close the window as a name and an action.
        return discard::closings(f.btnClose.get(), f.txtFirstName.get(), &f);
    };
    const QString before = data.contents();
    // An untouched window closes at once each way, with no question expected.
    for (int closing = 0; closing < 3; ++closing) {
        show([&](frmAddWalkIn &f) {
            const auto ways = closings(f);
            const auto &[name, close] = ways[std::size_t(closing)];
            SCOPED_TRACE(name);
            close();
            EXPECT_FALSE(f.isLoaded()) << "untouched";
        });
    }
    frmAddWalkIn &form = show([&](frmAddWalkIn &f) {
        fillNames(f);
        f.mskBdate->setDate(QDate(1980, 3, 15));
        const auto ways = closings(f);
        for (const auto &[name, close] : ways) {
            SCOPED_TRACE(name);
            // Answering No keeps the window open with every entry, including the birth date and
            // the age derived from it.
            discard::expectQuestion(ui, question, ui::Answer::No);
            close();
            ASSERT_TRUE(f.isLoaded());
            EXPECT_EQ(QStringList({f.txtLastName->text(), f.txtFirstName->text(), f.txtMiddleName->text(),
                                   f.mskBdate->Text(), f.txtAge->text()}),
                      QStringList({"DELA CRUZ", "JUAN", "SANTOS", "3/15/1980", "46"}));
        }
        // Yes, reached here through close(), closes the window and discards the entries.
        ui.expectMessage(question, ui::Answer::Yes);
        f.close();
        EXPECT_FALSE(f.isLoaded());
    });
    // Confirms that every expected question was shown and answered.
    ui.verify();
    EXPECT_FALSE(form.NewEntry());
    EXPECT_EQ(data.contents(), before) << "discarded, nothing saved";

    // A saved window closes without the question, and the verify below shows that none was asked.
    setCounter("W41", "41");
    show([](frmAddWalkIn &f) {
        fillNames(f);
        f.btnSave->click();
        EXPECT_FALSE(f.isLoaded()) << "saved: closed without a question";
    });
    ui.verify();
    EXPECT_TRUE(form.NewEntry());
}

TEST_F(AddWalkInTest, ClearEmptiesTheEntriesButTheZipCode)
{
    show([this](frmAddWalkIn &f) {
        fillNames(f);
        typeInto(f.txtHouse.get(), "12 colon st.");
        typeInto(f.txtBarangay.get(), "kalubihan");
        f.txtZipCode->setText("6000");
        f.txtTown->setText("Cebu City, Cebu");
        f.optSex(1)->click();
        f.optCivil(2)->click();
        f.mskBdate->setDate(QDate(1980, 3, 15));
        // Clear empties the names, age, address and town and resets sex and civil status to their
        // opening options, but keeps the zip code 6000.
        f.btnClear->click();
        for (ui::TextBox *box : {f.txtLastName.get(), f.txtFirstName.get(), f.txtMiddleName.get(), f.txtAge.get(),
                                 f.txtHouse.get(), f.txtBarangay.get(), f.txtTown.get()}) {
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        }
        EXPECT_EQ(f.txtZipCode->text(), "6000");
        EXPECT_TRUE(f.optSex.Value(0));
        EXPECT_TRUE(f.optCivil.Value(1));
        EXPECT_FALSE(f.NewEntry());
        discardAndClose(f);
    });
}

TEST_F(AddWalkInTest, TheZipCodeLookUpFillsZipAndTownAndACancelChangesNothing)
{
    show([this](frmAddWalkIn &f) {
        // Enter after a full zip code fills the town directly, with no list opened.
        typeInto(f.txtZipCode.get(), "6014");
        QTest::keyClick(f.txtZipCode.get(), Qt::Key_Return);
        EXPECT_EQ(f.txtZipCode->text(), "6014");
        EXPECT_EQ(f.txtTown->text(), "Mandaue City, Cebu");

        // Several addresses match "60": the component's list opens; the user picks the first.
        f.txtZipCode->setText("60");
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
            list.grdList->setRow(1);
            list.cmdSelect->click();
        });
        f.cmdTown->click();
        EXPECT_EQ(f.txtZipCode->text(), "6000");
        EXPECT_EQ(f.txtTown->text(), "Cebu City, Cebu");

        // Cancel in the list writes nothing back: the empty zip code stays empty, and the town
        // keeps the earlier pick.
        f.txtZipCode->setText("");
        ui.onModal<Corvane_Catalog::frmCatalogList>(
            [](Corvane_Catalog::frmCatalogList &list) { list.cmdCancel->click(); });
        f.cmdTown->click();
        EXPECT_EQ(f.txtZipCode->text(), "");
        EXPECT_EQ(f.txtTown->text(), "Cebu City, Cebu");
        discardAndClose(f);
    });
}

class WalkInPickerTest : public AddWalkInTest
{
protected:
    // Sets the shared patient list up as the walk-in picker with its Add Walk-In button enabled.
    // DELA is the record text its query is sent with.
    frmPatientList &walkInList()
    {
        frmPatientList &list = ui::DefaultInstance<frmPatientList>();
        list.ListCaption = "Walk In Patients";
        list.PatientRecord = "DELA";
        list.PatientQuery = "spGlobal_CashPatient '#2','#3'";
        list.EnableAddPatient = true;
        return list;
    }
};

TEST_F(WalkInPickerTest, AddingAPatientFromThePickerReloadsItsListAndClosingWithoutSavingDoesNot)
{
    frmPatientList &list = walkInList();
    ui.onModal<frmPatientList>([this](frmPatientList &picker) {
        EXPECT_TRUE(picker.cmdAddWalkIn->isEnabled());
        // Before any walk-in exists, the first grid row is empty.
        EXPECT_EQ(picker.grdTable->TextMatrix(1, 1), "");
        takeCalls();

        // Closing the registration without saving sends no call, so the list is not reloaded.
        ui.onModal<frmAddWalkIn>([](frmAddWalkIn &f) { f.btnClose->click(); });
        picker.cmdAddWalkIn->click();
        EXPECT_EQ(takeCalls(), QStringList {});

        ui.onModal<frmAddWalkIn>([](frmAddWalkIn &f) {
            fillNames(f);
            f.btnSave->click();
        });
        // A save sends two calls: the registration, then the picker's query again with '0' and
        // 'DELA' in place of its markers. The new patient W1 then appears in the list.
        picker.cmdAddWalkIn->click();
        const QStringList calls = takeCalls();
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls.last(), "spGlobal_CashPatient '0','DELA'");
        EXPECT_EQ(picker.grdTable->TextMatrix(1, 1), "W1");
        picker.cmdClose->click();
    });
    ui::showModal(list);
}

} // namespace

TEST_F(AddWalkInTest, TheBirthDateIsTypedInTheWorkstationsOrderAndTheAgeIsSavedAsTheBoxHoldsIt)
{
    // Today is 12/5/2026 (en_US: month/day/year).
    enum Setting { Typed, Untouched };
    // Each case types a birth date into the picker, maybe types an age, saves, and reads back the
    // stored birth date and age. Today, 12/5/2026, is the limit: 12/6/2026 is refused as a future
    // date, 12/5/2026 gives age 0, and 5/17/1980 gives 2026 - 1980 = 46.
    const struct
    {
        Setting birth;
        QStringList keys; // into the picker: digits and separators, "R" for Right
        QString typedAge;
        std::optional<QString> message; // a refusal, or the save
        QString storedBirthDate; // "" for none
        QString storedAge;
    } cases[] = {
        {Typed, {"5", "R", "17", "R", "1980"}, "", std::nullopt, "5/17/1980", "46"},
        {Typed, {"05/17/1980"}, "", std::nullopt, "5/17/1980", "46"},
        // The birth date fills the age box; an age typed over it is saved as typed.
        {Typed, {"5", "R", "17", "R", "1980"}, "30", std::nullopt, "5/17/1980", "30"},
        {Typed, {"12", "R", "6", "R", "2026"}, "", QStringLiteral("The birth date cannot be in the future."), "", ""},
        {Typed, {"1", "R", "1", "R", "2031"}, "", QStringLiteral("The birth date cannot be in the future."), "", ""},
        {Typed, {"12", "R", "5", "R", "2026"}, "", std::nullopt, "12/5/2026", "0"},
        // A birth date nobody set is not today: none is stored, and the typed age is.
        {Untouched, {}, "46", std::nullopt, "", "46"},
        {Untouched, {}, "", QStringLiteral("Please enter age."), "", ""},
        {Untouched, {}, "-1", QStringLiteral("The age cannot be below 0."), "", ""},
    };
    // Each case starts its counter 10 higher, so its patient lands under its own number, W42, W52
    // and so on.
    int number = 41;
    for (const auto &c : cases) {
        // Names the case in failure messages by its keys and typed age.
        const std::string label = c.keys.join(' ').toStdString() + " age " + c.typedAge.toStdString();
        setCounter(QStringLiteral("W%1").arg(number), QString::number(number));
        show([&](frmAddWalkIn &f) {
            fillNames(f);
            f.txtAge->clear();
            // The picker opens unset and blank rather than showing today.
            EXPECT_FALSE(f.mskBdate->isSet());
            EXPECT_EQ(f.mskBdate->text().trimmed(), "");
            if (c.birth == Typed) {
                f.mskBdate->setFocus();
                for (const QString &key : c.keys) {
                    if (key == "R") {
                        QTest::keyClick(f.mskBdate.get(), Qt::Key_Right);
                    } else {
                        QTest::keyClicks(f.mskBdate.get(), key);
                    }
                }
            }
            if (!c.typedAge.isEmpty()) {
                f.txtAge->clear(); // typed over what the birth date filled in
            }
            typeInto(f.txtAge.get(), c.typedAge);
            if (c.message) {
                ui.expectMessage(*c.message).withIcon(ui::Icon::Information).withTitle("Message");
            }
            f.btnSave->click();
            if (c.message) {
                EXPECT_TRUE(f.isLoaded()) << label;
                discardAndClose(f);
            }
        });
        const QString hospNum = QStringLiteral("W%1").arg(number + 1);
        // A refused save leaves no row, and patientRow then gives twelve empty fields.
        if (c.message) {
            EXPECT_EQ(patientRow(hospNum), "|||||||||||") << label;
        } else {
            const QStringList row = patientRow(hospNum).split('|');
            EXPECT_EQ(row.value(3), c.storedBirthDate) << label;
            EXPECT_EQ(row.value(4), c.storedAge) << label;
        }
        number += 10;
    }
}

// Today is 12/5/2026 (month/day/year). A birth date typed with Tab between its sections is taken as
// typed; one that does not exist is refused on leaving the box and again on Save, naming the box and
// quoting what was typed, and nothing is saved.
TEST_F(AddWalkInTest, ABirthDateTypedWithTabIsTakenAsTypedAndOneThatDoesNotExistIsNeverSaved)
{
    const QString notADate = QStringLiteral(
        "Birth Date: \"2/31/1985\" is not a date: that day is not in that month. Correct the day, month or year.");
    setCounter("W41", "41");
    show([&](frmAddWalkIn &f) {
        fillNames(f);
        f.txtAge->clear();
        f.mskBdate->setFocus(Qt::TabFocusReason);
        keys::typeSections({"2", "31", "1985"});
        EXPECT_EQ(f.mskBdate->text(), "2/31/1985");
        ui.expectMessage(notADate).withIcon(ui::Icon::Exclamation);
        // Leaving with Tab checks the date. February has no 31st, so the exclamation message
        // appears and the focus stays in the box.
        QTest::keyClick(f.mskBdate.get(), Qt::Key_Tab);
        ui.verify();
        EXPECT_EQ(QApplication::focusWidget(), f.mskBdate.get());

        ui.expectMessage(notADate).withIcon(ui::Icon::Exclamation);
        // Save checks the date again with the same message, keeps the window open, and leaves the
        // text as typed.
        QTest::mouseClick(f.btnSave.get(), Qt::LeftButton);
        ui.verify();
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.mskBdate->text(), "2/31/1985");

        // Back to the month, and a leap day in a leap year.
        QTest::keyClick(f.mskBdate.get(), Qt::Key_Backtab);
        QTest::keyClick(f.mskBdate.get(), Qt::Key_Backtab);
        keys::typeSections({"2", "29", "2024"});
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.txtAge.get());
        EXPECT_EQ(f.mskBdate->text(), "2/29/2024");
        // The age comes from the year: 2026 - 2024 = 2.
        EXPECT_EQ(f.txtAge->text(), "2");
        QTest::mouseClick(f.btnSave.get(), Qt::LeftButton);
        EXPECT_FALSE(f.isLoaded());
    });
    // The only save that succeeded draws W42 from counter W41.
    EXPECT_EQ(patientRow("W41"), "|||||||||||") << "nothing saved under the refused date";
    const QStringList row = patientRow("W42").split('|');
    EXPECT_EQ(row.value(3), "2/29/2024");
    EXPECT_EQ(row.value(4), "2");
}
