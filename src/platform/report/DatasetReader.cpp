// Running a template's dataset: named parameters to bound values, rows read to the end.
#include "platform/report/DatasetReader.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"

namespace report {

QString DatasetReader::positional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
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
                   && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')
                       || (sql[i + 1] == QLatin1Char('@') && i + 2 < sql.size() && sql[i + 2].isLetter()))) {
            // A name may start with "@", as the stored procedures' parameters do (":@IDNUM").
            qsizetype end = i + 2;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'))) {
                ++end;
            }
            names->append(sql.mid(i + 1, end - i - 1));
            out += QLatin1Char('?');
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

DatasetRows DatasetReader::read(const db::Connection &connection, const QString &fileName,
                                const DatasetDefinition &dataset, const ParameterLookup &parameter)
{
    QStringList names;
    const QString sql = positional(dataset.sql, &names);
    QList<Value> values;
    for (const QString &name : std::as_const(names)) {
        const std::optional<Value> value = parameter(name);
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

    DatasetRows result;
    try {
        db::Connection reading = connection;
        db::Recordset rows = reading.open(sql, values, types);
        const int columns = rows.fieldCount();
        for (int c = 0; c < columns; ++c) {
            result.columns << rows.fieldName(c);
        }
        result.rows.reserve(rows.RecordCount());
        for (; !rows.Eof(); rows.MoveNext()) {
            QList<Value> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                row << rows.field(c);
            }
            result.rows << row;
        }
    } catch (const db::DbError &error) {
        throw ReportError(QStringLiteral("The report \"%1\" could not read its dataset \"%2\": %3")
                              .arg(fileName, dataset.name, error.message()));
    }
    return result;
}

} // namespace report
