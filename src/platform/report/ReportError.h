// A failure of the report engine: a template that cannot be found or read, a dataset that
// fails, a subreport or parameter that does not exist. Its text names the template.
#pragma once

#include <QString>
#include <stdexcept>

namespace report {

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);

    QString message() const { return QString::fromStdString(what()); }
};

// The user stopped a long report, print or export with its progress window's Cancel; nothing of it
// is kept.
class ReportCancelled : public ReportError
{
public:
    using ReportError::ReportError;
};

} // namespace report
