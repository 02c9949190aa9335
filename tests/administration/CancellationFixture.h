// A signed-in clerk's workstation for the cancellation tests, with charged request lines of every kind
// the request saves leave behind: in-patient exams (regular and from a ward request) and supplies,
// lines paid at the cashier, out-patient exams and fees, and a cash-assessed visit's line.
#pragma once

#include "administration/RequestCancellation.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

class CancellationTest : public ::testing::Test
{
protected:
    // Admission 260001 of DELA PAZ, ROSA (H0001), room 301, open; admission 260002 of BAUTISTA, LINO
    // (H0002), room 302, closed for billing; out-patient visit 500001B and the cash-assessed visit
    // TH0003C of O'BRIEN, MARIA (H0003); walk-in W1001 CRUZ, PEDRO.
    static const QString OpenAdmission;
    static const QString ClosedAdmission;
    static const QString Visit;
    static const QString AssessedVisit;
    static const QString WalkIn;
    static const QString ClerkCode;

    CancellationTest();
    ~CancellationTest() override;

    // A charged line as a save leaves it; the request number it was stored under.
    struct Line
    {
        QString hospNum;
        QString idNum;
        QString refNum;
        QString revenueId;
        QString itemId;
        qint64 quantity = 1;
        QString amount; // "1500.00"
        QString nurseRequestNum; // "" for none
    };
    qint64 addRequestRow(const Line &line);
    // The bill line a save posts for it (type "I" or "O").
    void addBill(const QString &type, const Line &line);
    // The ward's log-book row the in-patient save writes for it, already processed.
    void addLogBook(const Line &line);
    // A ward request of it, closed by the save that charged it: request file and log book.
    void addProcessedWardRequest(const Line &line);
    // The stock-card line the medicine item component posts for it, at a location.
    void addStockCard(const Line &line, const QString &location);
    // An in-patient's charge as the in-patient save leaves it: the request row (its ward number its own
    // request number), the processed log-book row and the bill line. An out-patient's: the request row
    // and the bill line.
    qint64 inPatientCharge(Line line);
    qint64 outPatientCharge(const Line &line);
    // A receipt line of the cashier for an item, under an assessment number or none.
    void addReceipt(const QString &orNumber, const QString &assessmentNum, const QString &itemId,
                    const QString &amount);

public:
    // The lines of each kind, written as their saves write them; each returns the request number.
    qint64 inPatientExam(); // C100J, "0001" 1500.00, log book processed
    qint64 inPatientWardExam(); // C101J, "0002" 2500.00, ward request W5001
    qint64 inPatientSupply(); // C102J, PH100 x2 11.00 at the central supply's stock (224)
    qint64 inPatientWardFee(); // C108J, reader's fee of D01 800.00 from ward request W5002, billed
    qint64 inPatientCashBasis(); // OR778899, "0001" paid at the cashier
    qint64 closedAccountExam(); // C103J on the closed admission
    qint64 walkInExam(); // OR5001, "0002" of the walk-in
    qint64 outPatientExam(); // C104J, "0001" on the visit
    qint64 outPatientFee(); // C104J, reader's fee of doctor D01, 500.00
    qint64 outPatientWardSupply(); // C109J, PH100 x2 11.00 from ward request W7001, on the stock card
    qint64 assessedVisitExam(); // NU7, "0002" of the assessed visit, paid under OR5002
    qint64 lowerCaseReferenceExam(); // "or6001" on the visit: a charge slip, not a receipt

protected:
    // What the cancellation window holds for a line, as the search fills it in.
    RequestCancellation::Request windowValues(qint64 requestNum);
    // The laboratory's consent for an admission or visit, and the clerk's rights ("|7|18").
    void addConsent(const QString &idNum);
    void setClerkRights(const QString &rights);

    // Procedure names (or call texts) logged since the last clear.
    static QStringList calledProcedures();
    static QList<Value> valuesOf(const QString &procedure);

    db::Connection &connection();

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;

private:
    db::Connection &fixture();
    qint64 m_nextRequest = 1;
    std::unique_ptr<db::Connection> m_fixture;
};
