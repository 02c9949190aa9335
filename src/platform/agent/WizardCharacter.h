// The wizard: a character of our own drawing, playing its requests from a queue on a timer, inside
// the window area it is given.
#pragma once

#include "platform/agent/Character.h"
#include "platform/agent/CharacterPart.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <optional>

namespace agent {

class SpeechBalloon;
class WizardFigure;

// The figure and its balloon are child widgets of the host: positions are the host's, the host's
// other windows cover them, and they stay inside the host, clear of the widgets it names.
class WizardCharacter
    : public QObject
    , public Character
{
public:
    explicit WizardCharacter(QWidget *host);
    ~WizardCharacter() override;

    // Widgets of the host the figure and the balloon never cover (hidden ones too: their place stays
    // theirs).
    void setKeepClear(const QList<QWidget *> &widgets);
    // What the host paints beneath the figure and the balloon (see CharacterPart::setBackdrop).
    void setBackdrop(const CharacterPart::Backdrop &backdrop);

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Request
    {
        enum Kind { Move, Show, Speak, Hide } kind;
        QPoint position;
        QString text;
    };

    void enqueue(Request request);
    void startNext();
    // Puts the figure at a place inside the host and clear of the kept widgets, as near as can be.
    void placeFigure(QPoint wanted);
    // Puts the balloon, saying `text`, where it covers nothing kept clear.
    void placeBalloon(const QString &text);
    bool isClear(const QRect &rect) const;

    QPointer<QWidget> m_host;
    QList<QPointer<QWidget>> m_keepClear;
    QPoint m_wanted;
    // Children of the host, which may delete them first.
    QPointer<WizardFigure> m_figure;
    QPointer<SpeechBalloon> m_balloon;
    std::deque<Request> m_queue;
    std::optional<Request> m_current;
    QTimer m_timer;
};

} // namespace agent
