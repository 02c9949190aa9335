// A part of the character (its figure, its speech balloon): a child widget of the window area the
// character lives in, shaped to what it paints, so it needs no compositor and no window of its own.
// Each look of the part (a text, a focus ring) is drawn once and kept: showing, hiding and speaking
// again copy the kept drawing instead of drawing it anew.
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace agent {

class CharacterPart : public QWidget
{
public:
    explicit CharacterPart(QWidget *host);

    // Paints what lies beneath the part within `area` (in the host's coordinates, as the painter is
    // set up): the host's own painting there, which must cover the area. Given it, the part keeps its
    // drawing together with what lies beneath and is opaque, so its showing repaints the part alone;
    // without it the host is painted beneath the part first.
    using Backdrop = std::function<void(QPainter &painter, const QRect &area)>;
    void setBackdrop(Backdrop backdrop);

    // How many times the part was drawn (to shape it or to keep a drawing), for tests.
    int drawCount() const { return m_draws; }

protected:
    // Paints the part; what it leaves unpainted is see-through and lets clicks through.
    virtual void paint(QPainter &painter) = 0;
    // What the drawing shows besides the part's size (a text, where a tail points, a focus ring):
    // drawings are kept under it, so two looks that draw differently must differ here.
    virtual QString look() const = 0;
    // Shapes the widget to what paint() draws; call after anything that changes the drawing.
    void updateShape();
    // Forgets every kept drawing (the palette or the font changed what every look draws).
    void forgetDrawings();

    void paintEvent(QPaintEvent *event) override;
    // A new size shapes the widget again; the size it was last shaped at does not.
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Shape
    {
        QString look;
        QSize size;
        QRegion region;
    };
    struct Drawing
    {
        QString look;
        QSize size;
        qreal ratio = 1;
        // Where the part stood in the host, and the host's size, when a backdrop was drawn with it.
        QRect place;
        QSize hostSize;
        QPixmap picture;
    };

    const QRegion &shape();
    const QPixmap &drawing();
    void begin(QPainter &painter);

    Backdrop m_backdrop;
    QSize m_shapedSize;
    // The most recently used first; a few looks are kept (a spoken announcement repeats its texts).
    std::vector<Shape> m_shapes;
    std::vector<Drawing> m_drawings;
    int m_draws = 0;
};

} // namespace agent
