// The lists of pending work ask the right of the request window they lead into before they act: the
// ward requests' Process (button and double-click) and Revoke, by the request's patient type, and the
// cash receipts' Select, by the category chosen. Refused: the side-bar's "Access denied", the list
// stays open, nothing opens and nothing is written.
#include "PendingFixture.h"
#include "app/frmMainMenu.h"
#include "inpatient/frmRequest.h"
#include "outpatient/frmListCashComm.h"
#include "outpatient/frmNurseCommunication.h"
#include "outpatient/frmOutRequest.h"

namespace {

constexpr int ColRequestNum = 10;
constexpr int ColOrNumber = 1;

// The demo's encoder: result entry and reports, neither out-patient (2) nor in-patient (3) charges.
class EncoderAtThePendingLists : public PendingWorkTest
{
protected:
    EncoderAtThePendingLists()
        : PendingWorkTest(QStringLiteral("1204"))
    { }
};

void expectAccessDenied(ScriptedUi &ui)
{
    ui.expectMessage(QStringLiteral("Access denied"))
        .withIcon(ui::Icon::Critical)
        .withButtons(ui::Buttons::OK)
        .withTitle(QStringLiteral("Vintrel"));
}

// Through the windows: the alert bell, then every act on an in-patient and an out-patient request.
TEST_F(EncoderAtThePendingLists, processAndRevokeAreRefusedAndNothingIsWritten)
{
    addOutPatientWardRequest();
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    ASSERT_TRUE(alertShown());
    const QString before = data.contents();

    ui.onModal<frmNurseCommunication>([this](frmNurseCommunication &list) {
        for (const QString &request : {QStringLiteral("WR-000102"), QStringLiteral("WR-O1")}) {
            SCOPED_TRACE(request.toStdString());
            const int row = rowOf(*list.grdTable, ColRequestNum, request);
            ASSERT_GT(row, 0);
            list.grdTable->setRow(row);
            const std::function<void()> acts[]
                = {[&list] { list.btnProcess->click(); }, [&list] { emit list.grdTable->DblClick(); },
                   [&list] {
                       list.btnCancel->click();
                   }};
            for (const auto &act : acts) {
                expectAccessDenied(ui);
                act();
                ui.verify();
                EXPECT_TRUE(list.isLoaded()) << "the list stays open";
            }
        }
        list.btnClose->click();
    });
    menu.btnCommunication->click();
    EXPECT_FALSE(ui::DefaultInstance<frmRequest>().isLoaded());
    EXPECT_FALSE(ui::DefaultInstance<frmOutRequest>().isLoaded());
    EXPECT_EQ(ui.modalsShown().filter(QStringLiteral("frmNurseCommunication")).size(), 1);
    EXPECT_EQ(data.contents(), before) << "nothing written";
    EXPECT_TRUE(alertShown()) << "both requests still pending";
}

// The in-patient right alone processes an in-patient request and is refused an out-patient one.
TEST_F(EncoderAtThePendingLists, eachRequestAsksTheRightOfItsOwnRequestWindow)
{
    addOutPatientWardRequest();
    signIn();
    data.connection().execute(
        QStringLiteral("UPDATE tbNuclearUserRights SET EmployeeRights = '|3' WHERE EmployeeID = '1204'"));
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();

    ui.onModal<frmNurseCommunication>([this](frmNurseCommunication &list) {
        list.grdTable->setRow(rowOf(*list.grdTable, ColRequestNum, QStringLiteral("WR-O1")));
        expectAccessDenied(ui);
        list.btnProcess->click();
        ui.verify();
        list.grdTable->setRow(rowOf(*list.grdTable, ColRequestNum, QStringLiteral("WR-000102")));
        list.btnProcess->click();
    });
    menu.btnCommunication->click();
    frmRequest &inPatient = ui::DefaultInstance<frmRequest>();
    EXPECT_TRUE(inPatient.isOpenModeless());
    EXPECT_EQ(inPatient.PatIdNum, "100102");
    inPatient.forceUnload();
}

// The cash list leads the confined category into the in-patient window: a clerk with the out-patient
// right alone is refused it before any patient is asked for.
TEST_F(EncoderAtThePendingLists, aConfinedReceiptAsksTheInPatientRight)
{
    addReceipt(QStringLiteral("OR0020002"), QStringLiteral("0000102"), QStringLiteral("SORIANO, LETICIA GARCIA"),
               QStringLiteral("101"));
    signIn();
    data.connection().execute(
        QStringLiteral("UPDATE tbNuclearUserRights SET EmployeeRights = '|2' WHERE EmployeeID = '1204'"));
    const QString before = data.contents();
    ui.onModal<frmListCashComm>([this](frmListCashComm &list) {
        list.grdTable->setRow(rowOf(*list.grdTable, ColOrNumber, QStringLiteral("OR0020002")));
        list.cmbSearch->setListIndex(2);
        expectAccessDenied(ui);
        list.cmdSelect->click();
        ui.verify();
        EXPECT_TRUE(list.isLoaded());
        list.cmdClose->click();
    });
    ui::DefaultInstance<frmMainMenu>().mnuOPDCashEntry->trigger();
    EXPECT_EQ(ui.modalsShown().filter(QStringLiteral("frmCatalogList")).size(), 0) << "no patient picker";
    EXPECT_FALSE(ui::DefaultInstance<frmRequest>().isLoaded());
    EXPECT_EQ(data.contents(), before);
}

} // namespace
