// How a report prints a value: a dataset column in its format, a parameter field's value.
#pragma once

#include "platform/report/ReportTemplate.h"
#include "platform/value/Value.h"

#include <QString>

namespace report {

// A value as a column of that format shows it; null shows nothing.
QString columnText(const Value &value, ColumnFormat format);
// A parameter value as the body shows it: a date field as "mm/dd/yyyy" when its text reads as a date.
QString parameterText(const ParameterField &field, const Value &value);

} // namespace report
