// The flat button: flat until the pointer is over it, with a caption and/or a picture. A button with
// only a picture draws its face from a picture of it rendered once per look (its state, size,
// colours), so a button that flashes between two colours renders its face twice and then only copies.
#pragma once

#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <vector>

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
    // How many times a face was rendered (for tests).
    int renderCount() const { return m_renders; }

signals:
    void Click();
    // The pointer moves over the button: the buttons held (1 left, 2 right, 4 middle), the shift
    // state (1 Shift, 2 Ctrl, 4 Alt) and the position in twips within the button.
    void MouseMove(int button, int shift, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Face
    {
        QStyleOptionToolButton look;
        qreal ratio = 1;
        QPixmap picture;
    };

    void updateStyle();
    const QPixmap &face(const QStyleOptionToolButton &look);

    QPixmap m_picture;
    // The faces rendered last, newest first.
    std::vector<Face> m_faces;
    int m_renders = 0;
};

} // namespace ui
