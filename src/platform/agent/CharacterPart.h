// A part of the character (its figure, its speech balloon): a child widget of the window area the
// character lives in, shaped to what it paints, so it needs no compositor and no window of its own.
#pragma once

#include <QWidget>

class QPainter;

namespace agent {

class CharacterPart : public QWidget
{
public:
    explicit CharacterPart(QWidget *host);

protected:
    // Paints the part; what it leaves unpainted is see-through and lets clicks through.
    virtual void paint(QPainter &painter) = 0;
    // Shapes the widget to what paint() draws; call after anything that changes the drawing.
    void updateShape();

    void paintEvent(QPaintEvent *event) override;
    // A new size shapes the widget again; the size it was last shaped at does not.
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize m_shapedSize;
};

} // namespace agent
