// A signed-in technologist's workstation for the result tests.
#include "ResultFixture.h"

#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/db/CallLog.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FormRegistry.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"
#include "support/ProgramSignIn.h"

#include <QDir>

const QString ResultTest::HospitalNumber = QStringLiteral("H0001");
const QString ResultTest::AdmissionNumber = QStringLiteral("260001");
const QString ResultTest::ChargeSlip = QStringLiteral("C100J");
const QString ResultTest::TechnologistCode = QString::fromLatin1(suitetest::Technologist.code);

ResultTest::ResultTest()
{
    suitetest::addEmployee(data, suitetest::Technologist);
    suitetest::addHospitalRecord(data);
    suitetest::addAdmittedPatient(data);
    data.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                {{"DoctorID", "D02"},
                 {"LastName", "VILLANUEVA"},
                 {"FirstName", "ERNESTO"},
                 {"MiddleName", "SORIANO"},
                 {"Specialization", "NUCLEAR MEDICINE"}});
    data.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                {{"DoctorID", "D03"}, {"LastName", "AQUINO"}, {"FirstName", "RAFAEL"}, {"MiddleName", "DIZON"}});
    const struct
    {
        const char *code;
        const char *name;
        const char *formType;
    } exams[] = {{"101", "BONE SCAN (WHOLE BODY)", ""},
                 {"105", "RENAL SCAN (DTPA) WITH GFR", "G"},
                 {"109", "MYOCARDIAL PERFUSION SPECT", "M"},
                 {"119", "I-131 THERAPY", "T"},
                 {"121", "T3 (RIA)", "R"},
                 {"130", "RENAL FLOW STUDY", "g"}};
    for (const auto &exam : exams) {
        data.insert(QStringLiteral("BUILD_FILE..tbCoNucExam"),
                    {{"NucExamID", exam.code}, {"NucExam", exam.name}, {"FormType", exam.formType}});
    }

    if (!signInProgramWide(ui, data, suitetest::Technologist)) {
        return;
    }
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    gAddress1 = QStringLiteral("1 Rizal Ave");
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gCatalogLookup->setCompanyName(gCompany);
    SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    db::CallLog::instance().clear();
}

ResultTest::~ResultTest()
{
    ui::FormRegistry::destroyAll();
    SetReportsFolder(QString());
    gReport.reset();
    gCatalogLookup.reset();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gCompany.clear();
    gAddress1.clear();
    qunsetenv("VINTREL_DATA");
}

qint64 ResultTest::addRequest(const QString &itemCode, const QString &status, const QString &nurseRequestNum)
{
    const qint64 number = m_nextRequest++;
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", number},
                 {"HospNum", HospitalNumber},
                 {"IdNum", AdmissionNumber},
                 {"PatientType", "I"},
                 {"ItemID", itemCode},
                 {"RevenueID", "NU"},
                 {"Amount", "8500.00"},
                 {"RequestDocCode", "D03"},
                 {"RefNum", ChargeSlip},
                 {"NurseRequestNum", nurseRequestNum},
                 {"UserID", "1203"},
                 {"TransDate", "2026-12-04 10:15:00"},
                 {"RequestStatus", status}});
    return number;
}

void ResultTest::addSavedResult(qint64 requestNum, const QString &caseNumber)
{
    data.insert(QStringLiteral("tbNucResult"),
                {{"RequestNum", requestNum},
                 {"HospNum", HospitalNumber},
                 {"IdNum", AdmissionNumber},
                 {"CaseNumber", caseNumber},
                 {"PatientType", "I"},
                 {"AttendingDocCode", "D02"},
                 {"RequestDocCode", "D03"},
                 {"ItemID", "101"},
                 {"Radiopharmaceutical", "TC-99M MDP"},
                 {"Dose", "20 mCi"},
                 {"Route", "IV"},
                 {"Projections", "ANTERIOR AND POSTERIOR"},
                 {"Interpretation", "Seen with the referring surgeon."},
                 {"Conclusion", "NO SCINTIGRAPHIC EVIDENCE OF METASTASIS."},
                 {"ClinicalHistory", "BREAST CANCER, POST MASTECTOMY"},
                 {"Remarks", "Symmetric tracer distribution."},
                 {"Weight", "58"},
                 {"Height", "160"},
                 {"UserID", TechnologistCode},
                 {"ResultDate", "2026-12-04 16:20:05"},
                 {"TransDate", "2026-12-04 16:21:00"}});
    data.insert(QStringLiteral("tbNucLogBook"),
                {{"CaseNumber", caseNumber},
                 {"Status", ""},
                 {"RequestNum", requestNum},
                 {"HospNum", HospitalNumber},
                 {"IdNum", AdmissionNumber},
                 {"ItemID", "101"},
                 {"UserID", TechnologistCode},
                 {"TransDate", "2026-12-04 16:21:00"}});
}

void ResultTest::addWardRows(const QString &wardNumber, const QString &itemCode, const QString &chargeSlip,
                             const QString &status)
{
    const TestDataFolder::Row row {{"RequestNum", wardNumber},   {"IdNum", AdmissionNumber},
                                   {"HospNum", HospitalNumber},  {"PatientType", "I"},
                                   {"RevenueID", "NU"},          {"ItemID", itemCode},
                                   {"UserID", "3101"},           {"RequestDate", "2026-12-04 07:50:00"},
                                   {"ReferenceNum", chargeSlip}, {"RecordStatus", status}};
    data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), row);
    data.insert(QStringLiteral("STATION..tbNurseLogBook"), row);
}

void ResultTest::chooseExam(const QString &mode, qint64 requestNum, const QString &examCode)
{
    frmResult &exams = ui::DefaultInstance<frmResult>();
    exams.FormMode = mode;
    exams.Init_Grid();
    exams.grdTable->setRows(2);
    exams.grdTable->setTextMatrix(1, 1, QString::number(requestNum));
    exams.grdTable->setTextMatrix(1, 3, examCode);
    exams.grdTable->setRow(1);
    exams.cmdSelect_Click();
}

void ResultTest::openGeneral(const QString &mode, qint64 requestNum, std::function<void(frmResultEntry &)> script)
{
    ui.onModal<frmResultEntry>(std::move(script));
    chooseExam(mode, requestNum);
    ui.verify();
}

void ResultTest::expectDiscard()
{
    ui.expectMessage(QStringLiteral("The result is not saved. Close and discard it?"), ui::Answer::Yes);
}

Value ResultTest::scalar(const QString &sql, const QList<Value> &values)
{
    return data.scalar(sql, values);
}
