// The list of pending ward requests: processing in-patient and out-patient requests into their request
// windows until the main window's alert goes off, revoking with a question and a truthful answer, an
// empty list, a patient who cannot be found, and an open request window that is not re-targeted.
#include "PendingFixture.h"
#include "app/frmMainMenu.h"
#include "inpatient/frmRequest.h"
#include "outpatient/frmNurseCommunication.h"
#include "outpatient/frmOutRequest.h"

namespace {

// Grid column indices: column 2 is titled " Adm.No. " and column 10 holds the request number used
// to find rows.
constexpr int ColIdNum = 2;
constexpr int ColRequestNum = 10;

// A failed ASSERT_GT returns only from this helper, so the calling lambda goes on with whatever
// row was selected before.
void chooseRequest(frmNurseCommunication &list, const QString &requestNum)
{
    const int row = PendingWorkTest::rowOf(*list.grdTable, ColRequestNum, requestNum);
    ASSERT_GT(row, 0) << requestNum.toStdString();
    list.grdTable->setRow(row);
}

class WardRequestList : public PendingWorkTest
{
protected:
    // Reads the stored status straight from the table: blank while pending, "X" once saved through
    // a request window, "R" once revoked.
    QString status(const QString &requestNum)
    {
        return data
            .scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                    {requestNum})
            .toString();
    }

    // Opens the list without the main menu's button, so it works even when the alert is off and
    // that button is hidden or disabled.
    void openList() { MainMenuTargets::open(MainMenuTargets::program().frmNurseCommunication); }
};

// Through the windows: the alert, a pending in-patient request processed and saved, an out-patient one
// likewise, the last one revoked; the alert goes off when the list closes on an empty list.
TEST_F(WardRequestList, aClerkWorksThroughThePendingRequestsUntilTheAlertGoesOff)
{
    // The out-patient request is added before signIn, and the alert is expected to be on right
    // away.
    addOutPatientWardRequest();
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    ASSERT_TRUE(alertShown());

    // The handler is registered before the button click that shows the list modally, and it runs
    // while that modal is up.
    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        EXPECT_EQ(list.windowTitle(), "Nurse Communication File");
        // One title row plus three pending requests: WR-000102 and WR-000103 from the demo data
        // and the added WR-O1.
        EXPECT_EQ(list.grdTable->Rows(), 4);
        EXPECT_EQ(list.grdTable->Cols(), 13);
        EXPECT_EQ(list.grdTable->TextMatrix(0, ColIdNum), " Adm.No. ");
        EXPECT_GE(list.grdTable->ColWidth(6), 2000) << "as set, or wider for a longer exam name";
        chooseRequest(list, QStringLiteral("WR-000102"));
        emit list.grdTable->DblClick();
    });
    menu.btnCommunication->click();
    frmRequest &inPatient = ui::DefaultInstance<frmRequest>();
    // WR-000102 is of type "I", so processing it opens frmRequest rather than frmOutRequest, and
    // the list closes first.
    ASSERT_TRUE(inPatient.isOpenModeless()) << "the in-patient window opens modeless, the list closed";
    EXPECT_FALSE(ui::DefaultInstance<frmNurseCommunication>().isLoaded());
    EXPECT_TRUE(inPatient.NurseCommnunication);
    EXPECT_EQ(inPatient.PatIdNum, "100102");
    EXPECT_EQ(inPatient.RequestingNurse, "3102");
    EXPECT_EQ(inPatient.NursingRemarks, "PATIENT IS ON METHIMAZOLE");
    EXPECT_EQ(inPatient.Classification, "ROUTINE");
    EXPECT_EQ(inPatient.grdPackage->TextMatrix(1, ChargeGrid::ColCode), "102");
    EXPECT_TRUE(alertShown()) << "the request stays pending until it is saved";
    // The message is expected before the click because Save shows it during cmdSave's handler.
    ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!"));
    inPatient.cmdSave->click();
    EXPECT_FALSE(inPatient.isLoaded());
    EXPECT_EQ(status(QStringLiteral("WR-000102")), "X");

    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        // Once saved as "X", the request is no longer read into the list.
        EXPECT_EQ(PendingWorkTest::rowOf(*list.grdTable, ColRequestNum, QStringLiteral("WR-000102")), -1);
        chooseRequest(list, QStringLiteral("WR-O1"));
        list.btnProcess->click();
    });
    menu.btnCommunication->click();
    frmOutRequest &outPatient = ui::DefaultInstance<frmOutRequest>();
    ASSERT_TRUE(outPatient.isOpenModeless());
    // NurseCommnunication set and CashBasis cleared is the out-patient window's ward-request mode,
    // as opposed to its cash mode.
    EXPECT_TRUE(outPatient.NurseCommnunication && !outPatient.CashBasis) << "the ward-request mode";
    EXPECT_EQ(outPatient.IdNumber, "500101B");
    EXPECT_EQ(outPatient.txtIdNum->text(), "500101B");
    EXPECT_EQ(outPatient.RequestingNurse, "3101");
    EXPECT_EQ(outPatient.grdPackage->TextMatrix(1, ChargeGrid::ColCode), "102");
    ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!"));
    outPatient.cmdSave->click();
    EXPECT_FALSE(outPatient.isLoaded());
    EXPECT_EQ(status(QStringLiteral("WR-O1")), "X");
    // The alert stays on because WR-000103 is still pending.
    EXPECT_TRUE(alertShown());

    ui.onModal<frmNurseCommunication>([this](frmNurseCommunication &list) {
        // Only the title row and WR-000103 are left.
        ASSERT_EQ(list.grdTable->Rows(), 2);
        chooseRequest(list, QStringLiteral("WR-000103"));
        ui.expectMessage(QStringLiteral("Requested procedure successfully revoked.")).withTitle("Message");
        list.btnCancel->click();
        // The grid still has two rows after the revoke because an empty list keeps one blank line
        // below the titles, and Process is disabled on it.
        EXPECT_EQ(list.grdTable->Rows(), 2) << "the titles and one empty line";
        EXPECT_EQ(list.grdTable->TextMatrix(1, ColRequestNum), "") << "the revoked row is gone";
        EXPECT_FALSE(list.btnProcess->isEnabled());
        list.btnClose->click();
    });
    menu.btnCommunication->click();
    ui.verify();
    EXPECT_EQ(status(QStringLiteral("WR-000103")), "R");
    // The alert turns off when the emptied list closes, not at the next timer tick, and the alert
    // button is also disabled.
    EXPECT_FALSE(alertShown()) << "closing the emptied list turns the alert off at once";
    EXPECT_FALSE(menu.btnCommunication->isEnabled());
}

// Enter on a chosen request does what a double-click does: its request window opens, the list closed.
TEST_F(WardRequestList, enterOnAChosenRequestProcessesItAsADoubleClickDoes)
{
    signIn();
    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        chooseRequest(list, QStringLiteral("WR-000102"));
        list.grdTable->setFocus();
        // Return on the focused grid is routed to the same processing as a double-click.
        QTest::keyClick(list.grdTable.get(), Qt::Key_Return);
    });
    ui::DefaultInstance<frmMainMenu>().btnCommunication->click();
    EXPECT_TRUE(ui::DefaultInstance<frmRequest>().isOpenModeless());
    EXPECT_EQ(ui::DefaultInstance<frmRequest>().PatIdNum, "100102");
    EXPECT_FALSE(ui::DefaultInstance<frmNurseCommunication>().isLoaded());
}

// Revoke acts at once, without a question; a request revoked or processed elsewhere meanwhile is not
// reported revoked.
TEST_F(WardRequestList, revokeActsAtOnceAndSaysWhatItDid)
{
    signIn();
    ui.onModal<frmNurseCommunication>([this](frmNurseCommunication &list) {
        chooseRequest(list, QStringLiteral("WR-000102"));
        // Changing the status behind the open list stands for another workstation; Revoke must
        // re-check the row, report it processed and leave "X" as it is.
        data.connection().execute(QStringLiteral(
            "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = 'WR-000102'"));
        ui.expectMessage(QStringLiteral("Request WR-000102 (THYROID SCAN (TC-99M PERTECHNETATE)) was processed on "
                                        "another workstation. Nothing was revoked."));
        list.btnCancel->click();
        EXPECT_EQ(status(QStringLiteral("WR-000102")), "X");
        EXPECT_EQ(list.grdTable->Rows(), 2);
        // After the refusal the list is read again, so WR-000103 moves up to row 1.
        EXPECT_EQ(list.grdTable->TextMatrix(1, ColRequestNum), "WR-000103");
        list.btnClose->click();
    });
    openList();
    ui.verify();
    // WR-000103 is still pending, so the alert stays on.
    EXPECT_TRUE(alertShown());
}

// An empty list's buttons and double-click do nothing; a ward request whose admission or visit does
// not exist is reported and the list stays open.
TEST_F(WardRequestList, anEmptyListDoesNothingAndAnUnknownPatientIsReported)
{
    // Every demo request is marked revoked, so nothing is pending and the alert is off once signed
    // in.
    data.connection().execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R'"));
    signIn();
    EXPECT_FALSE(alertShown());
    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        EXPECT_EQ(list.grdTable->Rows(), 2);
        EXPECT_EQ(list.grdTable->TextMatrix(0, 3).trimmed(), "Patient Name");
        EXPECT_FALSE(list.btnProcess->isEnabled());
        EXPECT_FALSE(list.btnCancel->isEnabled());
        // The handlers are called directly because clicking a disabled button does nothing, so
        // this checks that the handlers themselves cope with an empty list.
        list.btnProcess_Click();
        list.btnCancel_Click();
        emit list.grdTable->DblClick();
        EXPECT_TRUE(list.isLoaded());
        list.btnClose->click();
    });
    openList();
    ui.verify();

    // Both hospital numbers exist but the admission and visit numbers do not; the "I" and "O"
    // types send each lookup to its own kind of record.
    addWardRequest(QStringLiteral("WR-I9"), QStringLiteral("999999"), QStringLiteral("0000102"), QStringLiteral("I"));
    addWardRequest(QStringLiteral("WR-O9"), QStringLiteral("599999B"), QStringLiteral("0000109"), QStringLiteral("O"));
    ui.onModal<frmNurseCommunication>([this](frmNurseCommunication &list) {
        chooseRequest(list, QStringLiteral("WR-I9"));
        // Each expected message is queued just before the click that shows it, so they are matched
        // in order.
        ui.expectMessage(QStringLiteral("There is no admission numbered '999999'."));
        list.btnProcess->click();
        chooseRequest(list, QStringLiteral("WR-O9"));
        ui.expectMessage(QStringLiteral("There is no out-patient visit numbered '599999B'."));
        list.btnProcess->click();
        EXPECT_TRUE(list.isLoaded());
        list.btnClose->click();
    });
    openList();
    ui.verify();
    EXPECT_FALSE(ui::DefaultInstance<frmRequest>().isLoaded());
    EXPECT_FALSE(ui::DefaultInstance<frmOutRequest>().isLoaded());
}

// A second request processed while the first one's window is open unsaved brings that window forward
// and leaves it on its own request.
TEST_F(WardRequestList, anOpenWardRequestIsBroughtForwardNotRetargeted)
{
    // The first Process opens frmRequest modeless on WR-000102 and leaves it unsaved.
    signIn();
    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        chooseRequest(list, QStringLiteral("WR-000102"));
        list.btnProcess->click();
    });
    openList();
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    ASSERT_TRUE(form.isOpenModeless());
    ui.onModal<frmNurseCommunication>([](frmNurseCommunication &list) {
        chooseRequest(list, QStringLiteral("WR-000103"));
        list.btnProcess->click();
    });
    openList();
    // The second Process, for WR-000103, finds the window already open and leaves it on 100102 and
    // nurse 3102, the first request's values, rather than reloading it.
    EXPECT_TRUE(form.isOpenModeless());
    EXPECT_EQ(form.PatIdNum, "100102");
    EXPECT_EQ(form.txtIdNum->text(), "100102");
    EXPECT_EQ(form.RequestingNurse, "3102");
    // Closes the unsaved window without Save so no charge is written.
    form.forceUnload();
}

} // namespace
