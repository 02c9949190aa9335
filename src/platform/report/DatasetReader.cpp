// Running a template's dataset: named parameters to bound values, then one pass over its rows
// that prints the table's cells, cuts the groups and adds up the totals exactly.
#include "platform/report/DatasetReader.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/report/RowCursor.h"
#include "platform/report/ValueText.h"

namespace report {

namespace {

// Rows read between calls to progress: after rows 4096, 8192 and so on, read reports the count so
// far.
constexpr qint64 ProgressEvery = 4096;

// Decides how a sum column adds up: money and two-decimal columns as Money, all others as
// integers. It must agree with the formats that read types as db Money, or sums would add values
// of the wrong kind.
bool addsAsMoney(ColumnFormat format)
{
    return format == ColumnFormat::Money || format == ColumnFormat::Fixed2;
}

// Running sums of a dataset's sum columns, exact: money as Money, other columns as integers.
class Sums
{
public:
    Sums() = default;
    // Keeps pointers to the sum columns and the formats, so both must outlive the Sums. In read
    // they are locals that last through the whole row loop. Each sum slot starts as a default
    // Money and an integer 0.
    explicit Sums(const std::vector<int> *columns, const QList<ColumnFormat> *formats)
        : m_columns(columns)
        , m_formats(formats)
        , m_money(columns->size())
        , m_integers(columns->size(), 0)
    { }

    // values is indexed by sum slot, not by column. The column index only picks the format that
    // decides money or integer. A slot whose column is -1, a sum name the SQL does not return,
    // adds nothing.
    void add(const std::vector<Value> &values)
    {
        for (size_t s = 0; s < m_columns->size(); ++s) {
            const int column = (*m_columns)[s];
            if (column < 0) {
                continue;
            }
            if (addsAsMoney((*m_formats)[column])) {
                m_money[s] += values[s].toMoney();
            } else {
                m_integers[s] += values[s].toInteger();
            }
        }
    }

    // Gives one text per sum slot, in sumNames order. A slot with no column gives an empty text,
    // so the positions still line up with the names.
    QStringList texts() const
    {
        QStringList texts;
        for (size_t s = 0; s < m_columns->size(); ++s) {
            const int column = (*m_columns)[s];
            if (column < 0) {
                texts << QString();
                continue;
            }
            const ColumnFormat format = (*m_formats)[column];
            // The total is printed with its column's own format, so a money total reads like the
            // money cells above it.
            texts << (addsAsMoney(format) ? columnText(Value(m_money[s]), format)
                                          : columnText(Value(m_integers[s]), format));
        }
        return texts;
    }

private:
    const std::vector<int> *m_columns = nullptr;
    const QList<ColumnFormat> *m_formats = nullptr;
    std::vector<Money> m_money;
    std::vector<qint64> m_integers;
};

// Whether two stored forms of one column are the same, so they read as the same value and print
// alike. Only texts, whole numbers and nulls are compared; other forms never count as the same.
bool sameStored(const QVariant &a, const QVariant &b)
{
    // Different stored types never match, so a column that is null on one row and text on the next
    // is read again.
    const int type = a.typeId();
    if (type != b.typeId()) {
        return false;
    }
    switch (type) {
    case QMetaType::QString:
        return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(a.constData()) == *static_cast<const qlonglong *>(b.constData());
    // Two nulls count as the same, so a null column keeps its null value and its text from the row
    // before.
    case QMetaType::UnknownType:
        return true;
    // Doubles, dates and every other form are not compared, so their value and text are remade on
    // each row.
    default:
        return false;
    }
}

// The current row: its columns read, and printed, on demand, once each. A column whose stored form
// is that of the row before keeps the value and text made of it then: a report's rows are sorted,
// so dates, times and the columns of one request repeat row after row.
class CurrentRow : public TextScope
{
public:
    // Holds references to the cursor, the column names and the formats, which must outlive the
    // row. It keeps one Field per column.
    CurrentRow(const RowCursor &cursor, const QStringList &columns, const QList<ColumnFormat> &formats)
        : m_cursor(cursor)
        , m_columns(columns)
        , m_formats(formats)
        , m_fields(size_t(columns.size()))
    { }

    // The cursor moved to another row.
    void moved()
    {
        // Only clears the read flags. The stored form, value and text stay, so current() can
        // compare the new row's stored form against them.
        for (Field &field : m_fields) {
            field.read = false;
        }
    }
    void setRowNo(qint64 rowNo) { m_rowNo = rowNo; }

    // The value is converted from the stored form on the first request and reused for as long as
    // later rows store the same form.
    const Value &value(int index) const
    {
        Field &field = current(index);
        if (!field.valued) {
            field.value = m_cursor.value(index, field.stored);
            field.valued = true;
        }
        return field.value;
    }

    // The text is printed from value() with the column's format, at most once per distinct stored
    // form.
    const QString &column(int index) const
    {
        Field &field = current(index);
        if (!field.printed) {
            field.text = columnText(value(index), m_formats[index]);
            field.printed = true;
        }
        return field.text;
    }

    // Prints every column. It is used for the dataset's first row and each group's first row.
    QStringList all() const
    {
        QStringList texts;
        for (int c = 0; c < m_columns.size(); ++c) {
            texts << column(c);
        }
        return texts;
    }

    void setOuter(const TextScope *outer) { m_outer = outer; }

    // The row's own names come first: rowNo and the columns. Any other name goes to the outer
    // scope, and the result is nullopt when there is none.
    std::optional<QString> text(const QString &name) const override
    {
        if (const std::optional<QString> own = ownText(name)) {
            return own;
        }
        return m_outer ? m_outer->text(name) : std::nullopt;
    }

    std::optional<bool> isSet(const QString &name) const override
    {
        // A name is set when its text is not blank after trimming, so "  " counts as unset.
        if (const std::optional<QString> own = ownText(name)) {
            return !own->trimmed().isEmpty();
        }
        return m_outer ? m_outer->isSet(name) : std::nullopt;
    }

private:
    std::optional<QString> ownText(const QString &name) const
    {
        // rowNo is matched exactly and before the columns, so it hides a column named rowNo.
        // Column names match in any case.
        if (name == QLatin1String("rowNo")) {
            return QString::number(m_rowNo);
        }
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0) {
                return column(c);
            }
        }
        return std::nullopt;
    }

    struct Field
    {
        QVariant stored;
        Value value;
        QString text;
        // Read from this row; value and text were made of the stored form.
        bool read = false;
        bool valued = false;
        bool printed = false;
    };

    // The field read from the current row, keeping what was made of the same stored form before.
    Field &current(int index) const
    {
        // m_fields is mutable so the const readers can fill the per-column caches.
        Field &field = m_fields[size_t(index)];
        if (!field.read) {
            QVariant stored = m_cursor.stored(index);
            // For example, a date column stored as the same text on rows 1 and 2 keeps row 1's
            // value and text. A different text clears valued and printed, so both are made again.
            if (!sameStored(stored, field.stored)) {
                field.stored = std::move(stored);
                field.valued = false;
                field.printed = false;
            }
            // The field is marked read even when its stored form did not change, so the cursor is
            // asked only once per row.
            field.read = true;
        }
        return field;
    }

    const RowCursor &m_cursor;
    const QStringList &m_columns;
    const QList<ColumnFormat> &m_formats;
    mutable std::vector<Field> m_fields;
    qint64 m_rowNo = 0;
    const TextScope *m_outer = nullptr;
};

// A group being read: its record and its running sums.
struct OpenGroup
{
    GroupResult group;
    Sums sums;
};

} // namespace

// Linear search in any case; the first matching column wins.
int DatasetResult::columnIndex(const QString &name) const
{
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(name, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

std::optional<QString> DatasetResult::total(const QString &name) const
{
    // totals runs parallel to sumNames. value(s) gives an empty text if the totals are shorter.
    for (qsizetype s = 0; s < sumNames.size(); ++s) {
        if (sumNames[s].compare(name, Qt::CaseInsensitive) == 0) {
            return totals.value(s);
        }
    }
    return std::nullopt;
}

// Makes a single pass. Text inside quotes or brackets is copied unchanged up to its closing
// character. For example, "a = :From AND b = ':x'" becomes "a = ? AND b = ':x'" with names
// ["From"].
QString DatasetReader::positional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside a quote nothing is a parameter. A doubled quote closes the quote and opens it
        // again, and the output is the same.
        if (!closing.isNull()) {
            out += c;
            if (c == closing) {
                closing = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char(':') && i + 1 < sql.size()
                   && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_') || sql[i + 1] == QLatin1Char('@'))) {
            // A colon counts only when a letter, '_' or '@' follows it, so a colon before a digit,
            // as in 10:30, stays as it is.
            qsizetype end = i + 1;
            // A leading '@' belongs to the name: ":@NAME" records "@NAME".
            if (sql[end] == QLatin1Char('@')) {
                ++end;
            }
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'))) {
                ++end;
            }
            names->append(sql.mid(i + 1, end - i - 1));
            out += QLatin1Char('?');
            // Moves i to the name's last character, so the loop's ++i resumes just after the name.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

DatasetResult DatasetReader::read(const db::Connection &connection, const QString &fileName,
                                  const DatasetDefinition &dataset, const QStringList &groupColumns,
                                  const ParameterLookup &parameter, const DetailCells *detail, const Progress &progress)
{
    // Turns a database error into a ReportError that names the template file and the dataset.
    const auto fail = [&](const QString &what) {
        return ReportError(QStringLiteral("The report \"%1\" could not read its dataset \"%2\": %3")
                               .arg(fileName, dataset.name, what));
    };

    QStringList names;
    const QString sql = positional(dataset.sql, &names);
    QList<Value> values;
    // Each occurrence gets one value, in order, so a name used twice in the SQL is bound twice.
    for (const QString &name : std::as_const(names)) {
        const std::optional<Value> value = parameter(name);
        // nullopt means the template has no such field. A field that was given no value answers a
        // null Value, which is bound as it is.
        if (!value) {
            throw ReportError(QStringLiteral("The report template \"%1\" cannot be used: its dataset \"%2\" uses :%3, "
                                             "which is not one of its parameter fields.")
                                  .arg(fileName, dataset.name, name));
        }
        values << *value;
    }

    // Money columns computed by the SQL (sums) arrive as millionths unless typed here.
    db::ColumnTypes types;
    for (auto it = dataset.formats.constBegin(); it != dataset.formats.constEnd(); ++it) {
        if (it.value() == ColumnFormat::Money || it.value() == ColumnFormat::Fixed2) {
            types.insert(it.key(), db::ColumnType::Money);
        }
    }

    DatasetResult result;
    result.name = dataset.name;
    result.sumNames = dataset.sums;
    try {
        // The columns are those the SQL returns, and each one's format is looked up by its
        // returned name.
        const std::unique_ptr<RowCursor> cursor = openRowCursor(connection, sql, values, types);
        result.columns = cursor->columns();
        QList<ColumnFormat> formats;
        for (const QString &column : std::as_const(result.columns)) {
            formats << dataset.format(column);
        }

        std::vector<int> levels;
        for (const QString &column : groupColumns) {
            const int index = result.columnIndex(column);
            // A missing group column is an error only when the cursor reports columns. Otherwise
            // the level's index stays -1 and its key is an empty text.
            if (index < 0 && !result.columns.isEmpty()) {
                throw ReportError(
                    QStringLiteral("The report template \"%1\" cannot be used: it groups the dataset \"%2\" "
                                   "by \"%3\", a column its SQL does not return.")
                        .arg(fileName, dataset.name, column));
            }
            levels.push_back(index);
        }
        std::vector<int> sumColumns;
        for (const QString &sum : dataset.sums) {
            // A sum that names no returned column keeps -1: it adds nothing and its total prints
            // empty.
            sumColumns.push_back(result.columnIndex(sum));
        }

        // Each printed cell: a column's index, or -1 to fill its template.
        std::vector<int> cellColumns;
        if (detail && detail->allColumns) {
            for (int c = 0; c < result.columns.size(); ++c) {
                cellColumns.push_back(c);
            }
        } else if (detail) {
            for (const TextTemplate &cell : detail->cells) {
                int column = -1;
                // A cell that is exactly one field reads that column's text directly. If the
                // column is not returned, the cell stays -1 and its template is filled instead.
                if (!cell.singleField().isEmpty()) {
                    column = result.columnIndex(cell.singleField());
                }
                cellColumns.push_back(column);
            }
        }
        if (detail) {
            // Rows are stored only when a table shows the dataset, one text per printed cell,
            // within the detail's memory limit.
            result.rows = std::make_unique<RowStore>(int(cellColumns.size()), detail->memoryLimit);
        }

        CurrentRow row(*cursor, result.columns, formats);
        row.setOuter(detail ? detail->outer : nullptr);
        Sums total(&sumColumns, &formats);
        std::vector<OpenGroup> open;
        std::vector<Value> sumValues(sumColumns.size());
        std::vector<QString> cells(cellColumns.size());

        // Closes groups from the innermost out to level, setting each one's end row and totals and
        // attaching it to its parent or the top list. For example, with levels 0, 1 and 2 open,
        // close(1, 7) ends levels 2 and then 1 at row 7 and leaves level 0 open.
        const auto close = [&](size_t level, qint64 end) {
            while (open.size() > level) {
                OpenGroup closing = std::move(open.back());
                open.pop_back();
                closing.group.end = end;
                closing.group.totals = closing.sums.texts();
                (open.empty() ? result.groups : open.back().group.children).push_back(std::move(closing.group));
            }
        };

        qint64 index = 0;
        while (cursor->next()) {
            row.moved();
            if (index == 0) {
                result.first = row.all();
            }
            for (size_t level = 0; level < levels.size(); ++level) {
                // Keys compare printed text, so values that print alike fall in the same group.
                const QString &key = levels[level] < 0 ? QString() : row.column(levels[level]);
                // For example, with levels Ward and Bed, a row with the same ward passes level 0.
                // A new bed at level 1 closes the old bed group and opens a new one from that
                // level down.
                if (level < open.size() && open[level].group.key == key) {
                    continue;
                }
                close(level, index);
                // A change at one level opens fresh groups at every deeper level, even where the
                // deeper keys equal the previous row's.
                for (size_t opening = level; opening < levels.size(); ++opening) {
                    OpenGroup group {GroupResult {}, Sums(&sumColumns, &formats)};
                    group.group.key = levels[opening] < 0 ? QString() : row.column(levels[opening]);
                    group.group.begin = index;
                    group.group.first = row.all();
                    open.push_back(std::move(group));
                }
                break;
            }

            // The row's sum values are added once to the dataset total and once to each open
            // group, including groups opened for this row.
            for (size_t s = 0; s < sumColumns.size(); ++s) {
                sumValues[s] = sumColumns[s] < 0 ? Value() : row.value(sumColumns[s]);
            }
            total.add(sumValues);
            for (OpenGroup &group : open) {
                group.sums.add(sumValues);
            }

            if (detail) {
                // rowNo counts from 1 within the innermost group, or within the dataset when it is
                // not grouped. For example, index 12 in a group that begins at 10 gives rowNo 3.
                row.setRowNo(open.empty() ? index + 1 : index - open.back().group.begin + 1);
                for (size_t c = 0; c < cells.size(); ++c) {
                    // The cells vector is reused for every row and handed to the store as this
                    // row's texts.
                    cells[c] = cellColumns[c] >= 0 ? row.column(cellColumns[c]) : detail->cells[c].fill(row);
                }
                result.rows->append(cells.data());
            }
            ++index;
            if (progress && index % ProgressEvery == 0) {
                progress(index);
            }
        }
        // After the last row, every open group is closed with end equal to the row count.
        close(0, index);
        result.count = index;
        result.totals = total.texts();
    } catch (const db::DbError &error) {
        throw fail(error.message());
    }
    return result;
}

} // namespace report
