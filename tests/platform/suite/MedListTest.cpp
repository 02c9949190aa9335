// The medicine list component's pick list: what it lists, the choice, the location it gives back, closing it.
#include "platform/db/Connection.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/clsMedList.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QTest>
#include <gtest/gtest.h>

using Corvane_Catalog::frmCatalogList;
using Corvane_Meds::clsMedList;

namespace {

// Two locations, items of kind PH and CS, and one inactive item (status I). Some names hold a
// quote, a percent sign or an underscore, and one item has no stock anywhere, so each listing rule
// has a row that tells it apart.
class MedListTest : public ::testing::Test
{
protected:
    MedListTest()
    {
        data.insert("INVENTORY..tbInvLocation", {{"LocationID", "179"}, {"Location", "PHARMACY"}});
        data.insert("INVENTORY..tbInvLocation", {{"LocationID", "224"}, {"Location", "CENTRAL SUPPLY"}});
        addItem("20101", "PARACETAMOL 500MG TAB", "PH", "A", {{"179", 40}});
        addItem("20102", "PARACETAMOL 250MG/5ML SYRUP", "PH", "A", {{"179", 5}, {"224", 80}});
        addItem("20103", "PARACETAMOL 125MG DROPS (OLD)", "PH", "I", {{"179", 9}});
        addItem("20104", "LUGOL'S IODINE SOLUTION", "PH", "A", {{"179", 3}});
        addItem("20105", "LUGOLS IODINE TABLET", "PH", "A", {{"179", 3}});
        addItem("20106", "10% DEXTROSE 500ML", "PH", "A", {{"179", 7}});
        addItem("20107", "100ML WATER FOR INJECTION", "PH", "A", {{"179", 7}});
        addItem("30101", "PARAFFIN GAUZE", "CS", "A", {{"224", 20}});
        addItem("30102", "TAPE_1 INCH", "CS", "A", {{"224", 20}});
        addItem("30103", "TAPEX1 INCH", "CS", "A", {{"224", 20}});
        addItem("30104", "PARACHUTE DRAPE", "CS", "A", {});
        // Every test except the unconnected one uses this connected list.
        EXPECT_TRUE(list.InitConnection(std::make_shared<db::Connection>(data.connection())));
    }

    void addItem(const char *code, const char *name, const char *type, const char *status,
                 const std::vector<std::pair<const char *, int>> &stock)
    {
        // One master row, then one stock row for each location and on-hand pair. An empty vector
        // gives an item with no stock rows.
        data.insert("INVENTORY..tbInvMaster",
                    {{"ItemID", code}, {"ItemName", name}, {"ItemType", type}, {"Status", status}});
        for (const auto &[location, onHand] : stock) {
            data.insert("INVENTORY..tbInvStock", {{"ItemID", code}, {"LocationID", location}, {"OnHand", onHand}});
        }
    }

    static QStringList listed(frmCatalogList &window)
    {
        QStringList codes;
        for (int row = 1; row < window.grdList->Rows(); ++row) {
            // Rows with an empty code are skipped, so only item rows are collected.
            if (!window.grdList->TextMatrix(row, 1).isEmpty()) {
                codes << window.grdList->TextMatrix(row, 1);
            }
        }
        return codes;
    }

    // Opens the list on `text` at `location` and returns what it lists; the list is then cancelled.
    QStringList listFor(const QString &text, bool medicines, const QString &location = QString())
    {
        QStringList codes;
        ui.onModal<frmCatalogList>([&codes](frmCatalogList &window) {
            codes = listed(window);
            // Cancelling makes ShowList return an empty code, which the next line checks, so
            // callers get only the listed codes.
            window.cmdCancel->click();
        });
        QString typed = text;
        QString where = location;
        EXPECT_EQ(list.ShowList(typed, medicines, where), "");
        return codes;
    }

    TestDataFolder data;
    ScriptedUi ui;
    clsMedList list;
};

TEST_F(MedListTest, TheChosenItemsCodeIsReturnedWithTheGivenLocation)
{
    list.setDrugsORCSR(false);
    ui.onModal<frmCatalogList>([](frmCatalogList &window) {
        EXPECT_EQ(window.windowTitle(), "Medicines and Supplies");
        EXPECT_EQ(window.txtSearch->text(), "para");
        // The list is sorted by name: "250MG/5ML SYRUP" comes before "500MG TAB" because '2' sorts
        // below '5'. The inactive drops and the item with no stock at 179 are left out.
        EXPECT_EQ(listed(window), (QStringList {"20102", "20101"})) << "stocked at 179, active, by name";
        // Keys typed into the search box are appended to the starting text and refilter the list
        // at once. Only one item is left, and Return picks it.
        QTest::keyClicks(window.txtSearch.get(), "CETAMOL 5");
        EXPECT_EQ(listed(window), QStringList {"20101"});
        QTest::keyClick(window.txtSearch.get(), Qt::Key_Return);
    });
    QString text = QStringLiteral("para");
    QString location = QStringLiteral("179");
    EXPECT_EQ(list.ShowList(text, true, location), "20101");
    EXPECT_EQ(location, "179");
    // The caller's text is overwritten with the last search, including the case the user typed.
    EXPECT_EQ(text, "paraCETAMOL 5") << "what the list last searched for";
}

TEST_F(MedListTest, WithoutALocationTheItemComesFromWhereMostOfItIsStocked)
{
    list.setDrugsORCSR(false);
    list.setListTitle(QStringLiteral("Pharmacy Items"));
    // With no location given, the location returned is where the item has the most stock. Item
    // 20102 has 5 at 179 and 80 at 224, so 224 is returned. Item 20101 is stocked only at 179.
    // Item 30104 has no stock, so the location stays empty.
    const std::pair<const char *, const char *> cases[] = {{"20102", "224"}, {"20101", "179"}, {"30104", ""}};
    for (const auto &[code, expected] : cases) {
        ui.onModal<frmCatalogList>([code](frmCatalogList &window) {
            EXPECT_EQ(window.windowTitle(), "Pharmacy Items");
            // The grid row is the code's index plus one because row 0 is the header. A code that
            // is not listed gives row 0, which the assert rejects.
            const int row = int(listed(window).indexOf(QString::fromLatin1(code))) + 1;
            ASSERT_GT(row, 0) << code;
            window.grdList->setRow(row);
            window.cmdSelect->click();
        });
        QString text = QStringLiteral("PARA");
        QString location;
        EXPECT_EQ(list.ShowList(text, true, location), code);
        EXPECT_EQ(location, expected) << code;
    }
}

TEST_F(MedListTest, ClosingTheListReturnsNoCodeAndLeavesTextAndLocation)
{
    // Cancel, Escape in the grid and closing the window must all end the same way: no code, and
    // the caller's text and location untouched.
    for (const QString how : {"cancel", "esc", "close"}) {
        ui.onModal<frmCatalogList>([how](frmCatalogList &window) {
            QTest::keyClicks(window.txtSearch.get(), "CETAMOL");
            if (how == "cancel") {
                window.cmdCancel->click();
            } else if (how == "esc") {
                QTest::keyClick(window.grdList.get(), Qt::Key_Escape);
            } else {
                window.close();
            }
        });
        QString text = QStringLiteral("PARA");
        QString location = QStringLiteral("179");
        EXPECT_EQ(list.ShowList(text, true, location), "") << how.toStdString();
        EXPECT_EQ(text, "PARA");
        EXPECT_EQ(location, "179");
    }
}

TEST_F(MedListTest, DrugsORCSRKeepsToTheKindAskedForAndTheLocationFiltersTheStock)
{
    list.setDrugsORCSR(true);
    // With DrugsORCSR on, the medicines flag chooses the PH items or the CS items. With it off,
    // the flag is ignored and both kinds are listed by name. "PARACHUTE" comes before "PARAFFIN"
    // because 'C' sorts below 'F'.
    EXPECT_EQ(listFor("PARA", true), (QStringList {"20102", "20101"}));
    EXPECT_EQ(listFor("PARA", false), (QStringList {"30104", "30101"}));
    list.setDrugsORCSR(false);
    EXPECT_EQ(listFor("PARA", true), (QStringList {"20102", "20101", "30104", "30101"}));
    EXPECT_EQ(listFor("PARA", false), (QStringList {"20102", "20101", "30104", "30101"}));
    // A location keeps only items with stock there: 20102 and 30101 at 224, while 20101 has stock
    // only at 179.
    EXPECT_EQ(listFor("PARA", true, "224"), (QStringList {"20102", "30101"}));
}

TEST_F(MedListTest, TypedQuotesAndWildcardsAreMatchedLiterally)
{
    list.setDrugsORCSR(false);
    const std::pair<const char *, QStringList> cases[] = {
        {"LUGOL'", {"20104"}}, {"10%", {"20106"}}, {"TAPE_", {"30102"}}, {"%", {}}, {"_", {}}, {"' OR ''='", {}},
    };
    for (const auto &[typed, expected] : cases) {
        EXPECT_EQ(listFor(QString::fromLatin1(typed), true), expected) << typed;
    }
}

TEST_F(MedListTest, AnUnconnectedListThrows)
{
    clsMedList unconnected;
    QString text = QStringLiteral("PARA");
    QString location;
    // ShowList on a list whose InitConnection was never called throws logic_error instead of
    // showing the picker.
    EXPECT_THROW(unconnected.ShowList(text, true, location), std::logic_error);
}

} // namespace
