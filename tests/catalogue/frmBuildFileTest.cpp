// The exam catalogue window: its list, search, adding and editing with the rate boxes' money rules,
// the section kept through an edit, and the catalogue report.
#include "catalogue/frmBuildFile.h"

#include "CatalogueFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QTest>

namespace {

// Fixture that seeds six exams before each test. From the asserts below, the fourth argument of
// addExam is the stored section (109 reads back "M") and the fifth is what column 10 of the grid
// shows (127 shows "I").
class BuildFileWindow : public CatalogueTest
{
protected:
    BuildFileWindow()
    {
        addExam(QStringLiteral("101"), QStringLiteral("BONE SCAN (WHOLE BODY)"), QStringLiteral("8500"));
        addExam(QStringLiteral("102"), QStringLiteral("THYROID SCAN"), QStringLiteral("3500"));
        addExam(QStringLiteral("109"), QStringLiteral("MYOCARDIAL PERFUSION SPECT"), QStringLiteral("16500"),
                QStringLiteral("M"));
        addExam(QStringLiteral("119"), QStringLiteral("I-131 THERAPY"), QStringLiteral("15000"), QStringLiteral("T"));
        addExam(QStringLiteral("123"), QStringLiteral("TSH (IRMA)"), QStringLiteral("620.50"));
        addExam(QStringLiteral("127"), QStringLiteral("BRAIN PERFUSION SPECT"), QStringLiteral("13800"), QString(),
                QStringLiteral("I"));
    }

    // Shows the shared default instance and lets pending events run, so the grid is filled before
    // any assert reads it.
    frmBuildFile &open()
    {
        frmBuildFile &window = ui::DefaultInstance<frmBuildFile>();
        window.show();
        QApplication::processEvents();
        return window;
    }

    // Scans data rows from 1, since row 0 is the header, and matches column 2, the code column.
    // Returns -1 when no row has the code, so callers that pass the result to setRow must use a
    // code that exists.
    static int rowOf(frmBuildFile &window, const QString &code)
    {
        ui::FlexGrid *grid = window.grdExams.get();
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 2) == code) {
                return row;
            }
        }
        return -1;
    }

    // Reads the five rate boxes in A to E order, so a single QStringList compare checks all of
    // them at once.
    static QStringList rateTexts(frmBuildFile &window)
    {
        return {window.txtRateA->text(), window.txtRateB->text(), window.txtRateC->text(), window.txtRateD->text(),
                window.txtRateE->text()};
    }

    // Queues the confirmation that a successful save shows. It must be called before the click
    // that saves, because the message is matched when it appears.
    void expectSaved()
    {
        ui.expectMessage(QStringLiteral("Record Saved"))
            .withIcon(ui::Icon::Information)
            .withTitle(QStringLiteral("Message"));
    }
};

} // namespace

TEST_F(BuildFileWindow, OpensViewingTheWholeCatalogue)
{
    frmBuildFile &window = open();
    ui::FlexGrid *grid = window.grdExams.get();
    // Seven rows are the header plus the six seeded exams. The first data row is BONE SCAN because
    // it sorts first by description.
    EXPECT_EQ(grid->Rows(), 7);
    EXPECT_EQ(grid->Cols(), 11);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("BONE SCAN (WHOLE BODY)"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("101"));
    EXPECT_EQ(grid->TextMatrix(rowOf(window, QStringLiteral("123")), 4), QStringLiteral("620.50"));
    EXPECT_EQ(grid->TextMatrix(rowOf(window, QStringLiteral("127")), 10), QStringLiteral("I"));
    // Columns 0, 3 and 9 hold data but are given zero width, so they do not show in the list.
    for (int hidden : {0, 3, 9}) {
        EXPECT_EQ(grid->ColWidth(hidden), 0) << hidden;
    }
    EXPECT_EQ(grid->ColWidth(1), 3500);
    EXPECT_TRUE(window.btnSave->isHidden());
    EXPECT_TRUE(window.btnCancel->isHidden());
    EXPECT_FALSE(window.fmeExamInfo->isEnabled());
    EXPECT_TRUE(window.txtCode->isReadOnly());
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Nuclear Exams"));
    EXPECT_EQ(window.cmbSearch->text(), QStringLiteral("Decription"));
    EXPECT_EQ(window.cmdSectionID->text(), QStringLiteral("O = Others"));
    EXPECT_EQ(window.cmbMedicareType->text(), QStringLiteral("N = Non-Medicare"));
    // With no exam shown, every rate box reads 0.00.
    EXPECT_EQ(rateTexts(window), QStringList(5, QStringLiteral("0.00")));
    EXPECT_EQ(window.EditMode(), QString());
}

TEST_F(BuildFileWindow, ClickingAnExamShowsItsRatesAsPlainNumbers)
{
    frmBuildFile &window = open();
    ui::FlexGrid *grid = window.grdExams.get();
    const int row = rowOf(window, QStringLiteral("123"));
    // The cell centre is in content coordinates, so the scrolled area's origin is subtracted to
    // get a viewport point.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->cellRect(row, 1).center() - grid->scrollingArea().topLeft());
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Search Exams"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("123"));
    EXPECT_EQ(window.txtDecription->text(), QStringLiteral("TSH (IRMA)"));
    // The grid shows 620.50, but the boxes show the same value without its trailing zero.
    EXPECT_EQ(rateTexts(window), QStringList(5, QStringLiteral("620.5")));
    EXPECT_TRUE(window.chkActive->isChecked());
    // The section list is not set by showing an exam.
    EXPECT_EQ(window.cmdSectionID->listIndex(), 0);
}

TEST_F(BuildFileWindow, NewAddsUnderTheNextCodeWithTheRatesAsTyped)
{
    frmBuildFile &window = open();
    window.btnNew->click();
    // "N" is the adding mode, and it is empty while only viewing.
    EXPECT_EQ(window.EditMode(), QStringLiteral("N"));
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Add new exam"));
    EXPECT_FALSE(window.btnSave->isHidden());
    // Save stays disabled until Enter is pressed in the description.
    EXPECT_FALSE(window.btnSave->isEnabled());
    EXPECT_FALSE(window.txtCode->isEnabled());
    EXPECT_FALSE(window.grdExams->isEnabled());
    EXPECT_FALSE(window.btnEdit->isEnabled());
    // Adding empties the rate boxes rather than showing 0.00.
    EXPECT_EQ(rateTexts(window), QStringList(5, QString()));

    QTest::keyClicks(window.txtDecription.get(), QStringLiteral("meckel's scan"));
    // Typed letters are upper-cased as they arrive.
    EXPECT_EQ(window.txtDecription->text(), QStringLiteral("MECKEL'S SCAN"));
    QTest::keyClick(window.txtDecription.get(), Qt::Key_Return);
    EXPECT_TRUE(window.btnSave->isEnabled());

    // The rate boxes take the characters of an amount only; a rate that is no amount is refused
    // with its box named, and nothing is saved.
    const struct
    {
        ui::TextBox *box;
        const char *typed;
        const char *shown;
    } rates[] = {{window.txtRateA.get(), "1500.50", "1500.50"},
                 {window.txtRateB.get(), "12x-5", "125"},
                 {window.txtRateC.get(), "", ""},
                 {window.txtRateD.get(), "0.00", "0.00"},
                 {window.txtRateE.get(), "2,5/'7", "2,57"}};
    for (const auto &rate : rates) {
        QTest::keyClicks(rate.box, QString::fromLatin1(rate.typed));
        EXPECT_EQ(rate.box->text(), QString::fromLatin1(rate.shown)) << rate.typed;
    }
    ui.expectMessage(QStringLiteral("Rate E: \"2,57\" is not an amount. Enter an amount from 0.00 to 9,999,999.99 "
                                    "with at most two decimals."))
        .withIcon(ui::Icon::Exclamation)
        .withTitle(QStringLiteral("Message"));
    // Only Rate E is bad, yet the whole save is refused: no row exists under code 128, and Save
    // stays enabled for another try.
    window.btnSave->click();
    EXPECT_TRUE(examField(QStringLiteral("128"), QStringLiteral("NucExam")).isNull());
    EXPECT_TRUE(window.btnSave->isEnabled());
    window.txtRateE->setText(QStringLiteral("7"));
    // Index 2 of the section list is stored as "T", as the loop in the edit test also shows.
    window.cmdSectionID->setListIndex(2);
    expectSaved();
    window.btnSave->click();

    EXPECT_EQ(examField(QStringLiteral("128"), QStringLiteral("NucExam")), Value("MECKEL'S SCAN"));
    const char *columns[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
    // Stored values are in micros. 1500.50 becomes 1500500000, 125 becomes 125000000, and both the
    // empty box and "0.00" become 0.
    const qint64 stored[] = {1500500000, 125000000, 0, 0, 7000000};
    for (int rate = 0; rate < 5; ++rate) {
        EXPECT_EQ(examField(QStringLiteral("128"), QString::fromLatin1(columns[rate])),
                  Value(Money::fromMicros(stored[rate])))
            << columns[rate];
    }
    // The new exam's code is 128, one past 127, the highest seeded code.
    EXPECT_EQ(examField(QStringLiteral("128"), QStringLiteral("NucSectionID")), Value("T"));
    EXPECT_EQ(examField(QStringLiteral("128"), QStringLiteral("Status")), Value("I"));
    EXPECT_GT(rowOf(window, QStringLiteral("128")), 0);

    // The window stays in adding, Save disabled until the next Enter in the description.
    EXPECT_EQ(window.EditMode(), QStringLiteral("N"));
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Add Nuclear Exam"));
    EXPECT_FALSE(window.btnSave->isEnabled());
    EXPECT_FALSE(window.btnCancel->isHidden());
    EXPECT_FALSE(window.grdExams->isEnabled());
    // The description is cleared for the next exam, and the next save takes code 129.
    EXPECT_EQ(window.txtDecription->text(), QString());
    QTest::keyClicks(window.txtDecription.get(), QStringLiteral("second"));
    QTest::keyClick(window.txtDecription.get(), Qt::Key_Return);
    expectSaved();
    window.btnSave->click();
    EXPECT_EQ(examField(QStringLiteral("129"), QStringLiteral("NucExam")), Value("SECOND"));
}

TEST_F(BuildFileWindow, EditShowsAndKeepsTheStoredSection)
{
    frmBuildFile &window = open();
    window.grdExams->setRow(rowOf(window, QStringLiteral("109")));
    window.btnEdit->click();
    EXPECT_EQ(window.EditMode(), QStringLiteral("E"));
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Edit Exam"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("109"));
    EXPECT_EQ(window.cmdSectionID->text(), QStringLiteral("M = MPI"));
    // The single seeded rate fills all five rate columns, so each box shows 16500.
    EXPECT_EQ(rateTexts(window), QStringList(5, QStringLiteral("16500")));
    EXPECT_TRUE(window.btnSave->isEnabled());

    window.txtRateC->setText(QStringLiteral("17000.75"));
    expectSaved();
    window.btnSave->click();
    // Only RateC was changed, and the section and description are written back as they were
    // loaded.
    EXPECT_EQ(examField(QStringLiteral("109"), QStringLiteral("NucSectionID")), Value("M"));
    EXPECT_EQ(examField(QStringLiteral("109"), QStringLiteral("RateC")), Value(Money::fromMicros(17000750000)));
    EXPECT_EQ(examField(QStringLiteral("109"), QStringLiteral("NucExam")), Value("MYOCARDIAL PERFUSION SPECT"));
    // After an edit is saved the window returns to viewing, unlike adding, and the exam fields are
    // cleared.
    EXPECT_TRUE(window.btnSave->isHidden());
    EXPECT_TRUE(window.grdExams->isEnabled());
    EXPECT_EQ(window.txtCode->text(), QString());

    // The section chosen before saving is the one written.
    const char *sections[] = {"", "M", "T"};
    // Exam 102 is edited three times in a row, so each save must overwrite the section written
    // before.
    for (int index = 0; index < 3; ++index) {
        window.grdExams->setRow(rowOf(window, QStringLiteral("102")));
        window.btnEdit->click();
        window.cmdSectionID->setListIndex(index);
        expectSaved();
        window.btnSave->click();
        EXPECT_EQ(examField(QStringLiteral("102"), QStringLiteral("NucSectionID")), Value(sections[index]));
    }
}

TEST_F(BuildFileWindow, TheSearchBoxIsDisabledWhileAddingOrEditing)
{
    frmBuildFile &window = open();
    EXPECT_TRUE(window.txtSearch->isEnabled());
    window.btnNew->click();
    EXPECT_FALSE(window.txtSearch->isEnabled());
    window.btnCancel->click();
    EXPECT_TRUE(window.txtSearch->isEnabled());
    // Cancel also disables the exam frame and hides Save again.
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Cancel Nuclear Exams"));
    EXPECT_FALSE(window.fmeExamInfo->isEnabled());
    EXPECT_TRUE(window.btnSave->isHidden());

    // Edit is clicked here without choosing a row first, and saving it unchanged still reports
    // Record Saved.
    window.btnEdit->click();
    EXPECT_FALSE(window.txtSearch->isEnabled());
    EXPECT_FALSE(window.grdExams->isEnabled());
    expectSaved();
    window.btnSave->click();
    EXPECT_TRUE(window.txtSearch->isEnabled());
    EXPECT_TRUE(window.grdExams->isEnabled());
}

TEST_F(BuildFileWindow, SearchByDescriptionPrefixShowsAndSelectsTheExam)
{
    // These add 80 more exams. Forty ALPHA descriptions sort above BETA and forty ZULU
    // descriptions sort below it.
    for (int i = 0; i < 40; ++i) {
        addExam(QString::number(200 + i), QStringLiteral("ALPHA EXAM %1").arg(i, 2, 10, QLatin1Char('0')));
        addExam(QString::number(400 + i), QStringLiteral("ZULU EXAM %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    addExam(QStringLiteral("300"), QStringLiteral("BETA CLEARANCE"), QStringLiteral("950"));
    frmBuildFile &window = open();
    ui::FlexGrid *grid = window.grdExams.get();
    const int beta = rowOf(window, QStringLiteral("300"));
    // The grid is ordered by description: ALPHA takes rows 1 to 40, so BETA CLEARANCE lands on row
    // 41, ahead of BONE SCAN.
    ASSERT_EQ(beta, 41);

    QTest::keyClicks(window.txtSearch.get(), QStringLiteral("be"));
    // Search text is upper-cased as typed, and each key re-runs the prefix search.
    EXPECT_EQ(window.txtSearch->text(), QStringLiteral("BE"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("300"));
    EXPECT_EQ(window.txtDecription->text(), QStringLiteral("BETA CLEARANCE"));
    EXPECT_EQ(grid->Row(), beta);
    // The whole row is selected, from the current column to the last one.
    EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);
    // It was out of sight below the others: it is scrolled to the top.
    EXPECT_EQ(grid->TopRow(), beta);

    // No description begins with the text: neither fields nor selection change.
    QTest::keyClicks(window.txtSearch.get(), QStringLiteral("q"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("300"));
    EXPECT_EQ(grid->Row(), beta);

    // setText without keystrokes also triggers the search.
    window.txtSearch->setText(QStringLiteral("MYO"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("109"));
    EXPECT_EQ(grid->Row(), rowOf(window, QStringLiteral("109")));

    window.txtSearch->clear();
    QTest::keyClicks(window.txtSearch.get(), QStringLiteral("'"));
    // A typed apostrophe is put in the box as a backquote.
    EXPECT_EQ(window.txtSearch->text(), QStringLiteral("`"));
}

TEST_F(BuildFileWindow, SearchByCodeShowsEachExistingCode)
{
    frmBuildFile &window = open();
    // Index 1 of the search list switches the search to codes.
    window.cmbSearch->setListIndex(1);
    window.txtSearch->setText(QStringLiteral("11"));
    // "11" is a prefix of 119 but matches nothing, so searching by code needs the whole code.
    EXPECT_EQ(window.txtCode->text(), QString());
    window.txtSearch->setText(QStringLiteral("119"));
    EXPECT_EQ(window.txtDecription->text(), QStringLiteral("I-131 THERAPY"));
    EXPECT_EQ(window.grdExams->Row(), rowOf(window, QStringLiteral("119")));
}

TEST_F(BuildFileWindow, FunctionKeysInTheListActAsTheButtons)
{
    frmBuildFile &window = open();
    window.grdExams->setRow(rowOf(window, QStringLiteral("123")));
    // F7 in the list acts as Edit on the selected row, and F8 acts as New.
    QTest::keyClick(window.grdExams.get(), Qt::Key_F7);
    EXPECT_EQ(window.EditMode(), QStringLiteral("E"));
    EXPECT_EQ(window.txtCode->text(), QStringLiteral("123"));
    window.btnCancel->click();
    QTest::keyClick(window.grdExams.get(), Qt::Key_F8);
    EXPECT_EQ(window.EditMode(), QStringLiteral("N"));
    window.btnCancel->click();
    // F8 does nothing in the search box; it acts only in the list.
    QTest::keyClick(window.txtSearch.get(), Qt::Key_F8);
    EXPECT_TRUE(window.btnSave->isHidden());
}

TEST_F(BuildFileWindow, TheCatalogueReportListsEveryActiveExam)
{
    // The report layouts are loaded from the source tree's Reports folder. The folder is reset
    // after the click so later tests do not inherit it.
    SetReportsFolder(qEnvironmentVariable("VINTREL_SOURCE_DIR") + QStringLiteral("/Reports"));
    frmBuildFile &window = open();
    QString printed;
    // The viewer is modal, so the check runs inside it. The catalogue window is hidden while the
    // viewer shows, and unload closes the viewer so the click can return.
    ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
        EXPECT_TRUE(window.isHidden());
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("List of Nuclear Procedures"));
        ASSERT_TRUE(gReport);
        // gReport holds the report the viewer shows, and it is rendered to plain text for the text
        // checks below.
        printed = gReport->render().plainText();
        viewer.unload();
    });
    window.btnPrint->click();
    SetReportsFolder(QString());
    // Once the viewer closes the catalogue window shows again, with the print status.
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Print Nuclear Exams"));
    for (const char *exam :
         {"BONE SCAN (WHOLE BODY)", "THYROID SCAN", "MYOCARDIAL PERFUSION SPECT", "I-131 THERAPY", "TSH (IRMA)"}) {
        EXPECT_TRUE(printed.contains(QString::fromLatin1(exam))) << exam << "\n" << printed.toStdString();
    }
    // The hospital name comes from the report layout, not from the exam rows.
    EXPECT_TRUE(printed.contains(QStringLiteral("St. Vincent General Hospital")));
}

TEST_F(BuildFileWindow, EachRateBoxStoresAnAmountTypedOrPastedAndRefusesAnythingElse)
{
    frmBuildFile &window = open();
    const char *columns[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
    const char *names[] = {"Rate A", "Rate B", "Rate C", "Rate D", "Rate E"};
    enum How { Typed, Pasted };
    // Each case is tried in all five boxes, 85 runs in all, each on exam 102.
    const struct
    {
        How how;
        const char *entered;
        std::optional<qint64> stored; // micros; nullopt: refused, the stored 3500 stays
    } cases[] = {
        {Typed, "1500.50", 1500500000},
        {Pasted, "1500.50", 1500500000},
        {Typed, "1,500", 1500000000},
        {Pasted, " 1,500 ", 1500000000},
        {Typed, "9999999.99", 9999999990000},
        {Pasted, "9,999,999.99", 9999999990000},
        {Typed, "", 0},
        {Typed, "9999999999999", std::nullopt},
        {Pasted, "9999999999999", std::nullopt},
        {Typed, "10000000", std::nullopt},
        {Typed, "12.345", std::nullopt},
        {Pasted, "-5", std::nullopt},
        {Pasted, "1'000.00", std::nullopt},
        {Pasted, "1,5", std::nullopt},
        {Pasted, "12 abc", std::nullopt},
        {Typed, "1,5", std::nullopt},
        {Typed, "1.2.3", std::nullopt},
    };
    for (int rate = 0; rate < 5; ++rate) {
        for (const auto &c : cases) {
            const std::string label = std::string(names[rate]) + (c.how == Typed ? " typed " : " pasted ") + c.entered;
            window.grdExams->setRow(rowOf(window, QStringLiteral("102")));
            window.btnEdit->click();
            // The five rate boxes are found by object name, txtRateA to txtRateE. Each must be a
            // MoneyBox whose name() is the one the refusal message shows.
            ui::MoneyBox *box = qobject_cast<ui::MoneyBox *>(
                window.findChild<QWidget *>(QStringLiteral("txtRate%1").arg(QChar(u'A' + rate))));
            ASSERT_TRUE(box) << label;
            EXPECT_EQ(box->name(), QString::fromLatin1(names[rate]));
            // Focus and a full selection make the typed text or the paste replace the existing
            // 3500.
            box->setFocus();
            box->selectAll();
            const QString entered = QString::fromLatin1(c.entered);
            const QString refusal = QStringLiteral("%1: \"%2\" is not an amount. Enter an amount from 0.00 to "
                                                   "9,999,999.99 with at most two decimals.")
                                        .arg(QString::fromLatin1(names[rate]), entered.trimmed());
            if (c.how == Typed) {
                // del clears the selection so keystrokes start from an empty box. Typed entries
                // are checked only at Save, so a refused one keeps the window in edit.
                box->del();
                QTest::keyClicks(box, entered);
                if (c.stored) {
                    expectSaved();
                } else {
                    ui.expectMessage(refusal).withIcon(ui::Icon::Exclamation).withTitle(QStringLiteral("Message"));
                }
                window.btnSave->click();
            } else {
                if (!c.stored) {
                    // Refused as it is pasted: the box keeps its text, so Save keeps the stored rate.
                    ui.expectMessage(refusal).withIcon(ui::Icon::Exclamation).withTitle(QStringLiteral("Message"));
                }
                // A refused paste shows its message at once and leaves 3500 in the box, so the
                // Save after it succeeds with the old rate.
                box->pasteText(entered);
                expectSaved();
                window.btnSave->click();
            }
            EXPECT_EQ(examField(QStringLiteral("102"), QString::fromLatin1(columns[rate])),
                      Value(Money::fromMicros(c.stored.value_or(3500000000))))
                << label;
            // Fails the run if any queued message was not shown.
            ui.verify();
            // After a refused typed save the window is still editing, so Cancel leaves it before
            // the reset.
            if (!window.btnSave->isHidden()) {
                window.btnCancel->click();
            }
            // Back to the rate before the case, for the next one.
            window.grdExams->setRow(rowOf(window, QStringLiteral("102")));
            window.btnEdit->click();
            // The reset edit writes 3500 back whether or not the case changed it, so every case
            // starts from the same stored rate.
            box->setText(QStringLiteral("3500"));
            expectSaved();
            window.btnSave->click();
        }
    }
}

TEST_F(BuildFileWindow, AnExamWithoutADescriptionIsRefused)
{
    frmBuildFile &window = open();
    window.btnNew->click();
    // Invisible characters are refused as they are pasted; the description stays empty.
    ui.expectMessageStartingWith(QStringLiteral("Desciption takes no control characters"))
        .withIcon(ui::Icon::Exclamation);
    // These are spaces, a zero-width space and a byte order mark, none of which show. The paste is
    // refused as a whole, so nothing is kept.
    window.txtDecription->pasteText(QStringLiteral(" \u200b\ufeff "));
    EXPECT_EQ(window.txtDecription->text(), QString());
    // Enter in the empty description enables Save, and the emptiness is then caught at Save.
    QTest::keyClick(window.txtDecription.get(), Qt::Key_Return);
    ui.expectMessage(QStringLiteral("Please enter the exam's description.")).withIcon(ui::Icon::Exclamation);
    window.btnSave->click();
    EXPECT_TRUE(examField(QStringLiteral("128"), QStringLiteral("NucExam")).isNull());
    // The refusal puts focus back in the description box.
    EXPECT_EQ(QApplication::focusWidget(), window.txtDecription.get());
}
