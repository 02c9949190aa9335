// An opened report: parameters by position or name, tables, subreports, and the one render.
#include "platform/report/Report.h"

#include "platform/clock/Clock.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/ReportError.h"

namespace report {

namespace {

// Paper margins around the header band, body and footer band.
const QMarginsF PaperMargins(0.5, 0.4, 0.5, 0.4);

} // namespace

std::shared_ptr<Report> Report::open(const QString &path)
{
    return std::make_shared<Report>(ReportTemplate::load(path));
}

Report::Report(ReportTemplate definition, Report *parent)
    : m_template(std::move(definition))
    , m_parent(parent)
    , m_values(m_template.parameters.size())
{
    for (const QString &location : std::as_const(m_template.tables)) {
        m_tables.emplace_back(location);
    }
    for (const ReportTemplate &sub : m_template.subreports) {
        m_subreports.push_back(std::make_unique<Report>(sub, this));
    }
}

Report::~Report() = default;

QString Report::hospitalName() const
{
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
    for (size_t i = 0; i < m_values.size() && i < size_t(values.size()); ++i) {
        m_values[i] = values[qsizetype(i)];
    }
}

bool Report::setParameter(const QString &name, const Value &value)
{
    checkNotRendered();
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
        if (sub->name().compare(name, Qt::CaseInsensitive) == 0) {
            return *sub;
        }
    }
    throw ReportError(QStringLiteral("The report \"%1\" has no subreport named \"%2\".").arg(fileName(), name));
}

std::optional<db::Connection> Report::readingConnection() const
{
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

QString Report::renderHtml(std::vector<GroupNode> *groupTree, RenderProgress *progress)
{
    BodyInput input;
    input.hospitalName = hospitalName();
    input.hospitalAddress = hospitalAddress();
    input.printedOn = platform::now();
    input.anchorPrefix = m_parent ? m_template.name + QLatin1Char('-') : QString();
    for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
        input.parameters.append({m_template.parameters[i], m_values[size_t(i)].value_or(Value())});
    }

    if (!m_template.datasets.isEmpty()) {
        const std::optional<db::Connection> connection = readingConnection();
        if (!connection) {
            throw ReportError(QStringLiteral("The report \"%1\" cannot read its data: its tables were not logged on.")
                                  .arg(fileName()));
        }
        const auto lookup = [this](const QString &name) -> std::optional<Value> {
            const QString wanted = name.toUpper();
            for (qsizetype i = 0; i < m_template.parameters.size(); ++i) {
                if (m_template.parameters[i].name.toUpper() == wanted) {
                    return m_values[size_t(i)].value_or(Value());
                }
            }
            return std::nullopt;
        };
        for (const DatasetDefinition &dataset : m_template.datasets) {
            input.datasets.insert(dataset.name, DatasetReader::read(*connection, fileName(), dataset, lookup));
        }
    }
    for (const auto &sub : m_subreports) {
        input.subreportHtml.insert(sub->name(), sub->renderHtml(nullptr, nullptr));
    }

    if (progress) {
        int rows = 0;
        for (const DatasetRows &dataset : std::as_const(input.datasets)) {
            rows += int(dataset.rows.size());
        }
        progress->start(rows, RenderProgress::RowThreshold,
                        QStringLiteral("Preparing %1 lines of \"%2\"...").arg(rows).arg(title()), 2);
    }
    BodyOutput output = BodyRenderer::render(m_template, input);
    if (groupTree) {
        *groupTree = std::move(output.groupTree);
    }
    return output.html;
}

const RenderedReport &Report::render()
{
    if (m_rendered) {
        return *m_rendered;
    }
    RenderProgress progress(m_showProgress, title());
    std::vector<GroupNode> groups;
    const QString html = renderHtml(&groups, &progress);
    progress.step(QStringLiteral("Laying out the pages of \"%1\"...").arg(title()));
    const QPageLayout page(m_template.pageSize, m_template.orientation, PaperMargins, QPageLayout::Inch);
    m_rendered = std::make_unique<RenderedReport>(title(), hospitalName(), page, html, groups, platform::now());
    progress.step();
    return *m_rendered;
}

} // namespace report
