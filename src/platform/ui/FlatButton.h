// The flat button: flat until the pointer is over it, with a caption and/or a picture.
#pragma once

#include <QToolButton>

namespace ui {

class FlatButton : public QToolButton
{
    Q_OBJECT

public:
    explicit FlatButton(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // &HBBGGRR colours.
    void setBackColor(quint32 color);
    void setForeColor(quint32 color);

signals:
    void Click();
    // The pointer moves over the button: the buttons held (1 left, 2 right, 4 middle), the shift
    // state (1 Shift, 2 Ctrl, 4 Alt) and the position in twips within the button.
    void MouseMove(int button, int shift, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateStyle();

    QPixmap m_picture;
};

} // namespace ui
