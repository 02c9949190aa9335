// The shared report routines: open a template for a database with an ordered list of values,
// optionally prepare a subreport the same way, then show the report in the viewer or print it.
#pragma once

#include "platform/report/PrintSink.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

namespace report {
class Table;
}

// The full path of a template: the program's Reports folder and the file name.
QString ReportPath(const QString &fileName);
// The folder templates are read from: "Reports" beside the program unless one was set (tests
// point it at the source tree's Reports folder). An empty text restores the default.
QString ReportsFolder();
void SetReportsFolder(const QString &folder);

// Opens the template into gReport, gives it the hospital's name and address, logs its tables on
// to `databaseName` through the program's connection and gives its parameter fields the values
// by position (surplus ignored, missing fields untouched). Throws report::ReportError naming the
// file when it is missing or malformed; gReport is then left as it was.
void OpenReportFile(const QString &reportPath, const QString &databaseName, const QList<Value> &values);
// Points the tables of gReport's named subreport at the operator's database, logs them on and
// gives its parameter fields the values as above.
void OpenSubreportFile(const QString &subreportName, const QList<Value> &values);
// Direct print: prints gReport on the default printer (or, without one, into the print folder)
// and clears it. Otherwise shows it in a new modal report viewer with the caption and the group
// tree as the flag says; the viewer clears gReport when it closes.
void ShowReport(bool showGroupTree, const QString &caption, bool directPrint);
// Points one table at `databaseName` and logs it on through the program's connection; answers
// an empty value.
Value LogOnReportTable(report::Table &table, const QString &databaseName);

// Where the last direct print went (the printer, or the PDF file written without one); empty
// before the first.
report::PrintResult LastDirectPrint();
