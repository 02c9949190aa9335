// The shared report routines: OpenReportFile, OpenSubreportFile, ShowReport, LogOnReportTable.
#include "core/ReportRoutines.h"

#include "core/Globals.h"
#include "core/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintSink.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Empty until SetReportsFolder sets it. While empty, ReportsFolder answers the "Reports" folder
// beside the executable.
QString s_reportsFolder;
// Overwritten by each direct print and read back by LastDirectPrint.
report::PrintResult s_lastDirectPrint;

// Every subreport and show call needs an earlier OpenReportFile; without one, this throws
// ReportError.
report::Report &currentReport()
{
    if (!gReport) {
        throw report::ReportError(QStringLiteral("No report has been opened."));
    }
    return *gReport;
}

db::Connection programConnection()
{
    // Without gConnection, a default-constructed Connection is passed instead.
    return gConnection ? *gConnection : db::Connection();
}

// Clears gReport when the scope ends, however it ends.
class ReportRelease
{
public:
    // The reset is in a destructor, so the direct-print path releases gReport even when render or
    // print throws.
    ~ReportRelease() { gReport.reset(); }
};

} // namespace

QString ReportsFolder()
{
    if (!s_reportsFolder.isEmpty()) {
        return s_reportsFolder;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
}

void SetReportsFolder(const QString &folder)
{
    s_reportsFolder = folder;
}

QString ReportPath(const QString &fileName)
{
    return QDir(ReportsFolder()).filePath(fileName);
}

report::PrintResult LastDirectPrint()
{
    return s_lastDirectPrint;
}

void OpenReportFile(const QString &reportPath, const QString &databaseName, const QList<Value> &values)
{
    // gReport is replaced only at the end, so a failure while opening or logging on leaves the
    // previous report in place.
    std::shared_ptr<report::Report> opened = report::Report::open(reportPath);
    opened->setHospitalName(gCompany);
    opened->setHospitalAddress(gAddress1);
    // Reports read through the program's own connection; the tables keep their stored locations.
    const db::Connection connection = programConnection();
    opened->setConnection(connection);
    for (report::Table &table : opened->tables()) {
        table.logOn(connection, databaseName);
    }
    // An empty list keeps the report's own parameter values.
    if (!values.isEmpty()) {
        opened->setParameterValues(values);
    }
    gReport = opened;
}

void OpenSubreportFile(const QString &subreportName, const QList<Value> &values)
{
    report::Report &subreport = currentReport().subreport(subreportName);
    // Subreport tables are pointed at the session's database (empty without a session). Main
    // report tables keep their stored locations.
    const QString database = gSession ? gSession->Database() : QString();
    for (report::Table &table : subreport.tables()) {
        table.pointAt(database);
        table.logOn(programConnection(), database);
    }
    if (!values.isEmpty()) {
        subreport.setParameterValues(values);
    }
}

void ShowReport(bool showGroupTree, const QString &caption, bool directPrint)
{
    report::Report &current = currentReport();
    if (directPrint) {
        // Declared first, so gReport is cleared after the print returns or throws.
        const ReportRelease release;
        current.setShowProgress(false);
        const report::RenderedReport &rendered = current.render();
        const report::PrintResult result = report::PrintSink::current().print(
            current.printName(), [&rendered](QPagedPaintDevice &device) { rendered.printTo(device); });
        s_lastDirectPrint = result;
        return;
    }

    // Every dataset is read before the viewer opens; a report that cannot be read, or that the user
    // stopped while it was read, opens none.
    try {
        // Rendering first means a report that fails or is cancelled never opens a viewer.
        current.render();
    } catch (const report::ReportCancelled &cancelled) {
        // A cancel is reported as an information message. Any other error clears gReport and is
        // rethrown to the caller.
        gReport.reset();
        ui::message(cancelled.message(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        return;
    } catch (...) {
        gReport.reset();
        throw;
    }
    const std::shared_ptr<frmReportViewer> viewer = ui::New<frmReportViewer>();
    viewer->ShowGroupTree = showGroupTree;
    viewer->setWindowTitle(caption);
    // The viewer runs modally, so ShowReport returns only after it closes.
    ui::showModal(*viewer);
}

// Points the table at the database and logs it on through the program's connection. The answer is
// always an empty Value.
Value LogOnReportTable(report::Table &table, const QString &databaseName)
{
    table.pointAt(databaseName);
    table.logOn(programConnection(), databaseName);
    return Value();
}
