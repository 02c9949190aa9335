// A clerk's workstation on the demo department for the re-print and assessment status tests: posted
// slips and cash assessments written as the saves and the cashier leave them, the slip shown in the
// viewer read back as PDF text, and the calls the windows made.
#pragma once

#include "outpatient/assessment/AssessmentFixture.h"
#include "platform/value/Value.h"

#include <QList>
#include <QStringList>

class SlipTest : public AssessmentTest
{
public:
    // A request line as the request saves store it.
    struct Posted
    {
        QString refNum;
        QString itemId;
        QString revenueId;
        qint64 quantity;
        QString amount; // "1500.00"
        QString doctor; // the requesting doctor's code
        QString transDate; // "2026-12-01 09:00:00"
        QString status = QString(); // "R" once cancelled
    };
    // A new admission of patient 0000115 (DELA CRUZ, JUAN PONCE) with two slips: C900J (bone scan, doctor 1004) and
    // C901J (thyroid scan x2 and a reader's fee, doctor 1005, and a cancelled line); answers the number.
    QString admissionWithTwoSlips();
    void post(const QString &idNum, const Posted &line);

    // One assessed line as the assessment save stores it, with the cashier's standing.
    struct Assessed
    {
        QString assessmentNum;
        QString itemId;
        QString revenueId; // "NU", or "MD" for a fee
        qint64 quantity;
        QString amount;
        QString recordStatus; // "" pending, "1" paid, "R", "X"
        QString orNumber = QString();
    };
    // Lines of walk-in W1005 (hospital number W1005), doctor 1005, assessed today.
    void assess(const Assessed &line);
    static const QString WalkIn;

    // The standing of an assessment's lines in the table, by AssessID: "R/1201, R/1201".
    QString recordStatuses(const QString &assessmentNum);

    // Runs `print` and reads the slip the viewer then shows, as the PDF it exports.
    QString printedSlip(const std::function<void()> &print);
    // The values of each call of a procedure, in call order.
    static QList<QList<Value>> callsOf(const QString &procedure);

private:
    qint64 m_nextRequest = 990001;
    qint64 m_nextAssessed = 1;
};
