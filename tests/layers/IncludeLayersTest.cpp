// The layers of the tree (docs/architecture.md): every include under src/ and hospitaldb/ goes to the
// file's own folder or to a lower layer, never sideways, upwards or into a folder the table lacks; and no
// file anywhere (tests and benches too) includes another folder's internal header.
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

// An internal header ("hospitaldb/internal/PostgresPipeline.h") serves only the files of the folder it
// stands in ("hospitaldb/PostgresSession.cpp"), of the internal folder itself and of the tests of those
// parts (tests/hospitaldb/internal/): a file elsewhere, in the program, its other tests or benches, may not
// include it. `path` is the including file's path in the tree.
std::optional<QString> internalRefusal(const QString &path, const QString &included)
{
    const qsizetype internal = included.indexOf(QLatin1String("/internal/"));
    if (internal < 0) {
        return std::nullopt;
    }
    const QString owner = included.left(internal);
    const QString inTree = path.startsWith(QLatin1String("src/")) ? path.mid(4) : path;
    const QString directory = inTree.left(inTree.lastIndexOf(QLatin1Char('/')));
    if (directory == owner || directory == owner + QLatin1String("/internal")
        || directory == QLatin1String("tests/") + owner + QLatin1String("/internal")) {
        return std::nullopt;
    }
    return QStringLiteral("%1 is internal to %2").arg(included, owner);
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

TEST(IncludeLayers, InternalHeadersStayInTheirFolder)
{
    const struct
    {
        const char *path;
        const char *included;
        bool allowed;
    } cases[] = {
        {"hospitaldb/PostgresSession.cpp", "hospitaldb/internal/PostgresPipeline.h", true},
        {"hospitaldb/internal/PostgresPipeline.cpp", "hospitaldb/internal/PostgresErrors.h", true},
        {"hospitaldb/demo/SqliteFolder.cpp", "hospitaldb/internal/PostgresConnection.h", false}, // a subfolder
        {"src/platform/db/Dialect.cpp", "hospitaldb/internal/PostgresStatements.h", false},
        {"tests/hospitaldb/engine/EngineTest.cpp", "hospitaldb/internal/PostgresResults.h", false},
        {"tests/hospitaldb/internal/AnswersTest.cpp", "hospitaldb/internal/PostgresResults.h", true},
        {"tests/hospitaldb/internal/deeper/AnswersTest.cpp", "hospitaldb/internal/PostgresResults.h", false},
        {"tests/platform/internal/AnswersTest.cpp", "hospitaldb/internal/PostgresResults.h", false},
        {"bench/server/ServerBench.cpp", "hospitaldb/internal/PostgresStatements.h", false},
        {"bench/server/ServerBench.cpp", "hospitaldb/PostgresSession.h", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(!internalRefusal(QString::fromLatin1(c.path), QString::fromLatin1(c.included)).has_value(), c.allowed)
            << c.path << " -> " << c.included;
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
    for (const QString &top :
         {QStringLiteral("src"), QStringLiteral("hospitaldb"), QStringLiteral("tests"), QStringLiteral("bench")}) {
        QDirIterator it(root.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            QFile file(root.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString from = folderOf(path);
            // Tests and benches may include any folder's headers, only not another folder's internal ones.
            const bool program = top == QLatin1String("src") || top == QLatin1String("hospitaldb");
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString included = match.next().captured(1);
                if (!included.contains(QLatin1Char('/'))) {
                    continue; // beside the file, in its own folder
                }
                std::optional<QString> why = internalRefusal(path, included);
                if (!why && program) {
                    why = refusal(from, included);
                }
                if (why) {
                    wrong << QStringLiteral("%1 includes %2: %3").arg(path, included, *why);
                }
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

} // namespace
