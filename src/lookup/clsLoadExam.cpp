// The exam loader.
#include "lookup/clsLoadExam.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

// The connection is fixed when the instance is constructed.
clsLoadExam::clsLoadExam()
    : m_connection(gConnection)
{ }

clsLoadExam::~clsLoadExam() = default;

void clsLoadExam::LoadExam(const QString &code)
{
    const db::Recordset row = m_connection->call(QStringLiteral("spNuclear_LoadExamEntry"), {code});
    // Found is set on every load, so a failed load reports false even after an earlier success.
    m_found = row.RecordCount() > 0;
    if (!m_found) {
        return;
    }
    m_examID = row.field(QStringLiteral("ExamID")).toString();
    m_exam = row.field(QStringLiteral("Exam")).toString();
    const char *rates[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
    // The columns RateA to RateE fill m_rates[0] to m_rates[4], in the same order as the getters.
    for (int i = 0; i < 5; ++i) {
        m_rates[i] = row.field(QString::fromLatin1(rates[i])).toMoney();
    }
    m_status = row.field(QStringLiteral("Status")).toString();
    const Value classification = row.field(QStringLiteral("Classification"));
    // Only a null value becomes "A"; a stored empty string stays empty.
    m_classification = classification.isNull() ? QStringLiteral("A") : classification.toString();
}
