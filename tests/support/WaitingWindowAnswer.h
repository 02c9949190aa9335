// The waiting window of a lock wait answered as a user answers it: when the window shows, a click on
// Cancel, Esc or Space goes to it through the window system (the way real input comes), then the
// test's own step follows at once (the other workstation finishing, say). While alive it is the
// program's lock-wait observer, the production waiting window.
#pragma once

#include "platform/ui/LockWaitFeedback.h"

#include <QObject>
#include <functional>

class WaitingWindowAnswer : public QObject
{
public:
    enum class Answer { ClickCancel, PressEscape, PressSpace };

    explicit WaitingWindowAnswer(Answer answer, std::function<void()> afterwards = {});
    ~WaitingWindowAnswer() override;
    WaitingWindowAnswer(const WaitingWindowAnswer &) = delete;
    WaitingWindowAnswer &operator=(const WaitingWindowAnswer &) = delete;

    // How many times the waiting window showed and was answered.
    int answered() const { return m_answered; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(QDialog *window);

    ui::LockWaitFeedback m_feedback;
    db::LockWaitObserver *m_before = nullptr;
    Answer m_answer;
    std::function<void()> m_afterwards;
    int m_answered = 0;
};
