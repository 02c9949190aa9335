// The demo department, a signed-in clerk and the suite's components for the assessment window tests.
#include "AssessmentFixture.h"

#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "outpatient/frmAssessment.h"
#include "platform/db/CallLog.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/KeyFilter.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ModalRunner.h"
#include "support/ChargeLineKeys.h"
#include "support/DemoFolder.h"
#include "support/ProgramSignIn.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using keys::press;
using keys::type;

const QString AssessmentTest::Pineda = QStringLiteral("0000105");
const QString AssessmentTest::Dizon = QStringLiteral("100101");
const QString AssessmentTest::Lacson = QStringLiteral("100104");

AssessmentTest::AssessmentTest()
    : clerkPassword(loadDemoFolder(data, QStringLiteral("1203")))
{
    gCompany = QStringLiteral("SAN RAFAEL GENERAL HOSPITAL");
    // On a failed sign-in the rest of the setup is skipped, so the department globals, key filter,
    // reports folder and call-log reset are left as they were; the destructor still runs its
    // teardown either way.
    if (!signInProgramWide(ui, data, QStringLiteral("1203"), clerkPassword)) {
        return;
    }
    gRevenueID = QStringLiteral("NU");
    gDeptCode = QStringLiteral("NU");
    // Each test gets its own key filter, released again in the destructor.
    gKeyFilter = std::make_shared<Corvane_Keys::KeyFilter>();
    connectSuiteComponents();
    // qEnvironmentVariable gives an empty string when the variable is unset, and QDir of an empty
    // path is the current directory, so the reports are then looked for under a relative
    // "Reports".
    SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    // Clearing the log last keeps the sign-in's calls out of what a test inspects.
    db::CallLog::instance().clear();
}

AssessmentTest::~AssessmentTest()
{
    // Teardown runs in roughly the reverse order of the setup: the windows go first, then the
    // globals, and sign-out comes last.
    ui::FormRegistry::destroyAll();
    SetReportsFolder(QString());
    gKeyFilter.reset();
    gReport.reset();
    signOutProgramWide();
}

void AssessmentTest::open(const std::function<void(frmAssessment &)> &script)
{
    // The handler is registered before the show, because the show blocks until the window closes.
    // A script that closes the window itself leaves it unloaded, so no second close is made.
    ui.onModal<frmAssessment>([script](frmAssessment &window) {
        script(window);
        if (window.isLoaded()) {
            window.btnClose->click();
        }
    });
    ui::showModal(ui::DefaultInstance<frmAssessment>());
}

void AssessmentTest::findRegular(frmAssessment &window, const QString &hospNum)
{
    // The box is cleared first so the typed number does not append to earlier text.
    window.optType.setValue(frmAssessment::OptRegularPatients, true);
    window.txtSname->setFocus();
    window.txtSname->clear();
    type(hospNum);
    press(Qt::Key_Return);
}

void AssessmentTest::findConfined(frmAssessment &window, const QString &idNum, bool choose)
{
    window.optType.setValue(frmAssessment::OptConfinedPatients, true);
    window.txtSname->setFocus();
    window.txtSname->clear();
    // Enter opens the lookup's list modally, so its handler must be waiting before the number is
    // typed. An enabled Select button is taken to mean a row was listed.
    ui.onModal<Corvane_Catalog::frmCatalogList>([choose](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_TRUE(list.cmdSelect->isEnabled()) << "nothing listed for " << list.txtSearch->text().toStdString();
        if (choose) {
            list.cmdSelect->click();
        } else {
            list.unload();
        }
    });
    type(idNum);
    press(Qt::Key_Return);
}

void AssessmentTest::focusOnLines(frmAssessment &window)
{
    window.grdTable->setFocus();
    window.chargeGrid().grdPackage_EnterCell();
}

void AssessmentTest::pickFromCatalogList(const QString &search)
{
    keys::pickFromCatalogList(ui, search);
}

void AssessmentTest::keyExam(const QString &pick, const QString &typeKey, const QString &quantity)
{
    // Each Enter accepts the cell it is in. An empty type key or quantity leaves that cell's value
    // as it stands.
    pickFromCatalogList(pick);
    type(QStringLiteral("nu"));
    press(Qt::Key_Return); // the exam list opens at once
    press(Qt::Key_Return); // Code
    if (!typeKey.isEmpty()) {
        type(typeKey);
    }
    press(Qt::Key_Return); // Type
    if (!quantity.isEmpty()) {
        type(quantity);
    }
    press(Qt::Key_Return); // Quantity
}

void AssessmentTest::keyFee(const char *department, const QString &pick, const QString &amount)
{
    pickFromCatalogList(pick);
    type(QString::fromLatin1(department));
    press(Qt::Key_Return); // the doctor list opens at once
    press(Qt::Key_Return); // Code, then on to Amount
    type(amount);
    press(Qt::Key_Return);
}

QString AssessmentTest::admitInClass(const QString &roomClass)
{
    // For example, class "B" gives room "T-B". The room is inserted only when missing, so a second
    // admission in the same class reuses it.
    const QString room = QStringLiteral("T-%1").arg(roomClass);
    if (data.scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbcoRoom WHERE RoomID = ?"), {room}).toInteger()
        == 0) {
        data.insert(QStringLiteral("BUILD_FILE..tbcoRoom"),
                    {{"RoomID", room}, {"RoomClassID", roomClass}, {"StationID", "2F"}, {"Description", "TEST ROOM"}});
    }
    // Admission numbers count up per fixture: 190001 for the first call, 190002 for the second.
    const QString idNum = QString::number(190001 + m_admissions++);
    data.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                {{"IdNum", idNum},
                 {"HospNum", "0000115"},
                 {"AdmDate", "2026-12-04 08:00:00"},
                 {"RoomID", room},
                 {"DoctorID1", "1004"}});
    return idNum;
}

QString AssessmentTest::lineText(frmAssessment &window, int row)
{
    QStringList cells;
    // Only columns 1 to 7 are read; column 0 is not part of the text.
    for (int col = 1; col <= 7; ++col) {
        cells << window.grdTable->TextMatrix(row, col);
    }
    return cells.join(QLatin1Char('|'));
}
