// The wizard figure: a frameless, always-on-top picture of a robed wizard with a staff.
#pragma once

#include "platform/agent/FloatingWindow.h"

namespace agent {

class WizardFigure : public FloatingWindow
{
    Q_OBJECT

public:
    WizardFigure();
    QSize sizeHint() const override { return QSize(112, 144); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace agent
