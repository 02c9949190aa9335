// A signed-in technologist's workstation for the result tests: one admitted patient with exams of
// every form type requested under one charge slip, doctors, the program-wide connection and the
// catalog lookup; helpers to put requests, saved results and ward rows in, and to choose an exam in
// the exam list.
#pragma once

#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class frmResultEntry;

class ResultTest : public ::testing::Test
{
protected:
    // The patient: hospital number H0001 (DELA PAZ, ROSA MANALO), admission 260001, room 301,
    // attending doctor D01. The technologist signs in as 1201.
    static const QString HospitalNumber;
    static const QString AdmissionNumber;
    static const QString ChargeSlip;
    static const QString TechnologistCode;

    ResultTest();
    ~ResultTest() override;

    // A request line of the patient for an exam under the fixture's charge slip; its number.
    // nurseRequestNum: the ward's request number ("" for none).
    qint64 addRequest(const QString &itemCode, const QString &status = QString(),
                      const QString &nurseRequestNum = QString());
    // A saved general result of a request with its case number in the department's log book.
    void addSavedResult(qint64 requestNum, const QString &caseNumber);
    // The ward's request row and log-book row of one exam, processed under a charge slip.
    void addWardRows(const QString &wardNumber, const QString &itemCode, const QString &chargeSlip,
                     const QString &status = QStringLiteral("X"));

    // Chooses an exam in the exam list, as the patient list leaves it: the mode and one row.
    void chooseExam(const QString &mode, qint64 requestNum, const QString &examCode = QStringLiteral("101"));
    // Opens a request in the general form in a mode and runs the script on it (which must close it).
    void openGeneral(const QString &mode, qint64 requestNum, std::function<void(frmResultEntry &)> script);

    // The next Close is asked about a result not saved, and answered Yes.
    void expectDiscard();

    // One value of the database.
    Value scalar(const QString &sql, const QList<Value> &values = {});

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;

private:
    qint64 m_nextRequest = 501;
};
