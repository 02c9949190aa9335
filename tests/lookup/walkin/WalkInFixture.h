// A data folder with an address and walk-in patients, the program's connection and catalog lookup
// pointed at it, a fixed workstation clock, and scripted message boxes and modal shows.
#pragma once

#include "platform/value/Value.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

class WalkInTest : public ::testing::Test
{
protected:
    WalkInTest();
    ~WalkInTest() override;

    void addAddress(const QString &zipCode, const QString &town, const QString &province);
    // A walk-in patient with plain values for the rest of the record (zip code 6000, Cebu City).
    void addCashPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                        const Value &sex = "F", const Value &civilStatusID = Value(qint64(2)),
                        const Value &birthDate = "1980-03-15 00:00:00");
    void setCounter(const QString &lastOpd, const QString &transNum);
    // The counter's last number and its digits, "W5|5".
    QString counter();
    // One column of a walk-in patient's row, as text.
    QString patientField(const QString &hospNum, const QString &column);
    // A walk-in patient's whole row, as text: last|first|middle name|birth date|age|sex|civil status
    // id|house and street|barangay|zip code|date registered|user.
    QString patientRow(const QString &hospNum);

    // Types a text into a control key by key, as the keyboard would (letters beyond ASCII too).
    static void typeInto(QWidget *control, const QString &text);

    // The procedure calls sent so far, as their call texts, and forgets them.
    QStringList takeCalls();

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;
};
