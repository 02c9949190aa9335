// The out-patient charge slip: Save and Print shows Chargeslip.RPT in the viewer with its ten values
// in order and the saved lines; the ward's remarks on a ward request's slip, the receipt number as a
// cash slip's number; the window closes after the viewer.
#include "OutRequestFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "platform/report/Report.h"
#include "support/ChargeLineValues.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

struct ShownSlip
{
    QString caption;
    QStringList values;
    QString text; // the slip exported as PDF, as text
    QStringList buffer; // the workstation's slip buffer: code, quantity, price, amount
};

class OutRequestSlipTest : public OutRequestTest
{
protected:
    OutRequestSlipTest() { SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath("Reports")); }
    ~OutRequestSlipTest() override { SetReportsFolder(QString()); }

    // Adds the lines to the loaded window, shows it, answers the save's message and runs Save and
    // Print; what the viewer showed.
    ShownSlip saveAndPrint(frmOutRequest &form, const QList<ChargeLine> &lines)
    {
        ShownSlip shown;
        ui.onModal<frmReportViewer>([&shown, this](frmReportViewer &viewer) {
            shown.caption = viewer.windowTitle();
            for (int i = 0; i < gReport->parameterCount(); ++i) {
                const std::optional<Value> value = gReport->parameterValue(i);
                shown.values << (value ? value->toString() : QStringLiteral("-"));
            }
            const QString pdf = QDir(m_files.path()).filePath(QStringLiteral("slip.pdf"));
            viewer.CRViewer1->exportTo(pdf);
            shown.text = pdfFileText(pdf);
            db::Recordset rows = gConnection->execute(
                QStringLiteral("SELECT ItemID, Quantity, UnitPrice, Amount FROM tbNucChargeSlip ORDER BY LineNo"));
            for (; !rows.Eof(); rows.MoveNext()) {
                shown.buffer << QStringLiteral("%1 %2 x %3 = %4")
                                    .arg(rows[0].toString(), rows[1].toString(), rows[2].toString(),
                                         rows[3].toString());
            }
            viewer.unload();
        });
        showOpen(form, [&](frmOutRequest &window) {
            for (const ChargeLine &line : lines) {
                window.chargeGrid().addLine(line);
            }
            window.enablePackageSave();
            ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!")).withTitle("Message");
            window.cmdSavePrint->click();
            EXPECT_FALSE(window.isLoaded()) << "the window closes after the viewer";
        });
        return shown;
    }

private:
    QTemporaryDir m_files;
};

} // namespace

TEST_F(OutRequestSlipTest, ChargeSlipShowsTheTenValuesAndTheSavedLines)
{
    setCounters(1234, 77);
    const ShownSlip slip = saveAndPrint(loadCharge(Visit),
                                        {chargeLine("NU", "TH02", "THYROID SCAN WITH UPTAKE", "1500", "2", "3000"),
                                         chargeLine("FN", "D02", "(PF) DR. REYES, JOSE", "", "", "500"),
                                         chargeLine("MN", "200111", "PARACETAMOL 500MG TAB", "12.50", "2", "25")});
    EXPECT_EQ(slip.caption, "Charge Slip Printing");
    EXPECT_EQ(slip.values,
              QStringList({"NUCLEAR MEDICINE COST CENTER SLIP", "TAN, LEA SY", "ACME CORP", "500101B", ClerkName, "",
                           "12/5/2026 2:07:09 PM", "", "C1234J", ""}))
        << "no doctor named by the clerk: the slip names none";
    // The line after the last coded one (the empty entry line) is not printed; a fee at its amount.
    EXPECT_EQ(slip.buffer, QStringList({"TH02 2 x 1500 = 3000", "D02 1 x 500 = 500", "200111 2 x 12.5 = 25"}));
    for (const char *expected :
         {"C1234J", "TAN, LEA SY", "500101B", "0000109", "OPD", "ACME CORP", "THYROID SCAN WITH UPTAKE", "3,000.00",
          "(PF) DR. REYES, JOSE", "PARACETAMOL 500MG TAB", "3,525.00", "DELA CRUZ, JOSE R."}) {
        EXPECT_TRUE(slip.text.contains(QString::fromUtf8(expected))) << expected << "\n" << slip.text.toStdString();
    }
}

// What the window was opened with holds to the save: a caller that sets the members of the open
// window again changes neither the visit, the mode nor the remarks.
TEST_F(OutRequestSlipTest, AWardRequestsSlipCarriesTheWardsRemarksAndNoNurse)
{
    frmOutRequest &form = loadWardRequest(Visit, QStringLiteral("3101"), QStringLiteral("FASTING"));
    form.IdNumber = OtherVisit;
    form.CashBasis = true;
    form.NursingRemarks = QStringLiteral("NPO");
    const ShownSlip slip = saveAndPrint(form, {});
    ASSERT_EQ(slip.values.size(), 10);
    EXPECT_EQ(slip.values[3], Visit);
    EXPECT_EQ(slip.values[5], "FASTING");
    EXPECT_EQ(slip.values[9], "");
    EXPECT_EQ(slip.buffer.size(), 3) << "the ward's three exams";
    EXPECT_TRUE(slip.text.contains("FASTING"));
}

TEST_F(OutRequestSlipTest, ACashSlipIsNumberedByItsReceipt)
{
    const ShownSlip slip
        = saveAndPrint(loadCash(Receipt), {chargeLine("NU", "BS01", "BONE SCAN, WHOLE BODY", "5000", "1", "5000")});
    ASSERT_EQ(slip.values.size(), 10);
    EXPECT_EQ(slip.values[1], "RAMIREZ, ELENA DIAZ");
    EXPECT_EQ(slip.values[3], WalkIn);
    EXPECT_EQ(slip.values[7], "SANTOS, ANA LIM");
    EXPECT_EQ(slip.values[8], Receipt);
    EXPECT_TRUE(slip.text.contains(Receipt));
}
