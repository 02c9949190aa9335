// Definitions of the program-wide state.
#include "core/Globals.h"

// The shared pointers start null and the texts start empty. Anything read before Main sets them
// sees those values.
std::shared_ptr<Corvane_Session::clsOperator> gSession;
std::shared_ptr<db::Connection> gConnection;
QString gRevenueID;
QString gDeptCode;
QString gCompany;
QString gAddress1;
QString gServerPassword;
QString gEmployeeCode;

std::shared_ptr<Corvane_Keys::KeyFilter> gKeyFilter;
std::shared_ptr<Corvane_Chart::clsChart> gChart;
std::shared_ptr<Corvane_Chart::clsAdmission> gAdmission;
std::shared_ptr<Corvane_Lookup::clsPersonLookup> gPersonLookup;
std::shared_ptr<Corvane_Catalog::clsCatalogLookup> gCatalogLookup;
std::shared_ptr<Corvane_Imaging::clsImagingLookup> gImagingLookup;
std::shared_ptr<Corvane_Meds::clsMedList> gMedList;
std::shared_ptr<Corvane_MedItem::clsMedItem> gMedItem;

std::shared_ptr<report::Report> gReport;
QString gStartDate;
QString gEndDate;
QString gReportOption;
// Starts as an invalid QDateTime until GetServerDate first reads the server's clock.
QDateTime gServerDate;
// Starts false; only a package picker sets it.
bool gIsPackage = false;
