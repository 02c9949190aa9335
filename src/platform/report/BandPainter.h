// The fonts of a report and the painting of its bands: a band is measured once (its height
// from its largest font), and each cell's text is set on its line, narrowed when it is a little
// too wide for its cell and cut with an ellipsis beyond that, so no row ever grows.
#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/TemplateBody.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QPainter;

namespace report {

class BandPainter
{
public:
    // Layout units per inch: pages are measured and painted in these units.
    static constexpr double UnitsPerInch = 96.0;
    // Text is narrowed to this share of its width at most before it is cut.
    static constexpr double NarrowestText = 0.65;

    BandPainter();

    // The index of the font of a style (8 points, regular, when unset).
    int font(const TextStyle &style);

    // Measures a band whose cells lie at `spans` (x and width each) with their styles
    // (the band's style already applied).
    BandLayout layout(const BandDefinition &band, const std::vector<std::pair<double, double>> &spans,
                      const std::vector<TextStyle> &styles, double padding);
    // A band of empty space.
    static BandLayout space(double height);

    // Paints the band with its top edge at `top` (the painter's units are layout units, its
    // origin the body's left edge).
    void paint(QPainter &painter, const BandLayout &band, double top, const QStringList &texts);
    // One text in the rectangle, on one line, narrowed or cut to fit.
    void paintText(QPainter &painter, int font, const QRectF &box, Qt::Alignment align, const QString &text);

    // The width of a text in a font, in layout units.
    double textWidth(int font, const QString &text);
    // A text's words on lines no wider than `width` (a word wider than that on a line of its own).
    QStringList wrap(int font, const QString &text, double width);

private:
    struct Font
    {
        QFont font;
        double ascent = 0;
        double height = 0;
        // The advance of each ASCII character: most texts are measured by adding these up.
        std::array<double, 128> ascii {};
        // Other texts, measured once.
        QHash<QString, double> widths;
        // The font as painted on a device of `deviceDpi`.
        QFont deviceFont;
        int deviceDpi = 0;
    };

    // Sets the font on the painter unless it is set already.
    void useFont(QPainter &painter, int font);
    void paintLine(QPainter &painter, int font, double left, double width, double baseline, Qt::Alignment align,
                   const QString &text);
    void paintWrapped(QPainter &painter, const BandLayout &band, const CellLayout &cell, double top,
                      const QString &text);

    std::vector<Font> m_fonts;
    // What the painter of the band being painted was last given: its device's resolution and font.
    const QPainter *m_painter = nullptr;
    int m_dpi = 0;
    int m_font = -1;
};

} // namespace report
