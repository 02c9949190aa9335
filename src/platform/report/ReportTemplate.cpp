// Reading report template files: locating them, splitting header and bodies, checking both.
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace report {

namespace {

// The header end is compared after trimming. The subreport marker must start its line, so an
// indented marker stays body text.
const QLatin1String HeaderEnd("---");
const QLatin1String SubreportStart("--- subreport ");

// Being [[noreturn]] lets callers fall through a failed check without a return of their own.
[[noreturn]] void fail(const QString &fileName, const QString &what)
{
    throw ReportError(QStringLiteral("The report template \"%1\" cannot be used: %2.").arg(fileName, what));
}

QString textOf(const QJsonValue &value)
{
    // SQL may be written as one text or as an array of lines.
    if (value.isArray()) {
        // Array items that are not strings become empty lines; a missing value gives empty text.
        QStringList lines;
        for (const QJsonValue &line : value.toArray()) {
            lines << line.toString();
        }
        return lines.join(QLatin1Char('\n'));
    }
    return value.toString();
}

ColumnFormat formatNamed(const QString &fileName, const QString &column, const QString &name)
{
    // Format names match in any case; an unknown one fails and names its column.
    static const QHash<QString, ColumnFormat> known = {
        {QStringLiteral("text"), ColumnFormat::Text},     {QStringLiteral("money"), ColumnFormat::Money},
        {QStringLiteral("fixed2"), ColumnFormat::Fixed2}, {QStringLiteral("integer"), ColumnFormat::Integer},
        {QStringLiteral("date"), ColumnFormat::Date},     {QStringLiteral("datetime"), ColumnFormat::DateTime},
        {QStringLiteral("time"), ColumnFormat::Time},
    };
    const auto found = known.constFind(name.toLower());
    if (found == known.constEnd()) {
        fail(fileName, QStringLiteral("column \"%1\" has the unknown format \"%2\"").arg(column, name));
    }
    return *found;
}

QPageSize pageSizeNamed(const QString &fileName, const QString &name)
{
    // Names match in any case, and "halfletter" maps to Qt's Statement size.
    static const QHash<QString, QPageSize::PageSizeId> known = {
        {QStringLiteral("letter"), QPageSize::Letter},
        {QStringLiteral("legal"), QPageSize::Legal},
        {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},
        {QStringLiteral("halfletter"), QPageSize::Statement},
    };
    const auto found = known.constFind(name.toLower());
    if (found == known.constEnd()) {
        fail(fileName, QStringLiteral("the page size \"%1\" is unknown (Letter, Legal, A4, A5, HalfLetter)").arg(name));
    }
    return QPageSize(*found);
}

void readHeader(ReportTemplate &report, const QJsonObject &header, const QString &fileName)
{
    // A missing title or job gives empty text.
    report.title = header.value(QLatin1String("title")).toString();
    report.jobName = header.value(QLatin1String("job")).toString();

    const QJsonObject page = header.value(QLatin1String("page")).toObject();
    // Without a size the page size stays as already set, which for a subreport is its main
    // report's.
    if (page.contains(QLatin1String("size"))) {
        report.pageSize = pageSizeNamed(fileName, page.value(QLatin1String("size")).toString());
    }
    // Only "landscape" changes the orientation. "portrait", given or defaulted, leaves it as
    // already set, so a subreport keeps its main report's orientation.
    const QString orientation = page.value(QLatin1String("orientation")).toString(QStringLiteral("portrait")).toLower();
    if (orientation == QLatin1String("landscape")) {
        report.orientation = QPageLayout::Landscape;
    } else if (orientation != QLatin1String("portrait")) {
        fail(fileName,
             QStringLiteral("the page orientation \"%1\" is neither portrait nor landscape").arg(orientation));
    }

    QStringList seen;
    for (const QJsonValue &entry : header.value(QLatin1String("parameters")).toArray()) {
        ParameterField field;
        // A field is a plain name or an object whose "type" of "date", in any case, sets isDate.
        // Any other entry has no name and fails, its number counted from 1.
        if (entry.isString()) {
            field.name = entry.toString();
        } else {
            const QJsonObject object = entry.toObject();
            field.name = object.value(QLatin1String("name")).toString();
            field.isDate
                = object.value(QLatin1String("type")).toString().compare(QLatin1String("date"), Qt::CaseInsensitive)
                == 0;
        }
        if (field.name.isEmpty()) {
            fail(fileName, QStringLiteral("parameter field %1 has no name").arg(report.parameters.size() + 1));
        }
        // Names are compared upper-cased, so "Code" and "CODE" count as one field declared twice.
        if (seen.contains(field.name.toUpper())) {
            fail(fileName, QStringLiteral("the parameter field \"%1\" is declared twice").arg(field.name));
        }
        seen << field.name.toUpper();
        report.parameters << field;
    }

    for (const QJsonValue &table : header.value(QLatin1String("tables")).toArray()) {
        report.tables << table.toString();
    }

    // Each dataset needs a name and non-blank SQL. Its column formats are keyed lower-case, and
    // its sums are kept as written.
    for (const QJsonValue &entry : header.value(QLatin1String("datasets")).toArray()) {
        const QJsonObject object = entry.toObject();
        DatasetDefinition dataset;
        dataset.name = object.value(QLatin1String("name")).toString();
        dataset.sql = textOf(object.value(QLatin1String("sql")));
        if (dataset.name.isEmpty() || dataset.sql.trimmed().isEmpty()) {
            fail(fileName, QStringLiteral("dataset %1 needs a name and its sql").arg(report.datasets.size() + 1));
        }
        const QJsonObject formats = object.value(QLatin1String("columns")).toObject();
        for (auto it = formats.begin(); it != formats.end(); ++it) {
            dataset.formats.insert(it.key().toLower(), formatNamed(fileName, it.key(), it.value().toString()));
        }
        for (const QJsonValue &sum : object.value(QLatin1String("sum")).toArray()) {
            dataset.sums << sum.toString();
        }
        report.datasets << dataset;
    }

    for (const QJsonValue &entry : header.value(QLatin1String("groups")).toArray()) {
        const QJsonObject object = entry.toObject();
        const GroupLevel level {object.value(QLatin1String("dataset")).toString(),
                                object.value(QLatin1String("column")).toString()};
        // A group may name only a dataset declared in this same header, compared in exact case,
        // because datasets are read first.
        const bool known = std::any_of(report.datasets.cbegin(), report.datasets.cend(),
                                       [&](const DatasetDefinition &d) { return d.name == level.dataset; });
        if (!known || level.column.isEmpty()) {
            fail(fileName,
                 QStringLiteral("a group names the dataset \"%1\" and column \"%2\", and the template has no such "
                                "dataset or no column was named")
                     .arg(level.dataset, level.column));
        }
        report.groups << level;
    }
}

} // namespace

// Backslashes become slashes and an exact file wins. Otherwise the file name alone is matched in
// any case inside its folder, whose path must exist as written. The result is empty when nothing
// matches.
QString ReportTemplate::resolvePath(const QString &path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(normal);
    if (info.isFile()) {
        return info.absoluteFilePath();
    }
    const QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        return {};
    }
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            return folder.absoluteFilePath(file);
        }
    }
    return {};
}

ReportTemplate ReportTemplate::load(const QString &path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name in messages is the one asked for, not the one found on disk.
    const QString fileName = QFileInfo(normal).fileName();
    const QString found = resolvePath(path);
    if (found.isEmpty()) {
        throw ReportError(QStringLiteral("The report template \"%1\" was not found in %2.")
                              .arg(fileName, QDir::toNativeSeparators(QFileInfo(normal).absolutePath())));
    }
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(
            QStringLiteral("The report template \"%1\" cannot be read: %2.").arg(fileName, file.errorString()));
    }
    // The file is read as UTF-8.
    return parse(fileName, QString::fromUtf8(file.readAll()));
}

ReportTemplate ReportTemplate::parse(const QString &fileName, const QString &text)
{
    // Header up to a line "---"; the body; then "--- subreport <Name>" lines each open a subreport's body.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The first line that is "---" once trimmed ends the header; without one the template fails.
    int headerEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == HeaderEnd) {
            headerEnd = i;
            break;
        }
    }
    if (headerEnd < 0) {
        fail(fileName, QStringLiteral("its JSON header must end with a line holding only \"---\""));
    }

    const QString headerText = lines.mid(0, headerEnd).join(QLatin1Char('\n'));
    QJsonParseError error;
    const QJsonDocument header = QJsonDocument::fromJson(headerText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        fail(fileName,
             QStringLiteral("its header is not valid JSON (line %1: %2)")
                 .arg(headerText.toUtf8().left(error.offset).count('\n') + 1)
                 .arg(error.errorString()));
    }
    if (!header.isObject()) {
        fail(fileName, QStringLiteral("its header is not a JSON object"));
    }

    ReportTemplate report;
    report.fileName = fileName;
    readHeader(report, header.object(), fileName);

    // firstLines holds the 1-based file line where each body begins. With "---" at index i, it
    // sits on line i+1 and the body starts on line i+2.
    QHash<QString, QStringList> bodies; // "" is the main body
    QHash<QString, int> firstLines; // 1-based
    QString current;
    QStringList order;
    firstLines.insert(QString(), headerEnd + 2);
    for (int i = headerEnd + 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(SubreportStart)) {
            current = line.mid(SubreportStart.size()).trimmed();
            // An empty name or a repeated one fails, and i+1 is the marker's line in the file.
            if (current.isEmpty() || bodies.contains(current)) {
                fail(fileName,
                     QStringLiteral("line %1 opens a subreport body without a name, or one given twice").arg(i + 1));
            }
            bodies.insert(current, {});
            firstLines.insert(current, i + 2);
            order << current;
            continue;
        }
        // Lines go to the most recent marker's body, or to the main body before any marker.
        bodies[current] << line;
    }
    report.body = TemplateBody::parse(fileName, QStringLiteral("the body"),
                                      bodies.value(QString()).join(QLatin1Char('\n')), firstLines.value(QString()));

    const QJsonObject subreports = header.object().value(QLatin1String("subreports")).toObject();
    // Subreports are declared in the header's "subreports" object and taken in its key order. Each
    // copies the main report's page size and orientation before its own header is read.
    for (auto it = subreports.begin(); it != subreports.end(); ++it) {
        if (!bodies.contains(it.key())) {
            fail(fileName, QStringLiteral("the subreport \"%1\" has no \"--- subreport %1\" body").arg(it.key()));
        }
        ReportTemplate sub;
        sub.fileName = fileName;
        sub.name = it.key();
        sub.pageSize = report.pageSize;
        sub.orientation = report.orientation;
        readHeader(sub, it.value().toObject(), fileName);
        sub.body = TemplateBody::parse(fileName, QStringLiteral("the subreport \"%1\"").arg(it.key()),
                                       bodies.value(it.key()).join(QLatin1Char('\n')), firstLines.value(it.key()));
        report.subreports.push_back(std::move(sub));
    }
    // A body whose name the header does not declare is rejected only after every declared
    // subreport has been read.
    for (const QString &name : std::as_const(order)) {
        if (!subreports.contains(name)) {
            fail(fileName,
                 QStringLiteral("a body is given for the subreport \"%1\", which the header does not declare")
                     .arg(name));
        }
    }
    return report;
}

QStringList ReportTemplate::groupColumns(const QString &dataset) const
{
    QStringList columns;
    // The columns of the groups naming this dataset, in exact case, in header order; the list is
    // empty when no group names it.
    for (const GroupLevel &level : groups) {
        if (level.dataset == dataset) {
            columns << level.column;
        }
    }
    return columns;
}

} // namespace report
