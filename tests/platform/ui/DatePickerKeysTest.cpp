// The date box typed section by section: Tab, a separator and Right move between sections alike, a
// date is taken as typed, and one that does not exist is shown as typed and refused on leaving.
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "support/Keyboard.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with the Birth Date box between two text boxes, a Save button that keeps no focus, and
// Print and Close buttons that take it; the buttons log what they do and the date they read.
class frmBirthDate : public ui::Form
{
public:
    QStringList log;

    ui::Control<QLineEdit> txtName {this, "txtName"};
    ui::Control<ui::DatePicker> dtpBirthDate {this, "dtpBirthDate"};
    ui::Control<QLineEdit> txtAge {this, "txtAge"};
    ui::Control<ui::FlatButton> btnSave {this, "btnSave"};
    ui::Control<QPushButton> cmdPrint {this, "cmdPrint"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

protected:
    void setupUi(QWidget *content) override
    {
        auto *layout = new QHBoxLayout(content);
        layout->addWidget(txtName.bind(new QLineEdit(content)));
        auto *label = new QLabel(QStringLiteral("Birth Date"), content);
        layout->addWidget(label);
        ui::DatePicker *picker = dtpBirthDate.bind(new ui::DatePicker(content));
        label->setBuddy(picker);
        layout->addWidget(picker);
        layout->addWidget(txtAge.bind(new QLineEdit(content)));
        ui::FlatButton *save = btnSave.bind(new ui::FlatButton(content));
        save->setCaption(QStringLiteral("Save"));
        layout->addWidget(save);
        QPushButton *print = cmdPrint.bind(new QPushButton(QStringLiteral("&Print"), content));
        QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
        layout->addWidget(print);
        layout->addWidget(close);
        // Close reads no entry.
        ui::setCommitsCellEditor(close, false);
        const auto logs = [this](const char *what) {
            return ui::guarded(this, [this, what] {
                log << QStringLiteral("%1 %2").arg(QLatin1String(what), dtpBirthDate->Value().toString(Qt::ISODate));
            });
        };
        connect(save, &ui::FlatButton::Click, this, logs("save"));
        connect(print, &QPushButton::clicked, this, logs("print"));
        connect(close, &QPushButton::clicked, this, logs("close"));
    }
};

const QString NotADate = QStringLiteral(
    "Birth Date: \"%1\" is not a date: that day is not in that month. Correct the day, month or year.");

class DatePickerKeysTest : public ::testing::Test
{
protected:
    // Opens the window with the box in `format`, entered by Tab from the name box.
    frmBirthDate &open(const QString &format)
    {
        frmBirthDate &form = ui::DefaultInstance<frmBirthDate>();
        form.log.clear();
        form.show();
        QApplication::setActiveWindow(&form);
        form.dtpBirthDate->setDisplayFormat(format);
        form.txtName->setFocus();
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form.dtpBirthDate.get());
        return form;
    }

    // Types the day, month and year (in the box's order), each section after the first reached by `move`:
    // "Tab", "Right" or the text typed.
    static void typeSections(const QStringList &sections, const QString &move)
    {
        if (move == QLatin1String("Tab") || move == QLatin1String("Right")) {
            keys::typeSections(sections, move == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Right);
        } else {
            keys::type(sections.join(move));
        }
    }

    platform::FixedClock clock {QDateTime(QDate(2026, 12, 5), QTime(9, 0))};
    platform::ScopedClock installed {clock};
    ScriptedUi ui;
};

} // namespace

// Keys (Tab, "/", a blank, Right) x dates (one that exists, a leap day in a leap year, a leap day in a
// year without one, a day its month has not) x the workstation's order (day-month-year with the
// month's name, day-month-year in digits, month-day-year). Today is 5 Dec 2026.
TEST_F(DatePickerKeysTest, EachSectionMoveTakesTheDateAsTypedAndRefusesOneThatDoesNotExist)
{
    const struct
    {
        const char *format;
        QStringList sections; // in the box's order
        const char *shown; // what the box shows after the last section
        QDate value; // the date typed, or (no such date) the last good one it passed through
        bool exists;
    } cases[] = {
        {"dd MMM yyyy", {"17", "05", "1980"}, "17 May 1980", QDate(1980, 5, 17), true},
        {"dd MMM yyyy", {"29", "02", "2024"}, "29 Feb 2024", QDate(2024, 2, 29), true},
        {"dd MMM yyyy", {"29", "02", "1985"}, "29 Feb 1985", QDate(2026, 12, 29), false},
        {"dd MMM yyyy", {"31", "2", "1985"}, "31 Feb 1985", QDate(2026, 12, 31), false},
        {"dd/MM/yyyy", {"17", "05", "1980"}, "17/05/1980", QDate(1980, 5, 17), true},
        {"dd/MM/yyyy", {"29", "2", "2024"}, "29/02/2024", QDate(2024, 2, 29), true},
        {"dd/MM/yyyy", {"29", "02", "1985"}, "29/02/1985", QDate(2026, 12, 29), false},
        {"dd/MM/yyyy", {"31", "4", "1990"}, "31/04/1990", QDate(2026, 12, 31), false},
        {"M/d/yyyy", {"5", "17", "1980"}, "5/17/1980", QDate(1980, 5, 17), true},
        {"M/d/yyyy", {"2", "29", "2024"}, "2/29/2024", QDate(2024, 2, 29), true},
        // 2, then 2 of 29: the 2nd of February was the last good date.
        {"M/d/yyyy", {"2", "29", "1985"}, "2/29/1985", QDate(2026, 2, 2), false},
        {"M/d/yyyy", {"4", "31", "1990"}, "4/31/1990", QDate(2026, 4, 3), false},
    };
    for (const QString move : {"Tab", "/", " ", "Right"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(QString::fromLatin1(c.shown), move).toStdString());
            frmBirthDate &form = open(QString::fromLatin1(c.format));
            ui::DatePicker *picker = form.dtpBirthDate.get();
            typeSections(c.sections, move);
            EXPECT_EQ(picker->text().toStdString(), c.shown);
            EXPECT_EQ(picker->Value().toString(Qt::ISODate), c.value.toString(Qt::ISODate));
            EXPECT_EQ(picker->holdsImpossibleDate(), !c.exists);
            EXPECT_EQ(QApplication::focusWidget(), picker) << "no section move leaves the box";

            // Tab from the last section leaves the box; a date that does not exist is refused there.
            if (!c.exists) {
                ui.expectMessage(NotADate.arg(QString::fromLatin1(c.shown)))
                    .withIcon(ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("Message"));
            }
            keys::press(Qt::Key_Tab);
            ui.verify();
            EXPECT_EQ(QApplication::focusWidget(), c.exists ? static_cast<QWidget *>(form.txtAge.get()) : picker);
            EXPECT_EQ(picker->text().toStdString(), c.shown) << "kept as typed";
            EXPECT_EQ(picker->Value().toString(Qt::ISODate), c.value.toString(Qt::ISODate));
            form.forceUnload();
        }
    }
}

// However the box is left (Shift+Tab from its first section, a click in another box, Enter, a button
// clicked or reached by its mnemonic), a date that does not exist is refused once, naming the box and
// quoting what was typed; the box keeps it, its value stays the last good date and the button does not
// act. Within the box Shift+Tab goes back a section; Close, which reads no entry, acts at once.
TEST_F(DatePickerKeysTest, LeavingTheBoxAnyWayRefusesADateThatDoesNotExistOnce)
{
    const QStringList leaving {"Shift+Tab", "click in Age", "Enter", "Save", "Print", "Alt+P"};
    for (const QString &leave : leaving) {
        SCOPED_TRACE(leave.toStdString());
        frmBirthDate &form = open(QStringLiteral("M/d/yyyy"));
        ui::DatePicker *picker = form.dtpBirthDate.get();
        typeSections({"2", "31", "1985"}, QStringLiteral("Tab"));
        ASSERT_TRUE(picker->holdsImpossibleDate());

        ui.expectMessage(NotADate.arg(QStringLiteral("2/31/1985"))).withIcon(ui::Icon::Exclamation);
        if (leave == QLatin1String("Shift+Tab")) {
            keys::press(Qt::Key_Backtab);
            keys::press(Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), picker) << "back to the month, still in the box";
            keys::press(Qt::Key_Backtab);
        } else if (leave == QLatin1String("click in Age")) {
            QTest::mouseClick(form.txtAge.get(), Qt::LeftButton);
        } else if (leave == QLatin1String("Enter")) {
            keys::press(Qt::Key_Return);
        } else if (leave == QLatin1String("Save")) {
            QTest::mouseClick(form.btnSave.get(), Qt::LeftButton);
        } else if (leave == QLatin1String("Print")) {
            QTest::mouseClick(form.cmdPrint.get(), Qt::LeftButton);
        } else {
            QTest::keyClick(picker, Qt::Key_P, Qt::AltModifier);
            QApplication::processEvents();
        }
        ui.verify();
        EXPECT_EQ(QApplication::focusWidget(), picker) << "back in the box";
        EXPECT_EQ(picker->text().toStdString(), "2/31/1985");
        EXPECT_EQ(picker->Value(), QDate(2026, 2, 3));
        EXPECT_EQ(form.log, QStringList()) << "no button acted";

        // Corrected (back to the month, 3), the date is taken and Save reads it.
        QTest::keyClick(picker, Qt::Key_Left);
        QTest::keyClick(picker, Qt::Key_Left);
        keys::type(QStringLiteral("3"));
        EXPECT_FALSE(picker->holdsImpossibleDate());
        EXPECT_EQ(picker->text().toStdString(), "3/31/1985");
        QTest::mouseClick(form.btnSave.get(), Qt::LeftButton);
        EXPECT_EQ(form.log, QStringList({"save 1985-03-31"}));
        form.forceUnload();
    }

    frmBirthDate &form = open(QStringLiteral("M/d/yyyy"));
    typeSections({"2", "31", "1985"}, QStringLiteral("/"));
    QTest::mouseClick(form.cmdClose.get(), Qt::LeftButton);
    EXPECT_EQ(form.log, QStringList({"close 2026-02-03"}));
    form.forceUnload();
}

// An empty box (a birth date not known) shows no sections: Tab passes it. Typing starts in the section
// the focus entered: the first by Tab, the last by Shift+Tab.
TEST_F(DatePickerKeysTest, AnEmptyBoxIsPassedByTabAndTypingStartsWhereTheFocusEntered)
{
    frmBirthDate &form = ui::DefaultInstance<frmBirthDate>();
    form.show();
    QApplication::setActiveWindow(&form);
    ui::DatePicker *picker = form.dtpBirthDate.get();
    picker->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    picker->setAllowUnset(true);
    picker->clearValue();
    form.txtName->setFocus();
    keys::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    keys::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.txtAge.get());
    EXPECT_FALSE(picker->isSet());

    keys::press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    keys::type(QStringLiteral("1980"));
    EXPECT_EQ(picker->Value(), QDate(1980, 12, 5));
    keys::press(Qt::Key_Backtab);
    keys::type(QStringLiteral("17"));
    EXPECT_EQ(picker->Value(), QDate(1980, 12, 17));
    form.forceUnload();
}
