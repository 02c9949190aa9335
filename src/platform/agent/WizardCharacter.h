// The wizard: a character of our own drawing, playing its requests from a queue on a timer.
#pragma once

#include "platform/agent/Character.h"

#include <QPoint>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>

namespace agent {

class SpeechBalloon;
class WizardFigure;

class WizardCharacter : public Character
{
public:
    WizardCharacter();
    ~WizardCharacter() override;

    void MoveTo(int x, int y) override;
    void Show() override;
    void Speak(const QString &text) override;
    void Hide() override;
    void Stop() override;
    bool isBusy() const override;
    bool isVisible() const override;

    // Ends the request under way now, as its timer would, and starts the next one.
    void finishCurrentRequest();
    // The figure and the balloon, for looking at them.
    const QWidget *figure() const;
    const QWidget *balloon() const;
    QString balloonText() const;

private:
    struct Request
    {
        enum Kind { Move, Show, Speak, Hide } kind;
        QPoint position;
        QString text;
    };

    void enqueue(Request request);
    void startNext();
    void placeBalloon();

    std::unique_ptr<WizardFigure> m_figure;
    std::unique_ptr<SpeechBalloon> m_balloon;
    std::deque<Request> m_queue;
    std::optional<Request> m_current;
    QTimer m_timer;
};

} // namespace agent
