// The assessment window: choosing the patient (out-patient, confined, refused, nobody), the lines as a
// clerk keys them (room-class prices, STAT, the refusals at entry), the doctor boxes, and the saves.
#include "AssessmentFixture.h"
#include "inpatient/ChargeGrid.h"
#include "lookup/frmPatientList.h"
#include "outpatient/AssessmentPatients.h"
#include "outpatient/frmAssessment.h"
#include "platform/db/StatementFault.h"

#include <QApplication>

using keys::press;
using keys::type;

namespace {

// One row of the patient-choice table: how the patient is looked up, what setUp changes in the
// stored data first, and what the window must show afterwards.
struct PatientCase
{
    const char *name;
    // Chooses the lookup: findConfined searches admissions, findRegular searches out-patients.
    bool confined;
    QString number;
    // Runs against the fixture before the window opens, such as setting OkeyNU or deleting the
    // patient's tbPatient2 row.
    std::function<void(AssessmentTest &)> setUp;
    bool afterDizon = false; // a patient accepted first
    bool choose = true; // the pick list takes its row (else it is closed)
    // Accepted: the patient's visit or admission number, room class and slip name; refused: the
    // name shown. Empty number: nobody taken.
    QString idNum;
    QString roomClass;
    QString slipName;
    // When set, the not-under-cash-basis message is expected during the lookup, and the refused
    // patient's last name must stay in txtSname.
    bool refused = false;
};

// Worked case: after Dizon is accepted, Lacson is refused and the expected idNum is empty, so the
// refusal drops Dizon too and leaves the lines closed and no patient held.
const QList<PatientCase> patientCases {
    {"OutPatientByNumber",
     false,
     AssessmentTest::Pineda,
     {},
     false,
     true,
     "T0000105C",
     "A",
     "PINEDA, MARK ANTHONY CRUZ"},
    {"ConfinedWithoutFlag", true, AssessmentTest::Dizon, {}, false, true, "100101", "B", "DIZON, ROBERTO MANALO"},
    {"ConfinedAllowed", true, "100105",
     [](AssessmentTest &t) { t.data.scalar("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNU = 1 WHERE IdNum = '100105'"); },
     false, true, "100105", "D", "PINEDA, MARK ANTHONY CRUZ"},
    {"ConfinedWithoutFlagsRow", true, "100106",
     [](AssessmentTest &t) { t.data.scalar("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '100106'"); }, false,
     true, "100106", "C", "ESPIRITU, ROSALINDA AQUINO"},
    {"ConfinedRefusedAfterAnAcceptedOne",
     true,
     AssessmentTest::Lacson,
     {},
     true,
     true,
     QString(),
     QString(),
     QString(),
     true},
    {"ConfinedListClosed", true, AssessmentTest::Dizon, {}, false, false, QString(), QString(), QString()},
};

} // namespace

// Each case opens a fresh window on the fixture's data; each setUp changes only the tbPatient2 row
// of its own number, so the cases don't depend on one another's changes.
TEST_F(AssessmentTest, PatientChoiceOpensTheLinesOnlyForAnAcceptedPatient)
{
    for (const PatientCase &c : patientCases) {
        SCOPED_TRACE(c.name);
        if (c.setUp) {
            c.setUp(*this);
        }
        open([&](frmAssessment &window) {
            // The window opens with the regular-patients option selected, whatever kind of patient
            // the case then looks up.
            EXPECT_TRUE(window.optType.Value(frmAssessment::OptRegularPatients));
            EXPECT_FALSE(window.fraExams->isEnabled()) << "closed until a patient is taken";
            if (c.afterDizon) {
                findConfined(window, Dizon);
                ASSERT_TRUE(window.fraExams->isEnabled());
            }
            // The expected message is registered before the lookup because the message box appears
            // during findConfined, and ui.verify below checks it was shown.
            if (c.refused) {
                ui.expectMessage(AssessmentPatients::NotUnderCashBasis)
                    .withIcon(ui::Icon::Information)
                    .withTitle(QStringLiteral("Message Alert"));
            }
            if (c.confined) {
                findConfined(window, c.number, c.choose);
            } else {
                findRegular(window, c.number);
            }
            ui.verify();
            // An empty idNum stands for "nobody taken", so both the lines frame and the held
            // patient follow it.
            EXPECT_EQ(window.fraExams->isEnabled(), !c.idNum.isEmpty());
            EXPECT_EQ(window.patient().has_value(), !c.idNum.isEmpty());
            if (!c.idNum.isEmpty()) {
                EXPECT_EQ(window.patient()->idNum, c.idNum);
                EXPECT_EQ(window.txtIdNum->text(), c.idNum);
                EXPECT_EQ(window.txtRoomClassID->text(), c.roomClass);
                EXPECT_EQ(window.SlipPatientName(), c.slipName);
                // Accepting a patient moves the focus to the requesting doctor's code box.
                EXPECT_EQ(QApplication::focusWidget(), window.txtDoctorID.get());
            } else {
                // A refusal or a closed pick list leaves the slip name empty, not a stale one.
                EXPECT_EQ(window.SlipPatientName(), QString());
            }
            if (c.refused) {
                EXPECT_EQ(window.txtSname->text(), QStringLiteral("LACSON")) << "the refused patient is shown";
            }
        });
    }
}

// Typed and pasted text both go through the same conversion: lower case becomes upper case and
// each apostrophe becomes a backquote.
TEST_F(AssessmentTest, LastNameBoxUpperCasesAndTurnsApostrophesIntoBackquotes)
{
    open([&](frmAssessment &window) {
        window.txtSname->setFocus();
        type(QStringLiteral("o'brien"));
        EXPECT_EQ(window.txtSname->text(), QStringLiteral("O`BRIEN"));
        window.txtSname->clear();
        window.txtSname->pasteText(QStringLiteral("de'la cruz"));
        EXPECT_EQ(window.txtSname->text(), QStringLiteral("DE`LA CRUZ"));
        EXPECT_EQ(window.txtSname->maxLength(), 30);
    });
}

TEST_F(AssessmentTest, NothingIsSavedWithoutAPatient)
{
    // A snapshot of the whole data, compared once the window has closed, shows the save attempt
    // wrote nothing.
    const QString before = data.contents();
    open([&](frmAssessment &window) {
        ui.expectMessage(QStringLiteral("Find the patient to assess first."))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Message"));
        window.btnSave->click();
        ui.verify();
        // The refused save leaves the window open, so the clerk can still find a patient.
        EXPECT_TRUE(window.isLoaded());
    });
    EXPECT_EQ(data.contents(), before);
}

// The exam's rate by the patient's room class, an out-patient at class A; STAT at 1.25 times it.
TEST_F(AssessmentTest, ExamsArePricedByTheRoomClass)
{
    // One room class, with the bone scan's expected routine price and its STAT price.
    struct Case
    {
        QString roomClass;
        QString routine;
        QString stat;
    };
    // The bone scan's rates: A and B 8,500, C 110 %, D 120 %, E 130 %; any other class nothing.
    const QList<Case> cases {{"A", "8500", "10625"},  {"B", "8500", "10625"},    {"C", "9350", "11687.5"},
                             {"D", "10200", "12750"}, {"E", "11050", "13812.5"}, {"X", "0", "0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.roomClass.toStdString());
        // Each class gets its own admission, so findConfined picks up that class and prices by it.
        const QString admission = admitInClass(c.roomClass);
        open([&](frmAssessment &window) {
            findConfined(window, admission);
            ASSERT_EQ(window.txtRoomClassID->text(), c.roomClass);
            focusOnLines(window);
            keyExam(QStringLiteral("BONE"));
            keyExam(QStringLiteral("THYROID SCAN (TC"), QStringLiteral("s"));
            // Worked case for class C: 8500 times 1.10 gives 9350, and STAT is 9350 times 1.25,
            // which is 11687.5.
            EXPECT_EQ(window.grdTable->TextMatrix(1, ChargeGrid::ColPrice), c.routine);
            // Column 13 of a routine line at quantity 1 holds the same value as its amount.
            EXPECT_EQ(window.grdTable->TextMatrix(1, 13), window.grdTable->TextMatrix(1, ChargeGrid::ColAmount))
                << "the routine price is kept";
            EXPECT_EQ(window.grdTable->TextMatrix(2, ChargeGrid::ColType), QStringLiteral("STAT"));
        });
    }
    // Pineda is an out-patient priced at class A, so STAT is 8500 times 1.25, which is 10625.
    open([&](frmAssessment &window) {
        findRegular(window, Pineda);
        focusOnLines(window);
        keyExam(QStringLiteral("BONE"), QStringLiteral("s"));
        EXPECT_EQ(lineText(window, 1), QStringLiteral("NU|101|BONE SCAN (WHOLE BODY)|STAT|10625|1|10625.00"));
    });
}

TEST_F(AssessmentTest, LinesAsTheClerkKeysThem)
{
    open([&](frmAssessment &window) {
        findConfined(window, Dizon);
        focusOnLines(window);

        // A STAT exam, twice: 1.25 times the class B rate; the total follows.
        keyExam(QStringLiteral("BONE"), QStringLiteral("s"), QStringLiteral("2"));
        // lineText joins department, code, description, type, price, quantity and amount with "|";
        // 10625 times 2 gives 21250.00.
        EXPECT_EQ(lineText(window, 1), QStringLiteral("NU|101|BONE SCAN (WHOLE BODY)|STAT|10625|2|21250.00"));
        EXPECT_EQ(window.txtGross->text(), QStringLiteral("21250.00"));

        // Only procedures and fees: a supply department is refused, and the cursor stays.
        ui.expectMessage(QStringLiteral("This window takes only NU, MD and FN lines."))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Message"));
        // "ur" is not one of NU, MD or FN, so the line is refused and the cursor stays on row 2 in
        // the department column.
        type(QStringLiteral("ur"));
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(window.grdTable->Row(), 2);
        EXPECT_EQ(window.grdTable->Col(), int(ChargeGrid::ColDepartment));
        EXPECT_EQ(window.chargeGrid().line(2).department, QString());
        // Selecting the rejected text lets the next keys replace it rather than add to it.
        window.txtEntry->selectAll();

        // A reader's fee: the doctor from the list, the amount typed.
        keyFee("fn", QStringLiteral("VILLANUEVA"), QStringLiteral("1000"));
        // A fee line has no type, price or quantity; the gross becomes 21250 plus 1000, which is
        // 22250.00.
        EXPECT_EQ(lineText(window, 2), QStringLiteral("FN|1001|(PF) DR. VILLANUEVA, ERNESTO||||1000.00"));
        EXPECT_EQ(window.txtGross->text(), QStringLiteral("22250.00"));

        // The same exam, or the same doctor's fee under either fee department, is refused at entry.
        ui.expectMessage(QStringLiteral("Exam already selected."))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Assessment"));
        pickFromCatalogList(QStringLiteral("BONE"));
        type(QStringLiteral("nu"));
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(window.chargeGrid().line(3).code, QString());
        EXPECT_EQ(window.grdTable->Col(), int(ChargeGrid::ColCode));
        press(Qt::Key_Escape);
        // After Escape the test moves the cell and calls the enter-cell handler itself so that the
        // editor opens on row 3's department.
        window.grdTable->setCurrentCell(3, ChargeGrid::ColDepartment);
        window.chargeGrid().grdPackage_EnterCell();
        window.txtEntry->selectAll();
        ui.expectMessage(QStringLiteral("This doctor's fee is already on the assessment."))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Assessment"));
        pickFromCatalogList(QStringLiteral("VILLANUEVA"));
        type(QStringLiteral("md"));
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(window.chargeGrid().line(3).code, QString());

        // Back on the first line's Type: it keeps STAT; ROUTINE re-prices the line and the total.
        press(Qt::Key_Escape);
        window.grdTable->setCurrentCell(1, ChargeGrid::ColType);
        window.chargeGrid().grdPackage_EnterCell();
        EXPECT_EQ(window.cboEntry->text(), QStringLiteral("STAT"));
        // "r" picks ROUTINE: 8500 times 2 gives 17000.00, and the gross becomes 17000 plus 1000,
        // which is 18000.00.
        type(QStringLiteral("r"));
        EXPECT_EQ(lineText(window, 1), QStringLiteral("NU|101|BONE SCAN (WHOLE BODY)|ROUTINE|8500|2|17000.00"));
        EXPECT_EQ(window.txtGross->text(), QStringLiteral("18000.00"));

        // F3 takes a line out; the total follows.
        window.grdTable->setCurrentCell(3, ChargeGrid::ColDepartment);
        window.chargeGrid().grdPackage_EnterCell();
        // Row 3 is the empty line left by the refusals, so removing it leaves header plus two
        // lines and does not change the gross.
        press(Qt::Key_F3);
        EXPECT_EQ(window.grdTable->Rows(), 3);
        EXPECT_EQ(window.txtGross->text(), QStringLiteral("18000.00"));
    });
}

// An exam whose rate is not fixed takes its amount after the quantity.
TEST_F(AssessmentTest, AnExamWithoutAFixedRateTakesATypedAmount)
{
    open([&](frmAssessment &window) {
        findRegular(window, Pineda);
        focusOnLines(window);
        // GALLIUM has no fixed rate: after the quantity the cursor moves to the amount column
        // instead of the next line.
        keyExam(QStringLiteral("GALLIUM"));
        EXPECT_EQ(window.grdTable->Row(), 1);
        EXPECT_EQ(window.grdTable->Col(), int(ChargeGrid::ColAmount));
        type(QStringLiteral("9000"));
        press(Qt::Key_Return);
        // The catalogue price 9800 stays in the price column while the typed 9000 becomes the
        // amount; Enter then moves the cursor to row 2.
        EXPECT_EQ(lineText(window, 1), QStringLiteral("NU|116|GALLIUM-67 SCAN (WHOLE BODY)|ROUTINE|9800|1|9000.00"));
        EXPECT_EQ(window.grdTable->Row(), 2);
    });
}

TEST_F(AssessmentTest, RequestingDoctorByCodeByNameAndIntoTheLines)
{
    open([&](frmAssessment &window) {
        findRegular(window, Pineda);
        ASSERT_EQ(QApplication::focusWidget(), window.txtDoctorID.get());
        // The focus is already on the doctor code box after the patient is accepted, so typing
        // goes straight into it.
        type(QStringLiteral("1001"));
        press(Qt::Key_Return);
        EXPECT_EQ(window.txtDoctor->text(), QStringLiteral("DR. ERNESTO VILLANUEVA"));
        EXPECT_EQ(window.txtDoctorID->text(), QStringLiteral("1001"));
        // A code that resolves fills the name box and moves the focus to the "..." button.
        EXPECT_EQ(QApplication::focusWidget(), window.cmdDoctor.get());
        // Both boxes filled: Enter on "..." goes into the lines.
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window.txtEntry.get());
        EXPECT_EQ(window.grdTable->Col(), int(ChargeGrid::ColDepartment));

        // "..." with both filled searches nothing; with the code cleared it searches the name.
        window.cmdDoctor->click();
        EXPECT_EQ(window.txtDoctor->text(), QStringLiteral("DR. ERNESTO VILLANUEVA"));
        window.txtDoctorID->clear();
        window.txtDoctor->setText(QStringLiteral("CASTILLO")); // one doctor: taken without the list
        window.cmdDoctor->click();
        // The doctor found by name is shown in a different name format from the one the code
        // lookup shows.
        EXPECT_EQ(window.txtDoctor->text(), QStringLiteral("DR. CASTILLO,MARIA TERESA LIM"));
        EXPECT_EQ(window.txtDoctorID->text(), QStringLiteral("1002"));
    });
}

// " &Save" readies the same window for the next patient; the two assessments take consecutive numbers.
TEST_F(AssessmentTest, SaveReadiesTheSameWindowForTheNextAssessment)
{
    // The last assessment number is read before any save, so the expected numbers are last+1 and
    // last+2.
    const qint64 last = data.scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInteger();
    open([&](frmAssessment &window) {
        for (const QString &patient : {Dizon, Pineda}) {
            if (patient == Dizon) {
                findConfined(window, patient);
            } else {
                findRegular(window, patient);
            }
            // Doctor 1005 is typed; the first Enter resolves the code and the second goes from
            // "..." into the lines.
            type(QStringLiteral("1005"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            keyExam(QStringLiteral("BONE"));
            ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved.\r\nAssessment No.: '"))
                .withIcon(ui::Icon::None)
                .withButtons(ui::Buttons::OK)
                .withTitle(QStringLiteral("Message"));
            window.btnSave->click();
            ui.verify();
            // After a successful save the window stays loaded but is emptied: no patient, lines
            // closed, one blank line, gross 0.00, and focus on the last name.
            EXPECT_TRUE(window.isLoaded());
            EXPECT_FALSE(window.patient().has_value());
            EXPECT_FALSE(window.fraExams->isEnabled());
            EXPECT_EQ(window.txtSname->text(), QString());
            EXPECT_EQ(window.txtDoctorID->text(), QString());
            EXPECT_EQ(window.grdTable->Rows(), 2);
            EXPECT_EQ(lineText(window, 1), QStringLiteral("||||||"));
            EXPECT_EQ(window.txtGross->text(), QStringLiteral("0.00"));
            EXPECT_EQ(QApplication::focusWidget(), window.txtSname.get());
        }
    });
    // Both saves happen in the one window that was opened, so frmAssessment appears only once
    // among the modals.
    EXPECT_EQ(ui.modalsShown().filter(QStringLiteral("frmAssessment")).size(), 1) << "no window inside the window";
    // Worked case: if last is 40, the rows are NU41 for Dizon at class B and NU42 for Pineda at
    // class A, both 8500.00 with doctor 1005 and an empty RecordStatus.
    EXPECT_EQ(
        data.scalar(QStringLiteral(
                        "SELECT group_concat(AssessmentNum || ' ' || IdNum || ' ' || ItemID || ' ' || "
                        "money_text(Amount) || "
                        "' ' || DoctorID || ' ' || RecordStatus, ', ') FROM (SELECT * FROM tbNucCashAssessment WHERE "
                        "AssessmentNum IN (?, ?) ORDER BY AssessID) AS saved"),
                    {QStringLiteral("NU%1").arg(last + 1), QStringLiteral("NU%1").arg(last + 2)})
            .toString(),
        QStringLiteral("NU%1 100101 101 8500.00 1005 , NU%2 T0000105C 101 8500.00 1005 ").arg(last + 1).arg(last + 2));
}

// A save that fails is rolled back and said so with its reason; the window keeps the lines, and the
// next save takes the numbers the failed one would have.
TEST_F(AssessmentTest, AFailedSaveKeepsTheLinesAndTheNumbers)
{
    // Both counters are kept together as text, so a rollback can be checked by comparing the whole
    // text.
    const QString counters = data.scalar(QStringLiteral("SELECT AssessmentNum || '/' || RequestNum FROM "
                                                        "BILLING..tbAssessmentNum"))
                                 .toString();
    const int assessed = data.count(QStringLiteral("tbNucCashAssessment"));
    open([&](frmAssessment &window) {
        findConfined(window, Dizon);
        focusOnLines(window);
        keyExam(QStringLiteral("BONE"));
        keyFee("fn", QStringLiteral("VILLANUEVA"), QStringLiteral("1000"));
        const QString lines = lineText(window, 1) + QLatin1Char('/') + lineText(window, 2);

        ui.expectMessageStartingWith(QStringLiteral("Data Not Successfully Saved!\n"))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Warning"));
        // The sixth statement of the save fails; the fault is cleared right after the click so
        // that the second save runs normally.
        db::failNthStatement(6);
        window.btnSave->click();
        db::clearStatementFault();
        ui.verify();
        // The lines and the patient survive the failure, so the clerk can save again without
        // keying anything.
        EXPECT_EQ(lineText(window, 1) + QLatin1Char('/') + lineText(window, 2), lines);
        EXPECT_TRUE(window.patient().has_value());
        // Unchanged counters and row count show that the failed save's writes were all rolled
        // back.
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT AssessmentNum || '/' || RequestNum FROM BILLING..tbAssessmentNum"))
                      .toString(),
                  counters);
        EXPECT_EQ(data.count(QStringLiteral("tbNucCashAssessment")), assessed);

        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved.\r\nAssessment No.: '"));
        window.btnSave->click();
    });
    EXPECT_EQ(data.count(QStringLiteral("tbNucCashAssessment")), assessed + 2);
    const QStringList before = counters.split(QLatin1Char('/'));
    // With two lines saved, RequestNum advances by two while AssessmentNum advances by one.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT AssessmentNum || '/' || RequestNum FROM BILLING..tbAssessmentNum"))
                  .toString(),
              QStringLiteral("%1/%2").arg(before[0].toLongLong() + 1).arg(before[1].toLongLong() + 2));
}
