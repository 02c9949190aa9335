// Buttons and open cell editors: a click, Space or a mnemonic first commits the entry being typed as
// Enter would; a refused entry keeps the editor open and the button does not act; an untouched editor
// and a button that reads no grid act at once.
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A grid of two editable columns whose Enter accepts any entry but "BAD" (refused silently) and "WORSE"
// (refused with the window's own message), logging what it does.
class frmLines : public ui::Form
{
public:
    QStringList log;

    ui::Control<ui::FlexGrid> grdLines {this, "grdLines"};
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    ui::CellEditorHost &host() { return *m_host; }

    // Opens the editor on a cell and types into it.
    void typeInto(int row, int col, const QString &text)
    {
        grdLines->setCurrentCell(row, col);
        m_host->enterCell();
        QTest::keyClicks(txtEntry.get(), text);
    }

protected:
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        ui::TextBox *entry = txtEntry.bind(new ui::TextBox(content));
        ui::FlexGrid *grid = grdLines.bind(new ui::FlexGrid(content));
        grid->setCols(3);
        grid->setRows(3);
        grid->setFormatString(" |Department|Code");
        layout->addWidget(grid);
        QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content));
        QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("E&xit"), content));
        layout->addWidget(save);
        layout->addWidget(close);
        ui::setCommitsCellEditor(close, false);
        m_host = new ui::CellEditorHost(grid, entry, nullptr, content);
        m_host->setLocked(0, true);
        connect(entry, &ui::TextBox::KeyPress, this, ui::guarded(this, [this](int &key) { entryKeyPress(key); }));
        connect(save, &QPushButton::clicked, this,
                ui::guarded(this, [this] { log << QStringLiteral("save %1").arg(grdLines->TextMatrix(1, 1)); }));
        connect(close, &QPushButton::clicked, this, ui::guarded(this, [this] { log << QStringLiteral("close"); }));
    }

private:
    void entryKeyPress(int &key)
    {
        if (key != ui::vbKeyReturn) {
            return;
        }
        key = 0;
        const QString text = txtEntry->text();
        log << QStringLiteral("enter %1").arg(text);
        if (text == QLatin1String("WORSE")) {
            ui::message(QStringLiteral("Invalid Code."));
        }
        if (text == QLatin1String("BAD") || text == QLatin1String("WORSE")) {
            m_host->enterCell(); // refused: the editor opens again on its cell
            return;
        }
        // Accepted: on to the Code cell, or from Code to the next line's Department.
        m_host->leaveCell();
        const bool onCode = grdLines->Col() == 2;
        grdLines->setCurrentCell(grdLines->Row() + (onCode ? 1 : 0), onCode ? 1 : 2);
        m_host->enterCell();
    }

    ui::CellEditorHost *m_host = nullptr;
};

class ButtonCommitTest : public ::testing::Test
{
protected:
    ButtonCommitTest()
        : form(ui::DefaultInstance<frmLines>())
    {
        form.show();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }

    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    ScriptedUi ui;
    frmLines &form;
};

} // namespace

TEST_F(ButtonCommitTest, AClickCommitsTheEntryBeingTypedBeforeTheButtonActs)
{
    form.typeInto(1, 1, QStringLiteral("NU"));
    click(form.cmdSave.get());
    EXPECT_EQ(form.log, QStringList({"enter NU", "save NU"}));
    EXPECT_EQ(form.grdLines->Col(), 2) << "Enter moved on, as typed Enter does";
    EXPECT_TRUE(form.txtEntry->isVisible());
    EXPECT_FALSE(form.host().editPending());

    form.log.clear();
    click(form.cmdSave.get());
    EXPECT_EQ(form.log, QStringList({"save NU"})) << "an editor opened and left untouched commits nothing";
}

TEST_F(ButtonCommitTest, TheMnemonicAndSpaceReachTheButtonAfterTheCommit)
{
    form.typeInto(1, 1, QStringLiteral("NU"));
    QSignalSpy clicked(form.cmdSave.get(), &QPushButton::clicked);
    QTest::keyClick(form.txtEntry.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(clicked.count() == 1 || clicked.wait(2000));
    EXPECT_EQ(form.log, QStringList({"enter NU", "save NU"}));
    EXPECT_EQ(form.grdLines->TextMatrix(1, 1), "NU") << "Alt+S typed no letter";

    form.log.clear();
    form.typeInto(2, 1, QStringLiteral("MD"));
    form.cmdSave->setFocus();
    QTest::keyClick(form.cmdSave.get(), Qt::Key_Space);
    EXPECT_EQ(form.log, QStringList({"enter MD", "save NU"}));
}

TEST_F(ButtonCommitTest, ARefusedEntryKeepsTheEditorOpenAndTheButtonIdle)
{
    form.typeInto(1, 1, QStringLiteral("BAD"));
    ui.expectMessage(QStringLiteral("The entry in the Department cell is not accepted. Correct it, or press Esc to "
                                    "leave it."))
        .withIcon(ui::Icon::Exclamation);
    click(form.cmdSave.get());
    EXPECT_EQ(form.log, QStringList({"enter BAD"}));
    EXPECT_TRUE(form.txtEntry->isVisible());
    EXPECT_EQ(form.grdLines->Col(), 1);
    EXPECT_TRUE(form.host().editPending()) << "reopened on its cell, the refused entry is still pending";
    EXPECT_FALSE(form.cmdSave->isDown());

    // A window that says why itself is not seconded by the platform's message.
    form.log.clear();
    form.txtEntry->setText(QStringLiteral("WORSE"));
    ui.expectMessage(QStringLiteral("Invalid Code."));
    QTest::keyClick(form.txtEntry.get(), Qt::Key_S, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(form.log, QStringList({"enter WORSE"}));
    ui.verify();

    form.log.clear();
    form.txtEntry->setText(QStringLiteral("NU"));
    click(form.cmdSave.get());
    EXPECT_EQ(form.log, QStringList({"enter NU", "save NU"}));
}

TEST_F(ButtonCommitTest, AButtonThatReadsNoGridActsWithTheEntryStillOpen)
{
    form.typeInto(1, 1, QStringLiteral("BAD"));
    click(form.cmdClose.get());
    EXPECT_EQ(form.log, QStringList({"close"}));
    EXPECT_TRUE(form.host().editPending());
}
