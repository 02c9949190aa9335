// Access item maintenance: search, add, edit and the mode and code each save sends.
#include "RightsFixture.h"
#include "core/frmProgSettings.h"
#include "platform/db/CallLog.h"

#include <QTest>

namespace {

class ProgSettingsTest : public RightsFixture
{
protected:
    // Uses the default instance and shows it without a modal loop, so the test can act on the form
    // and read its state after each step.
    frmProgSettings &openForm()
    {
        frmProgSettings &form = ui::DefaultInstance<frmProgSettings>();
        form.show();
        return form;
    }

    // Selects the row listing code and emits Click as a user's click would. When rowOf finds
    // nothing it has already failed the test and no click is sent.
    void clickRowOf(frmProgSettings &form, const QString &code)
    {
        ui::FlexGrid *grid = form.grdAccess.get();
        if (const int row = rowOf(grid, code)) {
            grid->setRow(row);
            Q_EMIT grid->Click();
        }
    }

    // Saves and answers the values the save procedure was given.
    QList<Value> save(frmProgSettings &form)
    {
        // The log is cleared so that calls() holds only the save's statements. The confirmation is
        // queued before the click because the message box appears during it.
        db::CallLog::instance().clear();
        ui.expectMessage("Record Successfully Added").withIcon(ui::Icon::Information).withTitle(ui::defaultTitle());
        form.cmdSave->click();
        const QList<db::CallLogEntry> calls = db::CallLog::instance().calls();
        // An empty list is returned when nothing was called, so the caller's comparison fails
        // instead of reading past the end.
        return calls.isEmpty() ? QList<Value> {} : calls.first().values;
    }
};

TEST_F(ProgSettingsTest, ListsEveryItemAndSearchesByDescription)
{
    frmProgSettings &form = openForm();
    EXPECT_EQ(form.windowTitle(), "RADIOLOGY: Access Settings");
    // There are 19 rows: one heading row and the 18 stored items, as the empty search below lists
    // 18.
    EXPECT_EQ(form.grdAccess->Rows(), 19);
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_FALSE(form.fmeProperties->isEnabled());

    // Blanks around the text, lower case and an apostrophe still find "Patient's Ledger". The two
    // rows are the heading and that one item.
    form.txtSearchText->setText(" patient's ");
    QTest::keyClick(form.txtSearchText.get(), Qt::Key_Return);
    ASSERT_EQ(form.grdAccess->Rows(), 2);
    EXPECT_EQ(form.grdAccess->TextMatrix(1, 2), "Patient's Ledger");
}

// Each search replaces the list; one that finds nothing empties it and says so, so no item of an
// earlier search stays to be clicked and edited.
TEST_F(ProgSettingsTest, ASearchThatFindsNothingEmptiesTheList)
{
    // Each search counts rows whose code column is non-blank, since a search that finds nothing
    // may leave a blank row behind.
    const struct
    {
        const char *text;
        int itemsListed;
        bool saysNothingFound;
    } searches[] = {{" REP ", 4, false}, {"ZZZ", 0, true}, {"", 18, false}, {"ZZZ", 0, true}};
    frmProgSettings &form = openForm();
    for (const auto &search : searches) {
        SCOPED_TRACE(search.text);
        if (search.saysNothingFound) {
            ui.expectMessage("No access item found.").withIcon(ui::Icon::Information).withTitle("Message");
        }
        form.txtSearchText->setText(QString::fromLatin1(search.text));
        form.cmdSearch->click();
        // verify makes the queued message (or the lack of one) count before the grid is inspected.
        ui.verify();
        ui::FlexGrid *grid = form.grdAccess.get();
        int listed = 0;
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            listed += grid->TextMatrix(row, 1).trimmed().isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(listed, search.itemsListed);
        // A click on the first row after the heading must fill the code box only when an item is
        // listed there.
        grid->setRow(grid->FixedRows());
        Q_EMIT grid->Click();
        EXPECT_EQ(form.txtCode->text().isEmpty(), search.itemsListed == 0) << "a click picks only a listed item";
    }
}

TEST_F(ProgSettingsTest, AddSendsModeAWithCodeZeroAndListsTheNewItem)
{
    frmProgSettings &form = openForm();
    form.cmdAdd->click();
    EXPECT_EQ(form.txtCode->text(), "(NEW)");
    EXPECT_TRUE(form.chkStatus->isChecked());
    EXPECT_FALSE(form.cmdAdd->isEnabled());
    EXPECT_FALSE(form.cmdEdit->isEnabled());
    form.txtDescription->setText("Doctor's Fees");

    // A checked status is sent as "A". The new item is sent with mode "A" and code "0", then
    // listed with code "19", the next after the 18 stored items.
    EXPECT_EQ(save(form), (QList<Value> {"A", "0", "Doctor's Fees", "A"}));
    EXPECT_EQ(form.grdAccess->Rows(), 20);
    EXPECT_EQ(form.grdAccess->TextMatrix(19, 1), "19");
    EXPECT_EQ(form.grdAccess->TextMatrix(19, 2), "Doctor's Fees");
    // Only Save and Add change after saving; fmeProperties keeps its enabled state from the add.
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_TRUE(form.cmdAdd->isEnabled());
    EXPECT_TRUE(form.fmeProperties->isEnabled()) << "the properties stay as they were";
}

TEST_F(ProgSettingsTest, EditOfAListedItemSendsModeBWithItsCode)
{
    frmProgSettings &form = openForm();
    clickRowOf(form, "14");
    EXPECT_EQ(form.txtCode->text(), "14");
    EXPECT_EQ(form.txtDescription->text(), "Statistical Report");
    EXPECT_TRUE(form.chkStatus->isChecked());
    // A click fills the boxes but changes no button, so Edit is still needed before Save is
    // enabled.
    EXPECT_FALSE(form.cmdSave->isEnabled()) << "a click changes no button";

    form.cmdEdit->click();
    form.txtDescription->setText("Statistics");
    form.chkStatus->setChecked(false);
    // An unchecked status is sent as "I". The row count stays at 18 because the item is updated in
    // place.
    EXPECT_EQ(save(form), (QList<Value> {"B", "14", "Statistics", "I"}));
    EXPECT_EQ(
        folder.scalar("SELECT Description || '/' || Status FROM tbNuclearUserSettings WHERE ItemID = '14'").toString(),
        "Statistics/I");
    EXPECT_EQ(folder.count("tbNuclearUserSettings"), 18);
}

TEST_F(ProgSettingsTest, EditWithNoRowClickedAddsInstead)
{
    frmProgSettings &form = openForm();
    // No row has been clicked, so there is no code to edit. The save goes out as an add and a 19th
    // item is stored.
    form.cmdEdit->click();
    form.txtDescription->setText("Walk-In Registration");
    const QList<Value> values = save(form);
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0], Value("A"));
    EXPECT_EQ(values[1], Value("0"));
    EXPECT_EQ(folder.count("tbNuclearUserSettings"), 19);
}

} // namespace
