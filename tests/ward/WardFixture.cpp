// The demo department, a signed-in clerk and the suite's components for the ward request tests.
#include "WardFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/FormRegistry.h"
#include "support/DemoFolder.h"
#include "support/Keyboard.h"
#include "support/ProgramSignIn.h"
#include "ward/WardEntryGrid.h"
#include "ward/WardRequestWindow.h"

#include <stdexcept>

const QString WardTest::Dizon = QStringLiteral("100101");
const QString WardTest::HmoVisit = QStringLiteral("500102B");
const QString WardTest::RevokedVisit = QStringLiteral("500104B");

// The demo folder is loaded for clerk 1203 first, and what it returns is that clerk's password.
// The company name is set before the sign-in. If the sign-in fails, the constructor returns at
// once, so the revenue and department codes stay unset and the components stay unconnected.
WardTest::WardTest()
    : clerkPassword(loadDemoFolder(data, QStringLiteral("1203")))
{
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    if (!signInProgramWide(ui, data, QStringLiteral("1203"), clerkPassword)) {
        return;
    }
    gRevenueID = QStringLiteral("NU");
    gDeptCode = QStringLiteral("NU");
    connectSuiteComponents();
    // Emptied last, so a test that reads the call log sees only the calls made by its own steps,
    // not those made while signing in or connecting.
    db::CallLog::instance().clear();
}

WardTest::~WardTest()
{
    ui::FormRegistry::destroyAll();
    signOutProgramWide();
}

void WardTest::type(const QString &text)
{
    keys::type(text);
}

void WardTest::press(Qt::Key key)
{
    keys::press(key);
}

WardEntryGrid &WardTest::entryGrid(WardRequestWindow &window)
{
    // A window without the grid throws here instead of handing back a reference to nothing.
    auto *grid = window.findChild<WardEntryGrid *>();
    if (!grid) {
        throw std::logic_error("The ward request window has no entry grid.");
    }
    return *grid;
}

void WardTest::pickFirstListed()
{
    // Registered for the next modal list only. The ASSERT leaves just this lambda, so an empty
    // list is reported and Select is never clicked.
    ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_TRUE(list.cmdSelect->isEnabled()) << "nothing listed for " << list.txtSearch->text().toStdString();
        list.cmdSelect->click();
    });
}

void WardTest::chooseConfined(WardRequestWindow &window, const QString &idNum)
{
    window.txtPName->setFocus();
    window.txtPName->clear();
    // The pick handler must be in place before Enter, since Enter opens the list modally.
    pickFirstListed();
    type(idNum);
    press(Qt::Key_Return);
}

void WardTest::setFlag(const QString &idNum, const char *column, const Value &value)
{
    // The column name is written into the statement text; only the value and the number are bound
    // as parameters.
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
    // With no matching rows the aggregate is null, which gives an empty list instead of a list
    // holding one empty text.
    return lines.isNull() ? QStringList() : lines.toString().split(QLatin1Char('\n'));
}
