// The list of cash patients with receipts: a receipt opened in cash mode for each category, a patient
// who is not the receipt's refused, search texts bound as typed; the receipt's name as a search text;
// and the list of deposits behind the main window's deposit alert.
#include "PendingFixture.h"
#include "app/frmMainMenu.h"
#include "inpatient/frmRequest.h"
#include "lookup/frmPatientList.h"
#include "outpatient/PendingWork.h"
#include "outpatient/frmListCashComm.h"
#include "outpatient/frmListDeposits.h"
#include "outpatient/frmOutRequest.h"

#include <QRegularExpression>

namespace {

constexpr int ColOrNumber = 1;

class CashReceiptList : public PendingWorkTest
{
protected:
    void openList() { MainMenuTargets::open(MainMenuTargets::program().frmListCashComm); }

    static void chooseReceipt(frmListCashComm &list, const QString &orNumber, int category)
    {
        const int row = rowOf(*list.grdTable, ColOrNumber, orNumber);
        ASSERT_GT(row, 0) << orNumber.toStdString();
        list.grdTable->setRow(row);
        list.cmbSearch->setListIndex(category);
    }
};

// Each category confirms the patient in its own picker and opens its request window in cash mode with
// the receipt number, the patient's boxes and the receipt's doctor; the list closes first.
TEST_F(CashReceiptList, aReceiptOpensTheRequestWindowInCashModeForEachCategory)
{
    addReceipt(QStringLiteral("OR0020001"), QStringLiteral("0000110"), QStringLiteral("YUMUL, TERESITA DIZON"),
               QStringLiteral("121"));
    addReceipt(QStringLiteral("OR0020002"), QStringLiteral("0000102"), QStringLiteral("SORIANO, LETICIA GARCIA"),
               QStringLiteral("101"));
    signIn();

    // Walk-in: the walk-in picker lists the receipt's last name.
    ui.onModal<frmListCashComm>([](frmListCashComm &list) {
        EXPECT_EQ(list.windowTitle(), "List of Cash Patients with ORNumber");
        EXPECT_EQ(list.cmbSearch->text(), "Walk-In");
        EXPECT_EQ(list.grdTable->TextMatrix(0, 8).trimmed(), "Requesting Doctor");
        EXPECT_EQ(rowOf(*list.grdTable, ColOrNumber, QStringLiteral("OR0012346")), -1)
            << "a receipt already entered is not listed";
        const QString amount
            = list.grdTable->TextMatrix(rowOf(*list.grdTable, ColOrNumber, QStringLiteral("OR0012345")), 5);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}(,\\d{3})*\\.\\d\\d$")).match(amount).hasMatch())
            << "money in its display format: " << amount.toStdString();
        chooseReceipt(list, QStringLiteral("OR0012345"), 0);
        list.cmdSelect->click();
    });
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.txtSearch->text(), "RAMIREZ");
        picker.cmdSelect->click();
    });
    ui.onModal<frmOutRequest>([](frmOutRequest &form) {
        EXPECT_FALSE(ui::DefaultInstance<frmListCashComm>().isLoaded());
        EXPECT_TRUE(form.CashBasis);
        EXPECT_EQ(form.txtOrNo->text(), "OR0012345");
        EXPECT_EQ(QStringList({form.txtHospNum->text(), form.txtIdNum->text(), form.txtLname->text(),
                               form.txtRoom->text(), form.txtDoctorID->text()}),
                  QStringList({"W1001", "W1001", "RAMIREZ", "OPD", "1005"}));
        form.forceUnload();
    });
    openList();
    ui.verify();

    // OPD charge: the regular patients' picker lists the receipt's last name.
    ui.onModal<frmListCashComm>([](frmListCashComm &list) {
        chooseReceipt(list, QStringLiteral("OR0020001"), 1);
        list.cmdSelect->click();
    });
    ui.onModal<frmPatientList>([](frmPatientList &picker) {
        EXPECT_EQ(picker.txtSearch->text(), "YUMUL");
        picker.cmdSelect->click();
    });
    ui.onModal<frmOutRequest>([](frmOutRequest &form) {
        EXPECT_TRUE(form.CashBasis);
        EXPECT_EQ(form.txtOrNo->text(), "OR0020001");
        EXPECT_EQ(QStringList({form.txtHospNum->text(), form.txtIdNum->text(), form.txtLname->text()}),
                  QStringList({"0000110", "0000110", "YUMUL"}));
        form.forceUnload();
    });
    openList();
    ui.verify();

    // Confined: the admitted patient picked in the imaging lookup's list; the in-patient window in cash
    // basis, with the admission, its room class and the receipt's doctor.
    ui.onModal<frmListCashComm>([](frmListCashComm &list) {
        chooseReceipt(list, QStringLiteral("OR0020002"), 2);
        emit list.grdTable->DblClick();
    });
    ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &picker) {
        ASSERT_TRUE(picker.cmdSelect->isEnabled());
        picker.cmdSelect->click();
    });
    ui.onModal<frmRequest>([](frmRequest &form) {
        EXPECT_TRUE(form.CashBasis);
        EXPECT_FALSE(form.NurseCommnunication);
        EXPECT_EQ(form.CashOrNum, "OR0020002");
        EXPECT_EQ(form.PatIdNum, "100102");
        EXPECT_EQ(form.txtOrNo->text(), "OR0020002");
        EXPECT_EQ(QStringList({form.txtHospNum->text(), form.txtIdNum->text(), form.txtLname->text(),
                               form.txtRoom->text(), form.txtDoctorID->text()}),
                  QStringList({"0000102", "100102", "SORIANO", "P305", "1005"}));
        EXPECT_EQ(form.requestingDoctorCode(), "1005") << "the doctor shown is the doctor saved";
        form.forceUnload();
    });
    openList();
    ui.verify();
}

// A patient chosen in the picker who is not the receipt's is refused; the list stays open with its rows.
TEST_F(CashReceiptList, aPatientWhoIsNotTheReceiptsIsRefused)
{
    signIn();
    ui.onModal<frmListCashComm>([this](frmListCashComm &list) {
        chooseReceipt(list, QStringLiteral("OR0012345"), 0);
        ui.onModal<frmPatientList>([](frmPatientList &picker) {
            picker.txtSearch->setText(QStringLiteral("VALDEZ"));
            QTest::keyClick(picker.txtSearch.get(), Qt::Key_Return);
            picker.cmdSelect->click();
        });
        ui.expectMessage(QStringLiteral("The receipt OR0012345 was paid for RAMIREZ, ELENA SISON, not for the patient "
                                        "chosen (VALDEZ, ARNOLD - W1002). Choose the patient the receipt names."));
        list.cmdSelect->click();
        EXPECT_TRUE(list.isLoaded());
        EXPECT_GT(rowOf(*list.grdTable, ColOrNumber, QStringLiteral("OR0012345")), 0);
        list.cmdClose->click();
    });
    openList();
    ui.verify();
    EXPECT_FALSE(ui::DefaultInstance<frmOutRequest>().isLoaded());
}

// The search text goes to the procedure as typed: an apostrophe finds O'BRIEN, "%" and "_" are
// literal, and a search that finds nothing clears the list, says so and leaves Select disabled.
TEST_F(CashReceiptList, searchTextsAreBoundAsTyped)
{
    addReceipt(QStringLiteral("OR0020001"), QStringLiteral("0000111"), QStringLiteral("O'BRIEN, MICHAEL SANTOS"),
               QStringLiteral("121"));
    signIn();
    ui.onModal<frmListCashComm>([this](frmListCashComm &list) {
        const auto search = [&list](const QString &text) {
            list.txtSearch->setText(text);
            QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
            QStringList receipts;
            for (int row = 1; row < list.grdTable->Rows(); ++row) {
                receipts << list.grdTable->TextMatrix(row, ColOrNumber);
            }
            receipts.removeDuplicates();
            receipts.sort();
            return receipts;
        };
        EXPECT_EQ(search(QStringLiteral("O'BR")), QStringList({"OR0020001"}));
        EXPECT_TRUE(list.cmdSelect->isEnabled());
        for (const char *nothing : {"O'BR%", "%", "_", "' OR '1'='1", "RAMIREZ'; DELETE FROM tbNucMaster; --"}) {
            ui.expectMessage(QStringLiteral("No receipt was found.")).withTitle("Message");
            EXPECT_EQ(search(QString::fromLatin1(nothing)), QStringList({""})) << nothing;
            EXPECT_FALSE(list.cmdSelect->isEnabled()) << nothing;
        }
        EXPECT_EQ(search(QStringLiteral("OR001")), QStringList({"OR0012345"}));
        EXPECT_EQ(search(QString()), QStringList({"OR0012345", "OR0020001"}));
        list.cmdClose->click();
    });
    openList();
    ui.verify();
}

TEST(ReceiptPatient, nameSearchTextAndMatch)
{
    EXPECT_EQ(PendingWork::nameSearchText(QStringLiteral("  DELA CRUZ , JUAN, JR.")), "DELA CRUZ");
    EXPECT_EQ(PendingWork::nameSearchText(QStringLiteral(" MADONNA ")), "MADONNA");
    EXPECT_EQ(PendingWork::nameSearchText(QString()), "");
    struct Case
    {
        const char *receiptName, *receiptHosp, *hosp, *last, *first;
        bool match;
    };
    for (const Case &c : {Case {"RAMIREZ, ELENA SISON", "W1001", "W1001", "X", "Y", true},
                          Case {"RAMIREZ, ELENA SISON", "", "W1009", "ramirez", "Elena", true},
                          Case {"RAMIREZ, ELENA SISON", "W1001", "W1002", "RAMIREZ", "ELENA", true},
                          Case {"RAMIREZ, ELENA SISON", "W1001", "W1002", "RAMIREZ", "ELMER", false},
                          Case {"RAMIREZ, ELENA SISON", "W1001", "W1002", "RAMOS", "ELENA", false},
                          Case {"RAMIREZ", "", "W1002", "RAMIREZ", "", true}, Case {"", "", "W1002", "", "", false}}) {
        EXPECT_EQ(PendingWork::receiptIsPatients(QString::fromLatin1(c.receiptName), QString::fromLatin1(c.receiptHosp),
                                                 QString::fromLatin1(c.hosp), QString::fromLatin1(c.last),
                                                 QString::fromLatin1(c.first)),
                  c.match)
            << c.receiptName << " / " << c.last << ", " << c.first;
    }
}

// The deposit alert shows while open deposits exist and opens their list; with none it hides, and the
// list opens empty.
TEST_F(PendingWorkTest, theDepositAlertOpensTheListOfDeposits)
{
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    ASSERT_TRUE(menu.btnDepositComm->isVisibleTo(&menu));
    ui.onModal<frmListDeposits>([](frmListDeposits &list) {
        EXPECT_EQ(list.grdTable->Rows(), 2);
        EXPECT_EQ(list.grdTable->TextMatrix(0, 1), "Patient Name");
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), "SORIANO, LETICIA GARCIA");
        EXPECT_EQ(list.grdTable->TextMatrix(1, 8), "5,000.00");
        EXPECT_EQ(list.grdTable->ColWidth(1), 3500);
        EXPECT_GE(list.grdTable->ColWidth(11), 1000) << "the width set, or its title's where that is wider";
        emit list.grdTable->DblClick();
        EXPECT_TRUE(list.isLoaded()) << "a row is only read";
        list.btnClose->click();
    });
    menu.btnDepositComm->click();
    ui.verify();

    data.connection().execute(QStringLiteral("UPDATE BILLING..tbPatientDeposit SET Status = 'U'"));
    menu.tmrCheckDeposit_Timer();
    EXPECT_FALSE(menu.btnDepositComm->isVisibleTo(&menu));
    ui.onModal<frmListDeposits>([](frmListDeposits &list) {
        EXPECT_EQ(list.grdTable->Rows(), 2);
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), "");
        list.btnClose->click();
    });
    MainMenuTargets::open(MainMenuTargets::program().frmListDeposits);
    ui.verify();
}

} // namespace
