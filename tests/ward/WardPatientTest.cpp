// Choosing the patient of a ward request in both windows: the confined and out-patient checks, what
// an accepted patient fills in, and a refused patient clearing the fields and locking the grid.
#include "WardFixture.h"
#include "lookup/frmRegisteredOPD.h"
#include "platform/db/Connection.h"
#include "ward/WardEntryGrid.h"
#include "ward/WardPatientSelection.h"
#include "ward/WardRequestKind.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

#include <QApplication>

namespace {

// Which request window a case opens: Pharmacy is frmPHEntry and Supply is frmCSEntry.
enum class Window { Pharmacy, Supply };

struct Case
{
    const char *name;
    Window window;
    bool outPatient;
    QString number;
    // Runs before the window opens, on the fixture's data. Cases pass flag updates, row deletions
    // or account changes through it.
    std::function<void(WardTest &)> setUp;
    QString refusal; // empty: accepted
    // Icon and title expected on the refusal message; they default to the information icon and the
    // title Message.
    ui::Icon icon = ui::Icon::Information;
    QString title = QStringLiteral("Message");
};

const QString CashBasis = QStringLiteral("Patient's account has been placed under cash basis.");
const QString Closed = QStringLiteral("Patient's account has already been closed.");
const QString ClosedBill = QStringLiteral("Cannot post charges because the patient's account has already been closed. "
                                          "\nPlease contact BILLING DEPARTMENT for further instructions.");
const QString Revoked = QStringLiteral("Patient's Registration is Revoked.");
const QString OutPatientCashBasis
    = QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. ");

} // namespace

class WardPatientTest : public WardTest
{
protected:
    // Chooses the case's patient in an open window: a confined patient from the imaging lookup's
    // list; an out-patient by number on the supply window, from the visit picker on the pharmacy window.
    void choose(WardRequestWindow &window, const Case &c)
    {
        // A confined patient goes through the fixture's lookup, with the confined option set first
        // in case an earlier choice switched it.
        if (!c.outPatient) {
            window.optType.setValue(WardRequestWindow::OptConfinedPatients, true);
            chooseConfined(window, c.number);
            return;
        }
        window.optType.setValue(WardRequestWindow::OptOpdPatients, true);
        window.txtPName->setFocus();
        window.txtPName->clear();
        // On the pharmacy window, Enter opens the visit picker modally, so its handler is
        // registered before the number is typed. The handler unchecks the current filter, reloads
        // the list and selects the row whose column 1 equals the number. If no row matches, the
        // test fails and the picker is closed.
        if (c.window == Window::Pharmacy) {
            ui.onModal<frmRegisteredOPD>([number = c.number](frmRegisteredOPD &picker) {
                picker.chkCurrent->setChecked(false);
                picker.LoadRegisteredList();
                ui::FlexGrid *list = picker.grdTable.get();
                for (int row = 1; row < list->Rows(); ++row) {
                    if (list->TextMatrix(row, 1) == number) {
                        list->setRow(row);
                        picker.cmdSelect->click();
                        return;
                    }
                }
                ADD_FAILURE() << "the picker does not list " << number.toStdString();
                picker.cmdClose->click();
            });
        }
        type(c.number);
        press(Qt::Key_Return);
    }

    template<class W> void run(const Case &c)
    {
        open<W>([this, &c](W &window) {
            // A patient accepted first: a refusal afterwards must not leave them behind.
            chooseConfined(window, Dizon);
            ASSERT_TRUE(window.patient().has_value());
            // The item typed is one the window accepts: a supply on the supply window and a
            // medicine on the pharmacy window.
            const QString code = c.window == Window::Supply ? QStringLiteral("30101") : QStringLiteral("20101");
            type(code);
            press(Qt::Key_Return);

            if (!c.refusal.isEmpty()) {
                // The refusal must come as a single OK-only message with the case's icon and
                // title.
                ui.expectMessage(c.refusal).withIcon(c.icon).withTitle(c.title).withButtons(ui::Buttons::OK);
            }
            choose(window, c);
            ui.verify();
            // The part that is disabled after a refusal: the supply window's item list frame, or
            // the pharmacy window's entry grid.
            QWidget *locked = c.window == Window::Supply ? static_cast<QWidget *>(window.fmeItemList.get())
                                                         : static_cast<QWidget *>(window.mshflexEntry.get());
            if (c.refusal.isEmpty()) {
                ASSERT_TRUE(window.patient().has_value());
                EXPECT_EQ(window.patient()->idNum, c.number);
                EXPECT_EQ(window.txtIdNum->text(), c.number);
                EXPECT_EQ(window.patient()->outPatient, c.outPatient);
                EXPECT_TRUE(locked->isEnabled());
                // After an acceptance the editor takes the focus, ready for the next line.
                EXPECT_EQ(QApplication::focusWidget(), window.txtEntry.get());
                EXPECT_EQ(window.mshflexEntry->TextMatrix(1, WardEntryGrid::ColCode), code) << "typed lines stay";
            } else {
                // A refusal drops the patient chosen earlier, empties the four patient fields and
                // returns the focus to the name box.
                EXPECT_FALSE(window.patient().has_value());
                for (ui::TextBox *field :
                     {window.txtPName.get(), window.txtHospNum.get(), window.txtIdNum.get(), window.txtRoomNo.get()}) {
                    EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
                }
                EXPECT_FALSE(locked->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), window.txtPName.get());
                if (c.window == Window::Supply) {
                    EXPECT_FALSE(window.cmdMedOption(WardRequestWindow::CmdSave)->isEnabled());
                }
            }
        });
    }
};

TEST_F(WardPatientTest, ChecksOfConfinedPatientsAndOutPatients)
{
    // Builds a setUp that writes the two flag columns of one admission or visit.
    const auto flags = [](const char *idNum, const Value &cashBasis, const Value &okeyPH) {
        return [=](WardTest &test) {
            test.setFlag(QString::fromLatin1(idNum), "AskCashbasis", cashBasis);
            test.setFlag(QString::fromLatin1(idNum), "OkeyPH", okeyPH);
        };
    };
    const auto none = [](WardTest &) {
    };
    // The visit picker refuses personal accounts: these visits are charged to a company instead.
    const auto company = [](const char *visit) {
        return [=](WardTest &test) {
            test.data.scalar("UPDATE PATIENT_DATA.tbOutPatient SET AccountNum = 'PLDT INC.' WHERE IdNum = ?",
                             {QString::fromLatin1(visit)});
        };
    };
    // Worked cases on 100105: AskCashbasis 1 is refused as cash basis whatever OkeyPH holds.
    // AskCashbasis 0 with OkeyPH 0 is refused as closed. A value of 2, or both flags null, is
    // accepted. Visit 500102B with AskCashbasis 1 is refused on the supply window but accepted on
    // the pharmacy window. In the picker cases for billed and revoked visits, the visit is first
    // moved to a company account so that the picker lists it.
    const Case cases[] = {
        {"open account", Window::Pharmacy, false, "100105", none, {}},
        {"cash basis, pharmacy too", Window::Pharmacy, false, "100105", flags("100105", 1, 1), CashBasis},
        {"cash basis", Window::Supply, false, "100105", flags("100105", 1, 1), CashBasis},
        {"closed account", Window::Supply, false, "100105", flags("100105", 0, 0), Closed},
        {"closed account, pharmacy too", Window::Pharmacy, false, "100105", flags("100105", 0, 0), Closed},
        {"cash basis wins over closed", Window::Supply, false, "100105", flags("100105", 1, 0), CashBasis},
        {"cash basis other than 1", Window::Supply, false, "100105", flags("100105", 2, 1), {}},
        {"empty flags", Window::Supply, false, "100105", flags("100105", Value(), Value()), {}},
        {"no flags row",
         Window::Supply,
         false,
         "100106",
         [](WardTest &test) { test.data.scalar("DELETE FROM PATIENT_DATA.tbPatient2 WHERE IdNum = '100106'"); },
         {}},
        {"open visit", Window::Supply, true, "500102B", none, {}},
        {"open visit from the picker", Window::Pharmacy, true, "500102B", none, {}},
        {"billed visit", Window::Supply, true, "500105B", none, ClosedBill, ui::Icon::Exclamation, "Closed Bill"},
        {"billed visit from the picker", Window::Pharmacy, true, "500105B", company("500105B"), ClosedBill,
         ui::Icon::Exclamation, "Closed Bill"},
        {"revoked visit", Window::Supply, true, "500104B", none, Revoked},
        {"revoked visit from the picker", Window::Pharmacy, true, "500104B", company("500104B"), Revoked},
        {"visit under cash basis", Window::Supply, true, "500102B", flags("500102B", 1, 1), OutPatientCashBasis},
        {"visit under cash basis, pharmacy", Window::Pharmacy, true, "500102B", flags("500102B", 1, 1), {}},
        {"visit, empty cash basis", Window::Supply, true, "500102B", flags("500102B", Value(), 1), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's setUp runs before its window opens; afterwards, every expected message must
        // have been used.
        c.setUp(*this);
        if (c.window == Window::Pharmacy) {
            run<frmPHEntry>(c);
        } else {
            run<frmCSEntry>(c);
        }
        ui.verify();
        // Each case's number is reset to AskCashbasis 0 and OkeyPH 1 before the next case. The
        // temporary Latin-1 buffer lives until the end of this statement, and the returned lambda
        // is called within the statement.
        flags(c.number.toLatin1().constData(), 0, 1)(*this);
    }
}

TEST_F(WardPatientTest, AcceptedPatientsAreShownAndCarryTheirDoctor)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        // Before any patient is chosen, the confined option is set and the pharmacy grid is
        // disabled, while Save is already enabled.
        EXPECT_TRUE(window.optType.Value(WardRequestWindow::OptConfinedPatients));
        EXPECT_FALSE(window.mshflexEntry->isEnabled());
        EXPECT_TRUE(window.cmdMedOption(WardRequestWindow::CmdSave)->isEnabled());
        chooseConfined(window, Dizon);
        EXPECT_EQ(window.txtPName->text(), "DIZON, ROBERTOMANALO");
        EXPECT_EQ(window.txtHospNum->text(), "0000101");
        EXPECT_EQ(window.txtRoomNo->text(), "B");
        EXPECT_EQ(window.patient()->doctorCode, "1004");

        // An empty setUp is fine here, since choose never calls it.
        Case visit {"", Window::Pharmacy, true, HmoVisit, {}, {}};
        choose(window, visit);
        EXPECT_EQ(window.txtPName->text(), "YUMUL , TERESITA DIZON");
        EXPECT_EQ(window.txtRoomNo->text(), "OPD");
        EXPECT_EQ(window.patient()->doctorCode, "") << "an out-patient's ward request names no doctor";
    });
    open<frmCSEntry>([this](frmCSEntry &window) {
        // On the supply window, both the item list and Save start disabled.
        EXPECT_FALSE(window.fmeItemList->isEnabled());
        EXPECT_FALSE(window.cmdMedOption(WardRequestWindow::CmdSave)->isEnabled());
        window.optType.setValue(WardRequestWindow::OptConfinedPatients, false);
        // Clearing the only chosen option leaves no classification, and Enter in the name box then
        // asks for one.
        ASSERT_EQ(window.optType.chosenIndex(), -1);
        ui.expectMessage("Please select Patient Classification.").withIcon(ui::Icon::Information).withTitle("Message");
        window.txtPName->setFocus();
        press(Qt::Key_Return);
    });
}

TEST_F(WardPatientTest, AVisitTheRegistryDoesNotHoldCountsAsRevoked)
{
    // Built directly on the test data's connection, without a window.
    WardPatientSelection selection(data.connection(), WardRequestKind::pharmacy());
    // A number absent from the registry counts as revoked; the open visit with spaces on both
    // sides does not.
    EXPECT_TRUE(selection.IsRegistrationRevoked("999999X"));
    EXPECT_TRUE(selection.IsRegistrationRevoked(RevokedVisit));
    EXPECT_FALSE(selection.IsRegistrationRevoked(" " + HmoVisit + " "));
}
