// The keys every window inherits: an Alt+letter is a mnemonic or nothing, never text; Esc answers through
// the window's Close, Exit or Cancel button and leaves an open cell editor's cell only; Enter on a list's
// line does what a double-click there does.
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Boxes of every kind, a grid with its floating editor, and push and flat buttons captioned as the
// test says.
class frmKeys : public ui::Form
{
public:
    // Read by setupUi when the form loads, so a test must set it before showing the form. A
    // caption with a leading space makes a FlatButton; any other caption makes a QPushButton.
    QStringList captions {QStringLiteral("&Save"), QStringLiteral("E&xit")};
    // Records each clicked caption, and "leave cell" when Esc leaves the cell editor, in the order
    // they happen.
    QStringList log;

    ui::Control<ui::TextBox> txtName {this, "txtName"};
    ui::Control<ui::ComboBox> cboType {this, "cboType"};
    ui::Control<ui::MultiLineTextBox> txtRemarks {this, "txtRemarks"};
    ui::Control<ui::FlexGrid> grdLines {this, "grdLines"};
    // The floating cell editor that m_host places over grdLines.
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};

    // m_host is set only in setupUi, so this reference is valid only after the form has loaded.
    ui::CellEditorHost &host() { return *m_host; }
    // Matches the caption exactly, including the & and any leading space; it returns the first
    // match in findChildren order, or null when none matches.
    QAbstractButton *button(const QString &caption) const
    {
        const auto buttons = content()->findChildren<QAbstractButton *>();
        for (QAbstractButton *candidate : buttons) {
            if (candidate->text() == caption) {
                return candidate;
            }
        }
        return nullptr;
    }

protected:
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(txtName.bind(new ui::TextBox(content)));
        ui::ComboBox *type = cboType.bind(new ui::ComboBox(content));
        type->setEditable(true);
        layout->addWidget(type);
        layout->addWidget(txtRemarks.bind(new ui::MultiLineTextBox(content)));
        ui::FlexGrid *grid = grdLines.bind(new ui::FlexGrid(content));
        grid->setCols(2);
        grid->setRows(3);
        grid->setFormatString(QStringLiteral(" |Code"));
        layout->addWidget(grid);
        ui::TextBox *entry = txtEntry.bind(new ui::TextBox(content));
        m_host = new ui::CellEditorHost(grid, entry, nullptr, content);
        m_host->setLocked(0, true);
        // KeyPress reports Esc as keyAscii 27, and the handler then leaves the cell; the
        // cell-editor test shows that focus goes back to the grid and the window stays open.
        connect(entry, &ui::TextBox::KeyPress, this, ui::guarded(this, [this](int &keyAscii) {
                    if (keyAscii == 27) {
                        log << QStringLiteral("leave cell");
                        m_host->leaveCell();
                    }
                }));
        for (const QString &caption : captions) {
            QAbstractButton *button = nullptr;
            if (caption.startsWith(QLatin1Char(' '))) {
                auto *flat = new ui::FlatButton(content);
                flat->setCaption(caption);
                button = flat;
            } else {
                button = new QPushButton(caption, content);
            }
            layout->addWidget(button);
            ui::setCommitsCellEditor(button, false);
            // Any caption containing "xit", "lose" or "ancel" unloads the form when clicked. The
            // match is case-sensitive and by substring, so "E&xit", " &Close" and "Cancel Charges"
            // all qualify.
            connect(button, &QAbstractButton::clicked, this, ui::guarded(this, [this, caption] {
                        log << caption;
                        if (caption.contains(QLatin1String("xit")) || caption.contains(QLatin1String("lose"))
                            || caption.contains(QLatin1String("ancel"))) {
                            unload();
                        }
                    }));
        }
    }

private:
    ui::CellEditorHost *m_host = nullptr;
};

// Makes the form the active window and processes events, so that key clicks and mnemonics reach
// it.
void showActive(ui::Form &form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
}

} // namespace

TEST(KeyPath, AnAltLetterTypesNothingInAnyBoxAndReachesOnlyItsButton)
{
    ScriptedUi ui;
    frmKeys form;
    showActive(form);
    form.grdLines->setCurrentCell(1, 1);
    // Opens the cell editor and types "NU", so the check that follows can show that the Alt keys
    // left existing text unchanged.
    form.host().enterCell();
    QTest::keyClicks(form.txtEntry.get(), QStringLiteral("NU"));
    for (QWidget *box : {static_cast<QWidget *>(form.txtName.get()), static_cast<QWidget *>(form.cboType.get()),
                         static_cast<QWidget *>(form.txtRemarks.get()), static_cast<QWidget *>(form.txtEntry.get())}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        // None of these letters is the mnemonic of "&Save" (S) or "E&xit" (x), so no button may be
        // clicked and no box may get a character.
        for (const Qt::Key letter : {Qt::Key_P, Qt::Key_E, Qt::Key_M, Qt::Key_1}) {
            QTest::keyClick(box, letter, Qt::AltModifier);
        }
    }
    EXPECT_EQ(form.txtName->text(), "");
    EXPECT_EQ(form.cboType->text(), "");
    EXPECT_EQ(form.txtRemarks->text(), "");
    EXPECT_EQ(form.txtEntry->text(), "NU");
    EXPECT_TRUE(form.log.isEmpty());

    QSignalSpy saved(form.button(QStringLiteral("&Save")), &QAbstractButton::clicked);
    form.txtName->setFocus();
    QTest::keyClick(form.txtName.get(), Qt::Key_S, Qt::AltModifier);
    // The mnemonic click may come through the event queue, so the spy either has already counted
    // it or waits up to two seconds.
    ASSERT_TRUE(saved.count() == 1 || saved.wait(2000));
    EXPECT_EQ(form.txtName->text(), "") << "the mnemonic typed no letter";
    EXPECT_EQ(form.log, QStringList {"&Save"});
}

// Which button Esc clicks: Close or Exit before Cancel, push or flat, only a visible, enabled one; no
// such button leaves the window open.
TEST(KeyPath, EscClicksTheWindowsCloseExitOrCancelButton)
{
    // The cases show that Exit or Close wins over Cancel whatever the order, that a flat button
    // can answer, and that "Cancel Charges" does not answer Esc even though clicking it would
    // unload the form.
    const struct
    {
        QStringList captions;
        const char *clicked; // null: none, the window stays
    } cases[] = {
        {{"&Save", "&Close"}, "&Close"},   {{"&Cancel", "E&xit"}, "E&xit"},        {{"&Save", "&Cancel"}, "&Cancel"},
        {{"&Save", " &Close"}, " &Close"}, {{"Cancel Charges", "&Save"}, nullptr}, {{"&Save"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char(',')).toStdString());
        ScriptedUi ui;
        frmKeys form;
        form.captions = c.captions;
        showActive(form);
        QTest::keyClick(form.txtName.get(), Qt::Key_Escape);
        EXPECT_EQ(form.log, c.clicked ? QStringList {QString::fromLatin1(c.clicked)} : QStringList());
        // Each button that Esc may click unloads the form, so the form is still loaded exactly
        // when nothing was clicked.
        EXPECT_EQ(form.isLoaded(), c.clicked == nullptr);
    }

    ScriptedUi ui;
    frmKeys form;
    form.captions = QStringList {QStringLiteral("&Cancel"), QStringLiteral("&Close")};
    showActive(form);
    form.button(QStringLiteral("&Close"))->setEnabled(false);
    // closeButtonOf skips a disabled Close and falls back to Cancel; with Cancel hidden it returns
    // null.
    EXPECT_EQ(ui::closeButtonOf(form), form.button(QStringLiteral("&Cancel"))) << "a disabled Close does not answer";
    form.button(QStringLiteral("&Cancel"))->hide();
    EXPECT_EQ(ui::closeButtonOf(form), nullptr);
}

TEST(KeyPath, EscInAnOpenCellEditorLeavesTheCellAndNotTheWindow)
{
    ScriptedUi ui;
    frmKeys form;
    showActive(form);
    form.grdLines->setCurrentCell(1, 1);
    form.host().enterCell();
    QTest::keyClick(form.txtEntry.get(), Qt::Key_Escape);
    EXPECT_EQ(form.log, QStringList {"leave cell"});
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), form.grdLines.get());
    // Once the editor has closed, Esc on the grid reaches the window, which clicks E&xit from the
    // default captions and unloads the form.
    QTest::keyClick(form.grdLines.get(), Qt::Key_Escape);
    EXPECT_FALSE(form.isLoaded()) << "Esc on the grid itself closes through Exit";
}

// Enter on a line of a list that answers double-clicks does what a double-click does, unless the
// window's own KeyPress took it; on a title row, or in a list without a double-click, it goes on to
// the window.
TEST(KeyPath, EnterOnAListsLineDoesWhatItsDoubleClickDoes)
{
    QWidget window;
    auto *grid = new ui::FlexGrid(&window);
    grid->setCols(2);
    grid->setRows(3);
    auto *list = new ui::ListView(&window);
    list->addColumnHeader(QStringLiteral("Name"));
    window.show();

    // Sent directly rather than through QTest, so the event object's acceptance can be read
    // afterwards; an ignored key event goes on to the parent window.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(grid, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "no double-click: the window may act on Enter";

    int doubleClicks = 0;
    QObject::connect(grid, &ui::FlexGrid::DblClick, [&] { ++doubleClicks; });
    // Row 2 is a line, not the title row, so Return there counts as a double-click.
    grid->setRow(2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(doubleClicks, 1);

    bool takeEnter = true;
    // Setting keyAscii to 0 for Enter (13) takes the key, and the double-click does not follow.
    QObject::connect(grid, &ui::FlexGrid::KeyPress, [&](int &keyAscii) {
        if (takeEnter && keyAscii == 13) {
            keyAscii = 0;
        }
    });
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(doubleClicks, 1) << "the window's KeyPress took Enter";
    takeEnter = false;
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(doubleClicks, 2);

    int listDoubleClicks = 0;
    QObject::connect(list, &ui::ListView::DblClick, [&] { ++listDoubleClicks; });
    QTest::keyClick(list, Qt::Key_Return);
    // With no selected item, Return does not raise DblClick.
    EXPECT_EQ(listDoubleClicks, 0) << "no item chosen";
    list->setSelectedItem(list->addItem(QStringLiteral("K1"), QStringLiteral("DELA CRUZ")));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(listDoubleClicks, 1);
}
