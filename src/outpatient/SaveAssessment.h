// The cash assessment save: one transaction that numbers the assessment and each of its lines from the
// billing counters and writes the lines the cashier will collect.
#pragma once

#include "core/ChargeLine.h"
#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

class SaveAssessment
{
public:
    // What the assessment window holds at the save.
    struct Assessment
    {
        QString hospNum; // text of txtHospNum
        QString idNum; // the admission number, or "T" + hospital number + "C" for an out-patient
        QString patientName; // "LAST, FIRST MIDDLE"
        QString doctorCode; // the requesting doctor's code
        QString employeeCode; // the signed-in operator
        QString deptCode; // the department's code, in front of every number drawn ("NU")
        // The assessment's lines in order; only lines with a code are saved.
        QList<ChargeLine> lines;
    };

    enum class Outcome {
        Saved,
        NothingToSave, // no line has a code; nothing was written
        Refused, // a line cannot be saved as it stands (see refusal); nothing was written
    };

    struct Result
    {
        Outcome outcome = Outcome::NothingToSave;
        QString refusal; // why, for Refused
        QString assessmentNum; // "NU<n>"
        QDateTime serverTime; // the time stamp of every line
        QStringList requestNumbers; // "NU<n>" of each line written, in order
    };

    explicit SaveAssessment(db::Connection &connection);

    // Runs the save in one transaction: the assessment number, then per coded line the class check, a
    // request number and the line. Lines without a code are skipped. Any failure rolls everything back
    // (both counters included) and throws.
    Result save(const Assessment &assessment);

    // The values of spNuclear_AddCashAsses for one line, in call order.
    static QList<Value> lineValues(const Assessment &assessment, const ChargeLine &line, const QString &requestNum,
                                   const QString &assessmentNum, const QDateTime &serverTime);

private:
    // Reads a counter row of BILLING..tbAssessmentNum for change, adds 1 to `field` and writes it back.
    qint64 advance(const QString &select, const QString &field, QDateTime *serverTime);

    db::Connection &m_connection;
};
