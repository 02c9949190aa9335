// A signed-in clerk's workstation for the late-charge tests: the request catalogue, billed admissions
// open and closed to late charges, the program-wide connection and components, scripted messages and
// modal shows.
#pragma once

#include "inpatient/frmReceivableEntry.h"
#include "inpatient/frmReceivableSearch.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class LateChargeTest : public ::testing::Test
{
protected:
    // Billed admissions of the catalogue's rooms, all of patients named BAUTISTA or CASTRO:
    // 250010 BAUTISTA, CARLO REYES (H0010), room 401 (class C), doctor D01, personal account, age 60,
    //        open to late charges;
    // 250011 BAUTISTA, DIANA (H0011), room 301, closed to late charges;
    // 250012 CASTRO, ELMER (H0012), room 999, which the room table lacks; open;
    // 250013 CASTRO, FE (H0013), room 301 (class B), account ACME CORP, no age recorded (born
    //        3/15/1980), no late-charge flag;
    // and 260020 BAUTISTA, GINA (H0020), in the house and not billed.
    static const QString Admission;
    static const QString AdmissionHospNum;
    static const QString ClosedAdmission;
    static const QString UnknownRoomAdmission;
    static const QString ClassBAdmission;
    static const QString ClerkCode;
    static const QString ClerkName;

    LateChargeTest();
    ~LateChargeTest() override;

    // The search window loaded, with `text` searched under the kind (0 last name, 1 admission number).
    frmReceivableSearch &search(int kind, const QString &text);
    // The entry loaded for an admission as the search loads it (members first), not shown.
    frmReceivableEntry &loadEntry(const QString &admission);
    // Runs the script in the entry when the search shows it for the row of `admission`, its first line's
    // Department entered, and closes it if the script did not.
    void selectAndRun(frmReceivableSearch &list, const QString &admission,
                      const std::function<void(frmReceivableEntry &)> &script);
    // The entry opens with no editor shown: the clerk clicks the first line's Department.
    static void startLines(frmReceivableEntry &entry);
    // The grid row of the search's list that holds an admission, or -1.
    static int rowOf(frmReceivableSearch &list, const QString &admission);

    // The catalog lookup's next pick list: `search` typed, the first row taken with Enter.
    void pickFromCatalogList(const QString &search);
    // Keys one line into the entry's grid from its Department cell: the department, then for an exam
    // or a fee the catalog list's pick, then a code where given, the type key and the quantity or amount.
    void keyExam(const QString &pick, const QString &typeKey);
    void keyFee(const QString &department, const QString &pick, const QString &amount);
    void keyItem(const QString &department, const QString &code, const QString &quantity);
    // Names the requesting doctor through the code box and Enter.
    void nameDoctor(frmReceivableEntry &entry, const QString &code);

    void setCounters(qint64 chargeSlip, qint64 requestNum);
    static QStringList loggedTexts();
    static QStringList calledProcedures();

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;
};
