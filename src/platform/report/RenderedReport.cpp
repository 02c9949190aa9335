// Laying a rendered body out in pages and painting them with the running header and page numbers.
#include "platform/report/RenderedReport.h"

#include "platform/value/Format.h"
#include "platform/report/ReportError.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>

namespace report {

namespace {

// Bands above and below the body, in layout units.
constexpr double HeaderBand = 0.35 * RenderedReport::UnitsPerInch;
constexpr double FooterBand = 0.35 * RenderedReport::UnitsPerInch;

const char *const DefaultStyle = "body { font-family: 'DejaVu Sans'; font-size: 8pt; }"
                                 "th { background-color: #d9d9d9; font-weight: bold; }"
                                 "h1 { font-size: 14pt; }"
                                 "h2 { font-size: 11pt; }"
                                 "h3 { font-size: 9pt; }";

// Text is measured as on a 96 dpi device whatever the screen, so pages break the same way on
// every workstation and on paper.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(RenderedReport::UnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont bandFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(bold);
    return font;
}

} // namespace

RenderedReport::RenderedReport(const QString &title, const QString &hospitalName, const QPageLayout &page,
                               const QString &html, const std::vector<GroupNode> &groups, const QDateTime &printedOn)
    : m_title(title)
    , m_hospitalName(hospitalName)
    , m_page(page)
    , m_printedOn(printedOn)
    , m_document(std::make_unique<QTextDocument>())
{
    m_document->documentLayout()->setPaintDevice(layoutDevice());
    m_document->setUseDesignMetrics(true);
    m_document->setDocumentMargin(0);
    m_document->setDefaultStyleSheet(QString::fromLatin1(DefaultStyle));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    m_document->setDefaultFont(font);
    m_document->setHtml(html);
    m_document->setPageSize(bodyRect().size());
    m_groups = placeGroups(groups);
}

RenderedReport::~RenderedReport() = default;

int RenderedReport::pageCount() const
{
    return m_document->pageCount();
}

QSizeF RenderedReport::paperSize() const
{
    return m_page.fullRect(QPageLayout::Inch).size() * UnitsPerInch;
}

QRectF RenderedReport::bodyRect() const
{
    const QMarginsF margins = m_page.margins(QPageLayout::Inch) * UnitsPerInch;
    const QSizeF paper = paperSize();
    return QRectF(margins.left(), margins.top() + HeaderBand, paper.width() - margins.left() - margins.right(),
                  paper.height() - margins.top() - margins.bottom() - HeaderBand - FooterBand);
}

QString RenderedReport::plainText() const
{
    return m_document->toPlainText();
}

std::vector<PagedGroup> RenderedReport::placeGroups(const std::vector<GroupNode> &groups) const
{
    // The page of each anchor: where the block holding it starts.
    QHash<QString, int> pages;
    const double pageHeight = bodyRect().height();
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (names.isEmpty()) {
                continue;
            }
            const int page = int(layout->blockBoundingRect(block).top() / pageHeight);
            for (const QString &name : names) {
                pages.insert(name, page);
            }
        }
    }
    std::function<std::vector<PagedGroup>(const std::vector<GroupNode> &)> place
        = [&](const std::vector<GroupNode> &nodes) {
              std::vector<PagedGroup> placed;
              placed.reserve(nodes.size());
              for (const GroupNode &node : nodes) {
                  placed.push_back(PagedGroup {node.label, pages.value(node.anchor, 0), place(node.children)});
              }
              return placed;
          };
    return place(groups);
}

void RenderedReport::paintPage(QPainter &painter, int page) const
{
    const QSizeF paper = paperSize();
    const QRectF body = bodyRect();
    const int pages = pageCount();
    const QColor ink(Qt::black);

    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);

    // Running header: hospital and report on the left, the time printed on the right.
    const QRectF header(body.left(), body.top() - HeaderBand, body.width(), HeaderBand - 6);
    painter.setPen(ink);
    painter.setFont(bandFont(true));
    const QString heading = m_hospitalName.isEmpty() ? m_title : m_hospitalName + QStringLiteral(" \u2014 ") + m_title;
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, heading);
    painter.setFont(bandFont(false));
    painter.drawText(
        header, Qt::AlignRight | Qt::AlignBottom,
        QStringLiteral("Printed %1 %2").arg(format::mmddyyyy(m_printedOn.date()), format::hhmmAMPM(m_printedOn)));
    painter.setPen(QPen(ink, 0.75));
    painter.drawLine(QPointF(body.left(), body.top() - 4), QPointF(body.right(), body.top() - 4));

    // Page number below the body.
    const QRectF footer(body.left(), body.bottom() + 4, body.width(), FooterBand - 4);
    painter.drawLine(QPointF(body.left(), body.bottom() + 3), QPointF(body.right(), body.bottom() + 3));
    painter.setFont(bandFont(false));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));

    // The body's slice for this page.
    painter.translate(body.left(), body.top() - page * body.height());
    const QRectF slice(0, page * body.height(), body.width(), body.height());
    m_document->drawContents(&painter, slice);
    painter.restore();
}

void RenderedReport::printTo(QPagedPaintDevice &device, const std::function<bool(int page)> &pageDone) const
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        printer->setFullPage(true);
    }
    device.setPageLayout(QPageLayout(m_page.pageSize(), m_page.orientation(), QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) {
        throw ReportError(QStringLiteral("The report \"%1\" could not be sent to the printer or file.").arg(m_title));
    }
    const double scale = device.logicalDpiX() / UnitsPerInch;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page);
        painter.restore();
        if (pageDone && !pageDone(page)) {
            break;
        }
    }
    painter.end();
}

void RenderedReport::exportPdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Vintrel"));
    writer.setResolution(300);
    printTo(writer);
    if (!QFileInfo(path).isFile()) {
        throw ReportError(QStringLiteral("The report \"%1\" could not be written to %2.").arg(m_title, path));
    }
}

} // namespace report
