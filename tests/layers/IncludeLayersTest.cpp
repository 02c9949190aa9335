// The layers of the tree (docs/architecture.md): every include under src/ and hospitaldb/ goes to the
// file's own folder or to a lower layer, never sideways, upwards or into a folder the table lacks.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each folder's layer, lowest first; folders of one layer may not include each other.
const QHash<QString, int> &layers()
{
    static const QHash<QString, int> table {
        {QStringLiteral("platform/value"), 0},
        {QStringLiteral("hospitaldb"), 1},
        {QStringLiteral("platform/db"), 2},
        {QStringLiteral("platform/clock"), 2},
        {QStringLiteral("platform/ui"), 3},
        {QStringLiteral("platform/agent"), 3},
        {QStringLiteral("platform/report"), 4},
        {QStringLiteral("platform/suite"), 5},
        {QStringLiteral("core"), 6},
        {QStringLiteral("lookup"), 7},
        {QStringLiteral("catalogue"), 8},
        {QStringLiteral("inpatient"), 9},
        {QStringLiteral("outpatient"), 10},
        {QStringLiteral("results"), 10},
        {QStringLiteral("administration"), 10},
        {QStringLiteral("ward"), 10},
        {QStringLiteral("app"), 11},
        {QStringLiteral("main"), 12},
    };
    return table;
}

// The folder of a path as includes name it ("platform/ui/Form.h", "core/Globals.h",
// "hospitaldb/demo/SqliteFolder.h"), or of a source file under src/ or hospitaldb/.
QString folderOf(const QString &path)
{
    QString inTree = path.startsWith(QLatin1String("src/")) ? path.mid(4) : path;
    const QStringList parts = inTree.split(QLatin1Char('/'));
    if (parts.size() == 1) {
        return parts.first() == QLatin1String("main.cpp") ? QStringLiteral("main") : QString();
    }
    if (parts.first() == QLatin1String("platform")) {
        return parts.first() + QLatin1Char('/') + parts.at(1);
    }
    return parts.first();
}

// Why a file of `from` may not include `included` (a path with a folder); nullopt when it may.
std::optional<QString> refusal(const QString &from, const QString &included)
{
    const QString to = folderOf(included);
    if (to == from) {
        return std::nullopt;
    }
    if (!layers().contains(from)) {
        return QStringLiteral("%1 is no folder of the layer table").arg(from);
    }
    if (!layers().contains(to)) {
        return QStringLiteral("%1 is no folder of the layer table").arg(to);
    }
    if (layers().value(to) == layers().value(from)) {
        return QStringLiteral("%1 and %2 are one layer").arg(from, to);
    }
    if (layers().value(to) > layers().value(from)) {
        return QStringLiteral("%1 stands above %2").arg(to, from);
    }
    return std::nullopt;
}

TEST(IncludeLayers, DownwardsAndWithinAFolderOnly)
{
    const struct
    {
        const char *from;
        const char *included;
        bool allowed;
    } cases[] = {
        {"inpatient", "inpatient/ChargeGrid.h", true},
        {"inpatient", "catalogue/PackageTarget.h", true},
        {"inpatient", "platform/value/Money.h", true},
        {"platform/db", "hospitaldb/ResultSet.h", true},
        {"hospitaldb", "hospitaldb/demo/SqliteFolder.h", true},
        {"app", "outpatient/frmOutRequest.h", true},
        {"main", "app/Main.h", true},
        {"catalogue", "inpatient/ChargeGrid.h", false}, // upwards
        {"platform/value", "core/Globals.h", false},
        {"hospitaldb", "platform/db/Connection.h", false},
        {"platform/ui", "platform/agent/Character.h", false}, // sideways
        {"results", "ward/frmPHEntry.h", false},
        {"core", "tests/support/Fakes.h", false}, // no folder of the program
        {"core", "bench/support/BenchData.h", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(!refusal(QString::fromLatin1(c.from), QString::fromLatin1(c.included)).has_value(), c.allowed)
            << c.from << " -> " << c.included;
    }
}

TEST(IncludeLayers, NoFileIncludesUpwardsOrSideways)
{
    const QDir root(qEnvironmentVariable("VINTREL_SOURCE_DIR"));
    ASSERT_TRUE(root.exists(QStringLiteral("src"))) << "VINTREL_SOURCE_DIR names the source tree";
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    int files = 0;
    QStringList wrong;
    for (const QString &top : {QStringLiteral("src"), QStringLiteral("hospitaldb")}) {
        QDirIterator it(root.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            QFile file(root.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString from = folderOf(path);
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString included = match.next().captured(1);
                if (!included.contains(QLatin1Char('/'))) {
                    continue; // beside the file, in its own folder
                }
                if (const std::optional<QString> why = refusal(from, included)) {
                    wrong << QStringLiteral("%1 includes %2: %3").arg(path, included, *why);
                }
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

} // namespace
