// The charge-slip re-print: the grid's texts of a posted line, the window from the patient's pick to
// the slip of the chosen line (only that slip's lines, its own doctor and admission number), and two
// workstations refilling their buffers at once.
#include "administration/ChargeSlipReprint.h"

#include "SlipFixture.h"
#include "administration/CashAssessmentStatus.h"
#include "administration/frmRePrint.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/ModalRunner.h"
#include "support/Keyboard.h"

#include <QApplication>

using keys::press;
using keys::type;

namespace {

// The date is shown as month/day/year with a 12-hour time. A zero quantity, an empty Money amount
// and an empty description each leave their grid field blank.
TEST(PostedChargeTest, GridTextsOfALine)
{
    struct Case
    {
        qint64 quantity;
        Money amount;
        QString description;
        QString expected;
    };
    const QDateTime march5(QDate(2012, 3, 5), QTime(14, 7));
    const Case cases[] = {
        {2, Money::fromInteger(1500), "BONE SCAN", "C1J|03/05/2012 02:07PM|105|BONE SCAN|2|1500.00|1203"},
        {0, Money::fromInteger(1500), "BONE SCAN", "C1J|03/05/2012 02:07PM|105|BONE SCAN||1500.00|1203"},
        {1, Money(), QString(), "C1J|03/05/2012 02:07PM|105||1||1203"},
    };
    for (const Case &c : cases) {
        PostedCharge charge;
        charge.refNum = QStringLiteral("C1J");
        charge.transDate = march5;
        charge.itemId = QStringLiteral("105");
        charge.description = c.description;
        charge.quantity = c.quantity;
        charge.amount = c.amount;
        charge.userId = QStringLiteral("1203");
        EXPECT_EQ(charge.gridTexts().join(QLatin1Char('|')), c.expected);
    }
}

class ReprintTest : public SlipTest
{
protected:
    // The re-print window with the admission picked from the imaging lookup's list.
    void pick(frmRePrint &window, const QString &idNum)
    {
        // Typing "i" in the patient code opens the catalog lookup, and the handler picks its
        // current entry. The id is then typed and Return runs the search.
        window.cmbPatientCode->setFocus();
        type(QStringLiteral("i"));
        ui.onModal<Corvane_Catalog::frmCatalogList>(
            [](Corvane_Catalog::frmCatalogList &list) { list.cmdSelect->click(); });
        type(idNum);
        press(Qt::Key_Return);
    }
};

TEST_F(ReprintTest, PrintsOnlyTheChosenSlipWithItsOwnDoctorAndAdmission)
{
    const QString idNum = admissionWithTwoSlips();
    QString slip;
    ui.onModal<frmRePrint>([&](frmRePrint &window) {
        EXPECT_FALSE(window.cmdPrint->isEnabled());
        pick(window, idNum);
        EXPECT_EQ(window.txtLastName->text(), QStringLiteral("DELA CRUZ"));
        // The cancelled line is left out, so the grid has four rows.
        ASSERT_EQ(window.grdTable->Rows(), 4) << "the cancelled line is not listed";
        EXPECT_EQ(window.grdTable->TextMatrix(3, 4), QStringLiteral("(PF) DR. VILLANUEVA, ERNESTO"));
        EXPECT_TRUE(window.cmdPrint->isEnabled());
        // The box edited after the search: the slip still names the admission it was posted to.
        window.txtIdNum->setText(QStringLiteral("999999"));
        // Row 3 holds the fee line of slip C901J, so Print uses that slip.
        window.grdTable->setCurrentCell(3, 2);
        slip = printedSlip([&window] { window.cmdPrint->click(); });
        window.cmdClose->click();
    });
    ui::showModal(ui::DefaultInstance<frmRePrint>());
    ui.verify();

    // The procedure is called once for each line of the chosen slip, with the slip number, the
    // item code and the user id.
    const QList<QList<Value>> calls = callsOf(QStringLiteral("sp_Nuclear_ChargesbySlip"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QList<Value>({QStringLiteral("C901J"), QStringLiteral("102"), QStringLiteral("1203")}));
    EXPECT_EQ(calls[1], QList<Value>({QStringLiteral("C901J"), QStringLiteral("1001"), QStringLiteral("1203")}));
    // The total 9,750.00 is the 8,750.00 scan plus the 1,000.00 fee.
    for (const char *printed :
         {"C901J", "DR. ANTONIO DE LEON", "DELA CRUZ, JUAN PONCE", "THYROID SCAN", "4,375.00", "8,750.00",
          "(PF) DR. VILLANUEVA,", "1,000.00", "9,750.00", "0000115", "DELA CRUZ, JOSE R."}) {
        EXPECT_TRUE(slip.contains(QLatin1String(printed))) << printed << "\n" << slip.toStdString();
    }
    EXPECT_TRUE(slip.contains(idNum));
    // Neither the other slip nor its line, amount or patient may reach this slip, and the edited
    // id may not either.
    for (const char *absent : {"C900J", "RENAL SCAN", "BAUTISTA", "3,200.00", "999999", "2,500.00"}) {
        EXPECT_FALSE(slip.contains(QLatin1String(absent))) << absent << "\n" << slip.toStdString();
    }
}

TEST_F(ReprintTest, PatientCodeKeysAndAPickClosedWithoutAChoice)
{
    const QString idNum = admissionWithTwoSlips();
    ui.onModal<frmRePrint>([&](frmRePrint &window) {
        struct Case
        {
            Qt::Key key;
            const char *text;
            int index;
        };
        // Either case of "o" or "i" picks the matching patient type and moves focus to the id box.
        for (const Case &c :
             {Case {Qt::Key_O, "o", frmRePrint::Outpatient}, Case {Qt::Key_I, "I", frmRePrint::Inpatient},
              Case {Qt::Key_O, "O", frmRePrint::Outpatient}, Case {Qt::Key_I, "i", frmRePrint::Inpatient}}) {
            window.cmbPatientCode->setFocus();
            type(QLatin1String(c.text));
            EXPECT_EQ(window.cmbPatientCode->listIndex(), c.index) << c.text;
            EXPECT_EQ(QApplication::focusWidget(), window.txtIdNum.get()) << c.text;
        }
        // Text typed into the id box is shown upper-cased.
        type(QStringLiteral("abc"));
        EXPECT_EQ(window.txtIdNum->text(), QStringLiteral("ABC"));
        window.txtIdNum->clear();
        pick(window, idNum);
        ASSERT_TRUE(window.cmdPrint->isEnabled());
        // An empty line disables Print; a double click then prints nothing.
        window.grdTable->setRows(5);
        window.grdTable->setCurrentCell(4, 1);
        EXPECT_FALSE(window.cmdPrint->isEnabled());
        window.grdTable_DblClick();
        window.grdTable->setCurrentCell(1, 1);
        EXPECT_TRUE(window.cmdPrint->isEnabled());
        // A pick closed without a choice leaves nothing of the earlier patient to print.
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) { list.unload(); });
        window.txtIdNum->setFocus();
        press(Qt::Key_Return);
        EXPECT_FALSE(window.cmdPrint->isEnabled());
        EXPECT_EQ(window.grdTable->TextMatrix(1, 1), QString());
        EXPECT_EQ(window.txtLastName->text(), QString());
        window.cmdClose->click();
    });
    ui::showModal(ui::DefaultInstance<frmRePrint>());
    ui.verify();
    // Nothing is printed in this test, so the per-line procedure is never called.
    EXPECT_TRUE(callsOf(QStringLiteral("sp_Nuclear_ChargesbySlip")).isEmpty());
}

// Each workstation's buffer holds the lines it wrote, whatever the other writes meanwhile.
TEST_F(ReprintTest, TwoWorkstationsPrintingAtOnceEachGetTheirOwnLines)
{
    const QString idNum = admissionWithTwoSlips();
    assess({"NU900", "111", "NU", 1, "2000.00", ""});
    // A second connection to the same data stands for another workstation.
    db::Connection other;
    other.Open(data.connectionString());
    const QList<PostedCharge> charges = ChargeSlipReprint(*gConnection).charges(idNum);
    const ChargeSlipReprint::Header header {QStringLiteral("DELA CRUZ, JUAN PONCE"), QString(), QStringLiteral("1203"),
                                            QStringLiteral("DELA CRUZ, JOSE R.")};
    // Reads the item codes in the slip buffer through the given connection, in line order. Each
    // connection reads back only the lines it wrote.
    const auto buffer = [](db::Connection &connection) {
        db::Recordset lines = connection.execute(QStringLiteral("SELECT ItemID FROM tbNucChargeSlip ORDER BY LineNo"));
        QStringList codes;
        for (; !lines.Eof(); lines.MoveNext()) {
            codes << lines[0].toString();
        }
        return codes.join(QLatin1Char(','));
    };
    // Both workstations fill different slips from the same charges: C901J has items 102 and 1001,
    // and C900J has 105.
    ChargeSlipReprint(*gConnection).fillSlip(charges, QStringLiteral("C901J"), header);
    ChargeSlipReprint(other).fillSlip(charges, QStringLiteral("C900J"), header);
    EXPECT_EQ(buffer(*gConnection), QStringLiteral("102,1001"));
    EXPECT_EQ(buffer(other), QStringLiteral("105"));
    // The second workstation's refill with NU900's lines replaces its own buffer with 111, and
    // leaves the first workstation's buffer as it was.
    ChargeSlipPrint(other).refillBuffer(
        CashAssessmentStatus::slipLines(CashAssessmentStatus(other).find(WalkIn), QStringLiteral("NU900"), "NU"),
        QStringLiteral("1203"));
    EXPECT_EQ(buffer(*gConnection), QStringLiteral("102,1001"));
    EXPECT_EQ(buffer(other), QStringLiteral("111"));
    // A refill of the same slip does not add its lines twice.
    ChargeSlipReprint(*gConnection).fillSlip(charges, QStringLiteral("C901J"), header);
    EXPECT_EQ(buffer(*gConnection), QStringLiteral("102,1001"));
}

} // namespace
