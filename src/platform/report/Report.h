// An opened report: its template, the two header texts, its parameter fields and their values,
// its tables and subreports; read and paged once, when it is first printed, exported or shown.
#pragma once

#include "platform/db/Connection.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/Table.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace report {

class RenderProgress;

class Report
{
public:
    // Loads the template at `path` (any case of its file name; "\" separators allowed).
    // Throws ReportError naming the file when it is missing or malformed.
    static std::shared_ptr<Report> open(const QString &path);
    explicit Report(ReportTemplate definition, Report *parent = nullptr);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &fileName() const { return m_template.fileName; }
    // The subreport's name; empty for a main report.
    const QString &name() const { return m_template.name; }
    const QString &title() const { return m_template.title; }
    // The name a print or export of the report goes by: the template's job name with its fields'
    // values ("Charge Slip C1009J"), else its title, else its file name.
    QString printName() const;

    // The two header texts every template may show: the hospital's name and address. A
    // subreport shows its main report's.
    void setHospitalName(const QString &text) { m_hospitalName = text; }
    void setHospitalAddress(const QString &text) { m_hospitalAddress = text; }
    QString hospitalName() const;
    QString hospitalAddress() const;

    // Parameter fields in the template's order.
    QStringList parameterNames() const;
    int parameterCount() const { return int(m_values.size()); }
    // Gives the fields values by position: value 0 to the first field, and so on. Surplus values
    // are ignored; fields beyond the last value keep what they had. Throws once rendered.
    void setParameterValues(const QList<Value> &values);
    // Gives the field of that name (matched upper-cased) a value; false when there is none.
    // Throws once rendered.
    bool setParameter(const QString &name, const Value &value);
    // A field's value; nullopt when it was never given one.
    std::optional<Value> parameterValue(int index) const;
    std::optional<Value> parameterValue(const QString &name) const;

    // The tables the report reads, to be logged on.
    std::vector<Table> &tables() { return m_tables; }
    // Reads through this connection; otherwise through the one its tables were logged on with.
    void setConnection(const db::Connection &connection) { m_connection = connection; }

    QStringList subreportNames() const;
    // Throws ReportError when the template has no subreport of that name.
    Report &subreport(const QString &name);

    // Whether a long render may show its progress (never while a transaction is open).
    void setShowProgress(bool show) { m_showProgress = show; }
    bool showProgress() const { return m_showProgress; }

    bool isRendered() const { return m_rendered != nullptr; }
    // Reads every dataset once and cuts the report into pages, the first time only; pages are
    // painted when they are shown, printed or exported.
    const RenderedReport &render();

    // Rows beyond this many bytes of printed text are kept in a temporary file (tests set it low).
    void setRowMemoryLimit(qint64 bytes) { m_rowMemoryLimit = bytes; }

private:
    struct Prepared;

    std::optional<db::Connection> readingConnection() const;
    // Reads this report's datasets into `rendered` and answers what its bands can name.
    std::unique_ptr<Prepared> prepare(RenderedReport &rendered, RenderProgress &progress);
    void checkNotRendered() const;

    ReportTemplate m_template;
    Report *m_parent = nullptr;
    QString m_hospitalName;
    QString m_hospitalAddress;
    std::vector<std::optional<Value>> m_values;
    std::vector<Table> m_tables;
    std::vector<std::unique_ptr<Report>> m_subreports;
    std::optional<db::Connection> m_connection;
    bool m_showProgress = true;
    qint64 m_rowMemoryLimit = 0;
    std::unique_ptr<RenderedReport> m_rendered;
};

} // namespace report
