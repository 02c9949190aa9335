// Cutting the flow into pages and placing one page's pieces.
#include "platform/report/PageFlow.h"

namespace report {

namespace {

// Rounding slack when rows fill a page exactly.
constexpr double Slack = 1e-6;

} // namespace

int PageFlow::addLayout(const BandLayout &layout)
{
    layouts.push_back(layout);
    return int(layouts.size() - 1);
}

PagePosition PageFlow::placePage(PagePosition start, double pageHeight,
                                 const std::function<void(const PlacedPiece &)> &placed) const
{
    double y = 0;
    // A page the entry's table goes on to starts with the table's (and group's) header again,
    // unless the page starts with that header itself.
    if (!atEnd(start)) {
        const int repeat = entries[size_t(start.entry)].repeat;
        if (repeat >= 0 && !repeats[size_t(repeat)].empty() && repeats[size_t(repeat)].back() < start.entry) {
            for (const qsizetype band : repeats[size_t(repeat)]) {
                if (placed) {
                    placed(PlacedPiece {band, 0, 0, y});
                }
                y += height(entries[size_t(band)]);
            }
        }
    }
    const double repeated = y;

    PagePosition at = start;
    while (!atEnd(at)) {
        const FlowEntry &entry = entries[size_t(at.entry)];
        const double step = height(entry);
        // Something of the flow goes on every page, however tall, so paging always ends.
        const bool empty = y <= repeated;
        if (entry.kind == FlowEntry::Kind::Band) {
            if (!empty && y + step + entry.keep > pageHeight + Slack) {
                break;
            }
            if (placed) {
                placed(PlacedPiece {at.entry, 0, 0, y});
            }
            y += step;
            at = {at.entry + 1, 0};
            continue;
        }
        const qint64 left = entry.end - entry.begin - at.row;
        qint64 fit = step > 0 ? qint64((pageHeight - y + Slack) / step) : left;
        if (fit <= 0) {
            if (!empty) {
                break;
            }
            fit = 1;
        }
        const qint64 taken = std::min(fit, left);
        if (placed && taken > 0) {
            placed(PlacedPiece {at.entry, entry.begin + at.row, entry.begin + at.row + taken, y});
        }
        y += double(taken) * step;
        if (taken < left) {
            at.row += taken;
            break;
        }
        at = {at.entry + 1, 0};
    }
    return at;
}

std::vector<PagePosition> PageFlow::paginate(double pageHeight,
                                             const std::function<void(int page, const PlacedPiece &)> &placed) const
{
    std::vector<PagePosition> pages;
    PagePosition at;
    do {
        const int page = int(pages.size());
        pages.push_back(at);
        at = placePage(at, pageHeight, placed ? [&](const PlacedPiece &piece) { placed(page, piece); }
                                          : std::function<void(const PlacedPiece &)>());
    } while (!atEnd(at));
    return pages;
}

} // namespace report
