// The character: loading by name, clicks with the id, requests played in order, Stop, and its parts
// drawn from kept drawings and painted in strips.
#include "platform/agent/AgentControl.h"
#include "platform/agent/CharacterPart.h"
#include "platform/agent/PaintInStrips.h"
#include "platform/agent/WizardCharacter.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using agent::AgentControl;
using agent::WizardCharacter;

TEST(AgentControl, LoadsTheWizardByItsFileNameOnlyAndFindsItByIdInAnyCase)
{
    QWidget area;
    AgentControl control(&area);
    agent::Character &merlin = control.load("merlin", "/opt/vintrel/MERLIN.ACS");
    EXPECT_EQ(&control.character("Merlin"), &merlin);
    EXPECT_EQ(&control.load("merlin", "/opt/vintrel/merlin.acs"), &merlin);
    EXPECT_THROW(control.load("genie", "/opt/vintrel/genie.acs"), std::runtime_error);
    EXPECT_FALSE(control.isLoaded("genie"));
    EXPECT_THROW(control.character("genie"), std::out_of_range);
}

TEST(AgentControl, AClickOnTheFigureGivesTheCharactersId)
{
    QWidget area;
    area.resize(400, 300);
    area.show();
    AgentControl control(&area);
    auto &wizard = dynamic_cast<WizardCharacter &>(control.load("merlin", "merlin.acs"));
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });
    wizard.Show();
    wizard.finishCurrentRequest();
    QWidget *figure = const_cast<QWidget *>(wizard.figure());
    // The figure's shape is what it paints: a click on its robe reaches it, one in a corner does not.
    QTest::mouseClick(figure, Qt::LeftButton, {}, QPoint(56, 110));
    EXPECT_EQ(clicks, QStringList {"merlin"});
    EXPECT_FALSE(figure->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(figure->mask().contains(QPoint(56, 110)));
}

// By keys: Tab reaches the shown figure, Enter or Space clicks it; another key does nothing.
TEST(AgentControl, TabReachesTheFigureAndEnterOrSpaceClicksIt)
{
    QWidget area;
    area.resize(400, 300);
    auto *box = new QLineEdit(&area);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    AgentControl control(&area);
    auto &wizard = dynamic_cast<WizardCharacter &>(control.load("merlin", "merlin.acs"));
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });
    wizard.Show();
    wizard.finishCurrentRequest();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), wizard.figure());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    EXPECT_EQ(clicks, QStringList({"merlin", "merlin", "merlin"}));
}

namespace {

// Counts the times a widget is hidden.
struct HideCounter : QObject
{
    explicit HideCounter(const QWidget *widget) { const_cast<QWidget *>(widget)->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
    int count = 0;
};

} // namespace

TEST(WizardCharacter, PlaysRequestsOneAfterAnotherInTheOrderGiven)
{
    QWidget area;
    area.resize(1000, 600);
    area.show();
    WizardCharacter wizard(&area);
    wizard.MoveTo(650, 60);
    wizard.Show();
    wizard.Speak("You Have Received a Discharge Notice.");
    wizard.Speak("Check if the Patients are Cleared in your Department.");
    wizard.Hide();

    // The move plays at once; the rest wait their turn.
    EXPECT_EQ(wizard.figure()->pos(), QPoint(650, 60));
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(wizard.isBusy());
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(wizard.balloon()->isVisible());
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.balloon()->isVisible());
    EXPECT_EQ(wizard.balloonText(), "You Have Received a Discharge Notice.");
    // The next sentence takes the balloon over without hiding it first.
    HideCounter balloonHides(wizard.balloon());
    wizard.finishCurrentRequest();
    EXPECT_EQ(wizard.balloonText(), "Check if the Patients are Cleared in your Department.");
    EXPECT_EQ(balloonHides.count, 0);
    EXPECT_TRUE(wizard.isVisible());
    wizard.finishCurrentRequest();
    EXPECT_FALSE(wizard.balloon()->isVisible());
    EXPECT_FALSE(wizard.isVisible());
    wizard.finishCurrentRequest();
    EXPECT_FALSE(wizard.isBusy());
}

TEST(WizardCharacter, StopDropsTheRequestUnderWayAndEveryQueuedOne)
{
    QWidget area;
    area.resize(1000, 600);
    area.show();
    WizardCharacter wizard(&area);
    wizard.Show();
    wizard.finishCurrentRequest();
    wizard.Speak("first");
    wizard.Speak("second");
    wizard.Hide();
    ASSERT_TRUE(wizard.balloon()->isVisible());

    wizard.Stop();
    EXPECT_FALSE(wizard.isBusy());
    EXPECT_FALSE(wizard.balloon()->isVisible());
    EXPECT_TRUE(wizard.isVisible()); // Stop does not hide; the queued Hide is gone
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.isVisible());

    // A request after Stop plays at once.
    wizard.Speak("third");
    EXPECT_TRUE(wizard.isBusy());
    EXPECT_EQ(wizard.balloonText(), "third");
    EXPECT_TRUE(wizard.balloon()->isVisible());
}

TEST(FakeCharacters, StandInForTheWizardRecordingRequestsAndClicks)
{
    FakeCharacters fakes;
    AgentControl control(nullptr);
    agent::Character &merlin = control.load("merlin", "merlin.acs");
    ASSERT_EQ(&merlin, fakes.last());
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });

    merlin.MoveTo(650, 60);
    merlin.Show();
    merlin.Speak("You Have Received a Discharge Notice.");
    merlin.Hide();
    EXPECT_EQ(fakes.log(),
              (QStringList {"MoveTo 650,60", "Show", "Speak You Have Received a Discharge Notice.", "Hide"}));
    EXPECT_TRUE(merlin.isBusy());
    fakes.last()->playAll();
    EXPECT_FALSE(merlin.isBusy());
    merlin.Speak("again");
    merlin.Stop();
    EXPECT_FALSE(merlin.isBusy());
    fakes.last()->click();
    EXPECT_EQ(clicks, QStringList {"merlin"});
}

TEST(WizardCharacter, LivesInsideItsAreaAsAChildAndNeverCoversWhatItKeepsClear)
{
    QWidget window;
    window.resize(1000, 600);
    auto *area = new QWidget(&window);
    area->setGeometry(180, 0, 820, 600);
    // The ticker and an alert button along the area's top, as the main window has them.
    auto *ticker = new QWidget(area);
    ticker->setGeometry(310, 34, 253, 17);
    auto *alert = new QWidget(area);
    alert->setGeometry(562, 14, 36, 36);
    alert->hide(); // hidden, its place is still kept
    window.show();
    WizardCharacter wizard(area);
    wizard.setKeepClear({ticker, alert});

    const QPoint wanted[] = {{650, 60}, {400, 0}, {560, 10}, {5000, 5000}, {-50, -50}};
    for (const QPoint &at : wanted) {
        wizard.MoveTo(at.x(), at.y());
        wizard.Show();
        wizard.Speak("You Have Received a Discharge Notice.");
        wizard.finishCurrentRequest();
        wizard.finishCurrentRequest();
        const QWidget *figure = wizard.figure();
        const QWidget *balloon = wizard.balloon();
        ASSERT_TRUE(balloon->isVisible());
        for (const QWidget *part : {figure, balloon}) {
            EXPECT_EQ(part->parentWidget(), area);
            EXPECT_FALSE(part->isWindow());
            EXPECT_TRUE(area->rect().contains(part->geometry())) << at.x() << "," << at.y();
            EXPECT_FALSE(part->geometry().intersects(ticker->geometry())) << at.x() << "," << at.y();
            EXPECT_FALSE(part->geometry().intersects(alert->geometry())) << at.x() << "," << at.y();
        }
        wizard.Stop();
    }
    // A smaller area keeps the character inside.
    area->resize(400, 300);
    EXPECT_TRUE(area->rect().contains(wizard.figure()->geometry()));
}

namespace {

// A host that paints all of itself, differently at every point (so a backdrop painted in the wrong place
// shows), and records where it painted.
class Ground : public QWidget
{
public:
    using QWidget::QWidget;

    // A picture of the host's size, shaded from corner to corner, copied where asked.
    void paintGround(QPainter &painter, const QRect &area)
    {
        if (m_ground.size() != size()) {
            m_ground = QImage(size(), QImage::Format_RGB32);
            QPainter onGround(&m_ground);
            QLinearGradient shade(0, 0, width(), height());
            shade.setColorAt(0, QColor(20, 200, 40));
            shade.setColorAt(1, QColor(40, 60, 230));
            onGround.fillRect(rect(), shade);
        }
        painter.drawImage(area.topLeft(), m_ground, area);
    }

    QRegion painted;

private:
    QImage m_ground;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        QPainter painter(this);
        painter.setClipRegion(event->region());
        paintGround(painter, event->rect());
    }
};

// Whether `part`, drawn from its kept drawing, shows on the screen within its shape what `fresh`, drawn
// afresh over its host, shows there. Curved edges are smoothed where they lie on the screen, so their
// pixels may differ by a shade or two; a misplaced or missing drawing or backdrop differs by far more.
::testing::AssertionResult looksTheSame(const QWidget *part, const QWidget *fresh)
{
    const auto onScreen = [](const QWidget *widget) {
        const QPoint at = widget->mapTo(widget->window(), QPoint());
        return widget->screen()
            ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage kept = onScreen(part);
    const QImage drawn = onScreen(fresh);
    if (kept.size() != drawn.size() || part->mask() != fresh->mask() || part->mask().isEmpty()) {
        return ::testing::AssertionFailure() << "sizes or shapes differ";
    }
    for (const QRect &rect : part->mask()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb a = kept.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                if (std::max(
                        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))})
                    > 4) {
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// With the host's backdrop the figure and the balloon look as drawn over the host, each look is drawn
// once however often it is spoken, and showing a part repaints the part alone.
TEST(WizardCharacter, WithTheHostsBackdropItDrawsEachLookOnceAndLooksAsOverTheHost)
{
    QWidget window;
    window.resize(1000, 600);
    auto *over = new Ground(&window);
    auto *under = new Ground(&window);
    for (Ground *host : {over, under}) {
        host->setGeometry(host == over ? 0 : 500, 0, 500, 600);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WizardCharacter fresh(over);
    WizardCharacter kept(under);
    kept.setBackdrop([under](QPainter &painter, const QRect &area) { under->paintGround(painter, area); });
    const QString texts[]
        = {"You Have Received a Discharge Notice.", "Check if the Patients are Cleared in your Department.",
           "You Have Received a Discharge Notice."};
    for (WizardCharacter *wizard : {&fresh, &kept}) {
        wizard->MoveTo(180, 100);
        wizard->Show();
        for (const QString &text : texts) {
            wizard->Speak(text);
        }
        wizard->finishCurrentRequest();
    }
    QApplication::processEvents();
    const auto *balloon = static_cast<const agent::CharacterPart *>(kept.balloon());
    int draws = 0;
    // The host repaints only where the balloon stood or stands and does not cover now: never beneath
    // it. (A balloon kept up for the next sentence takes its new shape in its new place, and the host
    // shows again around that shape.)
    QRect was;
    for (const QString &text : texts) {
        under->painted = QRegion();
        fresh.finishCurrentRequest();
        kept.finishCurrentRequest();
        ASSERT_EQ(kept.balloonText(), text);
        ASSERT_TRUE(kept.balloon()->isVisible());
        QApplication::processEvents();
        const QRegion shown = kept.balloon()->mask().translated(kept.balloon()->pos());
        const QRegion around = QRegion(was).united(kept.balloon()->geometry()).subtracted(shown);
        EXPECT_TRUE(under->painted.subtracted(around).isEmpty()) << text.toStdString();
        EXPECT_TRUE(kept.balloon()->testAttribute(Qt::WA_OpaquePaintEvent));
        EXPECT_TRUE(looksTheSame(kept.balloon(), fresh.balloon())) << text.toStdString();
        EXPECT_TRUE(looksTheSame(kept.figure(), fresh.figure())) << text.toStdString();
        if (&text == &texts[2]) {
            EXPECT_EQ(balloon->drawCount(), draws) << "a look spoken again is drawn from what was kept";
        }
        draws = balloon->drawCount();
        was = kept.balloon()->geometry();
    }
    under->painted = QRegion();
    kept.finishCurrentRequest();
    QApplication::processEvents();
    EXPECT_FALSE(kept.balloon()->isVisible());
    EXPECT_FALSE(under->painted.isEmpty());
    EXPECT_TRUE(under->painted.subtracted(was).isEmpty());
}

// A part's shape is painted in strips of its own rectangles, none taller than 64 lines (Qt blends
// taller ones in worker threads): together they cover the shape exactly, once.
TEST(PaintInStrips, CoverTheAreaOnceInStripsOfAtMost64Lines)
{
    const QRegion areas[] = {
        QRegion(QRect(10, 5, 30, 200)) + QRegion(QRect(50, 300, 7, 3)), // tall and small
        QRegion(QRect(0, 0, 20, 64)) + QRegion(QRect(0, 64, 20, 65)), // at and past the limit
        QRegion(0, 0, 120, 150, QRegion::Ellipse), // a shape of many rectangles
    };
    for (const QRegion &area : areas) {
        QRegion covered;
        int overlaps = 0;
        agent::paintInStrips(area, [&](const QRect &strip) {
            EXPECT_LE(strip.height(), 64);
            overlaps += covered.intersects(strip) ? 1 : 0;
            covered += strip;
        });
        EXPECT_EQ(covered, area);
        EXPECT_EQ(overlaps, 0);
    }
}
