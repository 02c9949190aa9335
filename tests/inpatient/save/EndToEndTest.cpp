// A clerk's in-patient request through the windows, on the demo department: sign in, In-Patient
// Request Entry from the side-bar, a demo patient found in the list, an exam, a STAT exam, a reader's
// fee and a supply keyed in, Save and Print; then the slip in the print folder, the bill, the stock
// card and the department's request table.
#include "app/Main.h"
#include "app/MainMenuTargets.h"
#include "app/ProgramWindows.h"
#include "app/frmMainMenu.h"
#include "app/startup/ProgramState.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmRequest.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/frmSignIn.h"
#include "platform/ui/FormRegistry.h"
#include "support/ChargeLineKeys.h"
#include "support/ChildProcesses.h"
#include "support/DemoProgram.h"
#include "support/Fakes.h"
#include "support/Keyboard.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using keys::press;
using keys::type;

// One program instance: its surroundings (the setting that names the demo department, a print folder,
// the program's windows), scripted message boxes and modal windows.
class Workstation : public ProgramSurroundings
{
public:
    explicit Workstation(const QString &location)
        : ProgramSurroundings(location)
    { }

    // The windows go before the scripted seams and the fakes they may still use; the program's
    // components reach this test's database: no later test may find them.
    ~Workstation()
    {
        ui::FormRegistry::destroyAll();
        releaseProgramState();
    }

    // Starts the program and signs the employee in through the sign-in dialog.
    void signIn(const QString &employee, const QString &password)
    {
        ui.onModal<Corvane_Session::frmSignIn>([employee, password](Corvane_Session::frmSignIn &dialog) {
            dialog.txtEmployeeCode->setText(employee);
            QTest::keyClicks(dialog.txtPassword.get(), password);
            dialog.cmdOK->click();
        });
        ASSERT_EQ(Main(), ExitNormal);
        ASSERT_TRUE(ui::DefaultInstance<frmMainMenu>().isVisible());
    }

    // The next exam or doctor list of the catalog lookup types `search` and takes the first row.
    void pickFromCatalogList(const QString &search) { keys::pickFromCatalogList(ui, search); }

    // One line from its Department: an exam picked by name, or a code typed; then Type and Quantity.
    void keyLine(const char *department, const QString &pick, const QString &code, const QString &typeKey,
                 const QString &quantity)
    {
        if (!pick.isEmpty()) {
            pickFromCatalogList(pick);
        }
        type(QString::fromLatin1(department));
        press(Qt::Key_Return);
        if (!code.isEmpty()) {
            type(code);
        }
        press(Qt::Key_Return);
        if (!typeKey.isEmpty()) {
            type(typeKey);
        }
        press(Qt::Key_Return);
        if (!quantity.isEmpty()) {
            type(quantity);
        }
        press(Qt::Key_Return);
    }

    // The clerk's request: In-Patient Request Entry from the side-bar, DIZON found in the list, a bone
    // scan, a STAT thyroid scan, a reader's fee and a supply keyed in, Save and Print. The charge slip
    // number the success message names.
    QString chargeDizon()
    {
        ui.onModal<frmListPatient>([this](frmListPatient &list) {
            type(QStringLiteral("dizon"));
            press(Qt::Key_Return);
            ASSERT_EQ(list.grdTable->TextMatrix(1, 2), QStringLiteral("100101"));
            press(Qt::Key_Down);

            ui.onModal<frmRequest>([this](frmRequest &form) {
                ASSERT_EQ(form.txtIdNum->text(), QStringLiteral("100101"));
                keyLine("nu", QStringLiteral("BONE"), QString(), QString(), QString());
                keyLine("nu", QStringLiteral("THYROID SCAN (TC"), QString(), QStringLiteral("s"), QString());
                // A reader's fee: the doctor picked from the list, then its amount typed.
                pickFromCatalogList(QStringLiteral("VILLANUEVA"));
                type(QStringLiteral("fn"));
                press(Qt::Key_Return);
                press(Qt::Key_Return);
                type(QStringLiteral("1000"));
                press(Qt::Key_Return);
                // A nuclear supply by its item number.
                keyLine("ur", QString(), QStringLiteral("30101"), QString(), QStringLiteral("2"));
                ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '"));
                form.cmdSavePrint->click();
            });
            press(Qt::Key_Return);
            EXPECT_EQ(list.grdTable->TextMatrix(1, 2), QStringLiteral("100101")) << "the list is shown as it was";
            list.cmdClose->click();
        });
        frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
        menu.cmdMainMenu_Click(0);
        (*menu.fltSubMenu)(2)->click();
        ui.verify();
        const QString saved = ui.messages().isEmpty() ? QString() : ui.messages().last().text;
        return saved.section(QLatin1Char('\''), 1, 1);
    }

    FakeCharacters characters;
    ScriptedUi ui;
};

class ClerkEndToEnd : public ::testing::Test
{
protected:
    TestDataFolder data;
    QString m_clerkPassword = loadDemoFolder(data, QStringLiteral("1203"));
    Workstation station {data.path()};
};

TEST_F(ClerkEndToEnd, chargesAnAdmittedPatientAndPrintsTheSlip)
{
    station.signIn(QStringLiteral("1203"), m_clerkPassword);
    const QString slip
        = QStringLiteral("C%1J").arg(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).toInteger());
    EXPECT_EQ(station.chargeDizon(), slip);
    const QTemporaryDir &printFolder = station.printFolder;

    // The slip is a PDF in the print folder.
    const QStringList pdfs = QDir(printFolder.path()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = pdfFileText(QDir(printFolder.path()).filePath(pdfs.first()));
    for (const QString &expected :
         {slip, QStringLiteral("DIZON, ROBERTO MANALO"), QStringLiteral("BONE SCAN (WHOLE BODY)"),
          QStringLiteral("8,500.00"), QStringLiteral("4,375.00"), QStringLiteral("1,000.00"),
          QStringLiteral("DISPOSABLE SYRINGE 3CC"), QStringLiteral("24.00"), QStringLiteral("13,899.00"),
          QStringLiteral("DELA CRUZ, JOSE R.")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    // The bill holds the two exams (class B rate, the STAT one at 1.25 times) and the reader's fee.
    const QString bill
        = data.scalar(QStringLiteral("SELECT group_concat(RevenueID || ' ' || ItemID || ' ' || Quantity "
                                     "|| ' ' || money_text(Amount), ', ') FROM (SELECT * FROM "
                                     "BILLING..tbPatientCharges WHERE RefNum = ? ORDER BY ChargeID) AS lines"),
                      {slip})
              .toString();
    EXPECT_EQ(bill, QStringLiteral("NU 101 1 8500.00, NU 102 1 4375.00, FN 1001 0 1000.00"));
    // The supply is on the stock card and in the request table.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ItemID || ' ' || Quantity || ' ' || StockSource || ' ' || LocationID "
                                         "FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                          {slip}),
              Value(QStringLiteral("30101 2 CS 224")));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT group_concat(RevenueID || ' ' || ItemID, ', ') FROM (SELECT * FROM "
                                         "tbNucMaster WHERE RefNum = ? ORDER BY RequestNum) AS lines"),
                          {slip}),
              Value(QStringLiteral("NU 101, NU 102, UR 30101")));
}

// A line whose Type editor is still open when Save and Print is clicked is billed at its price, not
// at 0.00: the click commits the editor first, and the line's amount is its price times its quantity.
TEST_F(ClerkEndToEnd, aLineLeftInItsTypeEditorIsBilledAtItsPrice)
{
    station.signIn(QStringLiteral("1203"), m_clerkPassword);
    ScriptedUi &ui = station.ui;
    const QString slip
        = QStringLiteral("C%1J").arg(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).toInteger());
    ui.onModal<frmListPatient>([this, &ui](frmListPatient &list) {
        type(QStringLiteral("dizon"));
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        ui.onModal<frmRequest>([this, &ui](frmRequest &form) {
            station.keyLine("nu", QStringLiteral("THYROID SCAN (TC"), QString(), QString(), QString());
            station.pickFromCatalogList(QStringLiteral("BONE"));
            type(QStringLiteral("nu"));
            press(Qt::Key_Return);
            press(Qt::Key_Return); // the Type editor is open on the bone scan's line
            ASSERT_EQ(form.grdPackage->Col(), int(ChargeGrid::ColType));
            ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '"));
            QTest::mouseClick(form.cmdSavePrint.get(), Qt::LeftButton);
        });
        press(Qt::Key_Return);
        list.cmdClose->click();
    });
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    menu.cmdMainMenu_Click(0);
    (*menu.fltSubMenu)(2)->click();
    ui.verify();

    const QTemporaryDir &printFolder = station.printFolder;
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT group_concat(ItemID || ' ' || Quantity || ' ' || money_text("
                                         "Amount), ', ') FROM (SELECT * FROM BILLING..tbPatientCharges "
                                         "WHERE RefNum = ? ORDER BY ChargeID) AS lines"),
                          {slip}),
              Value(QStringLiteral("102 1 3500.00, 101 1 8500.00")));
    const QStringList pdfs = QDir(printFolder.path()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = pdfFileText(QDir(printFolder.path()).filePath(pdfs.first()));
    EXPECT_EQ(text.count(QStringLiteral("8,500.00")), 2) << "price and amount\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12,000.00"))) << text.toStdString();
}

// One program instance of the test below, in a child process (skipped when run directly).
TEST(ClerkWorkstation, chargesDizon)
{
    const QString location = ChildProcesses::dataFolder();
    if (location.isEmpty()) {
        GTEST_SKIP() << "started by ClerkEndToEnd.twoProgramInstancesSaveAtOnce";
    }
    Workstation station(location);
    station.signIn(QStringLiteral("1203"), qEnvironmentVariable("VINTREL_TEST_CLERK_PASSWORD"));
    const QString slip = station.chargeDizon();
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_TRUE(ChildProcesses::writeResults({slip}));
}

// Two workstations run the program and save the clerk's request at the same time: each gets its own
// charge slip with its four lines, and the counter moves past both.
TEST_F(ClerkEndToEnd, twoProgramInstancesSaveAtOnce)
{
    const qint64 firstSlip = data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).toInteger();
    qputenv("VINTREL_TEST_CLERK_PASSWORD", m_clerkPassword.toUtf8());
    const QList<ChildProcesses::Child> instances
        = ChildProcesses::run(QStringLiteral("ClerkWorkstation.chargesDizon"), data.path(), 2);
    qunsetenv("VINTREL_TEST_CLERK_PASSWORD");
    QSet<QString> slips;
    for (const ChildProcesses::Child &instance : instances) {
        ASSERT_TRUE(instance.succeeded());
        slips.insert(instance.results.value(0));
    }
    EXPECT_EQ(slips,
              (QSet<QString> {QStringLiteral("C%1J").arg(firstSlip), QStringLiteral("C%1J").arg(firstSlip + 1)}));
    for (const QString &slip : std::as_const(slips)) {
        EXPECT_EQ(
            data.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbPatientCharges WHERE RefNum = ?"), {slip}),
            Value(qint64(3)));
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE RefNum = ?"), {slip}),
                  Value(qint64(3)));
    }
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(firstSlip + 2));
}

} // namespace
