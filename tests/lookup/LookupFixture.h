// A data folder with a few patients, visits and revenue centres, the program's connection pointed at
// it, and scripted message boxes and modal shows.
#pragma once

#include "platform/value/Value.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

class LookupTest : public ::testing::Test
{
protected:
    LookupTest();
    ~LookupTest() override;

    void addAddress(const QString &zipCode, const QString &town, const QString &province);
    // A walk-in patient; the rest of the record has plain values (zip code 6000: Cebu City, Cebu).
    void addCashPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                        const Value &civilStatusID = Value(qint64(2)));
    // A patient of the patient master, with the same plain values.
    void addMasterPatient(const QString &hospNum, const QString &lastName, const QString &firstName,
                          const Value &civilStatusID = Value(qint64(2)));
    // An out-patient visit of a master patient; accountNum equal to its hospNum is a personal account.
    void addVisit(const QString &idNum, const QString &hospNum, const QString &accountNum,
                  const QString &admDate = QStringLiteral("2026-12-01 08:30:00"), const Value &dcrDate = Value(),
                  const Value &billingDate = Value());
    void addRevenueCentre(const QString &revenueID, const QString &revenue, const QString &withItems,
                          bool searchInventory, const Value &locationID, const Value &invCode = Value());

    // The procedure calls sent so far, as their call texts, and forgets them.
    QStringList takeCalls();

    TestDataFolder data;
    ScriptedUi ui;
};
