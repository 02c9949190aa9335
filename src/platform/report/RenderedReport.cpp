// Paging a report's flow, painting its pages with the running header and page numbers, and
// printing or exporting them.
#include "platform/report/RenderedReport.h"

#include "platform/report/ReportError.h"
#include "platform/report/RowStore.h"
#include "platform/value/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

// Bands above and below the body, in layout units.
constexpr double HeaderBand = 0.35 * RenderedReport::UnitsPerInch;
// Each band is 0.35 inch, taken from the body's height between the margins.
constexpr double FooterBand = 0.35 * RenderedReport::UnitsPerInch;

} // namespace

RenderedReport::RenderedReport(const QString &title, const QString &hospitalName, const QPageLayout &page,
                               const QDateTime &printedOn)
    : m_title(title)
    , m_hospitalName(hospitalName)
    , m_page(page)
    , m_printedOn(printedOn)
    , m_painter(std::make_unique<BandPainter>())
{ }

RenderedReport::~RenderedReport() = default;

void RenderedReport::keep(std::unique_ptr<DatasetResult> dataset)
{
    m_datasets.push_back(std::move(dataset));
}

bool RenderedReport::keepsRowsInFiles() const
{
    // True when any kept dataset holds its rows in files; false when none are kept.
    return std::any_of(m_datasets.cbegin(), m_datasets.cend(), [](const std::unique_ptr<DatasetResult> &dataset) {
        return dataset->rows && dataset->rows->isSpilled();
    });
}

QSizeF RenderedReport::paperSize() const
{
    // The whole sheet in layout units: Letter portrait, 8.5 × 11 inches, becomes 8.5 × 11
    // UnitsPerInch.
    return m_page.fullRect(QPageLayout::Inch).size() * UnitsPerInch;
}

QRectF RenderedReport::bodyRect() const
{
    const QMarginsF margins = m_page.margins(QPageLayout::Inch) * UnitsPerInch;
    const QSizeF paper = paperSize();
    // The body lies inside the margins and between the two bands. With 11 inches of paper and 0.5
    // inch margins, its height is 11 − 1 − 0.7 = 9.3 inches in layout units.
    return QRectF(margins.left(), margins.top() + HeaderBand, paper.width() - margins.left() - margins.right(),
                  paper.height() - margins.top() - margins.bottom() - HeaderBand - FooterBand);
}

void RenderedReport::paginate(const std::vector<FlowGroup> &groups)
{
    // Starts at -1 for each entry; the paging callback writes down the first page on which any
    // piece of the entry lands.
    std::vector<int> entryPages(m_flow.entries.size(), -1);
    m_pages = m_flow.paginate(bodyRect().height(), [&entryPages](int page, const PlacedPiece &piece) {
        int &first = entryPages[size_t(piece.entry)];
        if (first < 0) {
            first = page;
        }
    });

    // The tree, each node on the page its group's first entry went to.
    std::vector<std::vector<size_t>> kids(groups.size());
    std::vector<size_t> roots;
    // A group with a negative parent is a root; any other group joins its parent's children, in
    // input order.
    for (size_t g = 0; g < groups.size(); ++g) {
        (groups[g].parent < 0 ? roots : kids[size_t(groups[g].parent)]).push_back(g);
    }
    // Held in a std::function so that the lambda can call itself for each node's children.
    std::function<std::vector<PagedGroup>(const std::vector<size_t> &)> build = [&](const std::vector<size_t> &nodes) {
        std::vector<PagedGroup> built;
        for (const size_t g : nodes) {
            const qsizetype entry = groups[g].entry;
            // An entry that is out of range, or that never received a piece (-1), puts its group
            // on page 0.
            const int page = entry < qsizetype(entryPages.size()) ? std::max(entryPages[size_t(entry)], 0) : 0;
            built.push_back(PagedGroup {groups[g].label, page, build(kids[g])});
        }
        return built;
    };
    m_groups = build(roots);
}

void RenderedReport::visitPage(
    int page,
    const std::function<void(const PlacedPiece &, const FlowEntry &, const std::vector<QStringList> &)> &visit) const
{
    // A page number outside 0..pageCount()-1 visits nothing, so pageRows and pageText return
    // empty.
    if (page < 0 || page >= pageCount()) {
        return;
    }
    // Band pieces are given this empty list, since their text is in the entry itself.
    const std::vector<QStringList> none;
    m_flow.placePage(m_pages[size_t(page)], bodyRect().height(), [&](const PlacedPiece &piece) {
        const FlowEntry &entry = m_flow.entries[size_t(piece.entry)];
        if (entry.kind == FlowEntry::Kind::Rows) {
            // A rows piece fetches only its own slice of rows, piece.begin to piece.end, from the
            // entry's row store.
            visit(piece, entry, entry.rows->rows(piece.begin, piece.end));
        } else {
            visit(piece, entry, none);
        }
    });
}

std::vector<QStringList> RenderedReport::pageRows(int page) const
{
    std::vector<QStringList> all;
    visitPage(page, [&all](const PlacedPiece &, const FlowEntry &, const std::vector<QStringList> &rows) {
        // Collects the rows in the order they are placed; bands add none.
        all.insert(all.end(), rows.begin(), rows.end());
    });
    return all;
}

QString RenderedReport::pageText(int page) const
{
    QString text;
    const auto add = [&text](const QStringList &cells) {
        for (const QString &cell : cells) {
            // Writes each cell on its own line, whether it comes from a row or from a band's
            // texts.
            text += cell;
            text += QLatin1Char('\n');
        }
    };
    visitPage(page, [&](const PlacedPiece &, const FlowEntry &entry, const std::vector<QStringList> &rows) {
        if (entry.kind == FlowEntry::Kind::Rows) {
            for (const QStringList &row : rows) {
                add(row);
            }
        } else {
            add(entry.texts);
        }
    });
    return text;
}

QString RenderedReport::plainText() const
{
    QString text;
    // Joins the pages in order; a report with no pages gives an empty string.
    for (int page = 0; page < pageCount(); ++page) {
        text += pageText(page);
    }
    return text;
}

void RenderedReport::paintPage(QPainter &painter, int page) const
{
    const QSizeF paper = paperSize();
    const QRectF body = bodyRect();
    const QColor ink(Qt::black);
    BandPainter &bands = *m_painter;

    painter.save();
    // Fills the whole sheet with white before any ink is drawn.
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    painter.setPen(ink);

    // Running header: hospital and report on the left, the time printed on the right.
    TextStyle bold;
    bold.size = 6.75;
    bold.bold = true;
    TextStyle regular;
    regular.size = 6.75;
    const int boldFont = bands.font(bold);
    const int regularFont = bands.font(regular);
    // The header sits in the band above the body, inset 6 units at the top and bottom.
    const QRectF header(body.left(), body.top() - HeaderBand + 6, body.width(), HeaderBand - 12);
    const QString heading = m_hospitalName.isEmpty() ? m_title : m_hospitalName + QStringLiteral(" \u2014 ") + m_title;
    const QString printed
        = QStringLiteral("Printed %1 %2").arg(format::mmddyyyy(m_printedOn.date()), format::hhmmAMPM(m_printedOn));
    const double printedWidth = bands.textWidth(regularFont, printed);
    // The heading's width is shortened by the printed time's width plus 12 units, so the two never
    // overlap.
    bands.paintText(painter, boldFont, header.adjusted(0, 0, -printedWidth - 12, 0), Qt::AlignLeft, heading);
    bands.paintText(painter, regularFont, header, Qt::AlignRight, printed);
    painter.setPen(QPen(ink, 0.75));
    // The rule is drawn 4 units above the body, with a pen 0.75 units wide.
    painter.drawLine(QPointF(body.left(), body.top() - 4), QPointF(body.right(), body.top() - 4));

    // Page number below the body.
    const QRectF footer(body.left(), body.bottom() + 4, body.width(), FooterBand / 2);
    painter.drawLine(QPointF(body.left(), body.bottom() + 3), QPointF(body.right(), body.bottom() + 3));
    // Pages are counted from 1 here: page index 2 of 10 reads "Page 3 of 10".
    bands.paintText(painter, regularFont, footer, Qt::AlignHCenter,
                    QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()));

    // The body: each band and row at its place (paging keeps them inside it).
    painter.translate(body.topLeft());
    // After the translate, each piece's top is measured from the body's top edge.
    visitPage(page, [&](const PlacedPiece &piece, const FlowEntry &entry, const std::vector<QStringList> &rows) {
        const BandLayout &layout = m_flow.layouts[size_t(entry.layout)];
        if (entry.kind == FlowEntry::Kind::Band) {
            bands.paint(painter, layout, piece.top, entry.texts);
            return;
        }
        double top = piece.top;
        for (const QStringList &row : rows) {
            bands.paint(painter, layout, top, row);
            // The rows of a piece are stacked one below the other, each one layout height apart.
            top += layout.height;
        }
    });
    // Undoes the translate, pen and font changes, so the caller's painter is left as it was.
    painter.restore();
}

void RenderedReport::printTo(QPagedPaintDevice &device, const std::function<void(int page)> &pageDone) const
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        // A QPrinter then measures from the sheet's corner, because paintPage draws the margins
        // itself.
        printer->setFullPage(true);
    }
    // Margins are set to zero for the same reason: the paper size and orientation come from the
    // report.
    device.setPageLayout(QPageLayout(m_page.pageSize(), m_page.orientation(), QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) {
        throw ReportError(QStringLiteral("The report \"%1\" could not be sent to the printer or file.").arg(m_title));
    }
    // Converts layout units to device dots: a 300 dpi writer draws each inch of UnitsPerInch units
    // as 300 dots.
    const double scale = device.logicalDpiX() / UnitsPerInch;
    const int pages = pageCount();
    const QPageRanges asked = device.pageRanges();
    bool first = true;
    try {
        for (int page = 0; page < pages; ++page) {
            // Page ranges count from 1: asking for "2-3" of 5 pages paints the indices 1 and 2; an
            // empty range paints every page.
            if (!asked.isEmpty() && !asked.contains(page + 1)) {
                continue;
            }
            // newPage is called only between painted pages, so no blank sheet leads the output.
            if (!first) {
                device.newPage();
            }
            first = false;
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, page);
            painter.restore();
            if (pageDone) {
                // Called after each page is painted; a ReportCancelled thrown from here or from
                // painting is caught below.
                pageDone(page);
            }
        }
    } catch (const ReportCancelled &) {
        // A printer drops the job; a file is removed by whoever named it.
        if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
            // A printer drops the whole job; other devices are only left by the rethrow.
            printer->abort();
        }
        throw;
    }
    // Finishes the last page and closes the device's document.
    painter.end();
}

void RenderedReport::exportPdf(const QString &path, const std::function<void(int page)> &pageDone,
                               const QPageRanges &pages) const
{
    try {
        // The writer's scope ends before the file check below, so the PDF is complete on disk when
        // it is checked.
        QPdfWriter writer(path);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Vintrel"));
        writer.setResolution(300);
        writer.setPageRanges(pages);
        printTo(writer, pageDone);
    } catch (const ReportCancelled &) {
        // A cancelled export leaves no partial PDF at path.
        QFile::remove(path);
        throw;
    }
    // A file missing after the writer is gone means nothing was written, which is reported as a
    // ReportError.
    if (!QFileInfo(path).isFile()) {
        throw ReportError(QStringLiteral("The report \"%1\" could not be written to %2.").arg(m_title, path));
    }
}

} // namespace report
