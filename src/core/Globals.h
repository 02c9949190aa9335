// Program-wide state: the signed-in operator, the one connection, the suite's components and the
// department's constants. Set by Main, read by every window.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace db {
class Connection;
}
namespace report {
class Report;
}
namespace Corvane_Session {
class clsOperator;
}
namespace Corvane_Keys {
class KeyFilter;
}
namespace Corvane_Chart {
class clsChart;
class clsAdmission;
} // namespace Corvane_Chart
namespace Corvane_Lookup {
class clsPersonLookup;
}
namespace Corvane_Catalog {
class clsCatalogLookup;
}
namespace Corvane_Imaging {
class clsImagingLookup;
}
namespace Corvane_Meds {
class clsMedList;
}
namespace Corvane_MedItem {
class clsMedItem;
}

extern std::shared_ptr<Corvane_Session::clsOperator> gSession;
// The operator's connection, the same object as gSession->sqlconnection().
extern std::shared_ptr<db::Connection> gConnection;
extern QString gRevenueID;
extern QString gDeptCode;
extern QString gCompany;
extern QString gAddress1;
extern QString gServerPassword;
extern QString gEmployeeCode;

extern std::shared_ptr<Corvane_Keys::KeyFilter> gKeyFilter;
extern std::shared_ptr<Corvane_Chart::clsChart> gChart;
extern std::shared_ptr<Corvane_Chart::clsAdmission> gAdmission;
extern std::shared_ptr<Corvane_Lookup::clsPersonLookup> gPersonLookup;
extern std::shared_ptr<Corvane_Catalog::clsCatalogLookup> gCatalogLookup;
extern std::shared_ptr<Corvane_Imaging::clsImagingLookup> gImagingLookup;
extern std::shared_ptr<Corvane_Meds::clsMedList> gMedList;
extern std::shared_ptr<Corvane_MedItem::clsMedItem> gMedItem;

// The current report, or none.
extern std::shared_ptr<report::Report> gReport;
// The report date range; gStartDate is "CANCEL" when a date dialog was cancelled.
extern QString gStartDate;
extern QString gEndDate;
// The option chosen in the daily report dialog, "0" to "4".
extern QString gReportOption;
// The database server's clock as last read by GetServerDate; kept with it, nothing else reads it.
extern QDateTime gServerDate;
// Set when a package picker closes; never reset.
extern bool gIsPackage;
