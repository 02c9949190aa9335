// Reading a template body: items, bands, cells, tables and their styles, with messages that
// name the file and the item that is wrong.
#include "platform/report/TemplateBody.h"

#include "platform/report/ReportError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace report {

// Each of the five settings is kept when this style sets it and is taken from `outer` only when it
// is unset. An explicit false counts as set: a cell with bold false over a band with bold true
// stays regular. A cell with no size over a band sized 10 gets 10.
TextStyle TextStyle::over(const TextStyle &outer) const
{
    TextStyle merged = *this;
    if (!merged.size) {
        merged.size = outer.size;
    }
    if (!merged.bold) {
        merged.bold = outer.bold;
    }
    if (!merged.italic) {
        merged.italic = outer.italic;
    }
    if (!merged.align) {
        merged.align = outer.align;
    }
    if (!merged.shade) {
        merged.shade = outer.shade;
    }
    return merged;
}

namespace {

// These are the keys style() reads. They are added to the allowed keys of every object that may
// carry its own style: tables, columns, bands, band styles and cells.
const QSet<QString> StyleKeys = {QStringLiteral("size"), QStringLiteral("bold"), QStringLiteral("italic"),
                                 QStringLiteral("align"), QStringLiteral("shade")};
// These are the keys band() and bandFrame() read. Together with StyleKeys they are all a band
// object may hold; any other key fails in checkKeys.
const QSet<QString> BandKeys
    = {QStringLiteral("text"),    QStringLiteral("cells"), QStringLiteral("padTop"), QStringLiteral("padBottom"),
       QStringLiteral("padding"), QStringLiteral("lines"), QStringLiteral("when"),   QStringLiteral("unless"),
       QStringLiteral("keep"),    QStringLiteral("wrap")};

// items() recurses through item(), table(), bands(), band() and bandFrame(). Every check ends in
// fail(), which throws, so no partly read body is ever returned. m_inTable tells band() whether it
// is reading a band inside a table.
class BodyReader
{
public:
    BodyReader(const QString &fileName, const QString &part)
        : m_fileName(fileName)
        , m_part(part)
    { }

    // `where` is a prefix: empty at the top level and "item 2, " inside item 2. A nested failure
    // therefore reads "item 2, item 3". Items are counted from 1.
    std::vector<BodyItem> items(const QJsonArray &array, const QString &where)
    {
        std::vector<BodyItem> items;
        for (qsizetype i = 0; i < array.size(); ++i) {
            items.push_back(item(array[i], QStringLiteral("%1item %2").arg(where).arg(i + 1)));
        }
        return items;
    }

    // The message reads like "...cannot be used: item 2, column 1 of the body has no width."
    // Because it is noreturn, callers continue after a check as if it had passed.
    [[noreturn]] void fail(const QString &where, const QString &what) const
    {
        throw ReportError(QStringLiteral("The report template \"%1\" cannot be used: %2 of %3 %4.")
                              .arg(m_fileName, where, m_part, what));
    }

private:
    // The kind is chosen by the first key found, in the order table, each, items, space,
    // subreport; anything else is a band. So {"each", "items"} is an Each item. {"table", "items"}
    // is a table, and checkKeys in table() then rejects "items".
    BodyItem item(const QJsonValue &value, const QString &where)
    {
        if (!value.isObject()) {
            fail(where, QStringLiteral("is not an object"));
        }
        const QJsonObject object = value.toObject();
        BodyItem item;
        if (object.contains(QLatin1String("table"))) {
            item.kind = BodyItem::Kind::Table;
            item.table = std::make_shared<TableDefinition>(table(object, where));
        } else if (object.contains(QLatin1String("each"))) {
            item.kind = BodyItem::Kind::Each;
            checkKeys(
                object,
                {QStringLiteral("each"), QStringLiteral("items"), QStringLiteral("when"), QStringLiteral("unless")},
                where);
            item.each = object.value(QLatin1String("each")).toString();
            // A missing or non-array "items" reads as an empty array, so the item simply has no
            // children.
            item.items = items(object.value(QLatin1String("items")).toArray(), where + QStringLiteral(", "));
        } else if (object.contains(QLatin1String("items"))) {
            item.kind = BodyItem::Kind::Section;
            checkKeys(object, {QStringLiteral("items"), QStringLiteral("when"), QStringLiteral("unless")}, where);
            item.items = items(object.value(QLatin1String("items")).toArray(), where + QStringLiteral(", "));
        } else if (object.contains(QLatin1String("space"))) {
            item.kind = BodyItem::Kind::Space;
            checkKeys(object, {QStringLiteral("space"), QStringLiteral("when"), QStringLiteral("unless")}, where);
            // A missing "space" gives 0 points; a negative or non-numeric value fails in number().
            item.space = number(object, QStringLiteral("space"), where, 0);
        } else if (object.contains(QLatin1String("subreport"))) {
            item.kind = BodyItem::Kind::Subreport;
            checkKeys(object, {QStringLiteral("subreport"), QStringLiteral("when"), QStringLiteral("unless")}, where);
            item.subreport = object.value(QLatin1String("subreport")).toString();
        } else {
            item.kind = BodyItem::Kind::Band;
            item.band = band(object, where);
        }
        // A band reads its own when/unless into item.band inside band(), so for bands these two
        // fields of the item stay empty.
        if (item.kind != BodyItem::Kind::Band) {
            item.when = object.value(QLatin1String("when")).toString();
            item.unless = object.value(QLatin1String("unless")).toString();
        }
        return item;
    }

    TableDefinition table(const QJsonObject &object, const QString &where)
    {
        checkKeys(object,
                  QSet<QString> {QStringLiteral("table"), QStringLiteral("width"), QStringLiteral("columns"),
                                 QStringLiteral("header"), QStringLiteral("groups"), QStringLiteral("detail"),
                                 QStringLiteral("titles"), QStringLiteral("empty"), QStringLiteral("footer"),
                                 QStringLiteral("padding"), QStringLiteral("when"), QStringLiteral("unless")}
                      + StyleKeys,
                  where);
        // The scope sets m_inTable for all of table(), including the header, group, empty and
        // footer bands read below, so band() rejects "wrap" in them. Its destructor clears the
        // flag even when fail() throws.
        const TableScope inTable(m_inTable);
        TableDefinition table;
        table.dataset = object.value(QLatin1String("table")).toString();
        if (table.dataset.isEmpty()) {
            fail(where, QStringLiteral("names no dataset for its table"));
        }
        // The defaults 100 and 1.5 match those of TableDefinition, so a missing key and an
        // untouched definition agree.
        table.width = number(object, QStringLiteral("width"), where, 100);
        table.padding = number(object, QStringLiteral("padding"), where, 1.5);
        table.style = style(object, where);

        const QJsonArray columns = object.value(QLatin1String("columns")).toArray();
        if (columns.isEmpty()) {
            fail(where, QStringLiteral("has a table without columns"));
        }
        double widths = 0;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString at = QStringLiteral("%1, column %2").arg(where).arg(c + 1);
            // A column that is not an object reads as an empty object. Its width then defaults to
            // 0 and it fails below with "has no width".
            const QJsonObject column = columns[c].toObject();
            checkKeys(column,
                      QSet<QString> {QStringLiteral("title"), QStringLiteral("width"), QStringLiteral("text")}
                          + StyleKeys,
                      at);
            ColumnDefinition definition;
            definition.title = column.value(QLatin1String("title")).toString();
            definition.width = number(column, QStringLiteral("width"), at, 0);
            if (definition.width <= 0) {
                fail(at, QStringLiteral("has no width"));
            }
            definition.text = compile(column.value(QLatin1String("text")).toString(), at);
            definition.style = style(column, at);
            widths += definition.width;
            table.columns.push_back(std::move(definition));
        }
        // The 0.5 leaves room for rounding: 33.3 + 33.3 + 33.4 passes, while 60 + 41 = 101 fails.
        if (widths > 100.5) {
            fail(where, QStringLiteral("has columns %1 per cent wide together; at most 100").arg(widths));
        }

        // Only headers (table or group) may list the string "columns"; footers pass false and
        // reject it.
        table.header = bands(object.value(QLatin1String("header")), where + QStringLiteral(", header"), true);
        const QJsonArray groups = object.value(QLatin1String("groups")).toArray();
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const QString at = QStringLiteral("%1, group %2").arg(where).arg(g + 1);
            const QJsonObject group = groups[g].toObject();
            checkKeys(group, {QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("repeat")}, at);
            GroupBands bandsOf;
            // The labels join without a comma, giving for example "item 1, group 2 header band 1".
            bandsOf.header = bands(group.value(QLatin1String("header")), at + QStringLiteral(" header"), true);
            bandsOf.footer = bands(group.value(QLatin1String("footer")), at + QStringLiteral(" footer"), false);
            bandsOf.repeat = group.value(QLatin1String("repeat")).toBool(false);
            table.groups.push_back(std::move(bandsOf));
        }
        table.detail = bandStyle(object.value(QLatin1String("detail")), where + QStringLiteral(", detail"));
        table.titles = bandStyle(object.value(QLatin1String("titles")), where + QStringLiteral(", titles"));
        // The column titles default to bold on a light grey shade. Only unset values are filled,
        // so a template's bold false or its own shade is kept.
        if (!table.titles.style.bold) {
            table.titles.style.bold = true;
        }
        if (!table.titles.style.shade) {
            table.titles.style.shade = QColor(0xd9, 0xd9, 0xd9);
        }
        // "empty" is read only when present, so otherwise table.empty stays unset. A non-object
        // value reads as an empty object and fails as having neither text nor cells.
        if (object.contains(QLatin1String("empty"))) {
            table.empty = band(object.value(QLatin1String("empty")).toObject(), where + QStringLiteral(", empty"));
        }
        table.footer = bands(object.value(QLatin1String("footer")), where + QStringLiteral(", footer"), false);
        return table;
    }

    // A missing or non-array value gives an empty list. A string entry is allowed only where
    // titlesAllowed is true and only as "columns". It becomes a band with columnTitles set and
    // every other setting at its default.
    std::vector<BandDefinition> bands(const QJsonValue &value, const QString &where, bool titlesAllowed)
    {
        std::vector<BandDefinition> list;
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString at = QStringLiteral("%1 band %2").arg(where).arg(i + 1);
            if (array[i].isString()) {
                if (!titlesAllowed || array[i].toString() != QLatin1String("columns")) {
                    fail(at, QStringLiteral("is a text; only \"columns\" (the column titles) may stand in a header"));
                }
                BandDefinition titles;
                titles.columnTitles = true;
                list.push_back(titles);
                continue;
            }
            list.push_back(band(array[i].toObject(), at));
        }
        return list;
    }

    // The style, padding and lines of a band without cells of its own.
    BandDefinition bandStyle(const QJsonValue &value, const QString &where)
    {
        // A missing value reads as an empty object and gives a band with default style, padding
        // and lines. "text" and "cells" are not allowed here and fail in checkKeys.
        const QJsonObject object = value.toObject();
        checkKeys(object,
                  QSet<QString> {QStringLiteral("padTop"), QStringLiteral("padBottom"), QStringLiteral("padding"),
                                 QStringLiteral("lines")}
                      + StyleKeys,
                  where);
        BandDefinition band;
        bandFrame(band, object, where);
        return band;
    }

    BandDefinition band(const QJsonObject &object, const QString &where)
    {
        // A "text" becomes one cell with span 0, which covers the whole width. "text" together
        // with "cells" fails, and so does a band with neither or with an empty cell list.
        checkKeys(object, BandKeys + StyleKeys, where);
        BandDefinition band;
        bandFrame(band, object, where);
        band.when = object.value(QLatin1String("when")).toString();
        band.unless = object.value(QLatin1String("unless")).toString();
        band.keep = object.value(QLatin1String("keep")).toBool(false);
        band.wrap = object.value(QLatin1String("wrap")).toBool(false);
        // m_inTable is true only while table() runs, so a wrapping band is accepted only among the
        // body's own items.
        if (band.wrap && m_inTable) {
            fail(where, QStringLiteral("wraps; only bands outside tables take the lines their texts need"));
        }
        if (object.contains(QLatin1String("text"))) {
            if (object.contains(QLatin1String("cells"))) {
                fail(where, QStringLiteral("has both a text and cells"));
            }
            CellDefinition cell;
            cell.text = compile(object.value(QLatin1String("text")).toString(), where);
            cell.span = 0; // the whole width
            band.cells.push_back(std::move(cell));
            return band;
        }
        const QJsonArray cells = object.value(QLatin1String("cells")).toArray();
        if (cells.isEmpty()) {
            fail(where, QStringLiteral("has neither a text nor cells"));
        }
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString at = QStringLiteral("%1, cell %2").arg(where).arg(c + 1);
            CellDefinition cell;
            if (cells[c].isString()) {
                // A string cell keeps the defaults width 0 and span 1, and has no style of its
                // own.
                cell.text = compile(cells[c].toString(), at);
            } else {
                const QJsonObject cellObject = cells[c].toObject();
                checkKeys(cellObject,
                          QSet<QString> {QStringLiteral("text"), QStringLiteral("width"), QStringLiteral("span")}
                              + StyleKeys,
                          at);
                cell.text = compile(cellObject.value(QLatin1String("text")).toString(), at);
                cell.width = number(cellObject, QStringLiteral("width"), at, 0);
                // The span is truncated to a whole number: 1.7 gives 1, and 0.5 gives 0, which
                // fails below.
                cell.span = int(number(cellObject, QStringLiteral("span"), at, 1));
                if (cell.span < 1) {
                    fail(at, QStringLiteral("spans fewer than one column"));
                }
                cell.style = style(cellObject, at);
            }
            band.cells.push_back(std::move(cell));
        }
        return band;
    }

    void bandFrame(BandDefinition &band, const QJsonObject &object, const QString &where)
    {
        band.style = style(object, where);
        band.padTop = number(object, QStringLiteral("padTop"), where, 0);
        band.padBottom = number(object, QStringLiteral("padBottom"), where, 0);
        // Padding is set only when given, so an unset value stays unset and can be taken from the
        // table.
        if (object.contains(QLatin1String("padding"))) {
            band.padding = number(object, QStringLiteral("padding"), where, 0);
        }
        // Lines are truncated to a whole number and must fall in 1..10: 0 fails, while 10.9
        // becomes 10 and passes.
        band.lines = int(number(object, QStringLiteral("lines"), where, 1));
        if (band.lines < 1 || band.lines > 10) {
            fail(where, QStringLiteral("asks for %1 lines; a band takes 1 to 10").arg(band.lines));
        }
    }

    TextStyle style(const QJsonObject &object, const QString &where)
    {
        TextStyle style;
        if (object.contains(QLatin1String("size"))) {
            // The key is known to be present here, so the default 8 is never used. number() has
            // already rejected negative and non-numeric values before the 4..48 range check.
            style.size = number(object, QStringLiteral("size"), where, 8);
            if (*style.size < 4 || *style.size > 48) {
                fail(where, QStringLiteral("has the font size %1; sizes go from 4 to 48 points").arg(*style.size));
            }
        }
        if (object.contains(QLatin1String("bold"))) {
            // Under QJsonValue::toBool, a value that is not a boolean reads as false.
            style.bold = object.value(QLatin1String("bold")).toBool();
        }
        if (object.contains(QLatin1String("italic"))) {
            style.italic = object.value(QLatin1String("italic")).toBool();
        }
        if (object.contains(QLatin1String("align"))) {
            const QString align = object.value(QLatin1String("align")).toString();
            if (align == QLatin1String("left")) {
                style.align = Qt::AlignLeft;
            } else if (align == QLatin1String("center")) {
                style.align = Qt::AlignHCenter;
            } else if (align == QLatin1String("right")) {
                style.align = Qt::AlignRight;
            } else {
                fail(where, QStringLiteral("has the alignment \"%1\"; left, center or right").arg(align));
            }
        }
        if (object.contains(QLatin1String("shade"))) {
            // A shade text that QColor cannot read gives an invalid colour and fails. A missing or
            // non-string value reads as empty text and fails the same way.
            const QColor shade = QColor::fromString(object.value(QLatin1String("shade")).toString());
            if (!shade.isValid()) {
                fail(where,
                     QStringLiteral("has the shade \"%1\", which is no colour")
                         .arg(object.value(QLatin1String("shade")).toString()));
            }
            style.shade = shade;
        }
        return style;
    }

    // An absent key gives `missing`. A present key must be a JSON number of zero or more, so the
    // string "12" fails.
    double number(const QJsonObject &object, const QString &key, const QString &where, double missing)
    {
        if (!object.contains(key)) {
            return missing;
        }
        const QJsonValue value = object.value(key);
        if (!value.isDouble() || value.toDouble() < 0) {
            fail(where, QStringLiteral("has \"%1\" that is not a number of zero or more").arg(key));
        }
        return value.toDouble();
    }

    // The first key not in `known` fails, so the message names only one unknown key even when
    // there are several.
    void checkKeys(const QJsonObject &object, const QSet<QString> &known, const QString &where)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key())) {
                fail(where, QStringLiteral("has the unknown key \"%1\"").arg(it.key()));
            }
        }
    }

    TextTemplate compile(const QString &text, const QString &where)
    {
        // This uses the same wording as fail() without the closing part; TextTemplate's own fail()
        // adds ": what.".
        return TextTemplate::compile(
            text, QStringLiteral("The report template \"%1\" cannot be used: %2 of %3").arg(m_fileName, where, m_part));
    }

    // While a table is read.
    class TableScope
    {
    public:
        explicit TableScope(bool &flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~TableScope() { m_flag = false; }

    private:
        bool &m_flag;
    };

    QString m_fileName;
    QString m_part;
    bool m_inTable = false;
};

} // namespace

std::vector<BodyItem> TemplateBody::parse(const QString &fileName, const QString &part, const QString &text,
                                          int firstLine)
{
    BodyReader reader(fileName, part);
    if (text.trimmed().isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        throw ReportError(
            QStringLiteral("The report template \"%1\" cannot be used: %2 is not valid JSON (line %3: %4).")
                .arg(fileName, part)
                .arg(firstLine + text.toUtf8().left(error.offset).count('\n'))
                .arg(error.errorString()));
    }
    if (!document.isArray()) {
        throw ReportError(QStringLiteral("The report template \"%1\" cannot be used: %2 is not a JSON array of bands.")
                              .arg(fileName, part));
    }
    // The top level passes an empty prefix, so top-level items read "item 1", "item 2".
    return reader.items(document.array(), QString());
}

} // namespace report
