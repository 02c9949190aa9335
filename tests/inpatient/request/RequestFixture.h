// A data folder with rooms of every class, revenue centres, exams, doctors, stock items, two admitted
// patients, a ward request and a paid receipt; the suite's components connected to it; scripted
// messages and modal shows; and keys typed where the focus is.
#pragma once

#include "inpatient/LineLookup.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QString>
#include <gtest/gtest.h>

class frmRequest;

class RequestTest : public ::testing::Test
{
protected:
    RequestTest();
    ~RequestTest() override;

    // Admission 260001: DELA PAZ, ROSA in room 301 (class B), personal account, attending doctor D01.
    static const QString AdmissionB;
    // Admission 260002: GARCIA, LUIS in room 401 (class C), account ACC-77 of Aboitiz Health.
    static const QString AdmissionC;

    // The request window loaded in the regular mode for an admission (not shown).
    frmRequest &loadRegular(const QString &admission);

    // The line look-ups through the fixture's components.
    static LineLookup lookup();

    // Keys to the widget that has the focus.
    static void type(const QString &text);
    static void press(Qt::Key key);
    // The catalog lookup's pick list: the next one shown types `search` and takes the first row with Enter.
    void pickFromCatalogList(const QString &search);
    // The medicine list's pick list (the same window): the next one shown opens on `search`; Enter
    // takes the first row.
    void pickFromItemPicker(const QString &search);

    TestDataFolder data;
    ScriptedUi ui;
};
