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

} // namespace report
