// The small control adapters: colours, twips, status bar, date picker.
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/PasswordBox.h"
#include "platform/ui/RepaintTransport.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TickerLabel.h"
#include "platform/ui/Twips.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One colour both ways: value is the packed integer handed to ui::vbColor and expected back from
// ui::toVbColor, and color is the QColor it must equal.
struct ColorCase
{
    quint32 value;
    QColor color;
};

} // namespace

TEST(Colors, ValuesAreBlueGreenRedFromTheHighByteDown)
{
    // Red sits in the low byte, green in the middle and blue in the high byte: 0xCBE3C8 splits
    // into C8 = 200 red, E3 = 227 green and CB = 203 blue. So 0xFFFF00 is cyan rather than yellow,
    // and 0x800000 is a dark blue.
    const ColorCase cases[] = {
        {0xCBE3C8, QColor(200, 227, 203)}, {0x79A696, QColor(150, 166, 121)}, {0xC0, QColor(192, 0, 0)},
        {0xFF80FF, QColor(255, 128, 255)}, {0xFFFF00, QColor(0, 255, 255)},   {0x800000, QColor(0, 0, 128)},
        {0x000000, QColor(0, 0, 0)},       {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const ColorCase &c : cases) {
        // The trace prints the value in hex, so a failing case names itself as it is written in
        // the table.
        SCOPED_TRACE(QString::number(c.value, 16).toStdString());
        EXPECT_EQ(ui::vbColor(c.value), c.color);
        // The inverse is checked too, so every table value must round-trip exactly; no case relies
        // on rounding.
        EXPECT_EQ(ui::toVbColor(c.color), c.value);
    }
}

TEST(Colors, SystemColoursComeFromThePaletteAndWidgetsTakeColours)
{
    // The named system values are not split into bytes. They resolve through the application
    // palette: window text to the Text role and window background to the Base role.
    EXPECT_EQ(ui::vbColor(ui::SystemWindowText), QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(ui::vbColor(ui::SystemWindowBackground), QApplication::palette().color(QPalette::Base));

    QLabel label;
    ui::setBackColor(&label, 0xCBE3C8);
    ui::setForeColor(&label, 0xC0);
    // Reading back returns the same packed integers, so a colour set on a widget survives the
    // palette round trip unchanged.
    EXPECT_EQ(ui::backColor(&label), 0xCBE3C8u);
    EXPECT_EQ(ui::foreColor(&label), 0xC0u);
    QLineEdit box;
    ui::setBackColor(&box, 0xFFFF00);
    // On a line edit the back colour lands in the Base role, which fills the text area; by the
    // byte order above, 0xFFFF00 shows as QColor(0, 255, 255).
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0, 255, 255));
}

// An alert's steps (a flash, a ticker step) come several times a second: each is painted before it
// returns, with no repaint left for the event loop to take another turn for.
TEST(Colors, AlertStepsArePaintedAtOnce)
{
    // Counts the events of one type that reach each object it filters; installed on several
    // objects, it counts for all of them together.
    struct Counter : QObject
    {
        QEvent::Type type;
        int seen = 0;
        explicit Counter(QEvent::Type counted)
            : type(counted)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen += event->type() == type ? 1 : 0;
            // Returning false lets every event through, so counting never changes what the widgets
            // do.
            return false;
        }
    };
    QWidget window;
    window.resize(300, 60);
    auto *button = new ui::FlatButton(&window);
    // The button and the ticker sit side by side in one shown window, so their repaints would
    // normally be merged into the window's update.
    button->setGeometry(250, 10, 36, 36);
    auto *ticker = new ui::TickerLabel(&window);
    ticker->setGeometry(10, 20, 230, 17);
    ticker->setWholeText(QStringLiteral("There are pending requests."));
    window.show();
    // Flushes the paints of the first show, so the counters below see only what each step causes.
    QApplication::processEvents();

    struct Step
    {
        const char *what;
        QWidget *painted;
        std::function<void()> take;
    };
    // Each step names what it changes, the widget expected to repaint and the call that makes the
    // change.
    const Step steps[] = {
        {"a flash", button,
         [&] {
             ui::showBackColorNow(button, 0x79A696);
         }},
        {"a flash back", button,
         [&] {
             ui::showBackColorNow(button, 0xCBE3C8);
         }},
        {"a ticker step", ticker,
         [&] {
             ticker->setText(QStringLiteral("The"));
         }},
    };
    for (const Step &step : steps) {
        // A fresh counter for each step, on the one widget that step should repaint.
        Counter paints(QEvent::Paint);
        step.painted->installEventFilter(&paints);
        step.take();
        // Exactly one paint has happened by the time the call returns, with no turn of the event
        // loop in between.
        EXPECT_EQ(paints.seen, 1) << step.what;
        // What the event loop is left with.
        Counter requests(QEvent::UpdateRequest);
        // Installed only after the step, so it counts what was left pending rather than what the
        // step itself sent.
        window.installEventFilter(&requests);
        QApplication::processEvents();
        EXPECT_EQ(requests.seen, 0) << step.what;
        // The loop adds no second paint, so the step left nothing queued.
        EXPECT_EQ(paints.seen, 1) << step.what;
    }
    // After the flash and the flash back, the button holds its resting colour again.
    EXPECT_EQ(ui::backColor(button), 0xCBE3C8u);

    // A flash and a ticker step taken together: each widget painted once, and the window synced and
    // flushed once for both, when the two are done.
    {
        Counter buttonPaints(QEvent::Paint);
        button->installEventFilter(&buttonPaints);
        Counter tickerPaints(QEvent::Paint);
        ticker->installEventFilter(&tickerPaints);
        Counter syncs(QEvent::UpdateRequest);
        window.installEventFilter(&syncs);
        {
            // While this object lives, the immediate repaints are held back; when it goes out of
            // scope both widgets paint and the window is synced once.
            ui::RepaintTogether together(button);
            ui::showBackColorNow(button, 0x79A696);
            ticker->setText(QStringLiteral("Ther"));
            // Inside the scope nothing has painted yet, although each call on its own would have
            // painted at once.
            EXPECT_EQ(buttonPaints.seen + tickerPaints.seen, 0) << "painted before the two were done";
        }
        // One update request on the window for both widgets shows that the sync was shared.
        EXPECT_EQ(syncs.seen, 1);
        EXPECT_EQ(buttonPaints.seen, 1);
        EXPECT_EQ(tickerPaints.seen, 1);
        QApplication::processEvents();
        // The event loop finds no further request, so nothing was put off past the scope.
        EXPECT_EQ(syncs.seen, 1) << "a repaint was left for the event loop";
        EXPECT_EQ(ui::backColor(button), 0x79A696u);
        // Restores the resting colour so that the hidden check below starts from a known state.
        ui::showBackColorNow(button, 0xCBE3C8);
    }

    // Hidden, a widget only takes the colour.
    button->hide();
    Counter paints(QEvent::Paint);
    button->installEventFilter(&paints);
    // With the button hidden there is nothing to paint, yet the colour is still stored and reads
    // back.
    ui::showBackColorNow(button, 0x79A696);
    EXPECT_EQ(paints.seen, 0);
    EXPECT_EQ(ui::backColor(button), 0x79A696u);
}

TEST(Twips, FifteenToAPixelRoundedToTheNearest)
{
    // Fifteen twips to a pixel, rounded to the nearest; since fifteen is odd, no value falls
    // exactly on a half. 7/15 is under a half and gives 0, 8/15 gives 1, 25/15 ≈ 1.67 gives 2,
    // 8430/15 = 562 exactly, and the negative cases mirror the positive ones.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {25, 2}, {8430, 562}, {-8, -1}, {-7, 0}};
    for (const auto &[twips, pixels] : cases) {
        EXPECT_EQ(ui::toPixels(twips), pixels) << twips;
    }
}

TEST(Twips, GeometryReadsBackAsSetUntilTheWidgetMoves)
{
    QWidget parent;
    auto *child = new QWidget(&parent);
    // By the rule above, 8430, 210, 540 and 540 twips become 562, 14, 36 and 36 pixels.
    ui::setTwipsGeometry(child, 8430, 210, 540, 540);
    EXPECT_EQ(child->geometry(), QRect(562, 14, 36, 36));
    // Reading back gives the twips as they were set, not the pixels times fifteen, for as long as
    // the widget stays where it was put.
    EXPECT_EQ(ui::twipsGeometry(child), (ui::TwipsRect {8430, 210, 540, 540}));
    ui::setTwipsLeft(child, 25);
    ui::setTwipsHeight(child, 1100);
    EXPECT_EQ(ui::twipsLeft(child), 25);
    // 25 twips rounds to pixel 2, yet twipsLeft still reports 25 rather than 2 × 15 = 30.
    EXPECT_EQ(child->x(), 2);
    EXPECT_EQ(ui::twipsHeight(child), 1100);
    ui::setTwipsTop(child, -100);
    EXPECT_EQ(ui::twipsTop(child), -100);
    // A negative top works the same way: -100/15 ≈ -6.67 rounds to -7 pixels, and -100 twips is
    // still read back.
    EXPECT_EQ(child->y(), -7);
    // A move made directly on the widget, not through the twips setters, drops the remembered
    // twips values.
    child->move(10, 14);
    EXPECT_EQ(ui::twipsLeft(child), 150);
    // After the move the twips are derived from the pixels: 10 × 15 = 150 and 14 × 15 = 210.
    EXPECT_EQ(ui::twipsTop(child), 210);
}

TEST(StatusBar, DateAndTimePanelsFollowTheWorkstationClock)
{
    // The status bar reads the installed fixed clock instead of the system time, so the date and
    // time panels have known text.
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    platform::ScopedClock installed(clock);
    ui::StatusBar bar;
    // Panels are numbered from 1: the first panel added returns 1, and the later calls make panels
    // 2, 3 and 4.
    EXPECT_EQ(bar.addPanel(), 1);
    bar.addPanel();
    bar.addPanel(ui::StatusBar::DatePanel);
    // The width is given in twips; reading the panel's minimum width back through ui::toTwips
    // gives 1200 again.
    bar.addPanel(ui::StatusBar::TimePanel, 1200);
    bar.setPanelText(1, "CurrentUser Name:  (123)  DELA CRUZ");
    bar.setPanelVisible(2, false);

    EXPECT_EQ(bar.panelText(1), "CurrentUser Name:  (123)  DELA CRUZ");
    EXPECT_FALSE(bar.panelVisible(2));
    EXPECT_EQ(bar.panelText(3), "12/5/2026");
    EXPECT_EQ(bar.panelText(4), "2:07 PM");
    EXPECT_EQ(ui::toTwips(bar.panel(4)->minimumWidth()), 1200);
    // Each panel is a QLabel named Panel plus its number, so it can be looked up by name.
    EXPECT_EQ(bar.findChild<QLabel *>("Panel3"), bar.panel(3));
    // The panels show minutes, so the clock is read again when the minute turns, not before.
    const auto *timer = bar.findChild<QTimer *>();
    ASSERT_TRUE(timer && timer->isActive());
    // At 14:07:09 the next minute turns in 51 seconds, so the timer is expected to fire in about
    // 51000 ms.
    EXPECT_NEAR(timer->remainingTime(), 51000, 500);

    clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 5)));
    // refresh reads the clock again. At exactly 00:05:00 a whole minute remains, so the timer
    // restarts at about 60000 ms, and the panels show the date as month/day/year and the time on a
    // 12-hour clock.
    bar.refresh();
    EXPECT_NEAR(timer->remainingTime(), 60000, 500);
    EXPECT_EQ(bar.panelText(3), "1/1/2027");
    EXPECT_EQ(bar.panelText(4), "12:05 AM");
    // refresh leaves a text panel as it was set; only the date and time panels change.
    EXPECT_EQ(bar.panelText(1), "CurrentUser Name:  (123)  DELA CRUZ");
    // Only four panels exist, so asking for number 5 throws rather than returning empty text.
    EXPECT_THROW(bar.panelText(5), std::out_of_range);
}

TEST(DatePicker, StartsOnTodayShowsTheShortDateAndIsNeverEmpty)
{
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    ui::DatePicker picker;
    QSignalSpy changes(&picker, &ui::DatePicker::Change);
    // With no value given, the picker starts on the clock's date rather than the system date.
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 5));
    EXPECT_EQ(picker.Text(), "12/5/2026");
    // Text() is the short date the picker reports and text() is what the widget shows; here both
    // read month/day/year.
    EXPECT_EQ(picker.text(), "12/5/2026");

    picker.setValue(QDate(2027, 2, 28));
    EXPECT_EQ(picker.Text(), "2/28/2027");
    // One change signal for each real change of date.
    EXPECT_EQ(changes.count(), 1);
    picker.setValue(QDate());
    // An invalid date is ignored and the previous value stays.
    EXPECT_EQ(picker.Value(), QDate(2027, 2, 28));

    // The user erases the text and leaves the box: the last date comes back.
    picker.show();
    picker.setFocus();
    // Ctrl+A followed by Backspace selects and erases the whole shown text.
    QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&picker, Qt::Key_Backspace);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // The focus-out event is sent directly, so it is handled at once and the window does not need
    // to be active.
    QApplication::sendEvent(&picker, &focusOut);
    EXPECT_EQ(picker.Value(), QDate(2027, 2, 28));
    // Leaving the box with no text restores the last good date, both as the value and as the shown
    // text.
    EXPECT_EQ(picker.text(), "2/28/2027");
}

TEST(ListView, ItemsHaveKeysSubItemsAndSmallIconsFromTheImageList)
{
    ui::ListView list;
    QPixmap paid(16, 16);
    paid.fill(Qt::green);
    list.setSmallIcon("paid", paid);
    // Column widths are given in twips.
    list.addColumnHeader("Name", 2880);
    list.addColumnHeader("Code", 1000);
    // A width of 0 twips hides the column rather than making it zero pixels wide.
    list.addColumnHeader("RecordStatus", 0);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnWidthTwips(0), 2880);
    EXPECT_TRUE(list.isColumnHidden(2));

    // The first argument is the item's unique key, and the third names one of the small icons set
    // above.
    QTreeWidgetItem *first = list.addItem("K1", "DELA CRUZ, JUAN", "paid");
    list.setSubItem(first, 1, "NM001");
    list.setSubItem(first, 2, "1");
    QTreeWidgetItem *second = list.addItem("K2", "SANTOS, ANA");
    // A key that is already in use throws, and column 3 is out of range because the three columns
    // are 0 to 2.
    EXPECT_THROW(list.addItem("K1", "again"), std::invalid_argument);
    EXPECT_THROW(list.setSubItem(second, 3, "x"), std::out_of_range);

    EXPECT_EQ(list.itemCount(), 2);
    // Looked up by position, items are numbered from 1; position 3, past the two items, gives null
    // rather than throwing.
    EXPECT_EQ(list.item(1), first);
    EXPECT_EQ(list.item("K2"), second);
    EXPECT_EQ(list.item(3), nullptr);
    EXPECT_EQ(list.key(second), "K2");
    EXPECT_EQ(list.subItem(first, 1), "NM001");
    EXPECT_EQ(list.smallIconKey(first), "paid");
    EXPECT_FALSE(first->icon(0).isNull());
    // The item added without an icon key has no icon.
    EXPECT_TRUE(second->icon(0).isNull());
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
    // Clearing removes the items but keeps the column headers.
    EXPECT_EQ(list.columnCount(), 3);
}

TEST(ListView, AShownColumnWidensToItsTitleAndLongestTextAndBackWhenTheItemsGo)
{
    ui::ListView list;
    list.addColumnHeader("Status", 300);
    list.addColumnHeader("Exam", 1000);
    list.addColumnHeader("RecordStatus", 0);
    const QFontMetrics metrics(list.font());
    // Even with no items, the first column is at least as wide as its title drawn in the header's
    // font.
    EXPECT_GE(list.columnWidth(0), QFontMetrics(list.header()->font()).horizontalAdvance("Status"));
    // This is the width column 1 takes from its 1000 twips before any text is added; the list must
    // return to it later.
    const int bare = list.columnWidth(1);

    const QString exam = QStringLiteral("THYROID SCAN (TC-99M PERTECHNETATE)");
    QTreeWidgetItem *line = list.addItem("K1", "PAID OR0012345");
    list.setSubItem(line, 1, exam);
    list.setSubItem(line, 2, exam);
    // Adding text widens the shown columns past the text's advance, so the whole text fits with
    // room to spare.
    EXPECT_GT(list.columnWidth(0), metrics.horizontalAdvance("PAID OR0012345"));
    EXPECT_GT(list.columnWidth(1), metrics.horizontalAdvance(exam)) << "no text is cut";
    EXPECT_TRUE(list.isColumnHidden(2)) << "a hidden column stays hidden";
    list.setSubItem(line, 1, QString(500, QLatin1Char('W')));
    // Five hundred W's would need far more room; the width stops below 100 average characters and
    // the text is cut.
    EXPECT_LT(list.columnWidth(1), 100 * metrics.averageCharWidth()) << "a very long text is cut at the cap";

    list.clearItems();
    EXPECT_EQ(list.columnWidth(1), bare);
    // Once the items are gone, column 1 goes back to its given width, both in pixels and in twips.
    EXPECT_EQ(list.columnWidthTwips(1), 1000);
}

TEST(TabControl, ChangingTheTabRaisesClickWithThePreviousTab)
{
    ui::TabControl tabs;
    tabs.addTab("&Search Entry     ");
    tabs.addTab("&Edit Entry     ");
    QList<int> previous;
    // Click carries the tab that was current before the change.
    QObject::connect(&tabs, &ui::TabControl::Click, [&](int tab) { previous << tab; });
    tabs.setTab(1);
    tabs.setTab(1);
    tabs.setTab(0);
    // The repeated setTab(1) is not a change and raises nothing, so the two real changes report 0
    // and then 1.
    EXPECT_EQ(previous, (QList<int> {0, 1}));
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(tabs.tabText(1), "&Edit Entry     ");
    // Only tabs 0 and 1 exist.
    EXPECT_THROW(tabs.setTab(2), std::out_of_range);
}

TEST(ControlArray, ElementsLoadedAtRunTimeCopyTheFirstAndShareOneHandler)
{
    QWidget window;
    auto *frame = new QWidget(&window);
    auto *design = new QPushButton("&Data Entry", frame);
    design->setGeometry(0, 0, 181, 22);
    design->setToolTip("first");
    ui::ControlArray<QPushButton> buttons(&window, "cmdMainMenu");
    // Index 0 is the control the window built; elements loaded later are copied from it.
    buttons.adopt(0, design);
    QList<int> clicked;
    // One handler serves the signal on every element; the lambda gets the element's index ahead of
    // the signal's own bool.
    buttons.on(&QPushButton::clicked, [&](int index, bool) { clicked << index; });

    QPushButton *third = buttons.load(2);
    EXPECT_EQ(third->objectName(), "cmdMainMenu_2");
    EXPECT_EQ(third->parentWidget(), frame);
    EXPECT_EQ(third->text(), "&Data Entry");
    EXPECT_EQ(third->geometry(), design->geometry());
    EXPECT_EQ(third->toolTip(), "first");
    // The copy takes element 0's parent, text, geometry and tool tip, gets the name cmdMainMenu_2
    // and starts hidden.
    EXPECT_TRUE(third->isHidden());
    EXPECT_EQ(buttons.indexes(), (std::vector<int> {0, 2}));
    // Index 1 was never loaded, so indexes() skips it and asking for it throws; loading index 2 a
    // second time is refused as well.
    EXPECT_THROW(buttons(1), std::out_of_range);
    EXPECT_THROW(buttons.load(2), std::invalid_argument);

    third->click();
    design->click();
    // Each click reports the element's own index, in the order the clicks were made.
    EXPECT_EQ(clicked, (QList<int> {2, 0}));

    // Giving the event's handler again replaces it on every element.
    QList<int> replaced;
    buttons.on(&QPushButton::clicked, [&](int index, bool) { replaced << index; });
    third->click();
    EXPECT_EQ(clicked, (QList<int> {2, 0}));
    // The first handler no longer fires; only the replacement records the click on element 2.
    EXPECT_EQ(replaced, (QList<int> {2}));

    // A window that rebuilds its controls adopts new elements; the handler reaches them too.
    buttons.unload(2);
    // Element 2 is unloaded through the array, and element 0 is deleted outright before a new
    // control is adopted in its place.
    delete design;
    auto *rebuilt = buttons.adopt(0, new QPushButton(frame));
    rebuilt->click();
    EXPECT_EQ(replaced, (QList<int> {2, 0}));
    // Adopting at index 0 again wires the current handler to the new button, and one element
    // remains.
    EXPECT_EQ(buttons.count(), 1);
}

TEST(OptionGroup, AtMostOneChosenPerGroupAndNoneIsPossible)
{
    QWidget frame;
    ui::OptionGroup kind(&frame, "Option1");
    ui::OptionGroup type(&frame, "optType");
    // Both groups put their buttons in the same frame, where radio buttons would normally exclude
    // one another.
    kind.adopt(0, new QRadioButton("OR#", &frame));
    kind.adopt(1, new QRadioButton("CHARGESLIP#", &frame));
    type.adopt(1, new QRadioButton("&OPD Patients", &frame));
    type.adopt(2, new QRadioButton("&Confined Patients", &frame));
    QList<int> clicks;
    QObject::connect(&kind, &ui::OptionGroup::Click, [&](int index) { clicks << index; });

    // At first no button is chosen.
    EXPECT_EQ(kind.chosenIndex(), -1);
    type.setValue(2, true);
    kind.setValue(1, true);
    kind(0)->click();
    // Setting a value from code raises Click as well: setValue(1, true) gives 1, and the user's
    // click then gives 0.
    EXPECT_EQ(clicks, (QList<int> {1, 0}));
    EXPECT_TRUE(kind.Value(0));
    EXPECT_FALSE(kind.Value(1));
    // Choosing in one group does not clear the other, even though they share a parent.
    EXPECT_EQ(type.chosenIndex(), 2); // another group in the same frame is left alone

    kind.setValue(0, false);
    // Unchecking the chosen button leaves none chosen, a state a user cannot reach with plain
    // radio buttons.
    EXPECT_EQ(kind.chosenIndex(), -1);
    // Each element is named after its group, followed by an underscore and its index.
    EXPECT_EQ(kind(1)->objectName(), "Option1_1");
}

TEST(FlatButton, ReportsClicksAndPointerMovesInTwips)
{
    ui::FlatButton button;
    button.resize(97, 37);
    QList<QList<int>> moves;
    int clicks = 0;
    // MouseMove reports the held buttons, the shift state and the pointer's position in twips.
    QObject::connect(&button, &ui::FlatButton::MouseMove, [&](int held, int shift, int x, int y) {
        moves << QList<int> {held, shift, x, y};
    });
    QObject::connect(&button, &ui::FlatButton::Click, [&] { ++clicks; });
    button.show();
    QTest::mouseMove(&button, QPoint(10, 4));
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_FALSE(moves.isEmpty());
    // The pointer at pixel (10, 4) is reported as (150, 60) twips, with no button or modifier
    // held.
    EXPECT_EQ(moves.first(), (QList<int> {0, 0, 150, 60}));
    EXPECT_EQ(clicks, 1);
    button.setCaption(" Cash Entry");
    // With a caption and no picture only text is shown; adding a picture shows the text beside it.
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
    QPixmap picture(24, 24);
    picture.fill(Qt::blue);
    button.setPicture(picture);
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(TextBox, AWindowAtItsSmallestStillShowsADateOrAnAgeWhole)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // The layout holds the window at its minimum size, so resizing to 1 × 1 lands on the smallest
    // size the boxes allow.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *birthDate = new ui::TextBox(&window);
    auto *age = new ui::TextBox(&window);
    age->setMaxLength(3);
    layout->addWidget(birthDate, 1);
    layout->addWidget(age, 1);
    window.show();
    window.resize(1, 1);
    QApplication::processEvents();
    const QFontMetrics metrics = birthDate->fontMetrics();
    // What a box shows of its width: all but its frame and margins.
    const int chrome = birthDate->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // Even at the smallest size, a ten-character date such as 12/10/2026 still fits in the text
    // area.
    EXPECT_GE(birthDate->width() - chrome, metrics.horizontalAdvance("12/10/2026"));
    EXPECT_GE(age->width() - chrome, metrics.horizontalAdvance("100"));
    // A maximum length of 3 gives the age box a smaller minimum than the date box, while 100 still
    // fits whole.
    EXPECT_LT(age->width(), birthDate->width()) << "a box for three characters takes less";
}

TEST(PasswordBox, ShowsEveryCharacterAsAnAsterisk)
{
    ui::PasswordBox box;
    QTest::keyClicks(&box, "Se cret");
    EXPECT_EQ(box.text(), "Se cret");
    // Seven typed characters, the space among them, show as seven asterisks, while the text itself
    // is kept.
    EXPECT_EQ(box.displayText(), "*******");
}

TEST(PopupMenu, TheScriptedMenuRunsThePickedItemBeforeItReturns)
{
    ScriptedPopupMenu script;
    QMenu menu("&Monthly Report");
    QAction *census = menu.addAction("&Census");
    census->setObjectName("mnuCensus");
    QAction *income = menu.addAction("&Income");
    QStringList ran;
    QObject::connect(census, &QAction::triggered, [&] { ran << "census"; });
    QObject::connect(income, &QAction::triggered, [&] { ran << "income"; });
    // The script answers each popup in turn: first by the action's object name, then by its text
    // without the ampersand, and last with an empty answer that picks nothing.
    script.expectMenu("mnuCensus");
    script.expectMenu("Income");
    script.expectMenu("");
    EXPECT_EQ(ui::popupMenu(&menu), census);
    // The picked action's triggered handler has already run by the time popupMenu returns.
    EXPECT_EQ(ran, QStringList {"census"});
    EXPECT_EQ(ui::popupMenu(&menu), income);
    // The empty answer returns null and runs nothing.
    EXPECT_EQ(ui::popupMenu(&menu), nullptr);
    EXPECT_EQ(ran, (QStringList {"census", "income"}));
    // The first menu shown is recorded as its items' texts, with the mnemonic ampersands dropped.
    EXPECT_EQ(script.shown().value(0), (QStringList {"Census", "Income"}));
}

TEST(FileDialogs, TheScriptedDialogsAnswerInTurn)
{
    ScriptedFileDialogs dialogs;
    dialogs.expectFileName("/tmp/ledger.pdf");
    dialogs.expectPrinter(true, "/tmp/printed.pdf");
    // While the dialogs object lives, current() hands out the scripted dialogs, so the calls below
    // get the answers queued above.
    ui::FileDialogs &shown = ui::FileDialogs::current();
    EXPECT_EQ(shown.saveFileName(nullptr, "Export", "ledger.pdf", "PDF files (*.pdf)"), "/tmp/ledger.pdf");
    QPrinter printer;
    // The scripted printer answer accepts the dialog and sets the printer's output file name.
    EXPECT_TRUE(shown.choosePrinter(nullptr, printer, 3));
    EXPECT_EQ(printer.outputFileName(), "/tmp/printed.pdf");
    // Each dialog shown is recorded: the save dialog by its title and the printer dialog as print
    // dialog.
    EXPECT_EQ(dialogs.shown(), (QStringList {"Export", "print dialog"}));
}

namespace {

// Types a key sequence into a picker: digits and separators as text, "R"/"L" as the Right/Left keys.
void keyIn(ui::DatePicker &picker, const QStringList &keys)
{
    // Each entry is either one of the two key names or text typed character by character.
    for (const QString &key : keys) {
        if (key == QLatin1String("R")) {
            QTest::keyClick(&picker, Qt::Key_Right);
        } else if (key == QLatin1String("L")) {
            QTest::keyClick(&picker, Qt::Key_Left);
        } else {
            QTest::keyClicks(&picker, key);
        }
    }
}

} // namespace

TEST(DatePicker, TakesATypedDateSectionBySectionInTheWorkstationsOrder)
{
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    const struct
    {
        const char *format; // the workstation's short date
        QStringList keys;
        QDate date;
    } cases[] = {
        {"d/M/yyyy", {"17", "R", "05", "R", "1980"}, QDate(1980, 5, 17)},
        {"dd/MM/yyyy", {"17", "R", "05", "R", "1980"}, QDate(1980, 5, 17)},
        {"dd/MM/yyyy", {"17/05/1980"}, QDate(1980, 5, 17)},
        {"M/d/yyyy", {"05", "R", "17", "R", "1980"}, QDate(1980, 5, 17)},
        {"M/d/yyyy", {"5/17/1980"}, QDate(1980, 5, 17)},
        // In month-day-year order the same keys give month 7 (17 is no month: it starts again at 7).
        {"M/d/yyyy", {"17", "R", "05", "R", "1980"}, QDate(1980, 7, 5)},
        {"yyyy-MM-dd", {"1980", "R", "5", "R", "17"}, QDate(1980, 5, 17)},
        // A day its month has not yet is taken once the month has it; a year counts only with its
        // four digits.
        {"dd/MM/yyyy", {"29", "R", "02", "R", "2024"}, QDate(2024, 2, 29)},
        {"M/d/yyyy", {"2", "R", "29", "R", "2024"}, QDate(2024, 2, 29)},
        {"dd/MM/yyyy", {"R", "R", "198"}, QDate(2026, 12, 5)},
        // Left goes back a section.
        {"dd/MM/yyyy", {"R", "R", "1999", "L", "L", "3"}, QDate(1999, 12, 3)},
    };
    for (const auto &c : cases) {
        // A new picker for each case, so no section or value carries over from the one before.
        ui::DatePicker picker;
        picker.setDisplayFormat(QString::fromLatin1(c.format));
        picker.show();
        picker.setFocus();
        // Typing always starts in the format's first section, whatever order the format uses.
        picker.setCurrentSectionIndex(0);
        keyIn(picker, c.keys);
        // The failure message names the format and the keys, so a failing case can be found.
        EXPECT_EQ(picker.Value(), c.date) << c.format << " " << c.keys.join(' ').toStdString();
    }
}

namespace {

// A picker named by its label, "Birth Date", with a box after it to leave to; the focus in the picker's
// first section.
struct BirthDateWindow
{
    QWidget window;
    // Members are built in declaration order, so the window exists before the picker and the box
    // are created inside it.
    ui::DatePicker *picker = new ui::DatePicker(&window);
    QLineEdit *next = new QLineEdit(&window);

    explicit BirthDateWindow(const QString &format)
    {
        auto *layout = new QHBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("Birth Date"), &window);
        // The label is the picker's buddy, and the refusals below begin with its text, Birth Date.
        label->setBuddy(picker);
        layout->addWidget(label);
        layout->addWidget(picker);
        layout->addWidget(next);
        picker->setDisplayFormat(format);
        window.show();
        // The window is made active so that moving the focus elsewhere delivers real focus changes
        // to the picker.
        QApplication::setActiveWindow(&window);
        picker->setFocus();
        picker->setCurrentSectionIndex(0);
    }
};

} // namespace

// A day, month and year that make no date are never changed into another date: the picker shows them
// as typed, and leaving it or pressing Enter refuses them naming the box; the last good date stays
// until a section is corrected. A letter typed among the digits is refused and not taken.
TEST(DatePicker, ADateThatDoesNotExistOrALetterIsRefusedNamingTheBox)
{
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    // %1 is filled with the text exactly as typed and shown by the picker.
    const QString notADate
        = QStringLiteral("Birth Date: \"%1\" is not a date: that day is not in that month. Correct the day, month or "
                         "year.");
    const struct
    {
        const char *format;
        QStringList keys;
        const char *shown; // kept as typed
        QDate cut; // the month's last day, which the typed day must not become
        Qt::Key leaveBy; // Tab leaves the picker; Return stays in it
        QStringList correction; // keys typed after the refusal
        QDate corrected;
    } cases[] = {
        {"dd/MM/yyyy",
         {"31", "R", "02", "R", "1985"},
         "31/02/1985",
         QDate(1985, 2, 28),
         Qt::Key_Tab,
         {"L", "L", "28"},
         QDate(1985, 2, 28)},
        {"M/d/yyyy",
         {"2", "R", "31", "R", "1985"},
         "2/31/1985",
         QDate(1985, 2, 28),
         Qt::Key_Return,
         {"L", "L", "3"},
         QDate(1985, 3, 31)},
        {"M/d/yyyy",
         {"2", "R", "29", "R", "2026"},
         "2/29/2026",
         QDate(2026, 2, 28),
         Qt::Key_Tab,
         {"2024"},
         QDate(2024, 2, 29)},
        {"d/M/yyyy",
         {"31", "R", "4", "R", "2000"},
         "31/4/2000",
         QDate(2000, 4, 30),
         Qt::Key_Return,
         {"L", "5"},
         QDate(2000, 5, 31)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case gets its own scripted UI and window; any message that was not expected fails
        // at verify.
        ScriptedUi ui;
        BirthDateWindow window(QString::fromLatin1(c.format));
        ui::DatePicker *picker = window.picker;
        QLineEdit *next = window.next;
        keyIn(*picker, c.keys);
        // The impossible date is shown exactly as typed, not corrected.
        EXPECT_EQ(picker->text(), QString::fromLatin1(c.shown));
        const QDate held = picker->Value();
        // The day is not rolled down to the month's last day, so the held value differs from that
        // date.
        EXPECT_NE(held, c.cut) << "no other date is made of the typed one";
        EXPECT_TRUE(picker->holdsImpossibleDate());

        // The refusal is set up before leaving, with the exclamation icon and the title Message.
        ui.expectMessage(notADate.arg(QString::fromLatin1(c.shown)))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Message"));
        if (c.leaveBy == Qt::Key_Tab) {
            // Tab-leaving is simulated by moving the focus to the next box; Return is sent as a
            // key into the picker.
            next->setFocus(Qt::TabFocusReason);
        } else {
            QTest::keyClick(picker, c.leaveBy);
        }
        ui.verify();
        // After the refusal the focus is put back into the picker.
        EXPECT_TRUE(picker->hasFocus()) << "back in the box";
        EXPECT_EQ(picker->text(), QString::fromLatin1(c.shown)) << "kept as typed";
        EXPECT_EQ(picker->Value(), held);

        keyIn(*picker, c.correction);
        // In the first case the cursor is on the year, so two Lefts reach the day and 28 makes
        // 28/02/1985. In the third case the cursor stays on the year, so typing 2024 makes
        // 2/29/2024 a real date.
        EXPECT_EQ(picker->Value(), c.corrected);
        EXPECT_FALSE(picker->holdsImpossibleDate());
        // Once the date is valid, the shown text is the locale's rendering of it in the case's
        // format.
        EXPECT_EQ(picker->text(), QLocale::system().toString(c.corrected, QString::fromLatin1(c.format)));
        // Leaving with a good date raises no message, which the second verify checks.
        next->setFocus(Qt::TabFocusReason);
        ui.verify();
    }

    // A letter among a section's digits is refused and not taken; the digits around it make the day.
    ScriptedUi ui;
    BirthDateWindow window(QStringLiteral("M/d/yyyy"));
    ui::DatePicker *picker = window.picker;
    keyIn(*picker, {"5", "R", "1"});
    ui.expectMessage(QStringLiteral("Birth Date: \"x\" cannot be typed in a date. Type the date with digits."))
        .withIcon(ui::Icon::Exclamation);
    // The x lands between the day's 1 and the 7 typed after it.
    QTest::keyClicks(picker, QStringLiteral("x"));
    ui.verify();
    keyIn(*picker, {"7", "R", "1980"});
    // The refused letter is not taken, so the day section receives 1 and then 7, which makes 17.
    EXPECT_EQ(picker->Value(), QDate(1980, 5, 17));
}

TEST(DatePicker, AnUnsetPickerShowsNothingUntilADateIsGiven)
{
    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    ui::DatePicker picker;
    // Only with unset allowed can clearValue empty the picker; by default it always holds a date.
    picker.setAllowUnset(true);
    picker.clearValue();
    EXPECT_FALSE(picker.isSet());
    EXPECT_EQ(picker.Value(), QDate());
    EXPECT_EQ(picker.Text(), QString());
    // Unset, Value() is the invalid date and both texts are empty; the shown text is compared
    // after trimming.
    EXPECT_EQ(picker.text().trimmed(), QString());

    picker.show();
    picker.setFocus();
    keyIn(picker, {"5", "R", "17", "R", "1980"});
    EXPECT_TRUE(picker.isSet());
    // Typing a full date sets the picker.
    EXPECT_EQ(picker.Value(), QDate(1980, 5, 17));

    picker.clearValue();
    EXPECT_FALSE(picker.isSet());
    QTest::keyClick(&picker, Qt::Key_Up);
    // Pressing Up on an unset picker starts from the clock's date.
    EXPECT_EQ(picker.Value(), QDate(2026, 12, 5));
    picker.clearValue();
    picker.setValue(QDate(2001, 1, 2));
    // Setting a value from code also sets the picker.
    EXPECT_TRUE(picker.isSet());
}
