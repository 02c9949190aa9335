// The wait for another workstation's lock: nothing shown at first, then the waiting window with Cancel;
// Cancel or the limit gives up (only Cancel as the user's own), and the window goes when the wait ends.
#include "platform/ui/LockWaitFeedback.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::LockWaitFeedback;

TEST(LockWaitFeedback, ShowsTheWaitAfterAMomentAndCancelGivesUp)
{
    LockWaitFeedback feedback;
    EXPECT_TRUE(feedback.waiting(10));
    EXPECT_TRUE(feedback.waiting(LockWaitFeedback::ShowAfterMs - 10));
    EXPECT_EQ(feedback.window(), nullptr);

    EXPECT_TRUE(feedback.waiting(LockWaitFeedback::ShowAfterMs));
    QDialog *window = feedback.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    ASSERT_NE(window->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(window->findChild<QLabel *>()->text(),
              QStringLiteral("Waiting for another workstation to finish saving…"));

    QPushButton *cancel = window->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(feedback.waiting(LockWaitFeedback::ShowAfterMs + 100));
    EXPECT_TRUE(feedback.cancelledByUser());

    feedback.ended();
    EXPECT_EQ(feedback.window(), nullptr);
    // The next wait starts afresh.
    EXPECT_TRUE(feedback.waiting(10));
    feedback.ended();
}

TEST(LockWaitFeedback, GivesUpAfterTheLimit)
{
    LockWaitFeedback feedback;
    EXPECT_TRUE(feedback.waiting(LockWaitFeedback::GiveUpMs - 100));
    EXPECT_FALSE(feedback.waiting(LockWaitFeedback::GiveUpMs));
    EXPECT_FALSE(feedback.cancelledByUser());
    feedback.ended();
    EXPECT_EQ(feedback.window(), nullptr);
}

} // namespace
