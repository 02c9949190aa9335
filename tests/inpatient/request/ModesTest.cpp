// The request window's three modes and their loads, closing, and the requesting doctor found by
// its name box, its code box and its "..." button.
#include "RequestFixture.h"
#include "inpatient/frmRequest.h"
#include "platform/suite/CatalogList.h"
#include "support/ChargeLineValues.h"

#include <QApplication>
#include <QTest>

namespace {

using Col = ChargeGrid::Column;
// Hidden columns of the in-patient layout.
constexpr int LocationColumn = 11;
// Row 0 of the grid holds the headers, so the regular load reads column 13's header text as
// RoutinePrice, while the ward load reads each line's request number from column 11.
constexpr int RoutinePriceColumn = 13;

} // namespace

// The grid has two rows, the header and one empty line, across 17 columns. The attending doctor
// fills both the code box and the requesting doctor.
TEST_F(RequestTest, RegularLoadShowsThePatientTheAttendingDoctorAndOneEmptyLine)
{
    frmRequest &form = loadRegular(AdmissionB);
    EXPECT_EQ(form.windowTitle(), "Request Entry");
    EXPECT_EQ(form.txtLname->text(), "DELA PAZ");
    EXPECT_EQ(form.txtFname->text(), "ROSA");
    EXPECT_EQ(form.txtMname->text(), "MANALO");
    EXPECT_EQ(form.txtHospNum->text(), "H0001");
    EXPECT_EQ(form.txtIdNum->text(), "260001");
    EXPECT_EQ(form.txtRoom->text(), "301");
    EXPECT_EQ(form.txtAge->text(), "46");
    EXPECT_EQ(form.txtWeight->text(), "58 kg");
    EXPECT_EQ(form.txtHeight->text(), "160 cm");
    EXPECT_EQ(form.txtBloodType->text(), "");
    // The fixture gives this admission the account " - " and an empty company, and the box shows
    // Personal for it. The other admission's box shows its account, ACC-77, and not its company.
    EXPECT_EQ(form.txtCompany->text(), "Personal") << "account \" - \"";
    EXPECT_EQ(form.txtDoctorID->text(), "D01");
    EXPECT_EQ(form.txtDoctor->text(), "SANTOS, ANA LIM");
    EXPECT_EQ(form.requestingDoctorCode(), "D01");
    EXPECT_EQ(form.RoomClass(), "B");
    EXPECT_EQ(form.PatientClass, "B");
    // With no priced line the gross is "0" and both saves stay disabled.
    EXPECT_EQ(form.txtGross->text(), "0");
    EXPECT_EQ(form.grdPackage->Rows(), 2);
    EXPECT_EQ(form.grdPackage->Cols(), 17);
    EXPECT_EQ(form.grdPackage->TextMatrix(0, RoutinePriceColumn), "RoutinePrice");
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_FALSE(form.cmdSavePrint->isEnabled());
    // Outside cash basis the receipt label and its box are hidden, and the box is disabled.
    EXPECT_TRUE(form.lblOrNum->isHidden());
    EXPECT_FALSE(form.txtOrNo->isEnabled());
    EXPECT_TRUE(form.txtOrNo->isHidden()) << "the receipt box goes with its label";

    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded()) << "closing a regular request asks nothing";
    // The window is the shared default instance, so an unload has to clear its inputs. Otherwise
    // the next load would inherit them.
    EXPECT_EQ(form.PatIdNum, "") << "inputs return to their defaults when the window unloads";

    // The same instance loads again for the other admission. Its name, account and class C prove
    // that nothing from the first load lingers.
    frmRequest &other = loadRegular(AdmissionC);
    EXPECT_EQ(other.txtLname->text(), "GARCIA");
    EXPECT_EQ(other.txtCompany->text(), "ACC-77");
    EXPECT_EQ(other.RoomClass(), "C");
}

TEST_F(RequestTest, AnAdmissionThatDoesNotOpenOrARoomWithoutClassPricesAtOpd)
{
    // No admission row matches this number, so the name boxes stay empty and the room class falls
    // back to OPD.
    frmRequest &form = loadRegular(QStringLiteral("999999"));
    EXPECT_EQ(form.txtLname->text(), "");
    EXPECT_EQ(form.RoomClass(), "OPD");
    form.forceUnload();

    // This admission's room ER-2 has no row in the room table, which is the second way to reach
    // OPD pricing.
    data.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H0003"}, {"LastName", "LIM"}, {"FirstName", "KIM"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "260003"}, {"HospNum", "H0003"}, {"AdmDate", "2026-12-02 09:00:00"}, {"RoomID", "ER-2"}});
    EXPECT_EQ(loadRegular(QStringLiteral("260003")).RoomClass(), "OPD") << "a room the room table lacks";
}

TEST_F(RequestTest, WardRequestLoadsTheWardsLinesForThatPatientAndAsksBeforeClosing)
{
    // Each call adds one ward request row. Only the admission, revenue centre, item, description,
    // amount, quantity, request number, classification and status vary between calls.
    const auto wardLine
        = [this](const char *idNum, const char *classification, const char *revenue, const char *item, const char *exam,
                 const char *amount, int quantity, const char *requestNum, const char *status) {
              data.insert("STATION..tbNurseCommunicationFile",
                          {{"RequestNum", requestNum},
                           {"IdNum", idNum},
                           {"HospNum", "H0001"},
                           {"RevenueID", revenue},
                           {"ItemID", item},
                           {"Description", exam},
                           {"Quantity", quantity},
                           {"Amount", amount},
                           {"Classification", classification},
                           {"UserID", "3101"},
                           {"RequestDate", "2026-12-05 09:15:00"},
                           {"RecordStatus", status}});
          };
    // Only W100 and W101 should load. W090 carries status X, W102 has classification CH, and W103
    // belongs to the other admission.
    wardLine("260001", "SP", "NU", "BS01", "BONE SCAN, WHOLE BODY", "4500", 1, "W100", "");
    wardLine("260001", "SP", "UR", "100234", "TECHNETIUM-99M KIT", "850", 2, "W101", "");
    wardLine("260001", "SP", "NU", "TH02", "THYROID SCAN WITH UPTAKE", "1500", 1, "W090", "X");
    wardLine("260001", "CH", "NU", "RS03", "RENAL SCAN (DTPA)", "3800", 1, "W102", "");
    wardLine("260002", "SP", "NU", "RS03", "RENAL SCAN (DTPA)", "3800", 1, "W103", "");

    // The ward mode is set up by hand rather than through loadRegular. NurseCommnunication and
    // Classification are what select the pending lines.
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = AdmissionB;
    form.CashBasis = false;
    form.PatientType = QStringLiteral("I");
    form.NurseCommnunication = true;
    form.RequestingNurse = QStringLiteral("3101");
    form.NursingRemarks = QStringLiteral("FASTING");
    form.Classification = QStringLiteral("SP");
    form.load();

    ASSERT_EQ(form.grdPackage->Rows(), 3) << "the pending lines of this admission and classification";
    // The Type cell stays blank, and the Price and Amount cells both take the ward's amount. The
    // second line's quantity of 2 therefore still shows an amount of 850.
    const QStringList expected[] = {{"NU", "BS01", "BONE SCAN, WHOLE BODY", "", "4500", "1", "4500", "W100"},
                                    {"UR", "100234", "TECHNETIUM-99M KIT", "", "850", "2", "850", "W101"}};
    for (int line = 0; line < 2; ++line) {
        const int cols[] = {Col::ColDepartment, Col::ColCode,     Col::ColParticular, Col::ColType,
                            Col::ColPrice,      Col::ColQuantity, Col::ColAmount,     LocationColumn};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(form.grdPackage->TextMatrix(line + 1, cols[i]), expected[line][i]) << line << "," << cols[i];
        }
    }
    // The gross adds the Amount cells, not price times quantity: 4500 + 850 = 5350.00, not 4500 +
    // 1700.
    EXPECT_EQ(form.txtGross->text(), "5350.00");
    EXPECT_TRUE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.cmdSavePrint->isEnabled());
    EXPECT_EQ(form.chargeGrid().codedLines().size(), 2);

    // A ward request asks before closing. The scripted No must leave the window loaded with both
    // lines.
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No)
        .withIcon(ui::Icon::Question)
        .withButtons(ui::Buttons::YesNo)
        .withTitle("Message");
    form.cmdClose->click();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.grdPackage->Rows(), 3) << "No keeps the request open with its lines";
    // Yes unloads the window, and NurseCommnunication returns to false, so the next open is
    // regular.
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.NurseCommnunication);

    // The next regular opening starts clean: no ward lines, no question.
    frmRequest &regular = loadRegular(AdmissionB);
    EXPECT_EQ(regular.grdPackage->Rows(), 2);
    regular.cmdClose->click();
    EXPECT_FALSE(regular.isLoaded());
}

// Each test builds a fresh fixture, so no ward rows exist here at all. Unlike the regular mode,
// this mode enables Save with no lines and still asks on closing.
TEST_F(RequestTest, AWardRequestWithoutPendingLinesOpensEmptyWithBothSavesEnabled)
{
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = AdmissionC;
    form.NurseCommnunication = true;
    form.Classification = QStringLiteral("SP");
    form.load();
    EXPECT_EQ(form.grdPackage->Rows(), 2);
    EXPECT_EQ(form.txtGross->text(), "0");
    EXPECT_TRUE(form.cmdSave->isEnabled());
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    form.cmdClose->click();
}

TEST_F(RequestTest, CashBasisShowsTheReceiptAndItsPaidTotal)
{
    // Two receipt rows under OR5001 for 260002, of 1000 and 500, give a paid total of 1,500.00.
    for (const char *amount : {"1000", "500"}) {
        data.insert("BILLING..tbCashReceipt",
                    {{"ORNumber", "OR5001"},
                     {"TransDate", "2026-12-05 10:00:00"},
                     {"IdNum", "260002"},
                     {"RevenueID", "NU"},
                     {"ItemID", "BS01"},
                     {"Amount", amount}});
    }
    // The admission number and the mode must be set before the hospital number is written, because
    // that write is what loads the window.
    const auto openCash = [](const QString &orNumber) -> frmRequest & {
        frmRequest &form = ui::DefaultInstance<frmRequest>();
        form.CashOrNum = orNumber;
        form.CashBasis = true;
        form.PatientType = QStringLiteral("I");
        form.PatIdNum = AdmissionC;
        form.txtHospNum->setText(QStringLiteral("H0002")); // the caller's first write loads the window
        return form;
    };
    frmRequest &form = openCash(QStringLiteral("OR5001"));
    EXPECT_EQ(form.txtLname->text(), "GARCIA") << "the admission number was set before the first write";
    EXPECT_FALSE(form.lblOrNum->isHidden());
    EXPECT_TRUE(form.txtOrNo->isEnabled());
    EXPECT_TRUE(form.txtAmount->isEnabled());
    EXPECT_EQ(form.txtOrNo->text(), "OR5001");
    // The paid total is drawn with group separators, unlike the 5350.00 of a ward request's gross.
    EXPECT_EQ(form.txtGross->text(), "1,500.00");
    EXPECT_EQ(form.txtAmount->text(), "1,500.00");
    EXPECT_TRUE(form.cmdSave->isEnabled());
    EXPECT_EQ(form.grdPackage->Rows(), 2) << "paid exams are not turned into lines";
    form.cmdClose->click();
    EXPECT_FALSE(form.isLoaded()) << "closing a cash-basis request asks nothing";

    // OR9999 has no receipt rows, so the paid total is empty and drawn as ".00" in both boxes.
    frmRequest &unpaid = openCash(QStringLiteral("OR9999"));
    EXPECT_EQ(unpaid.txtGross->text(), ".00");
    EXPECT_EQ(unpaid.txtAmount->text(), ".00");
    // The lines keyed against the receipt add up in the receipt's format: the box never changes it.
    unpaid.chargeGrid().addLine(chargeLine("NU", "101", "BONE SCAN", "3500.00", "1", "3500.00"));
    // The gross is recomputed explicitly after the line is added. Only the gross box follows the
    // line, while the amount box keeps the receipt's total.
    unpaid.ComputeGrossTotal();
    EXPECT_EQ(unpaid.txtGross->text(), "3,500.00");
    EXPECT_EQ(unpaid.txtAmount->text(), ".00");
    unpaid.forceUnload();
}

TEST_F(RequestTest, TheDoctorIsFoundByNameBoxCodeBoxAndButton)
{
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = AdmissionB;
    // Every step runs in this callback once showModal, at the end of the test, shows the window.
    // The callback's last step closes the window so that showModal returns.
    ui.onModal<frmRequest>([this](frmRequest &window) {
        // The name box searches at every key with the text before it; two doctors start with REY.
        window.txtDoctor->setText(QStringLiteral("REY"));
        window.txtDoctor->setFocus();
        window.txtDoctor->setCursorPosition(3);
        // The next pick list is scripted to type ES and take the first row. Typing x into the name
        // box then opens the search on REY, which matches two doctors.
        pickFromCatalogList("ES");
        type("x");
        EXPECT_EQ(window.txtDoctor->text(), "REYES,JOSE CRUZ");
        EXPECT_EQ(window.requestingDoctorCode(), "D02");
        EXPECT_EQ(window.txtDoctorID->text(), "D01") << "the name box leaves the code box";

        // The code box: Enter with a known code, and the focus moves on.
        window.txtDoctorID->setFocus();
        window.txtDoctorID->setText(QStringLiteral("D03"));
        // Enter with a known code fills the name without a list and moves the focus to the name
        // box.
        press(Qt::Key_Return);
        EXPECT_EQ(window.txtDoctor->text(), "DR. MARIA REYNA");
        EXPECT_EQ(window.txtDoctorID->text(), "D03");
        EXPECT_EQ(window.requestingDoctorCode(), "D03");
        EXPECT_EQ(QApplication::focusWidget(), window.txtDoctor.get());

        // The button with the name box's text; one doctor is SANTOS.
        window.txtDoctor->setText(QStringLiteral("SANTOS"));
        // No list is scripted here: a single match fills both boxes directly. The name comes back
        // in a different form from the one the regular load shows.
        window.cmdDoctor->click();
        EXPECT_EQ(window.txtDoctor->text(), "DR. ANA LIM SANTOS");
        EXPECT_EQ(window.txtDoctorID->text(), "D01");
        EXPECT_EQ(window.requestingDoctorCode(), "D01");

        // The button with an empty name box opens the whole list; a doctor picked there fills both boxes.
        window.txtDoctor->clear();
        // The list is modal, so the pick has to be scripted before the button opens it.
        pickFromCatalogList("REYNA");
        window.cmdDoctor->click();
        EXPECT_EQ(window.txtDoctor->text(), "DR. MARIA REYNA");
        EXPECT_EQ(window.requestingDoctorCode(), "D03");

        // A list closed without a choice, from the code box and from the button.
        for (int way = 0; way < 2; ++way) {
            ui.onModal<Corvane_Catalog::frmCatalogList>(
                [](Corvane_Catalog::frmCatalogList &list) { list.cmdCancel->click(); });
            ui.expectMessage("You must fill in the Requesting Doctor First!")
                .withIcon(ui::Icon::Critical)
                .withTitle("DoctorId");
            if (way == 0) {
                window.txtDoctorID->setFocus();
                window.txtDoctorID->clear();
                press(Qt::Key_Return);
            } else {
                window.txtDoctor->clear();
                window.cmdDoctor->click();
            }
        }
        // D03 is the code left by the whole-list pick above. Neither cancelled search replaced it.
        EXPECT_EQ(window.requestingDoctorCode(), "D03") << "a cancelled search changes nothing";
        window.cmdClose->click();
    });
    ui::showModal(form);
}
