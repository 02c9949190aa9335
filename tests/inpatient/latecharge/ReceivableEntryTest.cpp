// The late-charge entry: its design, exams priced by the admission's room class, every opening loaded
// afresh, the list of earlier charges, and its save through the window: the doctor it needs, the rows
// it leaves, and a failure that keeps the window and its lines.
#include "LateChargeFixture.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/Globals.h"
#include "inpatient/frmRequest.h"
#include "platform/db/StatementFault.h"
#include "platform/ui/ModalRunner.h"
#include "support/ChargeLineValues.h"
#include "support/Keyboard.h"
#include "support/StatementFaults.h"

namespace {

using EntryTest = LateChargeTest;
using keys::press;
using keys::type;

QStringList line(frmReceivableEntry &entry, int row)
{
    QStringList cells;
    for (int col = 1; col <= 7; ++col) {
        cells << entry.grdPackage->TextMatrix(row, col);
    }
    return cells;
}

TEST_F(EntryTest, design)
{
    frmReceivableEntry &entry = loadEntry(Admission);
    ASSERT_TRUE(entry.isLoaded());
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Receivable"));
    EXPECT_EQ(entry.lblBanner->text(), QStringLiteral("Recievable Entry"));
    EXPECT_EQ(entry.fraPrevious->title(), QStringLiteral("List Of Previous Charges"));
    EXPECT_EQ(entry.cmdListCharges->text(), QStringLiteral("View List Of Charges"));
    EXPECT_TRUE(entry.cmdListCharges->isEnabled());
    EXPECT_EQ(entry.cmdCancel->text(), QStringLiteral("Cancel Charges"));
    EXPECT_FALSE(entry.cmdCancel->isEnabled()) << "it has nothing to do";
    EXPECT_FALSE(entry.cmdSave->isEnabled());
    EXPECT_EQ(entry.findChild<QPushButton *>(QStringLiteral("cmdSavePrint")), nullptr) << "Save only";
    EXPECT_EQ(entry.txtGross->text(), QStringLiteral("0"));
    ui::FlexGrid *grid = entry.grdPackage.get();
    ASSERT_EQ(grid->Cols(), 17);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(0, 8), QStringLiteral("With Items"));
    EXPECT_EQ(grid->TextMatrix(0, 12), QStringLiteral("Inventory Code"));
    EXPECT_EQ(grid->TextMatrix(0, 13), QStringLiteral("RoutinePrice"));
    for (int col = 8; col <= 13; ++col) {
        EXPECT_EQ(grid->ColWidth(col), 0) << col;
    }
    // The load's own view of the admission: a personal account, its room's class, the attending doctor.
    EXPECT_EQ(entry.txtCompany->text(), QStringLiteral("Personal"));
    EXPECT_EQ(entry.RoomClass(), QStringLiteral("C"));
    EXPECT_EQ(entry.txtDoctorID->text(), QStringLiteral("D01"));
}

// Exams at the rate of the admission's room class, STAT at 1.25 times; the same exam twice is refused
// whatever the department of the other line.
TEST_F(EntryTest, examsArePricedByTheRoomClass)
{
    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    selectAndRun(list, Admission, [this](frmReceivableEntry &entry) {
        keyExam(QStringLiteral("BONE"), QString());
        keyExam(QStringLiteral("THYROID"), QStringLiteral("s"));
        EXPECT_EQ(line(entry, 1),
                  QStringList({"NU", "BS01", "BONE SCAN, WHOLE BODY", "ROUTINE", "4000", "1", "4000.00"}));
        EXPECT_EQ(line(entry, 2),
                  QStringList({"NU", "TH02", "THYROID SCAN WITH UPTAKE", "STAT", "1375", "1", "1375.00"}));
        EXPECT_EQ(entry.grdPackage->TextMatrix(2, 13), QStringLiteral("1100.00"));
        EXPECT_EQ(entry.txtGross->text(), QStringLiteral("5375.00"));

        // Another department's line with the exam's code makes it a duplicate too.
        entry.chargeGrid().addLine(chargeLine("XM", "RS03", "MISCELLANEOUS", "", "", "100"));
        EXPECT_TRUE(entry.chargeGrid().IsDuplicateLine(1, QStringLiteral("NU"), QStringLiteral("RS03")));
        EXPECT_FALSE(entry.chargeGrid().IsDuplicateLine(1, QStringLiteral("NU"), QStringLiteral("TH99")));
    });
}

// Each opening loads its own admission: a package picked on the in-patient request before the search
// loads no late-charge entry, and an entry left loaded for another admission is loaded again.
TEST_F(EntryTest, everyOpeningLoadsItsOwnAdmission)
{
    frmRequest &request = ui::DefaultInstance<frmRequest>();
    request.PatIdNum = QStringLiteral("260020");
    request.PatientType = QStringLiteral("I");
    ui.onModal<frmRequest>([](frmRequest &form) {
        ASSERT_EQ(form.RoomClass(), QStringLiteral("B"));
        form.cmdPackage->click();
        form.forceUnload();
    });
    ui.onModal<frmNuclearPackage>([](frmNuclearPackage &picker) { picker.cmdOption(0)->click(); });
    ui::showModal(request);
    ASSERT_TRUE(gIsPackage);
    EXPECT_FALSE(ui::DefaultInstance<frmReceivableEntry>().isLoaded());

    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    selectAndRun(list, Admission, [this](frmReceivableEntry &entry) {
        EXPECT_EQ(entry.RoomClass(), QStringLiteral("C"));
        keyExam(QStringLiteral("BONE"), QString());
        EXPECT_EQ(entry.grdPackage->TextMatrix(1, 5), QStringLiteral("4000"));
    });

    frmReceivableEntry &stale = loadEntry(ClassBAdmission);
    ASSERT_EQ(stale.RoomClass(), QStringLiteral("B"));
    stale.chargeGrid().addLine(chargeLine("UR", "100234", "TECHNETIUM-99M KIT", "850", "1", "850", "224"));
    // The search closes the window it finds loaded, which asks before it drops the coded line.
    ui.expectMessage(QStringLiteral("The request's lines are not saved. Exit and discard them?"), ui::Answer::Yes);
    selectAndRun(list, Admission, [this](frmReceivableEntry &entry) {
        EXPECT_EQ(entry.PatIdNum, Admission);
        EXPECT_EQ(entry.RoomClass(), QStringLiteral("C"));
        EXPECT_EQ(entry.txtAdmDate->text(), QStringLiteral("11/20/2026 8:30:00 AM"));
        EXPECT_EQ(entry.chargeGrid().codedLines().size(), 0) << "the other admission's lines are gone";
        keyExam(QStringLiteral("BONE"), QString());
        EXPECT_EQ(entry.grdPackage->TextMatrix(1, 5), QStringLiteral("4000"));
    });
}

// A save writes its lines under one slip for the admission, says so and closes; the list of earlier
// charges then shows them.
TEST_F(EntryTest, saveWritesTheLinesAndTheListShowsWhatWasSaved)
{
    setCounters(40, 600);
    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    selectAndRun(list, Admission, [this](frmReceivableEntry &entry) {
        entry.cmdListCharges->click();
        EXPECT_FALSE(entry.grdPrevious->isEnabled()) << "no earlier charge";
        EXPECT_EQ(entry.grdPrevious->TextMatrix(1, 2), QString());

        keyExam(QStringLiteral("BONE"), QStringLiteral("s"));
        keyFee(QStringLiteral("fn"), QStringLiteral("REYES"), QStringLiteral("500"));
        keyItem(QStringLiteral("ur"), QStringLiteral("100234"), QStringLiteral("2"));
        EXPECT_EQ(entry.txtGross->text(), QStringLiteral("7200.00"));
        ASSERT_TRUE(entry.cmdSave->isEnabled());

        nameDoctor(entry, QStringLiteral("D02"));
        EXPECT_EQ(entry.txtDoctor->text(), QStringLiteral("DR. JOSE REYES"));
        // The message names the slip on a line of its own.
        ui.expectMessage(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: 'C40J'"))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Message"));
        entry.cmdSave->click();
        EXPECT_FALSE(entry.isLoaded());
    });
    ui.verify();
    EXPECT_EQ(data.scalar("SELECT IdNum || ' ' || ItemID || ' ' || RequestDocCode || ' ' || RefNum FROM tbNucMaster"),
              Value(QStringLiteral("250010 BS01 D02 C40J")));
    EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM BILLING..tbPatientCharges WHERE IdNum = '250010' AND RefNum = 'C40J' "
                          "AND PatientType = 'I'"),
              Value(qint64(2)));
    EXPECT_EQ(data.scalar("SELECT money_text(Amount) FROM BILLING..tbPatientCharges WHERE ItemID = 'BS01'"),
              Value(QStringLiteral("5000.00")));
    EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IdNum = '250010' AND ReferenceNum = "
                          "'C40J'"),
              Value(qint64(3)));
    EXPECT_EQ(data.scalar("SELECT StockSource || ' ' || LocationID || ' ' || Quantity FROM INVENTORY..tbInvStockCard"),
              Value(QStringLiteral("CS 224 2")));

    selectAndRun(list, Admission, [](frmReceivableEntry &entry) {
        entry.cmdListCharges->click();
        ui::FlexGrid *grid = entry.grdPrevious.get();
        ASSERT_TRUE(grid->isEnabled());
        ASSERT_EQ(grid->Rows(), 4);
        EXPECT_EQ(grid->Row(), 1);
        QStringList rows;
        for (int row = 1; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 1; col < grid->Cols(); ++col) {
                cells << grid->TextMatrix(row, col);
            }
            rows << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows,
                  QStringList({"NU|BS01|C40J|BONE SCAN, WHOLE BODY|5,000.00|1|5,000.00|12/5/2026 2:07:09 PM|"
                               "DELA CRUZ, JOSE R.",
                               "FN|D02|C40J|(PF) DR. REYES, JOSE|500.00|0|500.00|12/5/2026 2:07:09 PM|"
                               "DELA CRUZ, JOSE R.",
                               "CS|100234|C40J|TECHNETIUM-99M KIT|850.00|2|1,700.00|12/5/2026 2:07:00 PM|"
                               "DELA CRUZ, JOSE R."}));
        EXPECT_EQ(grid->ColWidth(4), 4000);
    });
}

// A failure at any statement of the save keeps the window with its lines and leaves nothing behind;
// the next Save goes through.
TEST_F(EntryTest, aFailedSaveKeepsTheWindowAndItsLines)
{
    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    selectAndRun(list, Admission, [this](frmReceivableEntry &entry) {
        nameDoctor(entry, QStringLiteral("D01"));
        entry.grdPackage->setFocus();
        entry.grdPackage->setCurrentCell(1, ChargeGrid::ColDepartment);
        entry.chargeGrid().grdPackage_EnterCell();
        keyExam(QStringLiteral("BONE"), QString());
        keyItem(QStringLiteral("mn"), QStringLiteral("200111"), QStringLiteral("3"));
        const QString before = data.contents();
        // The clock and the slip (3), the exam (5) and the medicine (4).
        constexpr int Statements = 3 + 5 + 4;
        for (int step = 1; step <= Statements; ++step) {
            db::failNthStatement(step);
            ui.expectMessage(QStringLiteral("Injected failure of this statement (test switch)."));
            entry.cmdSave->click();
            ASSERT_TRUE(entry.isLoaded()) << "after a failure at statement " << step;
            EXPECT_FALSE(entry.Saved());
            EXPECT_EQ(entry.chargeGrid().codedLines().size(), 2);
            EXPECT_EQ(entry.grdPackage->TextMatrix(2, ChargeGrid::ColCode), QStringLiteral("200111"));
            EXPECT_EQ(data.contents(), before) << "after a failure at statement " << step;
        }
        db::clearStatementFault();
        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: 'C"));
        entry.cmdSave->click();
        EXPECT_FALSE(entry.isLoaded());
    });
}

// The request keeps the admission's attending doctor although the search emptied the boxes; a doctor
// the clerk looks up replaces it, a known code typed and not looked up is taken at Save, an unknown
// one is refused, and an emptied code box leaves the attending doctor.
TEST_F(EntryTest, theDoctorAtSave)
{
    const struct
    {
        const char *name;
        const char *nameTyped; // typed into the name box, which searches at every key
        const char *codeTyped; // typed into the code box, no Enter
        const char *refusal;
        const char *saved; // the request row's doctor; none when refused
    } cases[] = {
        {"boxes left empty", nullptr, nullptr, nullptr, "D01"},
        {"name box", "REYN", nullptr, nullptr, "D03"},
        {"code typed", nullptr, "D02", nullptr, "D02"},
        {"code typed, then emptied", nullptr, "", nullptr, "D01"},
        {"unknown code", nullptr, "D99", "There is no doctor with the code 'D99'.", nullptr},
    };
    frmReceivableSearch &list = search(0, QStringLiteral("BAUTISTA"));
    qint64 slip = 70;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setCounters(slip, 700 + slip);
        selectAndRun(list, Admission, [&](frmReceivableEntry &entry) {
            EXPECT_EQ(entry.txtDoctorID->text(), QString()) << "the search empties the boxes";
            EXPECT_EQ(entry.txtDoctor->text(), QString());
            EXPECT_EQ(entry.requestingDoctorCode(), QStringLiteral("D01"));
            keyExam(QStringLiteral("BONE"), QString());
            if (c.nameTyped) {
                // The name box searches with its text at every key: one doctor's name starts so.
                entry.txtDoctor->setText(QLatin1String(c.nameTyped));
                entry.txtDoctor->setFocus();
                entry.txtDoctor->setCursorPosition(int(qstrlen(c.nameTyped)));
                keys::type(QStringLiteral("x"));
                EXPECT_EQ(entry.txtDoctor->text(), QStringLiteral("REYNA,MARIA "));
                EXPECT_EQ(entry.txtDoctorID->text(), QString()) << "the name box leaves the code box";
            }
            if (c.codeTyped) {
                entry.txtDoctorID->setFocus();
                keys::type(QStringLiteral("D0"));
                entry.txtDoctorID->selectAll();
                keys::press(Qt::Key_Backspace);
                keys::type(QLatin1String(c.codeTyped));
            }
            if (c.refusal) {
                ui.expectMessage(QLatin1String(c.refusal));
            } else {
                ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!"));
            }
            entry.cmdSave->click();
            ui.verify();
            EXPECT_EQ(entry.isLoaded(), c.refusal != nullptr);
        });
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT RequestDocCode FROM tbNucMaster WHERE RefNum = ?"),
                              {QStringLiteral("C%1J").arg(slip)})
                      .toString(),
                  c.saved ? QLatin1String(c.saved) : QLatin1String(""));
        ++slip;
    }
}

} // namespace
