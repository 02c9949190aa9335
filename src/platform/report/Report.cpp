// An opened report: parameters by position or name, tables, subreports, and the one render.
#include "platform/report/Report.h"

#include "platform/clock/Clock.h"
#include "platform/report/FlowBuilder.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportScope.h"

#include <QHash>
#include <QRegularExpression>
#include <climits>

namespace report {

namespace {

// Paper margins around the header band, body and footer band.
const QMarginsF PaperMargins(0.5, 0.4, 0.5, 0.4);

} // namespace

// A main report is made with no parent. Failures to find, read or parse the template come from
// ReportTemplate::load as ReportError.
std::shared_ptr<Report> Report::open(const QString &path)
{
    return std::make_shared<Report>(ReportTemplate::load(path));
}

// m_values gets one empty optional per parameter field, so parameterValue reports every field as
// never given until it is set. It is sized from m_template, which works only because m_template is
// declared before m_values. Each subreport template becomes a child Report with this report as its
// parent, so it takes the header texts, reading connection and row limit from here.
Report::Report(ReportTemplate definition, Report *parent)
    : m_template(std::move(definition))
    , m_parent(parent)
    , m_values(m_template.parameters.size())
{
    for (const QString &location : std::as_const(m_template.tables)) {
        m_tables.emplace_back(location);
    }
    for (const ReportTemplate &sub : m_template.subreports) {
        // Report takes its template by value, so each subreport template is copied into its child.
        m_subreports.push_back(std::make_unique<Report>(sub, this));
    }
}

Report::~Report() = default;

QString Report::hospitalName() const
{
    // A subreport always asks its main report, so text set on the subreport itself is never shown.
    return m_parent ? m_parent->hospitalName() : m_hospitalName;
}

QString Report::hospitalAddress() const
{
    return m_parent ? m_parent->hospitalAddress() : m_hospitalAddress;
}

QStringList Report::parameterNames() const
{
    QStringList names;
    for (const ParameterField &field : m_template.parameters) {
        names << field.name;
    }
    return names;
}

void Report::checkNotRendered() const
{
    // For a subreport the main report's state decides, because rendering the main report reads
    // every subreport's values into its scopes.
    const Report *main = m_parent ? m_parent : this;
    if (main->isRendered()) {
        throw ReportError(
            QStringLiteral("The parameters of the report \"%1\" cannot change once it has been shown or printed.")
                .arg(fileName()));
    }
}

void Report::setParameterValues(const QList<Value> &values)
{
    checkNotRendered();
    // Copies min(field count, value count) values. With 3 fields and 5 values the last 2 values
    // are dropped; with 2 values, field 2 keeps its earlier value or stays unset.
    for (size_t i = 0; i < m_values.size() && i < size_t(values.size()); ++i) {
        m_values[i] = values[qsizetype(i)];
    }
}

bool Report::setParameter(const QString &name, const Value &value)
{
    checkNotRendered();
    // Both sides are upper-cased, and readHeader rejects names that are equal upper-cased, so at
    // most one field can match.
    const QString wanted = name.toUpper();
    for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
        if (m_template.parameters[i].name.toUpper() == wanted) {
            m_values[size_t(i)] = value;
            return true;
        }
    }
    return false;
}

std::optional<Value> Report::parameterValue(int index) const
{
    // An out-of-range index and a field never given a value both answer nullopt.
    if (index < 0 || size_t(index) >= m_values.size()) {
        return std::nullopt;
    }
    return m_values[size_t(index)];
}

std::optional<Value> Report::parameterValue(const QString &name) const
{
    const QString wanted = name.toUpper();
    for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
        if (m_template.parameters[i].name.toUpper() == wanted) {
            return m_values[size_t(i)];
        }
    }
    return std::nullopt;
}

QString Report::printName() const
{
    // Each {Word} in the job pattern becomes the trimmed text of that parameter. Unknown and unset
    // fields become empty, and "\w+" matches no name with spaces. Example: "Charge Slip {Code}"
    // with Code " C1009J " gives "Charge Slip C1009J"; with Code unset it gives "Charge Slip",
    // after trimming.
    static const QRegularExpression field(QStringLiteral("\\{(\\w+)\\}"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString &pattern = m_template.jobName;
    QString name;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &found : field.globalMatch(pattern)) {
        const std::optional<Value> value = parameterValue(found.captured(1));
        // Appends the literal text between the previous match's end and this match's start.
        name += pattern.mid(done, found.capturedStart() - done);
        name += value ? value->toString().trimmed() : QString();
        done = found.capturedEnd();
    }
    name += pattern.mid(done);
    // Runs of spaces, tabs and line breaks, including those left by empty fields, become one
    // space.
    name = name.replace(blanks, QStringLiteral(" ")).trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    return title().isEmpty() ? fileName() : title();
}

QStringList Report::subreportNames() const
{
    QStringList names;
    for (const auto &sub : m_subreports) {
        names << sub->name();
    }
    return names;
}

Report &Report::subreport(const QString &name)
{
    for (const auto &sub : m_subreports) {
        // The first subreport whose name matches in any case is returned.
        if (sub->name().compare(name, Qt::CaseInsensitive) == 0) {
            return *sub;
        }
    }
    throw ReportError(QStringLiteral("The report \"%1\" has no subreport named \"%2\".").arg(fileName(), name));
}

std::optional<db::Connection> Report::readingConnection() const
{
    // The explicit connection comes first, then the first table that has one, then the parent's
    // answer. The result is nullopt when none of them has a connection.
    if (m_connection) {
        return m_connection;
    }
    for (const Table &table : m_tables) {
        if (table.connection()) {
            return table.connection();
        }
    }
    return m_parent ? m_parent->readingConnection() : std::nullopt;
}

// A report or subreport read: what its bands can name, and its body ready to be laid out.
struct Report::Prepared
{
    // The scope is owned here, and part points at both the template and the scope. A Prepared must
    // therefore outlive every use of its part.
    std::unique_ptr<ReportScope> scope;
    PreparedPart part;
    std::vector<std::pair<QString, std::unique_ptr<Prepared>>> subreports;
};

namespace {

// The datasets a body shows row by row: by a table (with its columns) or item by item (null).
void findShown(const std::vector<BodyItem> &items, const QString &fileName,
               QHash<QString, const TableDefinition *> &shown)
{
    // A dataset may be shown once only: by a table, which maps it to its definition, or by an
    // each, which maps it to nullptr. Sections and each blocks are searched recursively, and other
    // kinds of item show no rows.
    const auto add = [&](const QString &dataset, const TableDefinition *table) {
        if (shown.contains(dataset)) {
            throw ReportError(
                QStringLiteral("The report template \"%1\" cannot be used: the rows of the dataset \"%2\" "
                               "are shown twice.")
                    .arg(fileName, dataset));
        }
        shown.insert(dataset, table);
    };
    for (const BodyItem &item : items) {
        if (item.kind == BodyItem::Kind::Section) {
            findShown(item.items, fileName, shown);
        } else if (item.kind == BodyItem::Kind::Table) {
            add(item.table->dataset, item.table.get());
        } else if (item.kind == BodyItem::Kind::Each) {
            add(item.each, nullptr);
            findShown(item.items, fileName, shown);
        }
    }
}

} // namespace

// The scope holds the title, header texts, the current time and each parameter's text. An unset
// parameter is passed as a default Value.
std::unique_ptr<Report::Prepared> Report::prepare(RenderedReport &rendered, RenderProgress &progress)
{
    auto prepared = std::make_unique<Prepared>();
    QList<std::pair<ParameterField, Value>> parameters;
    for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
        parameters.append({m_template.parameters[i], m_values[size_t(i)].value_or(Value())});
    }
    prepared->scope = std::make_unique<ReportScope>(
        ReportScope::Texts {title(), hospitalName(), hospitalAddress(), platform::now()}, parameters);
    prepared->part = PreparedPart {&m_template, prepared->scope.get()};

    // A report with no datasets needs no connection, but its subreports are still prepared.
    if (!m_template.datasets.isEmpty()) {
        const std::optional<db::Connection> connection = readingConnection();
        if (!connection) {
            throw ReportError(QStringLiteral("The report \"%1\" cannot read its data: its tables were not logged on.")
                                  .arg(fileName()));
        }
        // Unlike parameterValue, an unset field answers a default Value here; only an unknown name
        // answers nullopt.
        const auto lookup = [this](const QString &name) -> std::optional<Value> {
            const QString wanted = name.toUpper();
            for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
                if (m_template.parameters[i].name.toUpper() == wanted) {
                    return m_values[size_t(i)].value_or(Value());
                }
            }
            return std::nullopt;
        };
        QHash<QString, const TableDefinition *> shown;
        findShown(m_template.body, fileName(), shown);

        // started is shared by every dataset of this call, so progress starts once, at the first
        // count reported; later counts step it.
        bool started = false;
        const auto reading = [&](qint64 read) {
            const QString label = QStringLiteral("Reading \"%1\": %2 lines read...").arg(title()).arg(read);
            if (!started) {
                started = true;
                // The rows come as the database reads them, so how many there are is not known: the
                // window shows that reading goes on and how far it got.
                progress.start(int(std::min<qint64>(read, INT_MAX)), RenderProgress::RowThreshold, label, 0);
            } else {
                progress.stepOrStop(QStringLiteral("The report \"%1\"").arg(title()), label);
            }
        };
        // A positive own limit wins, otherwise the parent's limit is used. When both are 0,
        // detail.memoryLimit keeps its default.
        const qint64 limit = m_rowMemoryLimit > 0 ? m_rowMemoryLimit : (m_parent ? m_parent->m_rowMemoryLimit : 0);
        for (const DatasetDefinition &dataset : m_template.datasets) {
            // The shown hash needs both checks: value() returns nullptr both for a dataset shown
            // by an each and for one not shown.
            const bool isShown = shown.contains(dataset.name);
            const TableDefinition *table = shown.value(dataset.name);
            DetailCells detail;
            if (table) {
                for (const ColumnDefinition &column : table->columns) {
                    detail.cells.push_back(column.text);
                }
            }
            // A dataset shown by an each passes all its columns. One shown by a table passes only
            // its column texts. One not shown gets no DetailCells at all.
            detail.allColumns = isShown && !table;
            detail.outer = prepared->scope.get();
            if (limit > 0) {
                detail.memoryLimit = limit;
            }
            auto result = std::make_unique<DatasetResult>(
                DatasetReader::read(*connection, fileName(), dataset, m_template.groupColumns(dataset.name), lookup,
                                    isShown ? &detail : nullptr, reading));
            // The dataset is added to the scope before ownership passes to rendered. Moving the
            // unique_ptr leaves the object where it is, and rendered keeps it for the report's
            // life, so the scope's pointer stays valid.
            prepared->scope->addDataset(*result);
            rendered.keep(std::move(result));
        }
    }
    // Subreports are read after this report's datasets, into the same rendered report and progress
    // window, each with its own scope.
    for (const auto &sub : m_subreports) {
        prepared->subreports.emplace_back(sub->name(), sub->prepare(rendered, progress));
    }
    return prepared;
}

// Renders only once; later calls return the same pages. m_rendered is set only after every step
// succeeds, so a throw from reading or paging leaves the report unrendered and its parameters
// still changeable.
const RenderedReport &Report::render()
{
    if (m_rendered) {
        return *m_rendered;
    }
    RenderProgress progress(m_showProgress, title());
    // The margins are in inches and are the same for every template; only the size and orientation
    // come from the template.
    const QPageLayout page(m_template.pageSize, m_template.orientation, PaperMargins, QPageLayout::Inch);
    auto rendered = std::make_unique<RenderedReport>(title(), hospitalName(), page, platform::now());
    const std::unique_ptr<Prepared> prepared = prepare(*rendered, progress);

    // The builder finds subreport bodies by name, in any case, among the prepared ones; an unknown
    // name gets nullptr.
    FlowBuilder builder(rendered->flow(), rendered->painter(), rendered->bodyWidth(),
                        [&prepared](const QString &name) -> const PreparedPart * {
                            for (const auto &[subName, sub] : prepared->subreports) {
                                if (subName.compare(name, Qt::CaseInsensitive) == 0) {
                                    return &sub->part;
                                }
                            }
                            return nullptr;
                        });
    // The whole flow must be finished before paginate, which needs the groups the builder
    // collected.
    builder.add(prepared->part);
    builder.finish();
    rendered->paginate(builder.groups());
    m_rendered = std::move(rendered);
    return *m_rendered;
}

} // namespace report
