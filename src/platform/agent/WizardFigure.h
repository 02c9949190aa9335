// The wizard figure: a robed wizard with a staff, shaped to its outline.
#pragma once

#include "platform/agent/CharacterPart.h"

namespace agent {

class WizardFigure : public CharacterPart
{
    Q_OBJECT

public:
    explicit WizardFigure(QWidget *host);
    QSize sizeHint() const override { return QSize(112, 144); }

signals:
    void clicked();

protected:
    void paint(QPainter &painter) override;
    QString look() const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace agent
