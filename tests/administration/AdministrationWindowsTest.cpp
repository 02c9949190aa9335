// The discharge, ledger, prepaid and inquiry windows as a clerk uses them: a discharge announced by
// the character cleared through the notice list and the clearance window; the ledger found by number;
// prepaid request forms printed until the list empties; receipts and slips looked up.
#include "CancellationFixture.h"
#include "administration/NoticeCharacter.h"
#include "administration/frmClearPatient.h"
#include "administration/frmDischargeNotice.h"
#include "administration/frmPatientLedger.h"
#include "administration/frmPrepaidRequest.h"
#include "administration/frmRequestForm.h"
#include "administration/frmVerification.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/report/Report.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/Colors.h"

#include <QClipboard>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture installs a fake character for the notices, points reports at the source tree's
// Reports folder and sets gCompany; the destructor puts each back.
class AdministrationWindows : public CancellationTest
{
protected:
    AdministrationWindows()
        : m_previousCharacter(NoticeCharacter::install([this] { return &character; }))
    {
        // Reports are read from VINTREL_SOURCE_DIR/Reports.
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    }
    ~AdministrationWindows() override
    {
        // Restores each global the constructor changed: the previous character source, an empty
        // reports folder and an empty company.
        NoticeCharacter::install(m_previousCharacter);
        SetReportsFolder(QString());
        gCompany.clear();
    }
    void addNotice(const QString &idNum)
    {
        // One discharge notice for the admission, with its nurse and remarks.
        data.insert(QStringLiteral("STATION..tbDischargeNotice"),
                    {{"IdNum", idNum},
                     {"NoticeDate", "2026-12-05 09:30:00"},
                     {"DischargeNurse", "LIM, GRACE T."},
                     {"Remarks", "MAY GO HOME"}});
    }
    void addPrepaid(const char *refNum, const QString &idNum, const char *hospNum, const char *itemId)
    {
        // One pending prepaid request of 1500.00 for the "NU" revenue, with no print status set.
        data.insert(QStringLiteral("tbNucPrepaidRequest"),
                    {{"RevenueID", "NU"},
                     {"RefNum", refNum},
                     {"IdNum", idNum},
                     {"HospNum", hospNum},
                     {"ItemID", itemId},
                     {"Amount", "1500.00"},
                     {"DoctorID", "D01"},
                     {"RequestDate", "2026-12-05 08:05:00"}});
    }
    void setStatus(qint64 requestNum, const char *status)
    {
        // Sets one request's status by its number.
        data.connection().execute(QStringLiteral("UPDATE tbNucMaster SET RequestStatus = ? WHERE RequestNum = ?"),
                                  {QString::fromLatin1(status), requestNum});
    }
    // Each list row as "text | sub-items... | icon".
    static QStringList rows(ui::ListView &list)
    {
        // Items and columns count from 1; column 0's text comes from the item itself, each later
        // column from its sub-item, and the icon key ends the row.
        QStringList shown;
        for (int i = 1; i <= list.itemCount(); ++i) {
            QStringList cells {list.item(i)->text(0)};
            for (int column = 1; column < list.columnCount(); ++column) {
                cells << list.subItem(list.item(i), column);
            }
            cells << list.smallIconKey(list.item(i));
            shown << cells.join(QLatin1String(" | "));
        }
        return shown;
    }
    // Lets a window's deferred work (a close after its activation) run.
    static void settle() { QCoreApplication::processEvents(); }

    // The log is shared with the fake character, so the tests read the calls it received.
    std::shared_ptr<QStringList> characterLog = std::make_shared<QStringList>();
    FakeCharacter character {characterLog};

private:
    NoticeCharacter::Source m_previousCharacter;
};

} // namespace

// The character announces a notice; the clerk opens the list, is refused while an exam waits, then
// clears the patient once its result is in; the list shows the notice cleared and the character goes.
TEST_F(AdministrationWindows, aDischargeIsClearedThroughTheListAndTheClearanceWindow)
{
    addNotice(OpenAdmission);
    // An exam still open for the admission, so the first attempt to clear is refused.
    const qint64 exam = inPatientExam();
    character.Show();
    // Cleared after Show so the log holds only what opening the list does.
    characterLog->clear();

    ui.onModal<frmDischargeNotice>([this](frmDischargeNotice &list) {
        // Opening the list stops and then hides the character.
        EXPECT_EQ(*characterLog, (QStringList {"Stop", "Hide"}));
        EXPECT_EQ(list.windowTitle(), "Discharge Notice");
        // The date column is compared with itself, since its text is only checked to be non-empty
        // below.
        ASSERT_EQ(rows(*list.lvwRequest),
                  QStringList {"DELA PAZ, ROSA MANALO | 301 | 260001 | LIM, GRACE T. | "
                               + list.lvwRequest->item(1)->text(4) + " | open"});
        EXPECT_FALSE(list.lvwRequest->item(1)->text(4).isEmpty());
        list.cmdSelect->click(); // nothing chosen yet: nothing happens
        EXPECT_TRUE(list.isLoaded());
        list.lvwRequest->setSelectedItem(list.lvwRequest->item(1));
        // With the exam pending, selecting the notice gives this message instead of a clearance.
        ui.expectMessage("The patient still have pending requests. Please process the requests before clearing "
                         "the patient for discharge.")
            .withIcon(ui::Icon::Information);
        list.cmdSelect->click();
    });
    // Shown directly, the list runs the handler queued above.
    ui::showModal(ui::DefaultInstance<frmDischargeNotice>());
    frmDischargeNotice &list = ui::DefaultInstance<frmDischargeNotice>();
    // After the refusal the list reports itself not valid but keeps the chosen admission number.
    EXPECT_FALSE(list.Valid());
    EXPECT_EQ(list.IdNum(), OpenAdmission);
    // The character was shown again after the list closed.
    EXPECT_EQ(characterLog->last(), "Show"); // the notice still waits

    // With the exam's status set to "W", the same notice is now accepted.
    setStatus(exam, "W");
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &list) {
        list.lvwRequest->setSelectedItem(list.lvwRequest->item(1));
        // A double click selects as Select does.
        emit list.lvwRequest->DblClick();
    });
    // Shown again, the list now ends valid.
    ui::showModal(list);
    ASSERT_TRUE(list.Valid());

    ui.onModal<frmClearPatient>([this](frmClearPatient &clear) {
        EXPECT_EQ(clear.windowTitle(), "Clear Patient");
        // Ten fields read in order; the clear date shows "For clearing" and the order date is
        // empty.
        EXPECT_EQ(QStringList({clear.txtSname->text(), clear.txtFname->text(), clear.txtHospNo->text(),
                               clear.txtAdmNo->text(), clear.txtRoomNo->text(), clear.txtDoctor->text(),
                               clear.txtDischargeNurse->text(), clear.txtClearDate->text(), clear.txtClearedBy->text(),
                               clear.txtOrderDate->text()}),
                  QStringList({"DELA PAZ", "ROSA", "H0001", "260001", "301", "SANTOS, ANA LIM", "LIM, GRACE T.",
                               "For clearing", "(1203) DELA CRUZ, JOSE R.", ""}));
        EXPECT_TRUE(clear.GridCharges->isVisibleTo(&clear));
        EXPECT_FALSE(clear.lblNoCharges->isVisibleTo(&clear));
        // Two grid rows: the header and the bone scan charge.
        EXPECT_EQ(clear.GridCharges->Rows(), 2);
        EXPECT_EQ(clear.GridCharges->TextMatrix(0, 0), "ChargeSlip#");
        EXPECT_EQ(clear.GridCharges->TextMatrix(1, 2), "BONE SCAN (WHOLE BODY)");
        EXPECT_EQ(clear.txtClearRemarks->maxLength(), 30);
        // A paste longer than the remarks take is refused whole, never cut to its first 30 characters.
        ui.expectMessage("Remarks takes at most 30 characters; with the pasted text it would hold 330. Nothing was "
                         "pasted.")
            .withIcon(ui::Icon::Exclamation);
        clear.txtClearRemarks->setFocus();
        // "CLEARED. " is 9 characters; 37 repeats make 333, cut to 330, eleven times the 30 the
        // box takes.
        QGuiApplication::clipboard()->setText(QStringLiteral("CLEARED. ").repeated(37).left(330));
        QTest::keyClick(clear.txtClearRemarks.get(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(clear.txtClearRemarks->text(), "");
        // The apostrophe typed here is stored as a backtick, as the query below shows.
        QTest::keyClicks(clear.txtClearRemarks.get(), "CLEARED BY NUC'MED");
        ui.expectMessage("Patient has been cleared for discharge.").withIcon(ui::Icon::Information);
        ASSERT_TRUE(clear.cmdSave->isEnabled());
        clear.cmdSave->click();
    });
    // The list again: the notice cleared; closing it counts no notice waiting and hides the character.
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &again) {
        // The first row's icon key is now "clear".
        EXPECT_TRUE(rows(*again.lvwRequest).value(0).endsWith(" | clear"));
        again.cmdClose->click();
    });
    characterLog->clear();
    // The whole chain runs from here: the clearance, then the list queued above.
    frmClearPatient::openModal(list.IdNum());
    EXPECT_EQ(characterLog->last(), "Hide");
    EXPECT_EQ(
        data.scalar(QStringLiteral("SELECT ClearRemarks FROM tbNucDischargeClearance WHERE IdNum = ?"), {OpenAdmission})
            .toString(),
        "CLEARED BY NUC`MED");

    // Opened again, the cleared notice shows its clearance locked, with nothing to save.
    ui.onModal<frmClearPatient>([](frmClearPatient &clear) {
        EXPECT_FALSE(clear.cmdSave->isEnabled());
        EXPECT_TRUE(clear.txtClearRemarks->isReadOnly());
        // The saved remarks are shown as stored, with the backtick.
        EXPECT_EQ(clear.txtClearRemarks->text(), "CLEARED BY NUC`MED");
        EXPECT_EQ(clear.txtClearedBy->text(), "(1203) DELA CRUZ, JOSE R.");
        EXPECT_EQ(clear.cmdIgnore->text(), "&Close");
        clear.cmdIgnore->click();
    });
    // Closing the list without choosing leaves it not valid and its admission number empty.
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &again) { again.close(); });
    frmClearPatient::openModal(OpenAdmission);
    EXPECT_FALSE(ui::DefaultInstance<frmDischargeNotice>().Valid());
    EXPECT_EQ(ui::DefaultInstance<frmDischargeNotice>().IdNum(), QString());
}

// No notice for the number: nothing is shown, Save is disabled and nothing is written; no charges
// show "NO CHARGES".
TEST_F(AdministrationWindows, aClearanceWithoutANoticeSavesNothing)
{
    ui.onModal<frmClearPatient>([](frmClearPatient &clear) {
        EXPECT_FALSE(clear.cmdSave->isEnabled());
        EXPECT_EQ(clear.txtAdmNo->text(), QString());
        EXPECT_TRUE(clear.lblNoCharges->isVisibleTo(&clear));
        EXPECT_FALSE(clear.GridCharges->isVisibleTo(&clear));
        // Called directly, past the disabled button, Save still writes nothing.
        clear.cmdSave_Click();
        clear.close();
    });
    frmClearPatient::openModal(OpenAdmission);
    EXPECT_EQ(data.count(QStringLiteral("tbNucDischargeClearance")), 0);
    // No window with "Discharge" in its name was shown.
    EXPECT_EQ(ui.modalsShown().filter("Discharge"), QStringList());
}

TEST_F(AdministrationWindows, theLedgerOfAPatientFoundByNumber)
{
    // The ledger needs a person lookup on the test database; it is dropped again at the end.
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    QString refused;
    // If the lookup cannot connect, its reason is printed.
    ASSERT_TRUE(gPersonLookup->InitConnection(data.connectionString(), refused)) << refused.toStdString();
    inPatientExam();
    inPatientCashBasis();
    ui.onModal<frmPatientLedger>([this](frmPatientLedger &ledger) {
        EXPECT_EQ(ledger.windowTitle(), "Patient'S Ledger");
        // No class chosen at first, and the viewer hidden until a patient is found.
        EXPECT_EQ(ledger.cmbPatientClass->listIndex(), -1);
        EXPECT_FALSE(ledger.Viewer->isVisibleTo(&ledger));
        // Spaces around the number are typed; Enter without a class does nothing.
        QTest::keyClicks(ledger.txtIdNum.get(), " 260001 ");
        QTest::keyClick(ledger.txtIdNum.get(), Qt::Key_Return); // no class chosen: nothing
        EXPECT_FALSE(ledger.Viewer->isVisibleTo(&ledger));

        // With class index 0 chosen, an unknown number is answered with a message and no viewer.
        ledger.cmbPatientClass->setListIndex(0);
        ledger.txtIdNum->clear();
        QTest::keyClicks(ledger.txtIdNum.get(), "999999x");
        // Letters are upper-cased as typed.
        EXPECT_EQ(ledger.txtIdNum->text(), "999999X");
        ui.expectMessage("Patient is not in the records.").withIcon(ui::Icon::Information);
        QTest::keyClick(ledger.txtIdNum.get(), Qt::Key_Return);
        EXPECT_FALSE(ledger.Viewer->isVisibleTo(&ledger));

        // Placed low on its screen, the ledger grown for the viewer moves up to stay on it.
        const QRect area = ledger.screen()->availableGeometry();
        // The window's bottom is set on the screen's available bottom, so growing for the viewer
        // must move it up.
        ledger.move(area.left(), area.bottom() - ledger.frameGeometry().height());
        // The padded number is trimmed when the patient is found.
        ledger.txtIdNum->setText(QStringLiteral(" 260001 "));
        QTest::keyClick(ledger.txtIdNum.get(), Qt::Key_Return);
        EXPECT_EQ(QStringList({ledger.txtIdNum->text(), ledger.txtHospNum->text(), ledger.txtLastName->text(),
                               ledger.txtFirstName->text(), ledger.txtMiddleName->text()}),
                  QStringList({"260001", "H0001", "DELA PAZ", "ROSA", "MANALO"}));
        ASSERT_TRUE(ledger.Viewer->isVisibleTo(&ledger));
        const QRect grown = ledger.frameGeometry();
        // Grown to more than eight text-box heights.
        EXPECT_GT(grown.height(), ledger.txtIdNum->height() * 8);
        EXPECT_GE(grown.top(), area.top());
        // Either the whole window fits above the available bottom, or its top is pinned at the
        // available top.
        EXPECT_TRUE(grown.bottom() <= area.bottom() || grown.top() == area.top())
            << "moved up as far as it grew, its top on the screen";
        EXPECT_EQ(ledger.Viewer->zoom(), 85);
        // The report is held by the viewer, not by the global gReport.
        EXPECT_FALSE(gReport);
        const std::shared_ptr<report::Report> shown = ledger.Viewer->reportSource();
        ASSERT_TRUE(shown);
        // Parameters: in-patient type "I", company "Personal" and the company name set by the
        // fixture.
        EXPECT_EQ(shown->parameterValue(QStringLiteral("@PATIENTTYPE")), Value(QStringLiteral("I")));
        EXPECT_EQ(shown->parameterValue(QStringLiteral("Company")), Value(QStringLiteral("Personal")));
        EXPECT_EQ(shown->parameterValue(QStringLiteral("CompanyName")), Value(gCompany));
        EXPECT_GE(ledger.Viewer->pageCount(), 1);
        ledger.close();
    });
    ui::showModal(ui::DefaultInstance<frmPatientLedger>());
    gPersonLookup.reset();
}

// Two requests wait; each form is printed in turn: the first on the printer, without a word, the
// second, with no printer, into a new PDF in the print folder, which the clerk is told; the list reads
// itself again after each and, empty, says so and closes. A row without a key changes nothing.
TEST_F(AdministrationWindows, prepaidFormsArePrintedUntilTheListEmpties)
{
    // Workstation time 14:07:09 on 5 December, which makes the PDF name end "2026-12-05 140709".
    FixedWorkstationClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    RecordingPrintSink printer;
    QTemporaryDir home;
    const QString printFolder = home.filePath(QStringLiteral("print"));
    addPrepaid("CS-1", Visit, "H0003", "0001");
    // Two requests: the grid shows them under a header row, three rows in all.
    addPrepaid("CS-2", OpenAdmission, "H0001", "0002");

    // Queues the optional message and the form's handler, which checks the form's numbers and
    // patient, then prints and closes it.
    const auto printFirst = [this](const char *refNum, const char *name, const QString &where) {
        if (!where.isEmpty()) {
            ui.expectMessage(where).withIcon(ui::Icon::Information).withTitle("Message");
        }
        ui.onModal<frmRequestForm>([refNum, name](frmRequestForm &form) {
            EXPECT_EQ(form.txtCSNum->text(), refNum);
            EXPECT_EQ(form.txtRefNum->text(), refNum);
            EXPECT_EQ(form.txtPatientName->text(), name);
            EXPECT_EQ(form.grdRequests->Rows(), 2);
            // Column 9 of the form's grid is hidden at width 0.
            EXPECT_EQ(form.grdRequests->ColWidth(9), 0);
            ASSERT_TRUE(form.cmdPrint->isEnabled());
            form.cmdPrint->click();
            form.cmdClose->click();
        });
    };
    ui.onModal<frmPrepaidRequest>([&](frmPrepaidRequest &list) {
        ui::FlexGrid &grid = *list.grdPendingList;
        ASSERT_EQ(grid.Rows(), 3);
        // The first request, CS-1, is in column 7 of row 1; column 8 is hidden.
        EXPECT_EQ(grid.TextMatrix(1, 7), "CS-1");
        EXPECT_EQ(grid.ColWidth(8), 0);
        EXPECT_GE(grid.Cols(), 13);
        // The header row selected is refused with a message.
        grid.setRow(0);
        grid.setRowSel(0);
        ui.expectMessage("Request not valid for printing.").withTitle("Message");
        list.cmdPending->click();

        grid.setRow(1);
        grid.setRowSel(1);
        // The recording printer takes this form, with no message.
        printFirst("CS-1", "O'BRIEN, MARIA SY", QString());
        list.cmdPending->click();
        // After the print the list reloads; CS-1 is gone and CS-2 moves up to row 1.
        settle();
        ASSERT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(1, 7), "CS-2");

        grid.setRow(1);
        grid.setRowSel(1);
        // A PDF sink into printFolder replaces the printer; the scope guard reinstalls the
        // recording printer when the handler ends.
        const std::unique_ptr<report::PrintSink> noPrinter = report::pdfPrintSink(printFolder);
        report::PrintSink::install(noPrinter.get());
        const auto restorePrinter = qScopeGuard([&printer] { report::PrintSink::install(&printer); });
        printFirst("CS-2", "DELA PAZ, ROSA MANALO",
                   QStringLiteral("No printer is set up: the request form was saved as %1.")
                       .arg(QDir(printFolder).filePath(QStringLiteral("Request Form CS-2 2026-12-05 140709.pdf"))));
        // Once the last form is printed, the list is empty, says so and unloads.
        ui.expectMessage("All requests have been processed.").withTitle("Prepaid Requests");
        // A double click prints like the Pending button.
        emit grid.DblClick();
        settle();
        EXPECT_FALSE(list.isLoaded());
    });
    ui::showModal(ui::DefaultInstance<frmPrepaidRequest>());
    // The printer got only CS-1; CS-2 is the one PDF in the folder; both rows are marked printed.
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.jobs()[0].name, "Request Form CS-1");
    EXPECT_EQ(QDir(printFolder).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucPrepaidRequest WHERE PrintStatus = 1")).toInteger(),
              2);

    // Nothing pending on opening: the message, and the window closes by itself.
    ui.expectMessage("All requests have been processed.").withTitle("Prepaid Requests");
    // With nothing pending from the start, the message comes on opening and the window unloads
    // itself.
    ui.onModal<frmPrepaidRequest>([](frmPrepaidRequest &list) {
        settle();
        EXPECT_FALSE(list.isLoaded());
    });
    ui::showModal(ui::DefaultInstance<frmPrepaidRequest>());
}

// A request whose exams all have a result is refused as such; one that no longer exists as not found.
TEST_F(AdministrationWindows, requestFormsThatCannotBePrinted)
{
    addPrepaid("CS-1", Visit, "H0003", "0001");
    // An exam row for CS-1 on the same visit, then given status "W".
    const qint64 request = addRequestRow({"H0003", Visit, "CS-1", "NU", "0001", 1, "1500.00", {}});
    setStatus(request, "W");
    struct Case
    {
        const char *refNum;
        const char *text;
        const char *title;
    };
    // CS-1 has only exams with a result; CS-9 has no prepaid row.
    for (const Case &c :
         {Case {"CS-1", "Sorry, but you cannot print requests with result.", "Request with Result cannot be printed"},
          Case {"CS-9", "Request Form not found!", "No Request Form"}}) {
        SCOPED_TRACE(c.refNum);
        frmRequestForm &form = ui::DefaultInstance<frmRequestForm>();
        // The admission and request number are set before the form is shown; each form unloads
        // itself after its message.
        form.setIdNumber(Visit);
        form.setCSNumber(QString::fromLatin1(c.refNum));
        ui.expectMessage(QString::fromLatin1(c.text)).withTitle(QString::fromLatin1(c.title));
        ui.onModal<frmRequestForm>([](frmRequestForm &shown) {
            settle();
            EXPECT_FALSE(shown.isLoaded());
        });
        ui::showModal(form);
    }
    // Neither refusal marked a request printed.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucPrepaidRequest WHERE PrintStatus = 1")).toInteger(),
              0);
}

TEST_F(AdministrationWindows, receiptsAndSlipsAreLookedUp)
{
    // Data for the lookups: a cash-basis admission and an out-patient exam.
    inPatientCashBasis();
    outPatientExam();
    ui.onModal<frmVerification>([this](frmVerification &inquiry) {
        EXPECT_EQ(inquiry.windowTitle(), "OR/CHARGESLIP INQUIRY");
        // No option chosen at first, so Enter only asks for a number.
        EXPECT_EQ(inquiry.Option1.chosenIndex(), -1);
        QTest::keyClicks(inquiry.txtSearch.get(), "or778899");
        EXPECT_EQ(inquiry.txtSearch->text(), "OR778899");
        ui.expectMessage("Please Enter the OR/ChargeSlip # to Inquire").withTitle("Information");
        QTest::keyClick(inquiry.txtSearch.get(), Qt::Key_Return);

        // With the receipt option chosen, the same number now finds the receipt.
        inquiry.Option1.setValue(frmVerification::ReceiptNumber, true);
        QTest::keyClick(inquiry.txtSearch.get(), Qt::Key_Return);
        // Two items; the receipt's line is the second, with its patient and 1,500.00.
        EXPECT_EQ(inquiry.lvwIssued->itemCount(), 2);
        EXPECT_EQ(inquiry.lvwIssued->item(2)->text(0), "OR778899");
        EXPECT_EQ(inquiry.lvwIssued->subItem(inquiry.lvwIssued->item(2), 1), "DELA PAZ, ROSA MANALO");
        EXPECT_EQ(inquiry.lvwIssued->subItem(inquiry.lvwIssued->item(2), 3), "1,500.00");

        // No kind chosen keeps the list; a number under which nothing was issued empties it, saying so.
        inquiry.Option1.setValue(frmVerification::ReceiptNumber, false);
        ui.expectMessage("Please Enter the OR/ChargeSlip # to Inquire");
        inquiry.cmdSearch->click();
        // The failed search keeps the previous two items.
        EXPECT_EQ(inquiry.lvwIssued->itemCount(), 2);
        inquiry.Option1.setValue(frmVerification::ChargeSlipNumber, true);
        inquiry.txtSearch->setText(QStringLiteral("C999J"));
        ui.expectMessage("Nothing was issued under this number.");
        inquiry.cmdSearch->click();
        // An unknown slip clears the list.
        EXPECT_EQ(inquiry.lvwIssued->itemCount(), 0);
        inquiry.txtSearch->setText(QStringLiteral("C104J"));
        inquiry.cmdSearch->click();
        // C104J is O'BRIEN's slip, shown as the first row.
        EXPECT_TRUE(rows(*inquiry.lvwIssued).value(0).startsWith("C104J | O'BRIEN, MARIA SY | "));

        inquiry.txtSearch_GotFocus();
        // Focus gives the box the highlight color; losing it restores the system window
        // background.
        EXPECT_EQ(ui::backColor(inquiry.txtSearch.get()), 0xFFFF00u);
        inquiry.txtSearch_LostFocus();
        EXPECT_EQ(ui::backColor(inquiry.txtSearch.get()), ui::toVbColor(ui::vbColor(ui::SystemWindowBackground)));
        inquiry.cmdClose->click();
    });
    ui::showModal(ui::DefaultInstance<frmVerification>());
}
