// A data folder with a few exams and packages, the program's connection pointed at it, the
// department's revenue id, and scripted message boxes and modal shows.
#pragma once

#include "platform/value/Value.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

class CatalogueTest : public ::testing::Test
{
protected:
    CatalogueTest();
    ~CatalogueTest() override;

    // An exam of revenue centre "NU" with every rate at rateA.
    void addExam(const QString &code, const QString &description, const QString &rateA = QStringLiteral("0"),
                 const QString &section = QString(), const QString &status = QStringLiteral("A"));
    // A stored value of one exam.
    Value examField(const QString &code, const QString &column);
    void addPackageHeader(const QString &code, const QString &description, bool active);
    // An admission package of the department (11) and its items.
    void addAdmPackage(const QString &code, const QString &description, const QString &gross);
    void addAdmPackageItem(const QString &package, const QString &item, const QString &revenue,
                           const QString &description, int quantity, const QString &amount, const QString &location,
                           const QString &flag);

    // The calls and statements sent so far, as their texts, and forgets them.
    QStringList takeCalls();

    TestDataFolder data;
    ScriptedUi ui;
};
