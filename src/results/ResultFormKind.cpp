// Which result form an exam opens.
#include "results/ResultFormKind.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

ResultFormKind resultFormKindOf(const QString &formType)
{
    // The comparison is exact, so "g" or " G" falls through to General like any other unlisted
    // type.
    if (formType == QLatin1String("G")) {
        return ResultFormKind::Renal;
    }
    if (formType == QLatin1String("R")) {
        return ResultFormKind::RadioImmunoassay;
    }
    if (formType == QLatin1String("T")) {
        return ResultFormKind::Therapy;
    }
    if (formType == QLatin1String("M")) {
        return ResultFormKind::Perfusion;
    }
    return ResultFormKind::General;
}

QString examFormType(db::Connection &connection, const QString &examCode)
{
    // Only the first matching row is read.
    db::Recordset exam = connection.open(
        QStringLiteral("Select top 1 * from Build_File..tbcoNucExam where NucExamID = ?"), {examCode});
    // A missing row gives a null QString, which resultFormKindOf maps to General.
    const QString formType = exam.Eof() ? QString() : exam.field(QStringLiteral("FormType")).toString();
    exam.Close();
    return formType;
}
