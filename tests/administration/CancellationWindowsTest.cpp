// The cancellation search and cancellation windows as a clerk uses them: search, select, cancel and
// start afresh; leaving without a change; the opening gate; refusals with their messages.
#include "CancellationFixture.h"
#include "administration/frmCancelRequest.h"
#include "administration/frmCancellation.h"
#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"

#include <QTest>

namespace {

// Column 11 of the search grid holds the item code, which chooseItem and the tests compare as
// exact text such as "0001" or "PH100".
constexpr int ItemColumn = 11; // the search grid's item code column
// The column hasLines reads on row 1: an empty cell there means the list holds no found line, only
// the blank one an empty list shows.
constexpr int KeyColumn = 15;

// Adds helpers that drive the search window through its widgets as a clerk would, and readers for
// the windows shown and for a request line's stored status.
class WindowsTest : public CancellationTest
{
protected:
    // Types a search into the window's box and presses Enter.
    static void search(frmCancelRequest &window, const QString &text)
    {
        // Clearing first makes each search replace the box text instead of appending to the
        // previous search.
        window.txtSearch->clear();
        // Typed key by key, so the window gets the same key events as from a keyboard; the Enter
        // that follows runs the search.
        QTest::keyClicks(window.txtSearch.get(), text);
        QTest::keyClick(window.txtSearch.get(), Qt::Key_Return);
    }
    // Makes the grid line of an item code the current one.
    static void chooseItem(frmCancelRequest &window, const QString &item)
    {
        // Row 0 is the header, so the scan starts at 1; the first matching row becomes current, so
        // with a repeated item code only the topmost is chosen.
        for (int row = 1; row < window.grdTable->Rows(); ++row) {
            if (window.grdTable->TextMatrix(row, ItemColumn) == item) {
                window.grdTable->setRow(row);
                return;
            }
        }
        // A non-fatal failure: the current row stays as it was and the test goes on, so later
        // checks still report.
        ADD_FAILURE() << "no line of item " << item.toStdString();
    }
    // Whether the list holds found lines (an empty list still shows one blank line).
    static bool hasLines(frmCancelRequest &window)
    {
        // The column count is tested first so the key cell is read only when that column exists.
        return window.grdTable->Cols() > KeyColumn && !window.grdTable->TextMatrix(1, KeyColumn).isEmpty();
    }
    // Keeps only modal names containing "Cancel", so both the search window and the cancellation
    // window are listed, in the order shown.
    QStringList cancellationWindowsShown() const { return ui.modalsShown().filter(QStringLiteral("Cancel")); }
    // Read straight from the data folder: after a cancellation the line holds "R", while a charged
    // line still holds "".
    QString status(qint64 requestNum)
    {
        return data.scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {requestNum})
            .toString();
    }
};

TEST_F(WindowsTest, cancelsTheSelectedLineAndStartsAfreshWithTheSearchText)
{
    const qint64 exam = inPatientExam();
    const qint64 supply = inPatientSupply();
    addConsent(OpenAdmission);

    // Handlers are queued before openModal and run in order as each modal opens: first the search
    // window, then the fresh one shown after the cancellation.
    ui.onModal<frmCancelRequest>([this](frmCancelRequest &window) {
        EXPECT_EQ(window.windowTitle(), "File Maintenance: Request Cancellation");
        EXPECT_EQ(window.cmbSearch->text(), "LastName");
        search(window, QStringLiteral("dela paz"));
        // The header plus the exam and supply lines of DELA PAZ make 3 rows.
        ASSERT_EQ(window.grdTable->Rows(), 3);
        chooseItem(window, QStringLiteral("0001"));
        // Queued before Select is clicked, so it is waiting when Select opens the cancellation
        // window; it runs inside that click.
        ui.onModal<frmCancellation>([this](frmCancellation &form) {
            EXPECT_EQ(form.windowTitle(), "Request Cancellation");
            EXPECT_EQ(QStringList({form.txtSname->text(), form.txtFname->text(), form.txtMname->text(),
                                   form.txtHospNo->text(), form.txtAdmNo->text(), form.txtCSlip->text(),
                                   form.txtRoomID->text()}),
                      QStringList({"DELA PAZ", "ROSA", "MANALO", "H0001", "260001", "C100J", "301"}));
            EXPECT_FALSE(form.txtTransDate->text().isEmpty());
            EXPECT_EQ(form.grdExams->Rows(), 2);
            EXPECT_EQ(form.grdExams->TextMatrix(1, 1), "0001");
            EXPECT_EQ(form.grdExams->TextMatrix(1, 2), "BONE SCAN (WHOLE BODY)");
            // The stored amount "1500.00" is shown with a thousands separator and two decimals.
            EXPECT_EQ(form.grdExams->TextMatrix(1, 4), "1,500.00") << "money in its display format";
            ASSERT_TRUE(form.cmdSave->isEnabled());
            ui.expectMessage("Data Successfully Revoked.").withIcon(ui::Icon::None).withTitle("Message");
            form.cmdSave->click();
        });
        window.cmdSelect->click();
    });
    // The search window again, as a new one: the first kind, an empty box and an empty list.
    ui.onModal<frmCancelRequest>([this](frmCancelRequest &window) {
        EXPECT_EQ(window.txtSearch->text(), "");
        EXPECT_EQ(window.cmbSearch->listIndex(), 0);
        EXPECT_FALSE(hasLines(window));
        search(window, QStringLiteral("dela paz"));
        // The header plus only the supply line: 2 rows.
        ASSERT_EQ(window.grdTable->Rows(), 2) << "the cancelled line is no longer found";
        EXPECT_EQ(window.grdTable->TextMatrix(1, ItemColumn), "PH100");
        window.cmdClose->click();
    });
    // Returns once both queued handlers have closed their windows; the checks after it then see
    // the saved state.
    frmCancelRequest::openModal();
    ui.verify();
    EXPECT_EQ(status(exam), "R");
    // The supply line is untouched, since only the exam line was chosen.
    EXPECT_EQ(status(supply), "");
}

TEST_F(WindowsTest, exitWritesNothingAndReturnsToTheList)
{
    inPatientExam();
    addConsent(OpenAdmission);
    // A snapshot of the whole data folder, compared at the end to show that searching, opening and
    // leaving wrote nothing.
    const QString before = data.contents();
    ui.onModal<frmCancelRequest>([this](frmCancelRequest &window) {
        search(window, QStringLiteral("H0001"));
        EXPECT_FALSE(hasLines(window)) << "the name search kind does not find a number";
        // List index 1 is the search kind that matches hospital numbers, so the same "H0001" now
        // finds the line.
        window.cmbSearch->setListIndex(1);
        search(window, QStringLiteral("H0001"));
        ASSERT_EQ(window.grdTable->Rows(), 2);
        ui.onModal<frmCancellation>([](frmCancellation &form) { form.cmdClose->click(); });
        // A double-click on a grid cell opens the cancellation just as Select does; the queued
        // handler closes it without saving.
        QTest::mouseDClick(window.grdTable->viewport(), Qt::LeftButton, {}, window.grdTable->cellRect(1, 2).center());
        EXPECT_EQ(window.grdTable->TextMatrix(1, ItemColumn), "0001") << "the list is as it was";
        window.cmdClose->click();
    });
    // Expected for the first "H0001" search, made under the name kind.
    ui.expectMessage("No charged request was found that can be cancelled.").withIcon(ui::Icon::Information);
    frmCancelRequest::openModal();
    ui.verify();
    // Exactly one search window and one cancellation window were shown, in that order.
    EXPECT_EQ(cancellationWindowsShown(), QStringList({"frmCancelRequest", "frmCancellation"}));
    EXPECT_EQ(data.contents(), before);
}

// A search that finds nothing empties the list and says so; a line cancelled since the search, or a
// Select with no line, is refused without opening the cancellation.
TEST_F(WindowsTest, refusalsOfTheSearchWindow)
{
    const qint64 exam = inPatientExam();
    ui.onModal<frmCancelRequest>([&](frmCancelRequest &window) {
        ui.expectMessage("Search for the request first, then select the line to cancel.")
            .withIcon(ui::Icon::Exclamation);
        window.cmdSelect->click();

        search(window, QStringLiteral("DELA PAZ"));
        ASSERT_EQ(window.grdTable->Rows(), 2);
        // Expected for the "NOBODY" search, which must also empty the list left by the earlier
        // search.
        ui.expectMessage("No charged request was found that can be cancelled.");
        search(window, QStringLiteral("NOBODY"));
        EXPECT_FALSE(hasLines(window)) << "no earlier row stays selectable";
        ui.expectMessage("Search for the request first, then select the line to cancel.");
        window.cmdSelect->click();

        search(window, QStringLiteral("DELA PAZ"));
        // A second connection marks the line cancelled after the search has shown it, and is
        // closed before Select is pressed.
        db::Connection other(data.path());
        other.execute(QStringLiteral("UPDATE tbNucMaster SET RequestStatus = 'R' WHERE RequestNum = ?"), {exam});
        other.Close();
        ui.expectMessage("This request has already been cancelled or no longer exists. Search again.");
        window.cmdSelect->click();
        window.cmdClose->click();
    });
    frmCancelRequest::openModal();
    ui.verify();
    // Every refusal happened without opening a cancellation window.
    EXPECT_EQ(cancellationWindowsShown(), QStringList({"frmCancelRequest"}));
}

TEST_F(WindowsTest, aClosedAccountIsRefusedAndTheSearchStartsAfresh)
{
    closedAccountExam();
    addConsent(ClosedAdmission);
    const QString before = data.contents();
    ui.onModal<frmCancelRequest>([this](frmCancelRequest &window) {
        search(window, QStringLiteral("BAUTISTA"));
        ui.onModal<frmCancellation>([this](frmCancellation &form) {
            // The save refuses on an admission closed for billing; a fresh search window with an
            // empty box follows.
            ui.expectMessage("Patient`s account has already been closed.\r\nIf you have charges to adjust, pls. "
                             "notify the billing for further instructions.")
                .withIcon(ui::Icon::None)
                .withTitle("Message");
            form.cmdSave->click();
        });
        window.cmdSelect->click();
    });
    ui.onModal<frmCancelRequest>([](frmCancelRequest &window) {
        EXPECT_EQ(window.txtSearch->text(), "");
        window.cmdClose->click();
    });
    frmCancelRequest::openModal();
    ui.verify();
    EXPECT_EQ(data.contents(), before);
}

// The cancellation is offered only with the laboratory's consent and then the operator's right "18";
// the right is not asked without the consent.
TEST_F(WindowsTest, theOpeningGate)
{
    // Consent is given only for the open admission, so both closed-admission cases have none.
    addConsent(OpenAdmission);
    const QString rightsCall = QStringLiteral("NUCLEAR..spNuclear_GetSavedUserRights");
    struct Case
    {
        QString idNum;
        QString rights;
        bool offered;
        bool rightsAsked;
    };
    // The padded " 260001 " must still find the consent, and "|18" alone is enough; "|7" without
    // 18 is refused.
    const Case cases[] = {
        {OpenAdmission, "|7|18", true, true},
        {OpenAdmission, "|7", false, true},
        {ClosedAdmission, "|7|18", false, false},
        {ClosedAdmission, "", false, false},
        {QStringLiteral(" 260001 "), "|18", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.idNum + c.rights).toStdString());
        setClerkRights(c.rights);
        // Each case reuses the default instance; unload and clearing the call log below keep one
        // case from affecting the next.
        frmCancellation &form = ui::DefaultInstance<frmCancellation>();
        form.IdNum = c.idNum;
        form.load();
        EXPECT_EQ(form.cmdSave->isEnabled(), c.offered);
        // The rights procedure may appear in the call log only when consent was found first.
        EXPECT_EQ(calledProcedures().contains(rightsCall), c.rightsAsked)
            << calledProcedures().join(u',').toStdString();
        form.unload();
        db::CallLog::instance().clear();
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << "a refusal says nothing";
}

// With no line to cancel, or a failure on the way, the window stays open and nothing is written.
TEST_F(WindowsTest, nothingToCancelAndAFailureKeepTheWindowOpen)
{
    const qint64 exam = inPatientExam();
    addConsent(OpenAdmission);
    const QString before = data.contents();
    // The window's fields are set by hand instead of by a search, so its grid can start with no
    // line.
    frmCancellation &form = ui::DefaultInstance<frmCancellation>();
    form.IdNum = OpenAdmission;
    form.txtAdmNo->setText(OpenAdmission);
    form.txtCSlip->setText(QStringLiteral("C100J"));
    form.txtRoomID->setText(QStringLiteral("301"));
    form.RequestNum = QString::number(exam);
    form.Init_Grid();
    // Row 1 of the freshly built grid has no item code, so the save finds nothing to cancel.
    ui.expectMessage("There is no request line to cancel.").withIcon(ui::Icon::Exclamation);
    form.cmdSave->click();
    EXPECT_TRUE(form.isLoaded());

    // Putting "0001" on row 1 gives the save a line for the next two attempts.
    form.grdExams->setTextMatrix(1, 1, QStringLiteral("0001"));
    // The third statement of the save fails: the injected message, an open window, an unchanged
    // data folder and no open transaction show that the earlier writes were undone together.
    db::failNthStatement(3);
    ui.expectMessage("Injected failure of this statement (test switch).").withIcon(ui::Icon::Critical);
    form.cmdSave->click();
    // Cleared before the last save so that one runs without the fault.
    db::clearStatementFault();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.Finished);
    EXPECT_EQ(data.contents(), before);
    EXPECT_FALSE(connection().inTransaction());

    ui.expectMessage("Data Successfully Revoked.");
    // The same form, retried after the failure, now saves, unloads itself and sets Finished.
    form.cmdSave->click();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(form.Finished);
    EXPECT_EQ(status(exam), "R");
}

} // namespace
