// A request saved while a cell of its last line is still being edited: the Save button, clicked or
// reached by its mnemonic, first commits the open editor as Enter would, and every line is billed at
// its price times its quantity. A refused entry keeps the editor open and saves nothing.
#include "SaveFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "inpatient/frmRequest.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/CellEditorHost.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClicks(focus, text);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

enum class Press { SaveByMouse, AltS, AltP };

class OpenEditorSave : public SaveTest
{
protected:
    OpenEditorSave()
    {
        for (const auto &[id, name] : {std::pair {"NU", "NUCLEAR PROCEDURES"}, {"FN", "READERS FEE"}}) {
            data.insert("BUILD_FILE..tbCoRevenueCode",
                        {{"RevenueID", id}, {"Revenue", name}, {"WithItems", "N"}, {"SearchInventory", false}});
        }
        for (const auto &[code, name, rateB] :
             {std::tuple {"BS01", "BONE SCAN, WHOLE BODY", "4500"}, {"TH02", "THYROID SCAN WITH UPTAKE", "1234.57"}}) {
            data.insert(
                "BUILD_FILE..tbCoNucExam",
                {{"NucExamID", code}, {"NucExam", name}, {"RevenueID", "NU"}, {"RateB", rateB}, {"Fixrate", "Y"}});
        }
        gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
        gCatalogLookup->setConnection(gConnection);
        gCatalogLookup->setCompanyName(gCompany);
        gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
        QString reason;
        EXPECT_TRUE(gPersonLookup->InitConnection(data.connectionString(), reason)) << reason.toStdString();
        gKeyFilter = std::make_shared<Corvane_Keys::KeyFilter>();
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath("Reports"));
        setCounters(500, 900);
    }

    ~OpenEditorSave() override
    {
        SetReportsFolder(QString());
        gKeyFilter.reset();
        gPersonLookup.reset();
        gCatalogLookup.reset();
    }

    // The next exam or doctor list picks the first row found by `search`; an empty search cancels it.
    void pickFromList(const QString &search)
    {
        ui.onModal<Corvane_Catalog::frmCatalogList>([search](Corvane_Catalog::frmCatalogList &) {
            if (search.isEmpty()) {
                press(Qt::Key_Escape);
            } else {
                type(search);
                press(Qt::Key_Return);
            }
        });
    }

    // Opens the request of the fixture's patient, keys a bone scan of quantity 2 on the first line,
    // runs `keys` on the second and then presses the button, expecting the save's message; or, when
    // `refused` is given, no save: it runs in the window after the button.
    void saveWithEditorOpen(const std::function<void()> &keys, Press how,
                            const std::function<void(frmRequest &)> &refused = {})
    {
        const bool saves = !refused;
        frmRequest &form = ui::DefaultInstance<frmRequest>();
        form.PatIdNum = AdmissionNumber;
        form.PatientType = QStringLiteral("I");
        ui.onModal<frmRequest>([&](frmRequest &window) {
            type("nu");
            pickFromList("BONE");
            press(Qt::Key_Return); // the exam list opens at once
            press(Qt::Key_Return); // Code accepted: on to Type
            press(Qt::Key_Return); // on to Quantity
            type("2");
            press(Qt::Key_Return); // on to the second line
            keys();
            ASSERT_TRUE(window.findChild<ui::CellEditorHost *>()->editPending())
                << "the line's last entry is still open";
            if (saves) {
                ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C500J'"));
            }
            QSignalSpy unloaded(&window, &ui::Form::unloaded);
            switch (how) {
            case Press::SaveByMouse:
                QTest::mouseClick(window.cmdSave.get(), Qt::LeftButton);
                break;
            case Press::AltS:
                press(Qt::Key_S, Qt::AltModifier);
                break;
            case Press::AltP:
                press(Qt::Key_P, Qt::AltModifier);
                break;
            }
            if (saves && window.isLoaded()) {
                EXPECT_TRUE(unloaded.wait(2000)) << "the mnemonic's click follows shortly";
            }
            if (refused) {
                refused(window);
            }
            if (window.isLoaded()) {
                window.forceUnload();
            }
        });
        ui::showModal(form);
    }

    // The bill's lines in order: item, quantity and amount.
    QString bill()
    {
        return data
            .scalar(
                QStringLiteral("SELECT group_concat(ItemID || ' ' || Quantity || ' ' || printf('%.2f', Amount / "
                               "1000000.0), ', ') FROM (SELECT * FROM BILLING..tbPatientCharges ORDER BY ChargeID)"))
            .toString();
    }

    RecordingPrintSink printer;
};

struct OpenEditorCase
{
    const char *column;
    std::function<void()> keys;
    Press how;
    const char *bill;
};

} // namespace

TEST_F(OpenEditorSave, EachEditorColumnIsCommittedBeforeTheSave)
{
    const OpenEditorCase cases[] = {
        // The department's exam list opens as Enter would open it; the exam picked gets quantity 1.
        {"Department",
         [this] {
             type("nu");
             pickFromList("THYROID");
         },
         Press::SaveByMouse, "BS01 2 9000.00, TH02 1 1234.57"},
        {"Code",
         [this] {
             pickFromList(QString());
             type("nu");
             press(Qt::Key_Return);
             type("th02");
         },
         Press::SaveByMouse, "BS01 2 9000.00, TH02 1 1234.57"},
        // The issue of the line still being edited: committing its Type opens its Quantity at 1.
        {"Type",
         [this] {
             pickFromList("THYROID");
             type("nu");
             press(Qt::Key_Return);
             press(Qt::Key_Return);
             type("s");
         },
         Press::AltS, "BS01 2 9000.00, TH02 1 1543.21"},
        {"Quantity",
         [this] {
             pickFromList("THYROID");
             type("nu");
             press(Qt::Key_Return);
             press(Qt::Key_Return);
             press(Qt::Key_Return);
             type("3");
         },
         Press::SaveByMouse, "BS01 2 9000.00, TH02 3 3703.71"},
        {"Amount",
         [this] {
             pickFromList("SANTOS");
             type("fn");
             press(Qt::Key_Return);
             press(Qt::Key_Return);
             type("1000");
         },
         Press::AltP, "BS01 2 9000.00, D01 0 1000.00"},
    };
    for (const OpenEditorCase &c : cases) {
        SCOPED_TRACE(c.column);
        db::Connection fixture(data.path());
        fixture.execute(QStringLiteral("DELETE FROM BILLING..tbPatientCharges"));
        fixture.execute(QStringLiteral("DELETE FROM tbNucMaster"));
        fixture.Close();
        setCounters(500, 900);
        saveWithEditorOpen(c.keys, c.how);
        ui.verify();
        EXPECT_EQ(bill(), QString::fromLatin1(c.bill));
    }
    ASSERT_EQ(printer.jobs().size(), 1) << "Alt+P saved and printed";
    EXPECT_TRUE(printer.jobs().first().text().contains(QStringLiteral("1,000.00")));
}

TEST_F(OpenEditorSave, ARefusedEntryKeepsItsEditorOpenAndSavesNothing)
{
    saveWithEditorOpen(
        [&] {
            pickFromList(QString());
            type("nu");
            press(Qt::Key_Return);
            type("zz99");
            ui.expectMessage(QStringLiteral("Invalid Code.")).withIcon(ui::Icon::Exclamation);
        },
        Press::SaveByMouse,
        [](frmRequest &form) {
            ASSERT_TRUE(form.isLoaded());
            EXPECT_TRUE(form.txtEntry->isVisible());
            EXPECT_EQ(form.grdPackage->Row(), 2);
            EXPECT_EQ(form.grdPackage->Col(), int(ChargeGrid::ColCode));
            EXPECT_EQ(form.txtEntry->text(), QStringLiteral("ZZ99"));
        });
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), 0);
}
