// The demo department, a signed-in clerk and the suite's components for the ward request tests.
#include "WardFixture.h"

#include "core/Globals.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/suite/frmSignIn.h"
#include "platform/ui/FormRegistry.h"
#include "ward/WardRequestWindow.h"

#include <QApplication>
#include <QTest>

const QString WardTest::Dizon = QStringLiteral("100101");
const QString WardTest::HmoVisit = QStringLiteral("500102B");
const QString WardTest::RevokedVisit = QStringLiteral("500104B");

QString WardTest::loadDemoDepartment(TestDataFolder &data)
{
    hospitaldb::SqliteFolder folder(data.path());
    hospitaldb::loadReferenceData(folder);
    for (const hospitaldb::DemoSignIn &signIn :
         hospitaldb::loadDemoDepartment(folder, hospitaldb::Strength::Minimum).signIns) {
        if (signIn.employeeCode == QLatin1String("1203")) {
            return signIn.password;
        }
    }
    return QString();
}

WardTest::WardTest()
    : clerkPassword(loadDemoDepartment(data))
{
    qputenv("VINTREL_DATA", data.path().toUtf8());
    gSession = std::make_shared<Corvane_Session::clsOperator>();
    gSession->setPasswordDeptCode(QStringLiteral("5"));
    ui.onModal<Corvane_Session::frmSignIn>([this](Corvane_Session::frmSignIn &dialog) {
        dialog.txtEmployeeCode->setText(QStringLiteral("1203"));
        QTest::keyClicks(dialog.txtPassword.get(), clerkPassword);
        dialog.cmdOK->click();
    });
    gSession->ShowMain();
    if (!gSession->Connected()) {
        ADD_FAILURE() << "the clerk could not sign in";
        return;
    }
    gConnection = gSession->sqlconnection();
    gRevenueID = QStringLiteral("NU");
    gDeptCode = QStringLiteral("NU");
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    gEmployeeCode = gSession->employeecode();
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gImagingLookup = std::make_shared<Corvane_Imaging::clsImagingLookup>();
    gImagingLookup->setInitConnection(gConnection);
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    QString reason;
    EXPECT_TRUE(gPersonLookup->InitConnection(gConnection->ConnectionString(), reason)) << reason.toStdString();
    gMedList = std::make_shared<Corvane_Meds::clsMedList>();
    EXPECT_TRUE(gMedList->InitConnection(gConnection));
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    EXPECT_TRUE(gMedItem->InitConnect(gConnection));
    db::CallLog::instance().clear();
}

WardTest::~WardTest()
{
    ui::FormRegistry::destroyAll();
    gMedItem.reset();
    gMedList.reset();
    gPersonLookup.reset();
    gImagingLookup.reset();
    gCatalogLookup.reset();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gCompany.clear();
    gRevenueID.clear();
    gDeptCode.clear();
    qunsetenv("VINTREL_DATA");
}

void WardTest::type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClicks(focus, text);
}

void WardTest::press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key);
}

void WardTest::pickFirstListed()
{
    ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_TRUE(list.cmdSelect->isEnabled()) << "nothing listed for " << list.txtSearch->text().toStdString();
        list.cmdSelect->click();
    });
}

void WardTest::chooseConfined(WardRequestWindow &window, const QString &idNum)
{
    window.txtPName->setFocus();
    window.txtPName->clear();
    pickFirstListed();
    type(idNum);
    press(Qt::Key_Return);
}

void WardTest::setFlag(const QString &idNum, const char *column, const Value &value)
{
    data.scalar(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET %1 = ? WHERE IdNum = ?").arg(QLatin1String(column)),
                {value, idNum});
}

QStringList WardTest::logBookLines()
{
    const Value lines = data.scalar(QStringLiteral(
        "SELECT group_concat(line, '\n') FROM (SELECT HospNum || '|' || IdNum || '|' || PatientType || '|' || "
        "RequestType || '|' || RevenueID || '|' || DeptID || '|' || ItemID || '|' || Description || '|' || "
        "(Quantity / 1000000.0) || '|' || (Amount / 1000000.0) || '|' || DosageID || '|' || DoctorID || '|' || "
        "Remarks || '|' || UserID || '|' || RequestDate || '|' || RecordStatus AS line "
        "FROM STATION.tbNurseLogBook WHERE RequestType IN ('PH', 'CS') ORDER BY LogID)"));
    return lines.isNull() ? QStringList() : lines.toString().split(QLatin1Char('\n'));
}
