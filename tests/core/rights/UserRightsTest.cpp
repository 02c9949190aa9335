// User rights administration: search, pick, marks, save with its audit entry, keyboard use.
#include "RightsFixture.h"
#include "core/frmProgSettings.h"
#include "core/frmUserRights.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"

#include <QApplication>
#include <QTest>

namespace {

class UserRightsTest : public RightsFixture
{
protected:
    frmUserRights &openForm()
    {
        frmUserRights &form = ui::DefaultInstance<frmUserRights>();
        form.show();
        return form;
    }

    // Searches with the text and picks the employee with that code from the result.
    void pick(frmUserRights &form, const QString &searchText, const QString &code)
    {
        // Searches, then double-clicks the row listing code. When rowOf finds nothing, no pick is
        // made and the test has already failed.
        form.txtEmployeeID->setText(searchText);
        form.cmdSearch->click();
        ui::FlexGrid *grid = form.grdUsers.get();
        if (const int row = rowOf(grid, code)) {
            grid->setRow(row);
            Q_EMIT grid->DblClick();
        }
    }

    // An item is matched by its text ending in a blank plus the id. So id "1" matches "Assessment"
    // followed by blanks and "1", but not an item ending in " 11" or "1 21".
    void setMark(frmUserRights &form, const QString &id, bool marked)
    {
        QListWidget *list = form.lstRights.get();
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().endsWith(QLatin1Char(' ') + id)) {
                list->item(row)->setSelected(marked);
                return;
            }
        }
        ADD_FAILURE() << "no access item " << id.toStdString();
    }

    // Reads the action text of the audit row written for ADM01.
    QString auditAction()
    {
        return folder
            .scalar(QStringLiteral("SELECT Action FROM BUILD_FILE..tbAuditLog WHERE EmployeeID = ?"), {"ADM01"})
            .toString();
    }
};

TEST_F(UserRightsTest, OpensWithTheActiveItemsAndNothingToSave)
{
    // With item 9 set inactive, 17 of the 18 items are listed and the last one still ends in "18".
    folder.connection().execute(QStringLiteral("UPDATE tbNuclearUserSettings SET Status = 'I' WHERE ItemID = '9'"));
    frmUserRights &form = openForm();
    QListWidget *list = form.lstRights.get();
    ASSERT_EQ(list->count(), 17);
    // Each item shows the description, then 120 blanks, then the id.
    EXPECT_EQ(list->item(0)->text(), "Assessment" + QString(120, ' ') + "1");
    EXPECT_EQ(list->item(16)->text().right(2), "18");
    EXPECT_FALSE(form.Frame2->isEnabled());
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.fmeUsers->isHidden());
}

TEST_F(UserRightsTest, PickingAThenBShowsOnlyBsMarksAndSavesBsList)
{
    frmUserRights &form = openForm();
    pick(form, "", "E001");
    EXPECT_EQ(form.markedRights(), (QStringList {"1", "4", "12"}));
    EXPECT_EQ(form.txtEmployee->text(), "DELA CRUZ, JUAN");
    EXPECT_TRUE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.fmeUsers->isHidden());

    pick(form, "", "E002");
    // The second pick replaces the first pick's marks completely, and the code box shows the
    // picked code.
    EXPECT_EQ(form.markedRights(), (QStringList {"2", "5", "12"}));
    EXPECT_EQ(form.txtEmployeeID->text(), "E002");

    // After 5 is unmarked and 3 is marked, the list is written in item order as "|2|3|12", and
    // E001's list stays untouched.
    setMark(form, "5", false);
    setMark(form, "3", true);
    db::CallLog::instance().clear();
    ui.expectMessage("User Rights Updated").withIcon(ui::Icon::Information).withTitle("Message");
    form.cmdSave->click();

    // A successful save unloads the form.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(savedRights("E002"), "|2|3|12");
    EXPECT_EQ(savedRights("E001"), "|1|4|12");
    // The save sends exactly two calls: the rights procedure (code, list, acting employee), then
    // the audit procedure with the action text.
    EXPECT_EQ(db::CallLog::instance().callTexts(),
              (QStringList {"NUCLEAR..spNuclear_SaveUserRights 'E002','|2|3|12','ADM01'",
                            "BUILD_FILE..spBuild_LogUserUpdate 'ADM01','User Rights','SAVE/EDIT USER RIGHTS; "
                            "EmployeeCode:E002'"}));
    EXPECT_EQ(auditAction(), "SAVE/EDIT USER RIGHTS; EmployeeCode:E002");
}

TEST_F(UserRightsTest, TypingInTheCodeBoxAfterAPickStartsANewSearch)
{
    frmUserRights &form = openForm();
    pick(form, "", "E001");
    // Any edit of the code box drops the pick: the marks, the name, Save and the rights frame are
    // all cleared or disabled.
    QTest::keyClick(form.txtEmployeeID.get(), Qt::Key_Backspace);
    EXPECT_TRUE(form.markedRights().isEmpty());
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_FALSE(form.Frame2->isEnabled());
    EXPECT_EQ(form.txtEmployee->text(), "");

    pick(form, "SANTOS", "E003");
    EXPECT_TRUE(form.markedRights().isEmpty());
    // An employee holding nothing can still be picked and saved.
    EXPECT_TRUE(form.cmdSave->isEnabled());
}

TEST_F(UserRightsTest, AFailedAuditWriteLeavesTheRightsUnchanged)
{
    frmUserRights &form = openForm();
    pick(form, "", "E001");
    setMark(form, "7", true);
    const QString before = folder.contents();

    db::failNthStatement(2); // the audit entry, after the rights were written
    ui.expectMessageStartingWith("Injected failure").withIcon(ui::Icon::Critical);
    form.cmdSave->click();
    db::clearStatementFault();

    // The folder matches the snapshot, so the rights written before the failing audit statement
    // were undone with it.
    EXPECT_EQ(folder.contents(), before);
    EXPECT_EQ(savedRights("E001"), "|1|4|12");
    // On failure the form stays loaded with its marks and Save enabled. A second click then stores
    // 7 between 4 and 12.
    EXPECT_TRUE(form.isLoaded()) << "the marks stay for another try";
    EXPECT_TRUE(form.cmdSave->isEnabled());

    ui.expectMessage("User Rights Updated");
    form.cmdSave->click();
    EXPECT_EQ(savedRights("E001"), "|1|4|7|12");
}

TEST_F(UserRightsTest, ASearchTextWithAnApostropheFindsTheEmployeeAndChangesNothingElse)
{
    frmUserRights &form = openForm();
    const QString before = folder.contents();
    db::CallLog::instance().clear();
    // The apostrophe reaches the search as a parameter value together with department "5", not as
    // part of the statement.
    form.txtEmployeeID->setText("O'BR");
    QTest::keyClick(form.txtEmployeeID.get(), Qt::Key_Return);

    EXPECT_EQ(db::CallLog::instance().calls().last().values, (QList<Value> {"5", "O'BR"}));
    ui::FlexGrid *grid = form.grdUsers.get();
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), "E002");
    EXPECT_EQ(grid->TextMatrix(1, 2), "O'BRIEN, MARY");
    // A search writes nothing to the folder.
    EXPECT_EQ(folder.contents(), before);
}

TEST_F(UserRightsTest, SearchListsTheDepartmentOnlyAndEmptiesTheGridWhenNothingIsFound)
{
    frmUserRights &form = openForm();
    form.cmdSearch->click();
    ui::FlexGrid *grid = form.grdUsers.get();
    // Four rows: the heading and E001 to E003. X900 of department 3 is not listed.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Employee Code");
    EXPECT_EQ(grid->TextMatrix(1, 1), "E001");
    EXPECT_EQ(grid->TextMatrix(3, 3), "Encoder");

    form.txtEmployeeID->setText("100%");
    ui.expectMessage("No employee found.").withIcon(ui::Icon::Information).withTitle("Message");
    form.cmdSearch->click();
    ui.verify();
    // The grid keeps one blank row after its heading, so no employee from the earlier search can
    // be picked.
    EXPECT_EQ(grid->Rows(), 2) << "no earlier employee stays to be picked";
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
}

struct SavedListCase
{
    const char *name;
    const char *stored;
    QStringList markedOnPick;
    bool selectAll;
    const char *saved;
};

TEST_F(UserRightsTest, SavedListsMarkTheirItemsAndSaveWhatIsMarked)
{
    // Item 19 is inactive, so it is not listed and cannot be marked.
    folder.insert(QStringLiteral("tbNuclearUserSettings"), {{"ItemID", "19"}, {"Description", "Old"}, {"Status", "I"}});
    const SavedListCase cases[] = {
        {"a one-character id", "|5", {"5"}, false, "|5"},
        {"an inactive item is lost at the next save", "|19|3", {"3"}, false, "|3"},
        {"nothing held saves the empty text", "", {}, false, ""},
        {"select all stores every active item", "|2", {"2"}, true, "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18"},
    };
    for (const SavedListCase &c : cases) {
        SCOPED_TRACE(c.name);
        // E003's stored list is reset for each case, and the form is reopened and E003 picked
        // again.
        folder.connection().execute(
            QStringLiteral("UPDATE tbNuclearUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
            {c.stored, "E003"});
        frmUserRights &form = openForm();
        pick(form, "E003", "E003");
        EXPECT_EQ(form.markedRights(), c.markedOnPick);
        if (c.selectAll) {
            // Select all marks the 18 listed active items and leaves out item 19, so the save
            // writes ids 1 to 18.
            form.chkSelectAll->click();
        }
        ui.expectMessage("User Rights Updated");
        form.cmdSave->click();
        EXPECT_EQ(savedRights("E003"), c.saved);
    }
}

TEST_F(UserRightsTest, ByKeyboardAloneSearchPickMarkAndSave)
{
    ui.onModal<frmUserRights>([](frmUserRights &form) {
        // The code box must hold focus when the form opens.
        ASSERT_EQ(QApplication::focusWidget(), form.txtEmployeeID.get());
        QTest::keyClicks(QApplication::focusWidget(), "SANTOS");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), form.grdUsers.get()) << "Enter runs the search and enters the grid";
        // Enter in the grid picks the highlighted row, which is the only result, E003.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), form.lstRights.get()) << "Enter in the grid picks the employee";
        EXPECT_EQ(form.txtEmployee->text(), "SANTOS, ANA");
        // Space marks the current item (1), two Downs move to the third item, and Space marks 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(form.markedRights(), (QStringList {"1", "3"}));
        // Two Tabs move from the list to Save, and Space presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.cmdSave.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    // The confirmation is queued before the modal show, since the save inside the script raises
    // it.
    ui.expectMessage("User Rights Updated");
    ui::showModal(ui::DefaultInstance<frmUserRights>());
    EXPECT_EQ(savedRights("E003"), "|1|3");
}

TEST_F(UserRightsTest, F12SwapsToTheAccessSettingsAndClosesWhenTheyClose)
{
    ui.onModal<frmUserRights>([](frmUserRights &form) {
        // F12 unloads the rights form. The settings form is then shown as the next modal, and
        // closing it ends the sequence with no return to the rights form.
        QTest::keyClick(form.txtEmployeeID.get(), Qt::Key_F12);
        EXPECT_FALSE(form.isLoaded());
    });
    ui.onModal<frmProgSettings>([](frmProgSettings &settings) {
        EXPECT_FALSE(ui::DefaultInstance<frmUserRights>().isVisible());
        settings.cmdClose->click();
    });
    ui::showModal(ui::DefaultInstance<frmUserRights>());
    // Exactly the two forms are shown, in that order.
    EXPECT_EQ(ui.modalsShown(), (QStringList {"frmUserRights", "frmProgSettings"}));
}

} // namespace
