// A signed-in clerk's workstation for the save, print and list tests: one admitted patient with a
// pending ward request, a stock item, the program-wide connection and components.
#pragma once

#include "core/StockCardPosting.h"
#include "inpatient/RequestSave.h"
#include "support/ChargeLineValues.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class SaveTest : public ::testing::Test
{
protected:
    // The patient of the fixture: admission 260001, hospital number H0001, room 301 (class B).
    static const QString AdmissionNumber;
    static const QString HospitalNumber;
    static const QString ClerkCode;
    static const QString ClerkName;
    static const QString NurseCode;

    SaveTest();
    ~SaveTest() override;

    // A request of the fixture's patient in a mode, with its lines, doctor D01 and the clerk.
    RequestSave::Request request(RequestSave::Mode mode, const QList<ChargeLine> &lines) const;
    // Puts the counters at these values.
    void setCounters(qint64 chargeSlip, qint64 requestNum);
    // A ward request of the patient for one item, in the request file and the log book: pending, or
    // with the status given ("X" processed, "R" revoked).
    void addWardRequest(const QString &wardNumber, const QString &department, const QString &code,
                        const QString &status = QString());

    // The calls and statements logged since the last clear, as their texts.
    static QStringList loggedTexts();
    // Only the procedure names, in order.
    static QStringList calledProcedures();

    db::Connection &connection();
    // The stock-card posting the saves are given: the medicine item component, in the clerk's name.
    const StockCardPosting &stockCard() const { return *m_stockCard; }

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;

private:
    std::unique_ptr<StockCardPosting> m_stockCard;
};
