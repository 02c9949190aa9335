// The small control adapters: colours, twips, status bar, date picker.
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pairs a stored colour number with the QColor it must convert to, and the loop checks the
// conversion both ways for each pair.
struct ColorCase
{
    quint32 value;
    QColor color;
};

} // namespace

TEST(Colors, ValuesAreBlueGreenRedFromTheHighByteDown)
{
    // The lowest byte is red, then green, then blue: 0xCBE3C8 gives red 0xC8 = 200, green 0xE3 =
    // 227 and blue 0xCB = 203.
    const ColorCase cases[] = {
        {0xCBE3C8, QColor(200, 227, 203)}, {0x79A696, QColor(150, 166, 121)}, {0xC0, QColor(192, 0, 0)},
        {0xFF80FF, QColor(255, 128, 255)}, {0xFFFF00, QColor(0, 255, 255)},   {0x800000, QColor(0, 0, 128)},
        {0x000000, QColor(0, 0, 0)},       {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const ColorCase &c : cases) {
        SCOPED_TRACE(QString::number(c.value, 16).toStdString());
        EXPECT_EQ(ui::vbColor(c.value), c.color);
        // Converting the QColor back must give the same number, so each pair is checked as a round
        // trip.
        EXPECT_EQ(ui::toVbColor(c.color), c.value);
    }
}

TEST(Colors, SystemColoursComeFromThePaletteAndWidgetsTakeColours)
{
    // System colour values are not read as bytes but looked up in the application palette: window
    // text maps to the Text role and window background to Base.
    EXPECT_EQ(ui::vbColor(ui::SystemWindowText), QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(ui::vbColor(ui::SystemWindowBackground), QApplication::palette().color(QPalette::Base));

    QLabel label;
    ui::setBackColor(&label, 0xCBE3C8);
    ui::setForeColor(&label, 0xC0);
    EXPECT_EQ(ui::backColor(&label), 0xCBE3C8u);
    EXPECT_EQ(ui::foreColor(&label), 0xC0u);
    QLineEdit box;
    // On a line edit the back colour lands in the Base role of its palette, so 0xFFFF00 reads back
    // as cyan.
    ui::setBackColor(&box, 0xFFFF00);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST(Twips, FifteenToAPixelRoundedToTheNearest)
{
    // Each pixel is 15 twips, rounded to the nearest with the sign kept: 7/15 = 0.47 gives 0, 8/15
    // = 0.53 gives 1, 8430/15 = 562, and -8 gives -1.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {25, 2}, {8430, 562}, {-8, -1}, {-7, 0}};
    for (const auto &[twips, pixels] : cases) {
        EXPECT_EQ(ui::toPixels(twips), pixels) << twips;
    }
}

TEST(Twips, GeometryReadsBackAsSetUntilTheWidgetMoves)
{
    QWidget parent;
    auto *child = new QWidget(&parent);
    ui::setTwipsGeometry(child, 8430, 210, 540, 540);
    // 8430, 210, 540 and 540 twips become 562, 14, 36 and 36 pixels, yet the twips read back
    // unchanged.
    EXPECT_EQ(child->geometry(), QRect(562, 14, 36, 36));
    EXPECT_EQ(ui::twipsGeometry(child), (ui::TwipsRect {8430, 210, 540, 540}));
    ui::setTwipsLeft(child, 25);
    ui::setTwipsHeight(child, 1100);
    // The left reads back as the 25 twips that were set, though the pixel x of 2 would only give
    // 30.
    EXPECT_EQ(ui::twipsLeft(child), 25);
    EXPECT_EQ(child->x(), 2);
    EXPECT_EQ(ui::twipsHeight(child), 1100);
    ui::setTwipsTop(child, -100);
    EXPECT_EQ(ui::twipsTop(child), -100);
    EXPECT_EQ(child->y(), -7);
    child->move(10, 14);
    // Once the widget is moved by pixels, the twips are worked out from the pixel position: 10 and
    // 14 pixels read as 150 and 210.
    EXPECT_EQ(ui::twipsLeft(child), 150);
    EXPECT_EQ(ui::twipsTop(child), 210);
}

TEST(StatusBar, DateAndTimePanelsFollowTheWorkstationClock)
{
    // The fixed clock, installed for this scope, is what the date and time panels show, so the
    // expected texts don't depend on the real time.
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    platform::ScopedClock installed(clock);
    ui::StatusBar bar;
    // Panels are numbered from 1, and addPanel returns the number of the new panel.
    EXPECT_EQ(bar.addPanel(), 1);
    bar.addPanel();
    bar.addPanel(ui::StatusBar::DatePanel);
    bar.addPanel(ui::StatusBar::TimePanel, 1200);
    bar.setPanelText(1, "CurrentUser Name:  (123)  DELA CRUZ");
    bar.setPanelVisible(2, false);

    EXPECT_EQ(bar.panelText(1), "CurrentUser Name:  (123)  DELA CRUZ");
    EXPECT_FALSE(bar.panelVisible(2));
    // The date panel uses the M/d/yyyy short date, and the time panel uses h:mm with AM or PM and
    // no seconds.
    EXPECT_EQ(bar.panelText(3), "12/5/2026");
    EXPECT_EQ(bar.panelText(4), "2:07 PM");
    EXPECT_EQ(bar.panelWidth(4), 1200);
    EXPECT_EQ(bar.findChild<QLabel *>("Panel3"), bar.panel(3));

    clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 5)));
    // refresh rereads the clock for the date and time panels and leaves the text panel as it was
    // set.
    bar.refresh();
    EXPECT_EQ(bar.panelText(3), "1/1/2027");
    EXPECT_EQ(bar.panelText(4), "12:05 AM");
    EXPECT_EQ(bar.panelText(1), "CurrentUser Name:  (123)  DELA CRUZ");
    // With four panels, asking for a fifth throws std::out_of_range.
    EXPECT_THROW(bar.panelText(5), std::out_of_range);
}

TEST(DatePicker, StartsOnTodayShowsTheShortDateAndIsNeverEmpty)
{
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    ui::DatePicker picker;
    QSignalSpy changes(&picker, &ui::DatePicker::Change);
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 5));
    EXPECT_EQ(picker.Text(), "12/5/2026");
    EXPECT_EQ(picker.text(), "12/5/2026");

    picker.setValue(QDate(2027, 2, 28));
    EXPECT_EQ(picker.Text(), "2/28/2027");
    // One setValue to a new date gives exactly one Change signal.
    EXPECT_EQ(changes.count(), 1);
    // An invalid date is ignored and the last valid date stays.
    picker.setValue(QDate());
    EXPECT_EQ(picker.Value(), QDate(2027, 2, 28));

    // The user erases the text and leaves the box: the last date comes back.
    picker.show();
    picker.setFocus();
    // Select-all and Backspace empty the text; the focus-out event sent next stands for leaving
    // the box.
    QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&picker, Qt::Key_Backspace);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&picker, &focusOut);
    EXPECT_EQ(picker.Value(), QDate(2027, 2, 28));
    EXPECT_EQ(picker.text(), "2/28/2027");
}
