// Measuring bands and setting their texts on any device: screen, printer or PDF.
#include "platform/report/BandPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

// Texts are measured as on a 96 dpi device whatever the screen or printer, so pages break and
// texts fit the same way on every workstation and on paper.
QPaintDevice *layoutDevice()
{
    // The image is built once, on first use. 96 / 0.0254 ≈ 3779.5, which rounds to 3780 dots per
    // meter on both axes.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(BandPainter::UnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Layout units between a cell's side and its text, at least: columns never run together.
constexpr double MinimumInset = 3;

// Measured widths kept per font before the cache starts again.
constexpr qsizetype WidthCacheLimit = 200000;

// This is the single-character ellipsis, used when even eliding leaves no text.
const QChar Ellipsis(0x2026);

} // namespace

BandPainter::BandPainter()
{
    // Registering the default style first makes index 0 the 8-point regular font, which layout()
    // relies on through m_fonts.front().
    font(TextStyle());
}

int BandPainter::font(const TextStyle &style)
{
    // Fonts are matched with QFont equality, so equal styles share one index and one set of
    // measured widths.
    QFont wanted(QStringLiteral("DejaVu Sans"));
    wanted.setPointSizeF(style.size.value_or(8));
    wanted.setBold(style.bold.value_or(false));
    wanted.setItalic(style.italic.value_or(false));
    wanted.setHintingPreference(QFont::PreferNoHinting);
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].font == wanted) {
            return int(i);
        }
    }
    Font added;
    added.font = wanted;
    const QFontMetricsF metrics(wanted, layoutDevice());
    added.ascent = metrics.ascent();
    added.height = metrics.lineSpacing();
    // Only characters 32 to 126 are measured; textWidth never reads the other slots.
    for (char16_t c = 32; c < 127; ++c) {
        added.ascii[c] = metrics.horizontalAdvance(QChar(c));
    }
    m_fonts.push_back(added);
    return int(m_fonts.size() - 1);
}

BandLayout BandPainter::layout(const BandDefinition &band, const std::vector<std::pair<double, double>> &spans,
                               const std::vector<TextStyle> &styles, double padding)
{
    BandLayout layout;
    // Points become layout units through × 96 / 72; for example, 3 points gives 4 units.
    layout.padTop = band.padTop * UnitsPerInch / 72;
    layout.padBottom = band.padBottom * UnitsPerInch / 72;
    layout.padding = band.padding.value_or(padding) * UnitsPerInch / 72;
    // The inset is never below 3 units, even when the padding is 0.
    layout.inset = std::max(layout.padding, MinimumInset);
    layout.lines = band.lines;
    // A band without cells takes its height from the default font. With cells, only the cells' own
    // fonts count, so the starting values are zeroed.
    double ascent = m_fonts.front().ascent;
    double lineHeight = m_fonts.front().height;
    if (!spans.empty()) {
        ascent = 0;
        lineHeight = 0;
    }
    for (size_t c = 0; c < spans.size(); ++c) {
        CellLayout cell;
        cell.x = spans[c].first;
        cell.width = spans[c].second;
        // styles is indexed like spans, so it needs at least as many entries.
        cell.font = font(styles[c]);
        cell.align = styles[c].align.value_or(Qt::AlignLeft);
        cell.shade = styles[c].shade.value_or(QColor());
        ascent = std::max(ascent, m_fonts[size_t(cell.font)].ascent);
        lineHeight = std::max(lineHeight, m_fonts[size_t(cell.font)].height);
        layout.cells.push_back(cell);
    }
    layout.lineHeight = lineHeight;
    layout.baseline = layout.padTop + layout.padding + ascent;
    // For example, padTop 0, padding 2 points (2.67 units), 2 lines of height 12 and padBottom 0
    // give 0 + 5.33 + 24 + 0 = 29.33 units.
    layout.height = layout.padTop + 2 * layout.padding + band.lines * lineHeight + layout.padBottom;
    return layout;
}

BandLayout BandPainter::space(double height)
{
    BandLayout layout;
    layout.height = height;
    return layout;
}

double BandPainter::textWidth(int font, const QString &text)
{
    Font &entry = m_fonts[size_t(font)];
    double sum = 0;
    bool plain = true;
    for (const QChar c : text) {
        // A single character outside 32 to 126 sends the whole text to the per-font cache and a
        // full measurement.
        if (c.unicode() < 32 || c.unicode() >= 127) {
            plain = false;
            break;
        }
        sum += entry.ascii[c.unicode()];
    }
    if (plain) {
        return sum;
    }
    const auto found = entry.widths.constFind(text);
    if (found != entry.widths.constEnd()) {
        return *found;
    }
    // The cache is emptied all at once when it fills, which bounds memory on long reports with
    // many distinct texts.
    if (entry.widths.size() >= WidthCacheLimit) {
        entry.widths.clear();
    }
    const double width = QFontMetricsF(entry.font, layoutDevice()).horizontalAdvance(text);
    entry.widths.insert(text, width);
    return width;
}

void BandPainter::useFont(QPainter &painter, int font)
{
    // A different painter may sit on a device of another resolution, so its dpi is read again and
    // no font is assumed to be set on it.
    if (m_painter != &painter) {
        m_painter = &painter;
        m_dpi = painter.device()->logicalDpiY();
        m_font = -1;
    }
    if (m_font == font) {
        return;
    }
    Font &entry = m_fonts[size_t(font)];
    // The painter is scaled to layout units, so the device's own resolution is taken out again.
    if (entry.deviceDpi != m_dpi) {
        entry.deviceFont = entry.font;
        // For example, an 8-point font on a 600 dpi printer is set at 8 × 96 / 600 = 1.28 points,
        // because the painter's scale enlarges it back.
        entry.deviceFont.setPointSizeF(entry.font.pointSizeF() * UnitsPerInch / m_dpi);
        entry.deviceDpi = m_dpi;
    }
    painter.setFont(entry.deviceFont);
    m_font = font;
}

void BandPainter::paint(QPainter &painter, const BandLayout &band, double top, const QStringList &texts)
{
    // Forgetting the last painter makes the first useFont set the font again, even on the same
    // painter, whose font may have changed between calls.
    m_painter = nullptr;
    const double cellsTop = top + band.padTop;
    // Shading covers the cells only, not the space above or below them.
    const double cellsHeight = band.height - band.padTop - band.padBottom;
    for (size_t c = 0; c < band.cells.size(); ++c) {
        const CellLayout &cell = band.cells[c];
        if (cell.shade.isValid()) {
            painter.fillRect(QRectF(cell.x, cellsTop, cell.width, cellsHeight), cell.shade);
        }
        // value() gives an empty string past the end of the list, so cells without a text stay
        // blank apart from their shade.
        const QString text = texts.value(qsizetype(c));
        if (text.isEmpty()) {
            continue;
        }
        if (band.lines > 1) {
            paintWrapped(painter, band, cell, top, text);
        } else {
            paintLine(painter, cell.font, cell.x + band.inset, cell.width - 2 * band.inset, top + band.baseline,
                      cell.align, text);
        }
    }
}

void BandPainter::paintText(QPainter &painter, int font, const QRectF &box, Qt::Alignment align, const QString &text)
{
    m_painter = nullptr;
    const Font &entry = m_fonts[size_t(font)];
    const double baseline = box.top() + (box.height() - entry.height) / 2 + entry.ascent;
    paintLine(painter, font, box.left(), box.width(), baseline, align, text);
}

void BandPainter::paintLine(QPainter &painter, int font, double left, double width, double baseline,
                            Qt::Alignment align, const QString &given)
{
    // Line breaks and tabs in a one-line text are blanks.
    QString text = given;
    // The text is copied only when it holds control characters.
    if (std::any_of(given.cbegin(), given.cend(), [](QChar c) { return c.unicode() < 32; })) {
        for (QChar &c : text) {
            if (c.unicode() < 32) {
                c = QLatin1Char(' ');
            }
        }
    }
    const double natural = textWidth(font, text);
    useFont(painter, font);
    // For example, with a width of 100 and a text of 60, right alignment starts at left + 40 and
    // centering at left + 20.
    if (natural <= width) {
        double x = left;
        if (align & Qt::AlignRight) {
            x = left + width - natural;
        } else if (align & Qt::AlignHCenter) {
            x = left + (width - natural) / 2;
        }
        painter.drawText(QPointF(x, baseline), text);
        return;
    }
    // Too wide: narrowed a little, or narrowed as far as it goes and cut.
    QString shown = text;
    double shownWidth = natural;
    // With a width of 80 and a text of 100, the ratio 0.8 only narrows it. With a width of 50, the
    // ratio 0.5 is below 0.65, so the text is elided to 50 / 0.65 ≈ 77 units and then narrowed to
    // 50.
    if (width / natural < NarrowestText) {
        shown = QFontMetricsF(m_fonts[size_t(font)].font, layoutDevice())
                    .elidedText(text, Qt::ElideRight, std::max(width, 1.0) / NarrowestText);
        // The elided text can come back empty when not even one character fits, so a bare ellipsis
        // is shown instead.
        if (shown.isEmpty()) {
            shown = Ellipsis;
        }
        shownWidth = textWidth(font, shown);
    }
    // The divisor is at least 1, so an empty width cannot divide by zero, and min keeps the ratio
    // at or below 1, so text is never widened.
    const double ratio = std::min(1.0, width / std::max(shownWidth, 1.0));
    // The scale is restored afterwards so it does not carry into the next cell.
    painter.save();
    painter.translate(left, baseline);
    painter.scale(ratio, 1);
    painter.drawText(QPointF(0, 0), shown);
    painter.restore();
}

QStringList BandPainter::wrap(int font, const QString &text, double width)
{
    QStringList lines;
    QString line;
    // The text is split on spaces only, with empty parts dropped, so runs of spaces collapse while
    // tabs and line breaks stay inside words.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is always placed, even when it alone is wider than the width.
        if (!line.isEmpty() && textWidth(font, longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty text still gives one empty line, so the result is never an empty list.
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
    }
    return lines;
}

void BandPainter::paintWrapped(QPainter &painter, const BandLayout &band, const CellLayout &cell, double top,
                               const QString &text)
{
    const double width = cell.width - 2 * band.inset;
    // Words on lines as wide as the cell, narrowed a little when that saves a line.
    QStringList lines = wrap(cell.font, text, width);
    double ratio = 1;
    // A width of 90 is tried as 100, 112.5 and about 138.5 in turn, stopping at the first that
    // fits the band's lines. The chosen ratio later squeezes those wider lines back into 90.
    for (double narrower : {0.9, 0.8, NarrowestText}) {
        if (lines.size() <= band.lines) {
            break;
        }
        ratio = narrower;
        lines = wrap(cell.font, text, width / ratio);
    }
    if (lines.size() > band.lines) {
        // What does not fit goes on the last line, which is then narrowed or cut.
        const QStringList rest = lines.mid(band.lines - 1);
        lines = lines.mid(0, band.lines - 1);
        lines << rest.join(QLatin1Char(' '));
    }
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const double baseline = top + band.baseline + double(l) * band.lineHeight;
        // Lines other than the last were wrapped for the narrowed width, so they are drawn
        // left-aligned at the same ratio. The last line goes through paintLine, which aligns it
        // and cuts it if needed.
        if (ratio < 1 && l < lines.size() - 1) {
            useFont(painter, cell.font);
            painter.save();
            painter.translate(cell.x + band.inset, baseline);
            painter.scale(ratio, 1);
            painter.drawText(QPointF(0, 0), lines[l]);
            painter.restore();
        } else {
            paintLine(painter, cell.font, cell.x + band.inset, width, baseline, cell.align, lines[l]);
        }
    }
}

} // namespace report
