// The package maintenance window: the list and its counter, adding and editing a package header
// with the confirmation, a failed save, and Cancel.
#include "catalogue/frmNuclearChargesBuildFile.h"

#include "CatalogueFixture.h"
#include "core/Globals.h"
#include "platform/db/StatementFault.h"
#include "platform/ui/ModalRunner.h"

#include <QTest>

namespace {

// Seeds three package headers. NP004 is seeded inactive, which the status checks rely on.
class PackageMaintenance : public CatalogueTest
{
protected:
    PackageMaintenance()
    {
        addPackageHeader(QStringLiteral("NP001"), QStringLiteral("THYROID WORK-UP PACKAGE"), true);
        addPackageHeader(QStringLiteral("NP002"), QStringLiteral("CARDIAC STRESS PACKAGE"), true);
        addPackageHeader(QStringLiteral("NP004"), QStringLiteral("BONE SCAN PACKAGE"), false);
    }

    // Shows the window modally and runs the script in it; the script must close it.
    void run(std::function<void(frmNuclearChargesBuildFile &)> script)
    {
        // The script is registered before showModal because showModal blocks until the window
        // closes. Each script therefore ends by clicking Exit.
        ui.onModal<frmNuclearChargesBuildFile>(std::move(script));
        ui::showModal(ui::DefaultInstance<frmNuclearChargesBuildFile>());
    }

    static void clickRow(frmNuclearChargesBuildFile &window, int row)
    {
        ui::FlexGrid *grid = window.Grid1.get();
        // The click lands on the description column. The scrolled area's origin is subtracted to
        // get a viewport point.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->cellRect(row, 2).center() - grid->scrollingArea().topLeft());
    }

    // Save asks this question first, and the given answer decides whether anything is written.
    void expectSaveQuestion(ui::Answer answer)
    {
        ui.expectMessage(QStringLiteral("Are you sure?"), answer)
            .withButtons(ui::Buttons::YesNo)
            .withIcon(ui::Icon::Question)
            .withTitle(QStringLiteral("Message"));
    }

    void expectSaved()
    {
        ui.expectMessage(QStringLiteral("Data was saved."))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Notification"));
    }
};

} // namespace

TEST_F(PackageMaintenance, OpensWithRowOneSelectedAndTheCounter)
{
    run([](frmNuclearChargesBuildFile &window) {
        ui::FlexGrid *grid = window.Grid1.get();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Status"));
        EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("NP004"));
        EXPECT_EQ(grid->ColWidth(2), 4000);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->ColSel(), 3);
        // The counter shows the selected position out of the package count, [1] of the three
        // seeded.
        EXPECT_EQ(window.lblRecordNum->text(), QStringLiteral("[1]  out of  [3]"));
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( VIEW )"));
        EXPECT_FALSE(window.frameBussClass->isEnabled());
        EXPECT_FALSE(window.cmdSave->isEnabled());
        // The fields stay empty until a row is clicked, even though row 1 is selected.
        EXPECT_EQ(window.txtPackageID->text(), QString());

        clickRow(window, 3);
        EXPECT_EQ(window.txtPackageID->text(), QStringLiteral("NP004"));
        EXPECT_EQ(window.txtPackage->text(), QStringLiteral("BONE SCAN PACKAGE"));
        EXPECT_FALSE(window.chkActive->isChecked());
        // Clicking rows does not move the counter.
        EXPECT_EQ(window.lblRecordNum->text(), QStringLiteral("[1]  out of  [3]"));
        window.cmdExit->click();
    });
}

TEST_F(PackageMaintenance, AddSavesTheTrimmedValuesAndSelectsTheNewPackage)
{
    run([this](frmNuclearChargesBuildFile &window) {
        window.cmdAdd->click();
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( ADD ) "));
        EXPECT_EQ(window.lblRecordNum->text(), QStringLiteral("NEW"));
        EXPECT_FALSE(window.Grid1->isEnabled());
        EXPECT_FALSE(window.txtSearch->isEnabled());
        EXPECT_FALSE(window.cmdAdd->isEnabled());
        EXPECT_EQ(window.txtPackageID->maxLength(), 5);
        EXPECT_EQ(window.txtPackage->maxLength(), 60);

        // The code is typed with spaces and in lower case. It is saved trimmed and not
        // upper-cased, and the five-character limit counts the spaces as typed.
        QTest::keyClicks(window.txtPackageID.get(), QStringLiteral(" np3 "));
        window.txtPackage->setText(QStringLiteral(" Renal Package "));
        // Discards the statements run while loading, so first() below is the save statement.
        takeCalls();
        expectSaveQuestion(ui::Answer::Yes);
        expectSaved();
        window.cmdSave->click();
        EXPECT_EQ(takeCalls().first(),
                  QStringLiteral("Nuclear..sp_Nuclear_Insert_Update_Package 'np3','Renal Package','0'"));

        ui::FlexGrid *grid = window.Grid1.get();
        EXPECT_EQ(grid->Rows(), 5);
        EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), QStringLiteral("np3"));
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( VIEW )"));
        // The new row is selected, but the counter goes back to 1 while its total rises to 4.
        EXPECT_EQ(window.lblRecordNum->text(), QStringLiteral("[1]  out of  [4]"));
        EXPECT_FALSE(window.frameBussClass->isEnabled());
        EXPECT_TRUE(window.cmdAdd->isEnabled());
        EXPECT_FALSE(window.cmdSave->isEnabled());
        EXPECT_TRUE(window.Grid1->isEnabled());
        // The box keeps its untrimmed text after saving.
        EXPECT_EQ(window.txtPackage->text(), QStringLiteral(" Renal Package "));
        window.cmdExit->click();
    });
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT Description FROM tbNucPackage WHERE Code = 'np3'")),
              Value("Renal Package"));
}

TEST_F(PackageMaintenance, EditChangesThePackageButNeverItsCode)
{
    run([this](frmNuclearChargesBuildFile &window) {
        clickRow(window, 3);
        window.cmdEdit->click();
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( EDIT )"));
        // The code box is disabled in edit, so the same code is updated in place and no row is
        // added.
        EXPECT_FALSE(window.txtPackageID->isEnabled());
        window.txtPackage->setText(QStringLiteral("BONE SCAN PACKAGE (REVISED)"));
        window.chkActive->setChecked(true);
        expectSaveQuestion(ui::Answer::Yes);
        expectSaved();
        window.cmdSave->click();
        EXPECT_EQ(window.Grid1->Row(), 3);
        // Status is shown as True or False in column 3.
        EXPECT_EQ(window.Grid1->TextMatrix(3, 3), QStringLiteral("True"));
        window.cmdExit->click();
    });
    EXPECT_EQ(data.count(QStringLiteral("tbNucPackage")), 3);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT Status FROM tbNucPackage WHERE Code = 'NP004'")), Value(true));
}

TEST_F(PackageMaintenance, SaveAnsweredNoOrFailingChangesNothing)
{
    run([this](frmNuclearChargesBuildFile &window) {
        window.cmdAdd->click();
        window.txtPackageID->setText(QStringLiteral("NP009"));
        window.txtPackage->setText(QStringLiteral("LUNG PACKAGE"));
        const QString before = data.contents();
        expectSaveQuestion(ui::Answer::No);
        window.cmdSave->click();
        // Answering No writes nothing and leaves the window adding.
        EXPECT_EQ(data.contents(), before);
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( ADD ) "));

        expectSaveQuestion(ui::Answer::Yes);
        ui.expectMessage(QStringLiteral("An error has occured while appending the nuclear charges record. Please "
                                        "click on SAVE again."))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Notification"));
        // Makes the first statement after this call fail, so the insert fails and the error
        // message appears instead of the saved one.
        db::failNthStatement(1);
        window.cmdSave->click();
        EXPECT_EQ(data.contents(), before);
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( ADD ) "));
        EXPECT_TRUE(window.cmdSave->isEnabled());
        // After the failure the mode, the enabled Save and the typed code are kept, so Save can be
        // pressed again.
        EXPECT_EQ(window.txtPackageID->text(), QStringLiteral("NP009"));

        // The user presses Save again.
        expectSaveQuestion(ui::Answer::Yes);
        expectSaved();
        window.cmdSave->click();
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( VIEW )"));
        window.cmdExit->click();
    });
    // Only the retry inserted a row, giving the three seeded packages plus NP009.
    EXPECT_EQ(data.count(QStringLiteral("tbNucPackage")), 4);
}

TEST_F(PackageMaintenance, CancelReloadsAndSelectsRowOne)
{
    run([](frmNuclearChargesBuildFile &window) {
        clickRow(window, 2);
        window.cmdAdd->click();
        window.txtPackageID->setText(QStringLiteral("NP010"));
        window.cmdCancel->click();
        // Cancel reloads the list and selects row 1. The label it sets lacks the space before the
        // closing parenthesis.
        EXPECT_EQ(window.lblMode->text(), QStringLiteral("( VIEW)"));
        EXPECT_EQ(window.Grid1->Row(), 1);
        EXPECT_FALSE(window.frameBussClass->isEnabled());
        EXPECT_TRUE(window.cmdEdit->isEnabled());
        EXPECT_FALSE(window.cmdCancel->isEnabled());
        // Cancel does not clear the typed code.
        EXPECT_EQ(window.txtPackageID->text(), QStringLiteral("NP010"));
        window.cmdExit->click();
    });
}

TEST_F(PackageMaintenance, NoPackagesSaysSoAndDisablesEdit)
{
    TestDataFolder empty;
    // Points the shared connection at an empty data folder so the window loads no packages.
    gConnection = std::make_shared<db::Connection>(empty.connection());
    // This message appears while the window loads, so it is queued before run.
    ui.expectMessage(QStringLiteral("No Records Yet. Click ADD to insert records."))
        .withIcon(ui::Icon::Information)
        .withTitle(QStringLiteral("Notification"));
    run([](frmNuclearChargesBuildFile &window) {
        EXPECT_FALSE(window.cmdEdit->isEnabled());
        EXPECT_TRUE(window.cmdAdd->isEnabled());
        window.cmdExit->click();
    });
}
