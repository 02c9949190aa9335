// The program's start-up and its life around the main window.
#include "app/Main.h"

#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsChart.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/LockWaitFeedback.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <exception>

namespace {

bool s_logOffRequested = false;

// The main window when it is open.
frmMainMenu *openMainMenu()
{
    auto *menu = static_cast<frmMainMenu *>(ui::FormRegistry::defaultInstance(typeid(frmMainMenu)));
    return menu && menu->isLoaded() ? menu : nullptr;
}

void failStartup(const QString &text)
{
    ui::message(text, ui::Buttons::OK, ui::Icon::Critical);
}

// Steps 3 to 15, after a successful sign-in.
int startSignedIn()
{
    const std::shared_ptr<db::Connection> connection = gSession->sqlconnection();
    connection->setDefaultDatabase(QStringLiteral("NUCLEAR"));
    // The components opened with the program's connection string share its connection.
    db::Connection::shareAsProgram(*connection);
    gServerPassword = gSession->serverpassword();

    {
        db::Recordset hospital = connection->open(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
        if (hospital.Eof()) {
            failStartup(QStringLiteral("The hospital record is missing."));
            return ExitFailure;
        }
        gCompany = hospital[QStringLiteral("Company")].toString();
        gAddress1 = hospital[QStringLiteral("Address1")].toString();
    }

    gKeyFilter = std::make_shared<Corvane_Keys::KeyFilter>();
    gChart = std::make_shared<Corvane_Chart::clsChart>();
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gImagingLookup = std::make_shared<Corvane_Imaging::clsImagingLookup>();
    gMedList = std::make_shared<Corvane_Meds::clsMedList>();
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();

    gCatalogLookup->setMTS_Server(QString());
    gCatalogLookup->Initialize_Classes();
    gCatalogLookup->setCompanyName(gCompany);
    gCatalogLookup->setSearchMode(true);
    gCatalogLookup->setConnection(connection);

    gEmployeeCode = gSession->employeecode();

    gImagingLookup->Initialize_Classes();
    gImagingLookup->setInitConnection(connection);
    gImagingLookup->setHospital(gCompany);
    gImagingLookup->setRevenueID(gRevenueID);

    QString unused;
    if (!gPersonLookup->InitConnection(connection->ConnectionString(), unused)) {
        return ExitFailure;
    }

    // Recordsets are client-side snapshots on every connection, so there is no cursor location to set.
    gConnection = connection;
    gCheckAccess().setConnection(connection);

    gChart->OpenConnection(gConnection->ConnectionString());
    gAdmission = gChart->Admission();

    if (!gMedList->InitConnection(connection)) {
        failStartup(QStringLiteral("Cannot load supplies list."));
        return ExitFailure;
    }
    if (!gMedItem->InitConnect(connection)) {
        failStartup(QStringLiteral("Cannot load supplies information."));
        return ExitFailure;
    }

    // Loaded and sized first, so that the window restored from maximized has its designed size.
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    menu.load();
    menu.resize(menu.sizeHint());
    menu.showMaximized();
    return ExitNormal;
}

} // namespace

void SetDepartmentCodes(const QString &departmentNumber)
{
    if (departmentNumber == QLatin1String("5")) {
        gRevenueID = QStringLiteral("NU");
        gDeptCode = QStringLiteral("NU");
    }
}

int Main()
{
    SetDepartmentCodes(QStringLiteral("5"));
    // Every window shows a wait for another workstation's lock and lets the user give up on it.
    db::LockWaitObserver::install(&ui::LockWaitFeedback::production());
    try {
        gSession = std::make_shared<Corvane_Session::clsOperator>();
        gSession->setPasswordDeptCode(QStringLiteral("5"));
        gSession->ShowMain();
        if (!gSession->Connected()) {
            // A database that could not be opened is a failed start; a cancelled sign-in is not.
            return gSession->OpenFailed() ? ExitFailure : ExitNormal;
        }
        return startSignedIn();
    } catch (const std::exception &e) {
        ui::reportFailure(QString::fromUtf8(e.what()));
        return ExitFailure;
    }
}

int RunProgram()
{
    for (;;) {
        s_logOffRequested = false;
        const int status = Main();
        frmMainMenu *menu = openMainMenu();
        if (!menu) {
            ui::FormRegistry::destroyAll();
            return status;
        }
        ui::runUntilUnloaded(*menu);
        // Windows left open when the main window went are closed without asking.
        ui::FormRegistry::destroyAll();
        if (!s_logOffRequested) {
            if (gSession && gSession->sqlconnection()->State() != 0) {
                gSession->sqlconnection()->Close();
            }
            return ExitNormal;
        }
    }
}

bool LogOff()
{
    if (!ui::FormRegistry::unloadAll()) {
        return false;
    }
    if (gSession && gSession->sqlconnection()->State() != 0) {
        gSession->sqlconnection()->Close();
    }
    s_logOffRequested = true;
    return true;
}
