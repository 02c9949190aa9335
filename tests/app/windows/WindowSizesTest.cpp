// Every window the program opens, on the demo department: a minimum size, at which no control lies
// outside its frame, over another or below its own minimum; and grids that grow with the window.
#include "ProgramWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace windows;

// The smallest screen the department's workstations have, and what a window's title bar takes of it.
const QSize Screen(1280, 800);
constexpr int TitleBar = 40;

QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className())
        + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The widgets a layout places, through its nested layouts, with their layout items.
void collectLaidOut(QLayout *layout, QList<QLayoutItem *> &items)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget()) {
            items << item;
        } else if (item->layout()) {
            collectLaidOut(item->layout(), items);
        }
    }
}

// Widgets a control is made of (a combo's list, a grid's scroll bars) are the control's business.
bool isContainer(const QWidget *widget)
{
    const QMetaObject *meta = widget->metaObject();
    return widget->layout() || meta == &QWidget::staticMetaObject || meta == &QGroupBox::staticMetaObject
        || meta == &QFrame::staticMetaObject || qobject_cast<const QTabWidget *>(widget);
}

// What is wrong with the controls inside `parent` at its present size.
void checkInside(QWidget *parent, QStringList &faults)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QWidget *page = tabs->widget(i);
            if (page->layout()) {
                page->layout()->activate();
            }
            if (!tabs->rect().contains(page->geometry().translated(page->parentWidget()->pos()))) {
                faults << nameOf(page) + QStringLiteral(" lies outside its tab control");
            }
            checkInside(page, faults);
        }
        tabs->setCurrentIndex(shown);
        return;
    }
    QList<QLayoutItem *> items;
    if (parent->layout()) {
        collectLaidOut(parent->layout(), items);
    }
    QList<QWidget *> laidOut;
    for (QLayoutItem *item : items) {
        QWidget *widget = item->widget();
        if (!widget->isVisibleTo(parent)) {
            continue;
        }
        laidOut << widget;
        const QSize need = item->minimumSize();
        const QSize has = widget->size();
        if (has.width() < need.width() || has.height() < need.height()) {
            faults << QStringLiteral("%1 is %2x%3, below its minimum %4x%5")
                          .arg(nameOf(widget))
                          .arg(has.width())
                          .arg(has.height())
                          .arg(need.width())
                          .arg(need.height());
        }
        // Wrapped text needs its height at the width it is given.
        const int wrapped = widget->layout() ? widget->layout()->totalMinimumHeightForWidth(has.width())
                                             : widget->heightForWidth(has.width());
        if (widget->hasHeightForWidth() && has.height() < wrapped) {
            faults << nameOf(widget) + QStringLiteral(" is too low for its text");
        }
    }
    for (int i = 0; i < laidOut.size(); ++i) {
        for (int j = i + 1; j < laidOut.size(); ++j) {
            // Two controls in one place on purpose (a title over its shadow) are one picture.
            const QRect a = laidOut[i]->geometry();
            const QRect b = laidOut[j]->geometry();
            if (a.intersects(b) && a != b) {
                faults << QStringLiteral("%1 (%2) overlaps %3 (%4)")
                              .arg(nameOf(laidOut[i]), describe(laidOut[i]->geometry()), nameOf(laidOut[j]),
                                   describe(laidOut[j]->geometry()));
            }
        }
    }
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isVisibleTo(parent) || child->isWindow()) {
            continue;
        }
        if (!parent->rect().contains(child->geometry())) {
            faults << QStringLiteral("%1 (%2) lies outside %3 (%4)")
                          .arg(nameOf(child), describe(child->geometry()), nameOf(parent), describe(parent->rect()));
        }
        if (isContainer(child)) {
            checkInside(child, faults);
        }
    }
}

QList<QAbstractItemView *> gridsOf(QWidget *window)
{
    QList<QAbstractItemView *> grids;
    const auto views = window->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        // Not the parts of another view (a grid's title bars) nor a combo box's drop-down list.
        if (view->isVisibleTo(window) && !qobject_cast<QAbstractItemView *>(view->parentWidget())
            && view->window() == window) {
            grids << view;
        }
    }
    return grids;
}

// With VINTREL_SCREENSHOT_DIR set (and a window system in place of the offscreen platform), each
// window is kept as <name>.png as it opens, for a person to look at.
void keepScreenshot(QWidget &window, const char *name)
{
    const QString folder = qEnvironmentVariable("VINTREL_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    // What the window does when it becomes active (lists loaded, texts set) is part of the picture.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    settle(&window);
    window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

class WindowSizesTest : public DemoProgramTest
{
protected:
    WindowSizesTest()
        : DemoProgramTest(QStringLiteral("1201"))
    { }
};

// Each window opens at its designed size, where every control keeps its own minimum (no text cut), and
// fits a 1280 by 800 screen; it has a minimum size, below which it does not shrink and at which every control keeps its
// own minimum, inside its frame and clear of the others; and every list or grid it shows grows when the window does.
TEST_F(WindowSizesTest, everyWindowHasAMinimumSizeAtWhichNothingIsCutOrCoveredAndItsGridsGrow)
{
    signIn();
    for (const Opening &opening : programWindows()) {
        SCOPED_TRACE(opening.name);
        ui::Form &form = opening.open();
        ASSERT_TRUE(form.isLoaded());
        const bool designed = form.testAttribute(Qt::WA_Resized);
        const QSize designedSize = form.size();
        form.show();
        settle(&form);
        keepScreenshot(form, opening.name);
        QStringList asOpened;
        checkInside(&form, asOpened);
        EXPECT_TRUE(asOpened.isEmpty()) << "as opened:\n" << asOpened.join(QLatin1Char('\n')).toStdString();
        if (designed) {
            EXPECT_EQ(form.size(), designedSize.expandedTo(form.minimumSize()))
                << "opens at its designed size, or larger where its controls need it";
        }
        const QSize minimum = form.minimumSize();
        ASSERT_GT(minimum.width(), 0);
        ASSERT_GT(minimum.height(), 0);
        // On a 1280 by 800 screen, with room for the window's title bar, every window fits whole.
        EXPECT_LE(form.width(), Screen.width()) << "opens no wider than the screen";
        EXPECT_LE(form.height(), Screen.height() - TitleBar) << "opens no taller than the screen";
        EXPECT_LE(minimum.width(), Screen.width());
        EXPECT_LE(minimum.height(), Screen.height() - TitleBar);
        EXPECT_LE(minimum.width(), form.width());
        EXPECT_LE(minimum.height(), form.height());

        form.resize(1, 1);
        settle(&form);
        EXPECT_EQ(form.size(), minimum) << "shrinks no further than its minimum";
        QStringList faults;
        checkInside(&form, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

        const QList<QAbstractItemView *> grids = gridsOf(&form);
        QList<QSize> before;
        int heights = 0;
        for (QAbstractItemView *grid : grids) {
            before << grid->size();
            heights += grid->height();
        }
        form.resize(minimum + QSize(200, 150));
        settle(&form);
        int grown = 0;
        for (int i = 0; i < grids.size(); ++i) {
            EXPECT_GT(grids[i]->width(), before[i].width())
                << nameOf(grids[i]).toStdString() << " widens with the window";
            grown += grids[i]->height();
        }
        if (!grids.isEmpty()) {
            EXPECT_GT(grown, heights) << "the lists grow taller with the window";
        }
        form.forceUnload();
    }
}

} // namespace
