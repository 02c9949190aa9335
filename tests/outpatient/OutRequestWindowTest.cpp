// The out-patient request window: its three modes and their loads, closing and the exit question,
// what one opening leaves the next, a second opening while a ward request is open, and the
// requesting doctor found by its boxes and its button.
#include "OutRequestFixture.h"
#include "core/Globals.h"
#include "outpatient/OutRequestEntry.h"
#include "platform/suite/CatalogList.h"
#include "support/Keyboard.h"

#include <QApplication>

namespace {

using Col = ChargeGrid::Column;
constexpr int WardRequestColumn = 12;

QStringList lineCells(frmOutRequest &form, int row)
{
    QStringList cells;
    for (int col : {int(Col::ColDepartment), int(Col::ColCode), int(Col::ColParticular), int(Col::ColType),
                    int(Col::ColPrice), int(Col::ColQuantity), int(Col::ColAmount), WardRequestColumn}) {
        cells << form.grdPackage->TextMatrix(row, col);
    }
    return cells;
}

} // namespace

TEST_F(OutRequestTest, ChargeModeShowsTheVisitItsPatientAndDoctorAndClosesWithoutAQuestion)
{
    frmOutRequest &form = loadCharge(Visit);
    EXPECT_EQ(form.windowTitle(), "RequestEntry");
    EXPECT_EQ(form.lblBanner->text(), "OutPatient Request Entry");
    EXPECT_TRUE(form.lblOrNum->isHidden()) << "no receipt outside the cash mode";
    const QStringList boxes {form.txtLname->text(),  form.txtFname->text(),     form.txtMname->text(),
                             form.txtSex->text(),    form.txtBloodType->text(), form.txtHospNum->text(),
                             form.txtIdNum->text(),  form.txtAdmDate->text(),   form.txtRoom->text(),
                             form.txtCompany->text()};
    EXPECT_EQ(
        boxes,
        QStringList({"TAN", "LEA", "SY", "F", "A+", "0000109", "500101B", "12/5/2026 8:10:00 AM", "OPD", "ACME CORP"}));
    EXPECT_FALSE(form.txtAge->text().isEmpty());
    // The visit's doctor is what the save sends; the boxes show only a doctor the clerk looks up.
    EXPECT_EQ(form.txtDoctorID->text(), "");
    EXPECT_EQ(form.txtDoctor->text(), "");
    EXPECT_EQ(form.requestingDoctorCode(), "D02");
    EXPECT_FALSE(form.txtCompany->isEnabled());
    EXPECT_TRUE(form.lblOrNum->isHidden());
    EXPECT_FALSE(form.txtOrNo->isEnabled());
    EXPECT_FALSE(form.txtAmount->isEnabled());
    EXPECT_EQ(form.grdPackage->Rows(), 2);
    EXPECT_EQ(form.grdPackage->Cols(), 17);
    EXPECT_EQ(form.txtGross->text(), "0.00");
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_FALSE(form.cmdSavePrint->isEnabled());

    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded()) << "a charge entry closes without a question";
}

// Every mode opens with no cell editor shown; the ward request makes its first line current. The
// editor shows when the clerk enters a cell.
TEST_F(OutRequestTest, NoEditorShowsAtOpening)
{
    const struct
    {
        const char *name;
        std::function<frmOutRequest &()> load;
        bool lineOneCurrent;
    } cases[] = {
        {"charge", [this]() -> frmOutRequest & { return loadCharge(Visit); }, false},
        {"ward request",
         [this]() -> frmOutRequest & {
             return loadWardRequest(Visit, QStringLiteral("3101"), QStringLiteral("FASTING"));
         },
         true},
        {"cash", [this]() -> frmOutRequest & { return loadCash(Receipt); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmOutRequest &form = c.load();
        ui.onModal<frmOutRequest>([&c](frmOutRequest &window) {
            EXPECT_FALSE(window.txtEntry->isVisible());
            EXPECT_FALSE(window.cboEntry->isVisible());
            if (c.lineOneCurrent) {
                EXPECT_EQ(window.grdPackage->Row(), 1);
                EXPECT_EQ(window.grdPackage->Col(), int(Col::ColDepartment));
            }
            window.grdPackage->setFocus();
            window.chargeGrid().grdPackage_Click();
            EXPECT_TRUE(window.txtEntry->isVisible()) << "entering a cell shows its editor";
            window.forceUnload();
        });
        ui::showModal(form);
        ui.verify();
    }
}

TEST_F(OutRequestTest, AVisitThatIsNotFoundIsRefusedAndOpensNothing)
{
    loadCharge(OtherVisit).forceUnload();
    ui.expectMessage("There is no out-patient visit numbered '599999X'.");
    frmOutRequest &form = loadCharge(QStringLiteral("599999X"));
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.IdNumber, "") << "the refused opening leaves nothing for the next";
    ui.verify();

    // Through the way in: the modal show ends at once.
    ui.expectMessage("There is no out-patient visit numbered '599999X'.");
    ui.onModal<frmOutRequest>([](frmOutRequest &) { ADD_FAILURE() << "a refused visit opened the window"; });
    EXPECT_TRUE(OutRequestEntry::openCharge(QStringLiteral("599999X")));
    EXPECT_FALSE(ui::DefaultInstance<frmOutRequest>().isLoaded());
    EXPECT_EQ(loadCharge(Visit).txtLname->text(), "TAN");
}

TEST_F(OutRequestTest, WardRequestModeLoadsTheVisitsPendingExamsAndAsksBeforeClosing)
{
    frmOutRequest &form = loadWardRequest(Visit, QStringLiteral("3101"), QStringLiteral("FASTING"));
    ASSERT_EQ(form.grdPackage->Rows(), 4) << "the title row and the three pending exams of this visit";
    // The ward's exams are nuclear-medicine lines, so they are billed and their ward rows closed.
    EXPECT_EQ(lineCells(form, 1),
              QStringList({"NU", "BS01", "BONE SCAN, WHOLE BODY", "", "5000", "1", "5000", "WR-1"}));
    EXPECT_EQ(lineCells(form, 2),
              QStringList({"NU", "TH02", "THYROID SCAN WITH UPTAKE", "", "3000", "2", "3000", "WR-2"}));
    EXPECT_EQ(lineCells(form, 3), QStringList({"NU", "RS03", "RENAL SCAN (DTPA)", "", "3900", "1", "3900", "WR-3"}));
    EXPECT_EQ(form.txtGross->text(), "11900.00");
    EXPECT_TRUE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.cmdSavePrint->isEnabled());

    const int modals = ui.modalsShown().size();
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No);
    form.cmdClose->click();
    ASSERT_TRUE(form.isLoaded()) << "No keeps the window open";
    EXPECT_EQ(form.grdPackage->Rows(), 4);
    EXPECT_EQ(form.txtGross->text(), "11900.00");
    EXPECT_EQ(ui.modalsShown().size(), modals) << "and opens nothing else";

    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(OutRequestTest, CashModeShowsTheReceiptAndItsTotalAndTheCallersBoxes)
{
    frmOutRequest &form = loadCash(Receipt);
    EXPECT_FALSE(form.lblOrNum->isHidden());
    EXPECT_TRUE(form.txtOrNo->isEnabled());
    EXPECT_EQ(form.txtOrNo->text(), Receipt);
    EXPECT_TRUE(form.txtAmount->isEnabled());
    EXPECT_EQ(form.txtGross->text(), "5,734.57");
    EXPECT_EQ(form.txtAmount->text(), "5,734.57");
    EXPECT_EQ(form.grdPackage->Rows(), 2) << "the lines paid are keyed by the clerk";
    EXPECT_TRUE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.cmdSavePrint->isEnabled());
    EXPECT_EQ(form.txtIdNum->text(), WalkIn);
    EXPECT_EQ(form.txtHospNum->text(), WalkIn);
    EXPECT_EQ(form.requestingDoctorCode(), "D01") << "the receipt's doctor, as the caller shows it";
    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded());

    EXPECT_EQ(loadCash(QStringLiteral("OR0000000")).txtGross->text(), ".00") << "a receipt without lines";
}

// Ward mode, closed unsaved, then charge mode: nothing of the ward request is left.
TEST_F(OutRequestTest, AnOpeningStartsFromWhatItsCallerSets)
{
    frmOutRequest &ward = loadWardRequest(Visit, QStringLiteral("3101"), QStringLiteral("FASTING"));
    ward.txtDoctorID->setText(QStringLiteral("D03"));
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    ward.cmdClose->click();
    ASSERT_FALSE(ward.isLoaded());
    EXPECT_EQ(ward.NursingRemarks, "");
    EXPECT_EQ(ward.RequestingNurse, "");
    EXPECT_FALSE(ward.NurseCommnunication);

    frmOutRequest &charge = loadCharge(OtherVisit);
    EXPECT_EQ(charge.grdPackage->Rows(), 2);
    EXPECT_EQ(charge.grdPackage->TextMatrix(1, Col::ColCode), "");
    EXPECT_EQ(charge.txtGross->text(), "0.00");
    EXPECT_EQ(charge.requestingDoctorCode(), "D01");
    EXPECT_TRUE(charge.lblOrNum->isHidden());
    charge.cmdClose->click();
    EXPECT_FALSE(charge.isLoaded()) << "no exit question is left from the ward request";

    // A cash entry after them keeps neither visit's number.
    frmOutRequest &cash = loadCash(Receipt);
    EXPECT_EQ(cash.IdNumber, "");
    EXPECT_EQ(cash.txtIdNum->text(), WalkIn) << "the cash caller's patient, not a visit";
}

// A second opening while a ward request is open modeless brings that one forward and changes nothing.
TEST_F(OutRequestTest, AnOpenWardRequestIsBroughtForwardNotOverwritten)
{
    ASSERT_TRUE(OutRequestEntry::openWardRequest(Visit, QStringLiteral("3101"), QStringLiteral("FASTING")));
    frmOutRequest &form = ui::DefaultInstance<frmOutRequest>();
    ASSERT_TRUE(form.isOpenModeless());
    const int modals = ui.modalsShown().size();

    EXPECT_FALSE(OutRequestEntry::openWardRequest(OtherVisit, QStringLiteral("3102"), QStringLiteral("NPO")));
    EXPECT_FALSE(OutRequestEntry::openCharge(OtherVisit));
    EXPECT_FALSE(OutRequestEntry::openCash(Receipt, {}));
    EXPECT_EQ(ui.modalsShown().size(), modals);
    EXPECT_EQ(form.IdNumber, Visit);
    EXPECT_EQ(form.NursingRemarks, "FASTING");
    EXPECT_EQ(form.txtIdNum->text(), Visit);
    EXPECT_EQ(form.grdPackage->Rows(), 4);

    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    form.close();
    EXPECT_FALSE(form.isLoaded());
}

// The name box looks a doctor up at every key and makes it the request's doctor without showing its
// code; the code box on Enter; the button at once, with the name box's text or the whole list.
TEST_F(OutRequestTest, RequestingDoctorFoundByTheNameBoxTheCodeBoxAndTheButton)
{
    showOpen(loadCharge(Visit), [this](frmOutRequest &form) {
        // Two doctors start with REY: the key typed after "REY" offers their list.
        form.txtDoctor->setText(QStringLiteral("REY"));
        form.txtDoctor->setFocus();
        form.txtDoctor->setCursorPosition(3);
        pickFromCatalogList(QStringLiteral("NA"));
        keys::type("x");
        EXPECT_EQ(form.txtDoctor->text(), "REYNA,MARIA ");
        EXPECT_EQ(form.txtDoctorID->text(), "") << "the name box leaves the code box";
        EXPECT_EQ(form.requestingDoctorCode(), "D03");

        form.txtDoctorID->setFocus();
        form.txtDoctorID->selectAll();
        keys::type("D01");
        keys::press(Qt::Key_Return);
        EXPECT_EQ(form.txtDoctor->text(), "DR. ANA SANTOS");
        EXPECT_EQ(form.requestingDoctorCode(), "D01");

        form.txtDoctor->setText(QStringLiteral("REYES"));
        form.cmdDoctor->click();
        EXPECT_EQ(form.txtDoctor->text(), "DR. JOSE CRUZ REYES");
        EXPECT_EQ(form.txtDoctorID->text(), "D02");
        EXPECT_EQ(form.requestingDoctorCode(), "D02");

        // The button with an empty name box offers the whole list.
        form.txtDoctor->clear();
        pickFromCatalogList(QStringLiteral("REYNA"));
        form.cmdDoctor->click();
        EXPECT_EQ(form.txtDoctor->text(), "DR. MARIA REYNA");
        EXPECT_EQ(form.requestingDoctorCode(), "D03");

        // A list closed without a choice says so and keeps the doctor.
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) { list.forceUnload(); });
        ui.expectMessage("You must fill in the Requesting Doctor First!");
        form.txtDoctor->setText(QStringLiteral("R"));
        form.cmdDoctor->click();
        EXPECT_EQ(form.requestingDoctorCode(), "D03");
    });
}
