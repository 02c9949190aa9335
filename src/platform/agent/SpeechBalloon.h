// The character's speech balloon: a rounded box with a tail towards the character.
#pragma once

#include "platform/agent/FloatingWindow.h"

namespace agent {

class SpeechBalloon : public FloatingWindow
{
    Q_OBJECT

public:
    SpeechBalloon();

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The tail points up (the balloon stands below the character) or down.
    void setTailUp(bool up);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;

    QString m_text;
    bool m_tailUp = false;
};

} // namespace agent
