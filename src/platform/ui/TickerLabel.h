// A one-line caption whose text changes several times a second (an alert's ticker typing its text one
// character at a time). The whole text is rendered once into a picture and each beginning of it is
// drawn from that picture, so a new text costs no text layout, and a change repaints only the part of
// the caption that the old and the new text cover. Given what lies beneath it (its backdrop), the
// caption paints that itself, from a picture of it kept for the caption's place, and is opaque: a
// change then repaints the caption alone, and not the window under it as well.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

class TickerLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TickerLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The whole text the ticker types: every text it shows that is a beginning of it is drawn from the
    // one picture of it.
    void setWholeText(const QString &text);
    Qt::Alignment alignment() const { return m_alignment; }
    // Left, right or centred, always centred vertically.
    void setAlignment(Qt::Alignment alignment);
    // Paints what lies beneath the caption within `area` (in the parent's coordinates, as the
    // painter is set up): the parent's own painting there, which must cover the area. An empty one
    // leaves the caption transparent.
    using Backdrop = std::function<void(QPainter &painter, const QRect &area)>;
    void setBackdrop(Backdrop backdrop);

    QSize sizeHint() const override;
    // How many times the text was laid out and rendered into its picture (for tests).
    int renderCount() const { return m_renders; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The picture holds a text that starts with `text`, rendered at the widget's present look.
    void ensureRendered(const QString &text);
    // Where `text` lies in the widget (its picture must cover it).
    QRect textRect(const QString &text) const;
    void invalidate();
    // The picture of what lies beneath the caption at its present place.
    const QPixmap &ground();

    QString m_text;
    QString m_whole;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    // The text rendered, its picture, and the width of each of its beginnings (0 to every character).
    QString m_rendered;
    QPixmap m_picture;
    std::vector<int> m_widths;
    bool m_valid = false;
    int m_renders = 0;
    Backdrop m_backdrop;
    QPixmap m_ground;
    // Where the caption stood in its parent, and the parent's size, when its ground was painted.
    QRect m_groundPlace;
    QSize m_groundParent;
};

} // namespace ui
