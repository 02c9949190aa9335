// The general form as the exam list opens it: the state of every mode × request status × saved
// row, the request's fields and members, the refusals, and the dispatch by the exam's form type.
#include "ResultFixture.h"
#include "ResultStates.h"
#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "results/ResultFormKind.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"

namespace {

bool shown(QWidget *widget)
{
    return !widget->isHidden();
}

// The eleven boxes a saved result shows read-only.
QList<QWidget *> resultBoxes(frmResultEntry &form)
{
    return {form.txtCaseNum.get(),    form.txtAttendingDrCode.get(), form.txtRequestingDrCode.get(),
            form.txtConclusion.get(), form.txtConsultation.get(),    form.txtClinicalHistory.get(),
            form.txtDose.get(),       form.txtProjections.get(),     form.txtRadiopharmaceutical.get(),
            form.txtRoute.get(),      form.txtRemarks.get()};
}

using OpeningTest = ResultTest;

TEST_F(OpeningTest, StateByModeStatusAndSavedRow)
{
    using resultstates::Opens;
    for (const resultstates::Case &c : resultstates::cases()) {
        SCOPED_TRACE(c.name);
        const qint64 request = addRequest(QStringLiteral("101"), QString::fromLatin1(c.status));
        if (c.savedRow) {
            addSavedResult(request, QStringLiteral("26-%1").arg(request));
        }
        if (c.opens == Opens::NothingToCancel) {
            ui.expectMessage(QStringLiteral("There is no saved result to cancel."))
                .withIcon(ui::Icon::Information)
                .withTitle(QStringLiteral("Message"));
            const qsizetype shownBefore = ui.modalsShown().size();
            chooseExam(QString::fromLatin1(c.mode), request);
            ui.verify();
            EXPECT_EQ(ui.modalsShown().size(), shownBefore) << "no form opens";
            EXPECT_TRUE(ui::DefaultInstance<frmResult>().isLoaded()) << "the exam list stays open";
            continue;
        }
        openGeneral(QString::fromLatin1(c.mode), request, [&](frmResultEntry &form) {
            const bool viewing = c.opens == Opens::Viewing;
            const bool cancelling = c.opens == Opens::Cancellation;
            EXPECT_EQ(shown(form.btnEdit.get()), viewing);
            EXPECT_EQ(shown(form.btnPrint.get()), viewing);
            EXPECT_EQ(shown(form.btnSave.get()), !cancelling);
            EXPECT_EQ(shown(form.btnSavePrint.get()), !cancelling);
            EXPECT_EQ(shown(form.btnClear.get()), !cancelling);
            EXPECT_EQ(form.btnClear->isEnabled(), !viewing);
            EXPECT_EQ(shown(form.btnRevoke.get()), cancelling);
            EXPECT_TRUE(shown(form.btnClose.get()));
            for (QWidget *box : resultBoxes(form)) {
                EXPECT_EQ(box->isEnabled(), c.opens == Opens::NewEntry) << box->objectName().toStdString();
            }
            EXPECT_TRUE(form.txtWeight->isEnabled());
            EXPECT_TRUE(form.txtHeight->isEnabled());
            EXPECT_TRUE(form.DtResultDate->isEnabled());
            EXPECT_EQ(form.txtCaseNum->isReadOnly(), c.caseNumberLocked);
            // The request's fields in every state that opens.
            EXPECT_EQ(form.txtPName->text(), QStringLiteral("DELA PAZ, ROSA MANALO"));
            EXPECT_EQ(form.lblProcedure->text(), QStringLiteral("101 BONE SCAN (WHOLE BODY)"));
            EXPECT_EQ(form.txtIdNum->text(), AdmissionNumber);
            if (c.opens == Opens::NewEntry) {
                EXPECT_EQ(form.txtCaseNum->text(), QStringLiteral("26-"));
                EXPECT_EQ(form.txtDose->text(), QStringLiteral(" mCi"));
                EXPECT_EQ(form.txtConclusion->text(), QString());
                EXPECT_EQ(form.DtResultDate->Value(), QDate(2026, 12, 5)) << "a new result is dated today";
                EXPECT_EQ(form.txtAttendingDrCode->text(), QStringLiteral("D01")) << "the admission's doctor";
            } else {
                EXPECT_EQ(form.txtCaseNum->text(), QStringLiteral("26-%1").arg(request));
                EXPECT_EQ(form.txtDose->text(), QStringLiteral("20 mCi"));
                EXPECT_EQ(form.txtConclusion->text(), QStringLiteral("NO SCINTIGRAPHIC EVIDENCE OF METASTASIS."));
                EXPECT_EQ(form.txtConsultation->text(), QStringLiteral("Seen with the referring surgeon."));
                EXPECT_EQ(form.txtRemarks->text(), QStringLiteral("Symmetric tracer distribution."));
                EXPECT_EQ(form.txtWeight->text(), QStringLiteral("58"));
                EXPECT_EQ(form.DtResultDate->Value(), QDate(2026, 12, 4)) << "the saved result's own date";
                EXPECT_EQ(form.txtAttendingDrCode->text(), QStringLiteral("D02")) << "the saved result's doctor";
                EXPECT_EQ(form.txtAttendingDr->text(), QStringLiteral("DR. VILLANUEVA,ERNESTO SORIANO"));
            }
            form.btnClose->click();
        });
        EXPECT_FALSE(ui::DefaultInstance<frmResult>().isLoaded()) << "the exam list closes before the form opens";
    }
}

TEST_F(OpeningTest, RequestFieldsAndMembers)
{
    const qint64 request = addRequest(QStringLiteral("101"), QString(), QStringLiteral("WR-7"));
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        EXPECT_EQ(form.txtAccountName->text(), QString());
        EXPECT_EQ(form.txtAddress->text(), QStringLiteral("12 Mabini St San Roque TARLAC CITY TARLAC"));
        EXPECT_EQ(form.txtAge->text(), QStringLiteral("46"));
        EXPECT_EQ(form.txtSex->text(), QStringLiteral("F"));
        EXPECT_EQ(form.txtBDate->text(), QStringLiteral("3/15/1980"));
        EXPECT_EQ(form.txtExamDate->text(), QStringLiteral("12/4/2026 10:15:00 AM"));
        EXPECT_EQ(form.txtHospNum->text(), HospitalNumber);
        EXPECT_EQ(form.txtRoomID->text(), QStringLiteral("301"));
        EXPECT_EQ(form.txtAttendingDr->text(), QStringLiteral("DR. SANTOS,ANA LIM"));
        EXPECT_EQ(form.txtRequestingDrCode->text(), QStringLiteral("D03"));
        EXPECT_EQ(form.txtRequestingDr->text(), QStringLiteral("DR. AQUINO,RAFAEL DIZON"));
        EXPECT_EQ(form.PatientType, QStringLiteral("I"));
        EXPECT_EQ(form.RequestNum, QString::number(request));
        EXPECT_EQ(form.RefNum, ChargeSlip);
        EXPECT_EQ(form.ItemCode, QStringLiteral("101"));
        EXPECT_EQ(form.NurseRequestNum, QStringLiteral("WR-7"));
        EXPECT_TRUE(form.txtCaseNum->hasFocus()) << "the case number is the first stop";
        EXPECT_FALSE(form.txtCaseNum->hasSelectedText()) << "typing goes after the year prefix";
        EXPECT_EQ(form.txtCaseNum->cursorPosition(), 3);
        form.btnClose->click();
    });
    frmResultEntry &form = ui::DefaultInstance<frmResultEntry>();
    EXPECT_EQ(form.RequestNum, QString()) << "closing forgets the request";
    EXPECT_EQ(form.NurseRequestNum, QString());
}

TEST_F(OpeningTest, NameAndProcedureWithoutTheirOptionalParts)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbCashPatient"),
                {{"HospNum", "W0007"}, {"LastName", "MAGSAYSAY"}, {"FirstName", ""}, {"MiddleName", "CRUZ"}});
    const qint64 request = 900;
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", request},
                 {"HospNum", "W0007"},
                 {"IdNum", "W0007"},
                 {"PatientType", "W"},
                 {"ItemID", "999"},
                 {"RevenueID", "NU"},
                 {"RefNum", "OR0001"},
                 {"TransDate", "2026-12-04 10:00:00"}});
    openGeneral(QStringLiteral("R"), request, [](frmResultEntry &form) {
        EXPECT_EQ(form.txtPName->text(), QStringLiteral("MAGSAYSAY CRUZ")) << "no first name, no comma";
        EXPECT_EQ(form.lblProcedure->text(), QStringLiteral("999")) << "an exam not in the catalogue";
        EXPECT_EQ(form.txtRoomID->text(), QString());
        EXPECT_EQ(form.PatientType, QStringLiteral("W"));
        EXPECT_EQ(form.NurseRequestNum, QString());
        form.btnClose->click();
    });
}

TEST_F(OpeningTest, RefusalsKeepTheExamListOpen)
{
    ui.expectMessage(QStringLiteral("Request No. 4242 was not found."))
        .withIcon(ui::Icon::Exclamation)
        .withTitle(QStringLiteral("Message"));
    chooseExam(QStringLiteral("R"), 4242);
    ui.verify();
    EXPECT_TRUE(ui::DefaultInstance<frmResult>().isLoaded());

    // Neither "R" nor "C": nothing is read and nothing opens.
    const qint64 request = addRequest(QStringLiteral("101"));
    db::CallLog::instance().clear();
    const qsizetype shownBefore = ui.modalsShown().size();
    chooseExam(QStringLiteral("r"), request);
    EXPECT_EQ(db::CallLog::instance().calls().size(), 0);
    EXPECT_EQ(ui.modalsShown().size(), shownBefore);
}

TEST_F(OpeningTest, DispatchByFormType)
{
    struct Case
    {
        const char *formType;
        ResultFormKind kind;
    };
    const Case cases[]
        = {{"G", ResultFormKind::Renal},     {"R", ResultFormKind::RadioImmunoassay}, {"T", ResultFormKind::Therapy},
           {"M", ResultFormKind::Perfusion}, {"", ResultFormKind::General},           {"g", ResultFormKind::General},
           {"r", ResultFormKind::General},   {"X", ResultFormKind::General},          {" G", ResultFormKind::General}};
    for (const Case &c : cases) {
        EXPECT_EQ(resultFormKindOf(QString::fromLatin1(c.formType)), c.kind) << c.formType;
    }
    // The catalogue's form type: a null or a missing exam is "".
    data.insert(QStringLiteral("BUILD_FILE..tbCoNucExam"),
                {{"NucExamID", "140"}, {"NucExam", "NULL TYPE"}, {"FormType", Value()}});
    EXPECT_EQ(examFormType(*gConnection, QStringLiteral("105")), QStringLiteral("G"));
    EXPECT_EQ(examFormType(*gConnection, QStringLiteral("140")), QString());
    EXPECT_EQ(examFormType(*gConnection, QStringLiteral("NOSUCH")), QString());
}

TEST_F(OpeningTest, TherapyIsRefusedAndAnotherExamCanBeChosen)
{
    const qint64 therapy = addRequest(QStringLiteral("119"));
    const qint64 lowerCase = addRequest(QStringLiteral("130"));
    ui.expectMessage(QStringLiteral("No result form are available for theraphy."))
        .withIcon(ui::Icon::None)
        .withTitle(QStringLiteral("Vintrel"));
    chooseExam(QStringLiteral("R"), therapy, QStringLiteral("119"));
    ui.verify();
    EXPECT_TRUE(ui::DefaultInstance<frmResult>().isLoaded());

    // "g" is not "G": the general form opens.
    ui.onModal<frmResultEntry>([](frmResultEntry &form) { form.btnClose->click(); });
    chooseExam(QStringLiteral("R"), lowerCase, QStringLiteral(" 130 "));
    ui.verify();
    EXPECT_EQ(ui.modalsShown().last(), QStringLiteral("frmResultEntry"));
}

} // namespace
