// A report laid out as one flow of bands and runs of rows, and cut into pages by arithmetic:
// every band has its fixed height and every row of a run the same height, so a page is found
// without measuring a single text. A page that a table goes on to starts with the table's
// header again (and its group's, where the group asks for it).
#pragma once

#include "platform/report/BandLayout.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace report {

class RowStore;

struct FlowEntry
{
    enum class Kind { Band, Rows };
    Kind kind = Kind::Band;
    // The band, or the rows' band.
    int layout = -1;
    // A band's texts.
    QStringList texts;
    // Rows [begin, end) of a table's store.
    const RowStore *rows = nullptr;
    qint64 begin = 0;
    qint64 end = 0;
    // The bands a page starts with when the entry goes on to it (index into the repeats); -1: none.
    int repeat = -1;
    // Room the entry needs below itself on its page: a heading stays with the first row it heads.
    double keep = 0;
};

// Where a page starts: an entry, and for a run of rows how many of them earlier pages took.
struct PagePosition
{
    qsizetype entry = 0;
    qint64 row = 0;
    bool operator==(const PagePosition &other) const = default;
};

// One piece placed on a page: a band, or rows [begin, end) of a run, with its top edge.
struct PlacedPiece
{
    qsizetype entry = 0;
    qint64 begin = 0;
    qint64 end = 0;
    double top = 0;
};

class PageFlow
{
public:
    std::vector<BandLayout> layouts;
    std::vector<FlowEntry> entries;
    // Lists of band entries.
    std::vector<std::vector<qsizetype>> repeats;

    int addLayout(const BandLayout &layout);

    // Cuts the flow into pages of `height` layout units; answers where each page starts.
    // `placed` (when given) hears of every piece and the page it is on.
    std::vector<PagePosition> paginate(double pageHeight,
                                       const std::function<void(int page, const PlacedPiece &)> &placed = {}) const;
    // Places the pieces of the page that starts at `start`; answers where the next page starts.
    PagePosition placePage(PagePosition start, double pageHeight,
                           const std::function<void(const PlacedPiece &)> &placed) const;
    bool atEnd(const PagePosition &position) const { return position.entry >= qsizetype(entries.size()); }

    double height(const FlowEntry &entry) const { return layouts[size_t(entry.layout)].height; }
};

} // namespace report
