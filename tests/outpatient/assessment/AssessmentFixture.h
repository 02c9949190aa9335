// A clerk's workstation on the demo department for the assessment window tests: signed in, the
// suite's components connected, scripted messages and modal shows, keys typed where the focus is.
#pragma once

#include "support/Keyboard.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

class frmAssessment;

class AssessmentTest : public ::testing::Test
{
public:
    // Demo patients the tests use.
    static const QString Pineda; // out-patient 0000105: PINEDA, MARK ANTHONY CRUZ
    static const QString Dizon; // admission 100101 in W201 (class B), no cash-basis flag set
    static const QString Lacson; // admission 100104 in S402 (class D), refused for cash (OkeyNU 0)

    AssessmentTest();
    ~AssessmentTest() override;

    // Shows the assessment window modally and runs the script in it; a window still open afterwards is closed.
    void open(const std::function<void(frmAssessment &)> &script);

    // A registered patient by hospital number, through the last-name box.
    void findRegular(frmAssessment &window, const QString &hospNum);
    // An admitted patient: the number typed into the last-name box and Enter, the imaging lookup's list
    // taking its first row (or closed without a choice when `choose` is false).
    void findConfined(frmAssessment &window, const QString &idNum, bool choose = true);
    // Places the grid's editor on its current cell, as Enter after the doctor's boxes does.
    static void focusOnLines(frmAssessment &window);
    // The next catalog pick list (exams or doctors) types `search` and takes its first row.
    void pickFromCatalogList(const QString &search);
    // One line keyed from its Department cell: the department, the exam or doctor picked by name, the
    // type key ("s" for STAT) and the quantity, or for a fee line its amount.
    void keyExam(const QString &pick, const QString &typeKey = QString(), const QString &quantity = QString());
    void keyFee(const char *department, const QString &pick, const QString &amount);
    // A confined patient in a room of a rate class: a new admission of patient 0000115 in such a room.
    QString admitInClass(const QString &roomClass);

    // The grid's visible cells of a line: Department|Code|Particular|Type|Price|Quantity|Amount.
    static QString lineText(frmAssessment &window, int row);

    TestDataFolder data;
    ScriptedUi ui;
    QString clerkPassword;

private:
    int m_admissions = 0;
};
