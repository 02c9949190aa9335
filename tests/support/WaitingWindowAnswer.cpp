// The waiting window of a lock wait answered through the window system.
#include "support/WaitingWindowAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

WaitingWindowAnswer::WaitingWindowAnswer(Answer answer, std::function<void()> afterwards)
    : m_answer(answer)
    , m_afterwards(std::move(afterwards))
{
    // This object's window becomes the program's lock-wait observer; the one it replaces is kept
    // and put back on destruction, after the filter is removed.
    m_before = db::LockWaitObserver::install(&m_feedback);
    // An application-wide filter sees every object's events, the waiting window's Show among them.
    qApp->installEventFilter(this);
}

WaitingWindowAnswer::~WaitingWindowAnswer()
{
    qApp->removeEventFilter(this);
    db::LockWaitObserver::install(m_before);
}

bool WaitingWindowAnswer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == m_feedback.window()) {
        // Only the waiting window's own timers fire while it waits: the answer comes from one of them.
        auto *timer = new QTimer(m_feedback.window());
        timer->setSingleShot(true);
        QDialog *window = m_feedback.window();
        connect(timer, &QTimer::timeout, window, [this, window] { answer(window); });
        // A single shot 20 ms after the show, parented to the window so it goes with it; the
        // filter returns false so the window still shows.
        timer->start(20);
    }
    return false;
}

void WaitingWindowAnswer::answer(QDialog *window)
{
    ++m_answered;
    QWindow *handle = window->windowHandle();
    switch (m_answer) {
    case Answer::ClickCancel: {
        // The window's first push button is clicked at its centre, mapped into window coordinates
        // and sent through the window handle.
        const QPushButton *cancel = window->findChild<QPushButton *>();
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, cancel->mapTo(window, cancel->rect().center()));
        break;
    }
    case Answer::PressEscape:
        QTest::keyClick(handle, Qt::Key_Escape);
        break;
    case Answer::PressSpace:
        QTest::keyClick(handle, Qt::Key_Space);
        break;
    }
    if (m_afterwards) {
        m_afterwards();
    }
}
