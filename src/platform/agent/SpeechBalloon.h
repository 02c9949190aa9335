// The character's speech balloon: a rounded box with a tail towards the character.
#pragma once

#include "platform/agent/CharacterPart.h"

namespace agent {

class SpeechBalloon : public CharacterPart
{
    Q_OBJECT

public:
    explicit SpeechBalloon(QWidget *host);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    // The size the balloon takes for `text`.
    QSize sizeFor(const QString &text) const;
    // Text, tail (up: the balloon stands below the character) and place at once, also for a balloon on
    // show for the next sentence: shaped once, for the look it then has, and the window repaints only
    // around it.
    void say(const QString &text, bool tailUp, const QRect &place);

protected:
    void paint(QPainter &painter) override;
    QString look() const override;
    void changeEvent(QEvent *event) override;

private:
    QRect textRect() const;

    QString m_text;
    bool m_tailUp = false;
    // The size the text was last measured at (laying out a wrapped text is not free), and for which text.
    mutable QString m_measured;
    mutable QSize m_measuredSize;
};

} // namespace agent
