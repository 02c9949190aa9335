// The symbol picker: pointing chooses, Select keeps, a double-click chooses and closes, Close chooses
// nothing; and F5 in a result box appends the choice at the end of its text.
#include "ResultFixture.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ModalRunner.h"
#include "results/frmResultEntry.h"
#include "results/frmSymbols.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Colour values compared against the labels' back and fore colours: a chosen label shows Navy
// behind and White text, and a label that is not chosen shows White behind.
constexpr quint32 Navy = 0x800000;
constexpr quint32 White = 0xFFFFFF;

// Sends a mouse move with no button held to the point (3, 3) inside label `index`, which is how
// the picker learns what is under the pointer; it never clicks. The global position is mapped from
// the label so both positions in the event name the same spot.
void pointAt(frmSymbols &symbols, int index)
{
    ui::Label *label = symbols.Label1(index);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
}

// Shows the picker with a script and answers its Symbol afterwards.
QString pick(ScriptedUi &ui, std::function<void(frmSymbols &)> script)
{
    // The script must be registered before `showModal`, because `showModal` does not return until
    // the picker closes and the script runs while it is open. `verify` then checks that the script
    // was used, and `Symbol` is read after closing, so it is what the picker kept.
    ui.onModal<frmSymbols>(std::move(script));
    frmSymbols &symbols = ui::DefaultInstance<frmSymbols>();
    ui::showModal(symbols);
    ui.verify();
    return symbols.Symbol;
}

using SymbolsTest = ResultTest;

TEST_F(SymbolsTest, PointingSelectDoubleClickAndClose)
{
    // The first opening: label 0 looks chosen, but nothing is until the pointer moves.
    EXPECT_EQ(pick(ui,
                   [](frmSymbols &symbols) {
                       // There are 17 labels, one per entry of `frmSymbols::Symbols`, which is
                       // checked against the full string at the end. `ASSERT` stops the script
                       // here, so the indexed labels below are never reached when there are fewer.
                       ASSERT_EQ(symbols.Label1.count(), 17);
                       EXPECT_EQ(symbols.Label1(0)->text(), QStringLiteral(" \u00BA "));
                       // Label 0 is painted as chosen on opening, yet Select still answers an
                       // empty string. The colour alone does not set `Symbol`; only a pointer move
                       // does.
                       EXPECT_EQ(ui::backColor(symbols.Label1(0)), Navy);
                       EXPECT_EQ(ui::foreColor(symbols.Label1(0)), White);
                       EXPECT_NE(ui::backColor(symbols.Label1(1)), Navy);
                       symbols.cmdSelect->click();
                   }),
              QString());

    EXPECT_EQ(pick(ui,
                   [](frmSymbols &symbols) {
                       pointAt(symbols, 2);
                       EXPECT_EQ(symbols.Symbol, QStringLiteral("\u00BD"));
                       // Moving on to label 3 repaints it as chosen and returns labels 2 and 0 to
                       // White, so only one label is highlighted at a time.
                       pointAt(symbols, 3);
                       EXPECT_EQ(ui::backColor(symbols.Label1(3)), Navy);
                       EXPECT_EQ(ui::foreColor(symbols.Label1(3)), White);
                       EXPECT_EQ(ui::backColor(symbols.Label1(2)), White);
                       EXPECT_EQ(ui::backColor(symbols.Label1(0)), White);
                       symbols.cmdSelect->click();
                   }),
              QStringLiteral("\u00BE"))
        << "the label last under the pointer";

    // Each opening starts with nothing chosen, whatever the last one chose.
    EXPECT_EQ(pick(ui, [](frmSymbols &symbols) { symbols.cmdSelect->click(); }), QString());

    EXPECT_EQ(pick(ui,
                   [](frmSymbols &symbols) {
                       pointAt(symbols, 6);
                       QTest::mouseDClick(symbols.Label1(6), Qt::LeftButton);
                   }),
              QStringLiteral("\u00B3"));

    // Close answers an empty string even though pointing at label 13 had already set `Symbol`.
    EXPECT_EQ(pick(ui,
                   [](frmSymbols &symbols) {
                       pointAt(symbols, 13);
                       symbols.Command1->click();
                   }),
              QString());

    const QString all = QStringLiteral("\u00BA\u00BC\u00BD\u00BE\u00B9\u00B2\u00B3\u00A7\u00D8\u00DF\u00A9\u00A3"
                                       "\u00D2\u00D1\u00F1\u00E6\u00AE");
    EXPECT_EQ(frmSymbols::Symbols.join(QString()), all);
}

TEST_F(SymbolsTest, F5AppendsTheSymbolAtTheEndOfTheBox)
{
    // The script given to `openGeneral` runs while the Result Entry form for this request is open.
    const qint64 request = addRequest(QStringLiteral("101"));
    openGeneral(QStringLiteral("R"), request, [&](frmResultEntry &form) {
        form.txtDose->setFocus();
        form.txtDose->setCursorPosition(0);
        ui.onModal<frmSymbols>([](frmSymbols &symbols) {
            pointAt(symbols, 6);
            symbols.cmdSelect->click();
        });
        // F5 opens the picker modally; its script is already registered just above.
        QTest::keyClick(form.txtDose.get(), Qt::Key_F5);
        EXPECT_EQ(form.txtDose->text(), QStringLiteral(" mCi\u00B3")) << "at the end, never at the caret";
        // After appending, the caret is moved to the end of the new text.
        EXPECT_EQ(form.txtDose->cursorPosition(), form.txtDose->text().size());

        ui.onModal<frmSymbols>([](frmSymbols &symbols) { symbols.Command1->click(); });
        // Shift+F5 also opens the picker from the clinical history box; the script clicks Close,
        // so the box stays empty.
        QTest::keyClick(form.txtClinicalHistory.get(), Qt::Key_F5, Qt::ShiftModifier);
        EXPECT_EQ(form.txtClinicalHistory->text(), QString()) << "Close appends nothing";

        // The interpretation, weight, height and case number boxes have no picker.
        const qsizetype shown = ui.modalsShown().size();
        // F5 in each of these three boxes must open no picker, which leaves the modal count
        // unchanged.
        for (QWidget *box :
             {static_cast<QWidget *>(form.txtRemarks.get()), static_cast<QWidget *>(form.txtWeight.get()),
              static_cast<QWidget *>(form.txtCaseNum.get())}) {
            QTest::keyClick(box, Qt::Key_F5);
        }
        EXPECT_EQ(ui.modalsShown().size(), shown);
        expectDiscard();
        form.btnClose->click();
    });
}

} // namespace
