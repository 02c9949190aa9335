// A signed-in clerk's workstation for the save, print and list tests: one admitted patient with a
// pending ward request, a stock item, the program-wide connection and components.
#pragma once

#include "inpatient/RequestSave.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

// One charge grid line by the columns the save and the print read.
struct GridLine
{
    GridLine() = default;
    GridLine(const char *department, const char *code, const char *particular, const char *price, const char *quantity,
             const char *amount, const char *column11 = "", const char *package = "", const char *type = "ROUTINE");

    QString department;
    QString code;
    QString particular;
    QString price;
    QString quantity;
    QString amount;
    QString column11; // stock location, or the ward's request number
    QString package; // column 15
    QString type;

    // The line's 17 cells by column number.
    QStringList cells() const;
};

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
    RequestSave::Request request(RequestSave::Mode mode, const QList<GridLine> &lines) const;
    // Puts the counters at these values.
    void setCounters(qint64 chargeSlip, qint64 requestNum);
    // A pending ward request of the patient for one item, in the request file and the log book.
    void addWardRequest(const QString &wardNumber, const QString &department, const QString &code);

    // The calls and statements logged since the last clear, as their texts.
    static QStringList loggedTexts();
    // Only the procedure names, in order.
    static QStringList calledProcedures();

    db::Connection &connection();

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;
};
