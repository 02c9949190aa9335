// The patient ledger: the fourteen values its report takes by name, from an admission or from an
// out-patient visit, and the ledger report opened with them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class clsOutPatientSearch;
namespace Corvane_Lookup {
class clsAdmission;
}
namespace report {
class Report;
}

class PatientLedger
{
public:
    // The report's parameters by upper-case name, each with its text.
    using Values = QHash<QString, QString>;

    // The fourteen parameter names the ledger fills, as the report names them.
    static const QStringList ParameterNames;
    // The template's file name in the Reports folder.
    static const QString TemplateName;

    // An admitted patient's values: the admission's numbers, patient, address, account and room, its
    // dates as "mm/dd/yyyy hh:mm:ss AMPM" ("" when unset), the hospital's name and address.
    static Values ofAdmission(const Corvane_Lookup::clsAdmission &admission, const QString &hospitalName,
                              const QString &hospitalAddress);
    // An out-patient visit's values: the number and names as the window shows them, the visit's
    // address, account and dates, room "OPD".
    static Values ofVisit(const clsOutPatientSearch &visit, const QString &idNum, const QString &lastName,
                          const QString &firstName, const QString &middleName, const QString &hospitalName,
                          const QString &hospitalAddress);

    // Opens the ledger template, logs each of its tables on to NUCLEAR and gives every parameter field
    // whose upper-cased name has a value that value; any other field is left unset. Throws
    // report::ReportError when the template is missing or malformed.
    static std::shared_ptr<report::Report> open(const Values &values);
    // The same for a report already opened.
    static void setParameters(report::Report &report, const Values &values);
};
