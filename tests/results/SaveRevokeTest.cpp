// The general form's work: Save, Edit and a second Save keeping every field, the case-number check,
// Revoke with its question, Print and Save/Print, Clear, the doctor look-ups, and what a failure
// leaves; with the apostrophe rules and typed symbols stored exactly.
#include "ResultFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "platform/suite/CatalogList.h"
#include "results/frmResultEntry.h"
#include "results/frmSymbols.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Focus, then real key presses, so the box's own key handling runs, which setText would skip.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// The pointer passes over a label of the symbol picker.
void pointAt(frmSymbols &symbols, int index)
{
    // A mouse move with no button over the label is how the picker learns the pointed symbol;
    // Select then takes it.
    ui::Label *label = symbols.Label1(index);
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), label->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
}

// The next symbol picker points at one symbol and is closed with Select.
void pickSymbol(ScriptedUi &ui, int index)
{
    // Registered before the key that opens the picker, since the picker is modal and blocks until
    // closed.
    ui.onModal<frmSymbols>([index](frmSymbols &symbols) {
        pointAt(symbols, index);
        symbols.cmdSelect->click();
    });
}

// The next doctor list is narrowed to a name and its first doctor chosen.
void pickDoctor(ScriptedUi &ui, const QString &name)
{
    // The search text is set, then Select takes the first doctor the list shows for it.
    ui.onModal<Corvane_Catalog::frmCatalogList>([name](Corvane_Catalog::frmCatalogList &list) {
        list.txtSearch->setText(name);
        list.cmdSelect->click();
    });
}

void expectSaved(ScriptedUi &ui)
{
    ui.expectMessage(QStringLiteral("Data Successfully Saved!"))
        .withIcon(ui::Icon::Information)
        .withTitle(QStringLiteral("Notification"));
}

// Scans the whole log and starts over at each call of the procedure, so only its last call's
// values remain; the list is empty if it was never called.
QStringList lastCallValues(const QString &procedure)
{
    QStringList values;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls()) {
        if (entry.name == procedure) {
            values.clear();
            for (const Value &value : entry.values) {
                values << value.toString();
            }
        }
    }
    return values;
}

using SaveRevokeTest = ResultTest;

TEST_F(SaveRevokeTest, SaveThenEditAndSaveAgainKeepEveryField)
{
    const qint64 request = addRequest(QStringLiteral("101"));
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        // Only the digits are typed; the form adds the two-digit year, so the call below gets
        // 26-0042.
        typeInto(form.txtCaseNum.get(), QStringLiteral("0042"));
        pickDoctor(ui, QStringLiteral("VILLA"));
        // The pick is registered before Browse opens the doctor list; VILLA matches D02.
        form.cmdBrowse1->click();
        EXPECT_EQ(form.txtAttendingDrCode->text(), QStringLiteral("D02"));
        EXPECT_EQ(form.txtAttendingDr->text(), QStringLiteral("DR. VILLANUEVA,ERNESTO SORIANO"));
        typeInto(form.txtRadiopharmaceutical.get(), QStringLiteral("Tc-99m MDP"));
        // Enter moves focus to the next box, Radiopharmaceutical to Dose and on, and from
        // Projections it goes to the consultation tab.
        QTest::keyClick(form.txtRadiopharmaceutical.get(), Qt::Key_Return);
        EXPECT_TRUE(form.txtDose->hasFocus());
        QTest::keyClicks(form.txtDose.get(), QStringLiteral("20"));
        QTest::keyClick(form.txtDose.get(), Qt::Key_Return);
        typeInto(form.txtRoute.get(), QStringLiteral("IV"));
        QTest::keyClick(form.txtRoute.get(), Qt::Key_Return);
        typeInto(form.txtProjections.get(), QStringLiteral("ANT/POST"));
        QTest::keyClick(form.txtProjections.get(), Qt::Key_Return);
        EXPECT_TRUE(form.txtConsultation->hasFocus()) << "Enter goes on to the consultation report's tab";
        EXPECT_EQ(form.SSTab1->Tab(), 1);
        // Apostrophes here and in the clinical history are stored as backticks, while the remarks
        // and height keep ' and " as typed.
        QTest::keyClicks(form.txtConsultation.get(), QStringLiteral("Seen with Dr. Aquino's team."));
        typeInto(form.txtClinicalHistory.get(), QStringLiteral("Breast CA, post mastectomy; Ñora's clinic"));
        typeInto(form.txtConclusion.get(), QStringLiteral("No metastasis. Lesion 1"));
        pickSymbol(ui, 2);
        // F5 in the conclusion opens the symbol picker; the symbol at index 2 is added after the
        // typed text.
        QTest::keyClick(form.txtConclusion.get(), Qt::Key_F5);
        typeInto(form.txtRemarks.get(), QStringLiteral("Patient's scan is normal."));
        typeInto(form.txtWeight.get(), QStringLiteral("55 kg"));
        typeInto(form.txtHeight.get(), QStringLiteral("5'4\" tall"));
        // The picker gives the date; the time of day in the call, 2:07:09 PM, does not come from
        // the picker.
        form.DtResultDate->setValue(QDate(2026, 12, 3));
        expectSaved(ui);
        form.btnSave->click();
        EXPECT_TRUE(form.IsSaved);
        EXPECT_TRUE(form.isLoaded()) << "the window stays open with its values";
        EXPECT_EQ(form.txtConclusion->text(), QStringLiteral("No metastasis. Lesion 1\u00BD"));
        form.btnClose->click();
    });

    const QString number = QString::number(request);
    // "D03" was never typed: the requesting doctor comes with the request, and "1201" is the
    // technologist's code.
    EXPECT_EQ(lastCallValues(QStringLiteral("sp_Nuclear_SaveResult")),
              QStringList({HospitalNumber,
                           AdmissionNumber,
                           number,
                           QStringLiteral("26-0042"),
                           QStringLiteral("I"),
                           QStringLiteral("D02"),
                           QStringLiteral("D03"),
                           QStringLiteral("101"),
                           QStringLiteral("20 mCi"),
                           QStringLiteral("Tc-99m MDP"),
                           QStringLiteral("IV"),
                           QStringLiteral("ANT/POST"),
                           QStringLiteral("Seen with Dr. Aquino`s team."),
                           QStringLiteral("No metastasis. Lesion 1\u00BD"),
                           QStringLiteral("Breast CA, post mastectomy; \u00D1ora`s clinic"),
                           QStringLiteral("55 kg"),
                           QStringLiteral("5'4\" tall"),
                           TechnologistCode,
                           QStringLiteral("12/3/2026 2:07:09 PM"),
                           QStringLiteral("Patient's scan is normal.")}));
    // Joins the stored columns with "|" so one scalar compares every field at once.
    const QString stored = QStringLiteral(
        "SELECT CaseNumber || '|' || AttendingDocCode || '|' || RequestDocCode || '|' || Dose || '|' || "
        "Radiopharmaceutical || '|' || Route || '|' || Projections || '|' || Interpretation || '|' || Conclusion "
        "|| '|' || ClinicalHistory || '|' || Remarks || '|' || Weight || '|' || Height || '|' || ResultDate || "
        "'|' || UserID FROM tbNucResult WHERE RequestNum = ?");
    const QString saved = QStringLiteral(
        "26-0042|D02|D03|20 mCi|Tc-99m MDP|IV|ANT/POST|Seen with Dr. Aquino`s team.|No metastasis. Lesion 1\u00BD|"
        "Breast CA, post mastectomy; \u00D1ora`s clinic|Patient's scan is normal.|55 kg|5'4\" tall|2026-12-03 "
        "14:07:09|1201");
    EXPECT_EQ(scalar(stored, {request}), Value(saved));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {request}),
              Value(QStringLiteral("W")));
    // After a save the log book holds the case number with an empty status.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CaseNumber || '/' || Status FROM tbNucLogBook WHERE RequestNum = ?"), {request}),
        Value(QStringLiteral("26-0042/")));

    // Opened again: every saved field, the date and the doctor included; Edit, a new conclusion, Save.
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        EXPECT_EQ(form.txtCaseNum->text(), QStringLiteral("26-0042"));
        EXPECT_EQ(form.DtResultDate->Value(), QDate(2026, 12, 3));
        EXPECT_EQ(form.txtAttendingDrCode->text(), QStringLiteral("D02"));
        EXPECT_EQ(form.txtWeight->text(), QStringLiteral("55 kg"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("5'4\" tall"));
        EXPECT_EQ(form.txtConsultation->text(), QStringLiteral("Seen with Dr. Aquino`s team."));
        // A saved result opens read-only until Edit.
        EXPECT_FALSE(form.txtConclusion->isEnabled());
        form.btnEdit->click();
        EXPECT_TRUE(form.txtConclusion->isEnabled());
        EXPECT_TRUE(form.txtCaseNum->isEnabled());
        EXPECT_FALSE(form.txtCaseNum->isReadOnly());
        EXPECT_TRUE(form.btnClear->isEnabled());
        EXPECT_FALSE(form.btnEdit->isHidden()) << "Edit and Print stay";
        form.txtConclusion->setText(QStringLiteral("No metastasis."));
        expectSaved(ui);
        form.btnSave->click();
        form.btnClose->click();
    });
    // Derived from the first save: removing "Lesion 1" and the symbol leaves "No metastasis. |",
    // and the second replace makes it "No metastasis.|".
    EXPECT_EQ(scalar(stored, {request}),
              Value(QString(saved)
                        .replace(QStringLiteral("Lesion 1\u00BD"), QString())
                        .replace(QStringLiteral("No metastasis. |"), QStringLiteral("No metastasis.|"))));
    // The second save updates the one log-book row rather than adding another.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucLogBook WHERE RequestNum = ?"), {request}),
              Value(qint64(1)));
}

TEST_F(SaveRevokeTest, CaseNumberCheck)
{
    // 26-0100 is held by a saved result, 26-0200 by a revoked one and 26-0300 only in the
    // station's log book; only the first blocks a save.
    const qint64 other = addRequest(QStringLiteral("101"), QStringLiteral("W"));
    addSavedResult(other, QStringLiteral("26-0100"));
    const qint64 revoked = addRequest(QStringLiteral("101"));
    data.insert(QStringLiteral("tbNucLogBook"), {{"CaseNumber", "26-0200"}, {"Status", "R"}, {"RequestNum", revoked}});
    data.insert(QStringLiteral("STATION..tbNucLogBook"), {{"CaseNumber", "26-0300"}, {"Status", ""}});
    struct Case
    {
        const char *name;
        const char *typed;
        const char *message; // "" when it saves
    };
    const Case cases[] = {
        {"free", "26-0001", ""},
        {"held by another request", "26-0100", "The Case Number you entered is already used."},
        {"the same with blanks around it", "  26-0100 ", "The Case Number you entered is already used."},
        {"held by a revoked result", "26-0200", ""},
        {"held in the station's log book only", "26-0300", ""},
        {"blank", "   ", "Cannot save incomplete data. Please enter Case Number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new request per case, so each case starts from an unsaved form; "free" uses 26-0001,
        // which no later case types.
        const qint64 request = addRequest(QStringLiteral("101"));
        openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
            form.txtCaseNum->setText(QString::fromLatin1(c.typed));
            // A non-empty message means the save is refused.
            if (*c.message) {
                ui.expectMessage(QString::fromLatin1(c.message))
                    .withIcon(ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("Message"));
            } else {
                expectSaved(ui);
            }
            form.btnSave->click();
            EXPECT_EQ(form.IsSaved, !*c.message);
            if (QByteArray(c.name) == "blank") {
                EXPECT_TRUE(form.txtCaseNum->hasFocus());
            }
            if (*c.message) {
                // A refused save leaves the typed values unsaved, so Close asks before discarding.
                expectDiscard();
            }
            form.btnClose->click();
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucResult WHERE RequestNum = ?"), {request}),
                  Value(qint64(*c.message ? 0 : 1)));
    }

    // A saved result keeps its own number when it is edited and saved again.
    openGeneral(QStringLiteral("R"), other, [&](frmResultEntry &form) {
        form.btnEdit->click();
        form.txtConclusion->setText(QStringLiteral("Revised."));
        expectSaved(ui);
        form.btnSave->click();
        form.btnClose->click();
    });
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CaseNumber || ' ' || Conclusion FROM tbNucResult WHERE RequestNum = ?"), {other}),
        Value(QStringLiteral("26-0100 Revised.")));
}

TEST_F(SaveRevokeTest, RevokeActsAtOnceAndPutsTheRequestBack)
{
    const qint64 request = addRequest(QStringLiteral("101"), QStringLiteral("W"), QStringLiteral("WR-1"));
    addSavedResult(request, QStringLiteral("26-0007"));
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("101"), ChargeSlip, QStringLiteral("W"));
    // Another exam of the same charge slip, its result saved too: untouched by this revoke.
    const qint64 neighbour = addRequest(QStringLiteral("102"), QStringLiteral("W"), QStringLiteral("WR-2"));
    addWardRows(QStringLiteral("WR-2"), QStringLiteral("102"), ChargeSlip, QStringLiteral("W"));

    openGeneral(QStringLiteral("C"), request, [&](frmResultEntry &form) {
        ui.expectMessage(QStringLiteral("Result successfully revoked!"))
            .withIcon(ui::Icon::Information)
            .withTitle(QStringLiteral("Message"));
        form.btnRevoke->click();
        EXPECT_FALSE(form.isLoaded()) << "the window closes";
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {request}),
              Value(QString()))
        << "back to requested, not cancelled";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM tbNucLogBook WHERE RequestNum = ?"), {request}),
              Value(QStringLiteral("R")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT RevokeDate FROM tbNucResult WHERE RequestNum = ?"), {request}).isNull());
    const QString wardStatus
        = QStringLiteral("SELECT (SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?) || "
                         "(SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE RequestNum = ?)");
    EXPECT_EQ(scalar(wardStatus, {QStringLiteral("WR-1"), QStringLiteral("WR-1")}), Value(QStringLiteral("XX")));
    EXPECT_EQ(scalar(wardStatus, {QStringLiteral("WR-2"), QStringLiteral("WR-2")}), Value(QStringLiteral("WW")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {neighbour}),
              Value(QStringLiteral("W")));

    // The exam can have a result again, under the same case number.
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        EXPECT_TRUE(form.btnEdit->isHidden()) << "a new entry";
        form.txtCaseNum->setText(QStringLiteral("26-0007"));
        expectSaved(ui);
        form.btnSave->click();
        form.btnClose->click();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT RevokeDate IS NULL FROM tbNucResult WHERE RequestNum = ?"), {request}),
              Value(qint64(1)));
}

TEST_F(SaveRevokeTest, AFailedSaveKeepsTheWindowAndWritesNothing)
{
    const qint64 request = addRequest(QStringLiteral("101"));
    // Snapshot of every table, compared after the window closes.
    const QString before = data.contents();
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        form.txtCaseNum->setText(QStringLiteral("26-0001"));
        form.txtConclusion->setText(QStringLiteral("Typed before the failure."));
        ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
        // The second statement is the save call, after the case-number check has passed.
        db::failNthStatement(2); // the save call, after the case-number check
        form.btnSave->click();
        db::clearStatementFault();
        EXPECT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.IsSaved);
        EXPECT_EQ(form.txtConclusion->text(), QStringLiteral("Typed before the failure."));
        // Save/Print after a failed save prints nothing.
        ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
        // Save/Print fails the same way and no report viewer is expected, so nothing is printed.
        db::failNthStatement(2);
        form.btnSavePrint->click();
        db::clearStatementFault();
        expectDiscard();
        form.btnClose->click();
    });
    // Both failed attempts left every table as it was.
    EXPECT_EQ(data.contents(), before);
}

// Save refuses a result date typed that does not exist, naming the box and quoting what was typed,
// and writes nothing; Close still asks and closes.
TEST_F(SaveRevokeTest, AResultDateTypedThatDoesNotExistIsRefusedAndNothingIsSaved)
{
    const qint64 request = addRequest(QStringLiteral("101"));
    const QString before = data.contents();
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        form.txtCaseNum->setText(QStringLiteral("26-0001"));
        ui::DatePicker *date = form.DtResultDate.get();
        date->setFocus(Qt::TabFocusReason);
        // Types month, day and year into the date box's sections; November has no 31st.
        keys::typeSections({"11", "31", "2026"});
        EXPECT_EQ(date->text(), QStringLiteral("11/31/2026"));
        ui.expectMessage(QStringLiteral("Result Date: \"11/31/2026\" is not a date: that day is not in that month. "
                                        "Correct the day, month or year."))
            .withIcon(ui::Icon::Exclamation);
        QTest::mouseClick(form.btnSave.get(), Qt::LeftButton);
        ui.verify();
        EXPECT_FALSE(form.IsSaved);
        // Focus goes back to the date box so the user can correct it.
        EXPECT_TRUE(date->hasFocus());
        expectDiscard();
        QTest::mouseClick(form.btnClose.get(), Qt::LeftButton);
    });
    EXPECT_EQ(data.contents(), before);
}

TEST_F(SaveRevokeTest, AFailedRevokeKeepsTheWindowAndChangesNothing)
{
    const qint64 request = addRequest(QStringLiteral("101"), QStringLiteral("W"), QStringLiteral("WR-1"));
    addSavedResult(request, QStringLiteral("26-0007"));
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("101"), ChargeSlip, QStringLiteral("W"));
    const QString before = data.contents();
    openGeneral(QStringLiteral("C"), request, [&](frmResultEntry &form) {
        ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
        // The two ward rows were marked by the statements before; the snapshot check below shows
        // that marking undone too.
        db::failNthStatement(5); // the revoke call, after the two ward rows were marked
        form.btnRevoke->click();
        db::clearStatementFault();
        EXPECT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.btnRevoke->isHidden());
        form.btnClose->click();
    });
    EXPECT_EQ(data.contents(), before);
}

TEST_F(SaveRevokeTest, PrintAndSavePrint)
{
    const qint64 request = addRequest(QStringLiteral("101"));
    QString printed;
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        form.txtCaseNum->setText(QStringLiteral("26-0055"));
        form.txtConclusion->setText(QStringLiteral("NORMAL WHOLE BODY BONE SCAN."));
        form.txtClinicalHistory->setText(QStringLiteral("LOW BACK PAIN"));
        expectSaved(ui);
        // The viewer is registered before Save/Print; the form is already hidden when it opens,
        // and the rendered text is kept for the checks below.
        ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
            EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Imaging Section Report"));
            EXPECT_FALSE(ui::DefaultInstance<frmResultEntry>().isVisible()) << "the form closes first";
            printed = gReport->render().plainText();
            viewer.unload();
        });
        form.btnSavePrint->click();
    });
    for (const QString &expected :
         {QStringLiteral("ST. VINCENT GENERAL HOSPITAL"), QStringLiteral("DELA PAZ, ROSA MANALO"),
          QStringLiteral("26-0055"), QStringLiteral("101 BONE SCAN (WHOLE BODY)"), QStringLiteral("CLINICAL HISTORY"),
          QStringLiteral("LOW BACK PAIN"), QStringLiteral("NORMAL WHOLE BODY BONE SCAN."),
          QStringLiteral("DR. ANA L. SANTOS")}) {
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    }

    // A refused Save/Print prints nothing in a fresh opening, but does once a save of the opening committed.
    const qint64 second = addRequest(QStringLiteral("101"));
    openGeneral(QStringLiteral("R"), second, [&](frmResultEntry &form) {
        form.txtCaseNum->setText(QStringLiteral("26-0055"));
        ui.expectMessage(QStringLiteral("The Case Number you entered is already used."));
        form.btnSavePrint->click();
        EXPECT_TRUE(form.isLoaded());
        form.txtCaseNum->setText(QStringLiteral("26-0056"));
        expectSaved(ui);
        form.btnSave->click();
        form.txtCaseNum->setText(QStringLiteral("26-0055"));
        ui.expectMessage(QStringLiteral("The Case Number you entered is already used."));
        // After the committed save of 26-0056, a refused Save/Print still opens the viewer, and
        // the stored number stays 26-0056.
        ui.onModal<frmReportViewer>([](frmReportViewer &viewer) { viewer.unload(); });
        form.btnSavePrint->click();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CaseNumber FROM tbNucResult WHERE RequestNum = ?"), {second}),
              Value(QStringLiteral("26-0056")));

    // No admission number: nothing to print, the window stays.
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", 950},
                 {"HospNum", HospitalNumber},
                 {"IdNum", ""},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"},
                 {"RefNum", ChargeSlip},
                 {"TransDate", "2026-12-04 10:00:00"}});
    openGeneral(QStringLiteral("R"), 950, [&](frmResultEntry &form) {
        ui.expectMessage(QStringLiteral("No Result to process."))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Vintrel"));
        // Print is called directly; with no admission number it shows the message and keeps the
        // window.
        form.btnPrint_Click();
        EXPECT_TRUE(form.isLoaded());
        form.btnClose->click();
    });
}

TEST_F(SaveRevokeTest, TheResultSheetOfARequestWithoutAResultSaysSo)
{
    const qint64 request = addRequest(QStringLiteral("101"));
    // Opens the result sheet for a request with no result row, passing the admission and request
    // numbers.
    OpenReportFile(ReportPath(QStringLiteral("NucResult.rpt")), QStringLiteral("NUCLEAR"),
                   {AdmissionNumber, QString::number(request)});
    const QString text = gReport->render().plainText();
    // The report is released before the checks, so later tests do not see it.
    gReport.reset();
    EXPECT_TRUE(text.contains(QStringLiteral("No saved result for this request."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DELA PAZ"))) << text.toStdString();
}

TEST_F(SaveRevokeTest, ClearEditAndTheDoctorLookUps)
{
    const qint64 request = addRequest(QStringLiteral("101"), QStringLiteral("W"));
    addSavedResult(request, QStringLiteral("26-0009"));
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        form.btnEdit->click();
        // Clear empties the exam details, conclusion and consultation, and keeps the clinical
        // history, remarks and case number the saved result loaded.
        form.btnClear->click();
        for (ui::TextBox *box :
             {form.txtDose.get(), form.txtProjections.get(), form.txtRadiopharmaceutical.get(), form.txtRoute.get()}) {
            EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
        }
        EXPECT_EQ(form.txtConclusion->text(), QString());
        EXPECT_EQ(form.txtConsultation->text(), QString());
        EXPECT_EQ(form.txtClinicalHistory->text(), QStringLiteral("BREAST CANCER, POST MASTECTOMY"));
        EXPECT_EQ(form.txtRemarks->text(), QStringLiteral("Symmetric tracer distribution."));
        EXPECT_EQ(form.txtCaseNum->text(), QStringLiteral("26-0009"));

        // Enter in the requesting doctor's code box offers the list, searching with its code; a list
        // closed without a choice changes nothing.
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
            EXPECT_EQ(list.txtSearch->text(), QStringLiteral("D03"));
            list.cmdCancel->click();
        });
        form.txtRequestingDrCode->setFocus();
        QTest::keyClick(form.txtRequestingDrCode.get(), Qt::Key_Return);
        EXPECT_EQ(form.txtRequestingDr->text(), QStringLiteral("DR. AQUINO,RAFAEL DIZON"));
        pickDoctor(ui, QStringLiteral("SANTOS"));
        // This time SANTOS is picked, so both the code and the composed name change to D01's.
        QTest::keyClick(form.txtRequestingDrCode.get(), Qt::Key_Return);
        EXPECT_EQ(form.txtRequestingDrCode->text(), QStringLiteral("D01"));
        EXPECT_EQ(form.txtRequestingDr->text(), QStringLiteral("DR. SANTOS,ANA LIM"));
        expectDiscard();
        form.btnClose->click();
    });
}

} // namespace
