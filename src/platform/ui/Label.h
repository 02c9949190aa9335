// A label that raises Click, DblClick and MouseMove, for windows whose labels act.
#pragma once

#include <QLabel>

namespace ui {

class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();
    void DblClick();
    // The pointer moves over the label: the buttons held (1 left, 2 right, 4 middle), the shift
    // state (1 Shift, 2 Ctrl, 4 Alt) and the position in twips within the label.
    void MouseMove(int button, int shift, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace ui
