// The exam catalogue's rules without the window: code numbering, the saved values, the rate texts,
// and saving an exam new or changed as one whole, also from two workstations at once.
#include "catalogue/ExamCatalogue.h"

#include "CatalogueFixture.h"
#include "catalogue/ExamRate.h"
#include "platform/db/StatementFault.h"
#include "support/ChildProcesses.h"

#include <QSet>

namespace {

// Builds an entry with five rates by default. A rate text that Money::parse cannot read becomes a
// default Money instead of being dropped, so the list keeps one value per text given.
ExamEntry entryFor(const QString &description, const QStringList &rates = {"100", "200", "300", "400", "500"},
                   const QString &section = QString())
{
    ExamEntry entry;
    entry.description = description;
    for (const QString &rate : rates) {
        entry.rates << Money::parse(rate).value_or(Money());
    }
    entry.active = true;
    entry.section = section;
    return entry;
}

} // namespace

TEST(ExamCatalogueRules, CodeAfterTheLastNumber)
{
    // Each case pairs the last stored number with the code codeAfter should give. A missing or
    // empty last number means no exams yet and gives "1". From 32767 up, no code is given.
    const struct
    {
        Value last;
        std::optional<QString> next;
    } cases[] = {
        {Value(), QStringLiteral("1")},
        {Value(QString()), QStringLiteral("1")},
        {Value(qint64(123)), QStringLiteral("124")},
        {Value(QStringLiteral("123")), QStringLiteral("124")},
        {Value(qint64(32766)), QStringLiteral("32767")},
        {Value(qint64(32767)), std::nullopt},
        {Value(qint64(90000)), std::nullopt},
    };
    for (const auto &c : cases) {
        // The loop has no other label, so printing the input names the failing case.
        EXPECT_EQ(ExamCatalogue::codeAfter(c.last), c.next) << c.last.toString().toStdString();
    }
}

TEST(ExamCatalogueRules, RateTextsAreTheShortestDecimalOfTheLeadingNumber)
{
    const struct
    {
        const char *box;
        const char *sent;
    } cases[] = {{"1500.50", "1500.5"}, {"0.00", "0"},          {"", "0"},    {"1 500", "1500"}, {"12abc", "12"},
                 {"abc", "0"},          {"850.125", "850.125"}, {"-5", "-5"}, {"3000", "3000"},  {"  42.10 ", "42.1"}};
    for (const auto &c : cases) {
        EXPECT_EQ(ExamRate::numberText(QString::fromUtf8(c.box)), QString::fromUtf8(c.sent)) << c.box;
    }
}

TEST(ExamCatalogueRules, TheTwelveSaveValuesInTheirOrder)
{
    // saveValues only builds a list here, so a connection with no data folder is enough.
    db::Connection closed;
    ExamCatalogue catalogue(closed, QStringLiteral("NU"));
    ExamEntry entry = entryFor(QStringLiteral("MECKEL'S SCAN"), {"1500.50", "0", "0.00", "7", "12.25"});
    entry.fixedRate = true;
    entry.active = false;
    entry.common = false;
    entry.nonMedicare = true;
    QStringList texts;
    // The code is given with spaces to show that saveValues trims it to "130".
    for (const Value &value : catalogue.saveValues(entry, QStringLiteral(" 130 "))) {
        texts << value.toString();
    }
    // The list runs revenue id, code, description and the five rates, then four flags. Here
    // fixedRate true gives "Y", inactive gives "I", common false gives "N", and nonMedicare true
    // gives "N".
    EXPECT_EQ(texts, QStringList({"NU", "130", "MECKEL'S SCAN", "1500.5", "0", "0", "7", "12.25", "Y", "I", "N", "N"}));

    entry.fixedRate = false;
    entry.active = true;
    entry.common = true;
    entry.nonMedicare = false;
    // mid(8) skips the eight leading values so that only the flags are compared. Common true is
    // sent as an empty text and nonMedicare false as "Y".
    const QList<Value> flags = catalogue.saveValues(entry, QStringLiteral("130")).mid(8);
    EXPECT_EQ(flags, QList<Value>({"N", "A", "", "Y"}));
}

TEST(ExamCatalogueRules, SectionListItems)
{
    // List index 0 and any index out of range both mean no section (an empty code). Indexes 1 and
    // 2 map to "M" and "T", and back.
    EXPECT_EQ(ExamCatalogue::sectionCode(0), QString());
    EXPECT_EQ(ExamCatalogue::sectionCode(1), QStringLiteral("M"));
    EXPECT_EQ(ExamCatalogue::sectionCode(2), QStringLiteral("T"));
    EXPECT_EQ(ExamCatalogue::sectionCode(-1), QString());
    EXPECT_EQ(ExamCatalogue::sectionListIndex(QStringLiteral("M")), 1);
    EXPECT_EQ(ExamCatalogue::sectionListIndex(QStringLiteral("T")), 2);
    EXPECT_EQ(ExamCatalogue::sectionListIndex(QString()), 0);
}

class ExamCatalogueSave : public CatalogueTest
{
protected:
    // Two exams are stored, the highest code being 123, so the next add must draw 124. takeCalls
    // clears the log of these inserts so that each test sees only its own calls.
    ExamCatalogueSave()
    {
        addExam(QStringLiteral("101"), QStringLiteral("BONE SCAN"), QStringLiteral("8500"));
        addExam(QStringLiteral("123"), QStringLiteral("TSH (IRMA)"), QStringLiteral("620.50"), QStringLiteral("M"));
        takeCalls();
    }

    // Members are initialised before the constructor body runs, so this catalogue exists before
    // the two exams are added.
    ExamCatalogue catalogue {data.connection(), QStringLiteral("NU")};
};

TEST_F(ExamCatalogueSave, AddDrawsTheNextCodeAndWritesTheExamWithItsSection)
{
    // The rate texts "1500.50", "" and "0.00" reach the procedure as 1500.5, 0 and 0, as the
    // expected call text shows.
    EXPECT_EQ(catalogue.add(entryFor(QStringLiteral("THYROID SCAN"), {"1500.50", "", "0.00", "2", "3"}, "T")),
              QStringLiteral("124"));
    // An add is three statements in this order: read the last number, insert through the
    // procedure, then set the section with a separate UPDATE. The procedure's twelve values carry
    // no section.
    EXPECT_EQ(takeCalls(),
              QStringList({"sp_Bui_Find_Last_Item_Number 'NU'",
                           "sp_Bui_Insert_Item 'NU','124','THYROID SCAN','1500.5','0','0','2','3','N','A','N','N'",
                           "UPDATE BUILD_FILE..tbCoNucExam SET NucSectionID = 'T' WHERE NucExamID = '124'"}));
    EXPECT_EQ(examField(QStringLiteral("124"), QStringLiteral("NucExam")), Value("THYROID SCAN"));
    // 1500.50 stored as money reads back as 1500.5 × 1,000,000 = 1,500,500,000 micros.
    EXPECT_EQ(examField(QStringLiteral("124"), QStringLiteral("RateA")), Value(Money::fromMicros(1500500000)));
    EXPECT_EQ(examField(QStringLiteral("124"), QStringLiteral("NucSectionID")), Value("T"));
    // A second add after 124 draws 125.
    EXPECT_EQ(catalogue.add(entryFor(QStringLiteral("SECOND"))), QStringLiteral("125"));
}

TEST_F(ExamCatalogueSave, AnEmptyCatalogueStartsAtOneAndAFullOneRefuses)
{
    // A separate empty folder: with no exams stored, the first code drawn is "1".
    TestDataFolder empty;
    ExamCatalogue fresh(empty.connection(), QStringLiteral("NU"));
    EXPECT_EQ(fresh.add(entryFor(QStringLiteral("FIRST"))), QStringLiteral("1"));

    // With 32767 stored there is no next code, so add returns nullopt and the folder's contents
    // stay unchanged; nothing is inserted.
    addExam(QStringLiteral("32767"), QStringLiteral("LAST POSSIBLE"));
    const QString before = data.contents();
    EXPECT_EQ(catalogue.add(entryFor(QStringLiteral("ONE TOO MANY"))), std::nullopt);
    EXPECT_EQ(data.contents(), before);
}

TEST_F(ExamCatalogueSave, AFailingStepOfAnAddLeavesNothingBehind)
{
    const QString before = data.contents();
    // Making the first, second and third statement fail in turn covers each step of an add. The
    // folder must each time compare equal to before, so a failure leaves no part of the add
    // behind.
    for (int step = 1; step <= 3; ++step) {
        db::failNthStatement(step);
        // Section "M" makes the section UPDATE part of the add, so there is a third step to fail.
        EXPECT_THROW(catalogue.add(entryFor(QStringLiteral("HALF SAVED"), {}, "M")), std::exception) << step;
        EXPECT_EQ(data.contents(), before) << step;
    }
    db::clearStatementFault();
    // With faults cleared, the add still draws 124, so none of the failed tries used up a code.
    EXPECT_EQ(catalogue.add(entryFor(QStringLiteral("WHOLE"))), QStringLiteral("124"));
}

TEST_F(ExamCatalogueSave, UpdateKeepsTheCodeAndWritesTheSection)
{
    ExamEntry entry = entryFor(QStringLiteral("TSH (IRMA) REVISED"), {"700", "701", "702", "703", "704.25"}, "M");
    // The spaces around the code are trimmed, as the call texts show '123'.
    entry.code = QStringLiteral(" 123 ");
    entry.fixedRate = true;
    EXPECT_TRUE(catalogue.update(entry));
    // An update sends the whole exam through the update procedure and then the section UPDATE. No
    // number is drawn.
    EXPECT_EQ(takeCalls(),
              QStringList({"build_File..sp_Bui_Update_Item_Details 'NU','123','TSH (IRMA) REVISED','700',"
                           "'701','702','703','704.25','Y','A','N','N'",
                           "UPDATE BUILD_FILE..tbCoNucExam SET NucSectionID = 'M' WHERE NucExamID = '123'"}));
    EXPECT_EQ(examField(QStringLiteral("123"), QStringLiteral("NucExam")), Value("TSH (IRMA) REVISED"));
    EXPECT_EQ(examField(QStringLiteral("123"), QStringLiteral("RateE")), Value(Money::fromMicros(704250000)));
    EXPECT_EQ(examField(QStringLiteral("123"), QStringLiteral("NucSectionID")), Value("M"));
    // Still two rows: the update changed the stored exam and inserted none.
    EXPECT_EQ(data.count(QStringLiteral("BUILD_FILE..tbCoNucExam")), 2);
}

TEST_F(ExamCatalogueSave, UpdateOfAnUnknownCodeWritesNothing)
{
    const QString before = data.contents();
    ExamEntry entry = entryFor(QStringLiteral("GHOST"), {}, "T");
    entry.code = QStringLiteral("999");
    // An unknown code returns false and leaves the folder unchanged, the section UPDATE included.
    EXPECT_FALSE(catalogue.update(entry));
    EXPECT_EQ(data.contents(), before);
}

TEST_F(ExamCatalogueSave, DetailsAndDescriptionSearch)
{
    // The code is looked up after trimming. Rates come back as the shortest decimal texts, and the
    // fixture's "Y" and "A" columns read as true.
    const std::optional<ExamDetails> exam = catalogue.details(QStringLiteral(" 123 "));
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->code, QStringLiteral("123"));
    EXPECT_EQ(exam->rates, QStringList({"620.5", "620.5", "620.5", "620.5", "620.5"}));
    EXPECT_EQ(exam->section, QStringLiteral("M"));
    EXPECT_TRUE(exam->active);
    EXPECT_TRUE(exam->fixedRate);
    EXPECT_TRUE(exam->common);
    EXPECT_FALSE(catalogue.details(QStringLiteral("999")));

    // The search matches the start of a description. No description starts with "SCAN" (BONE SCAN
    // only ends with it), so that search gives an empty code.
    EXPECT_EQ(catalogue.findByDescription(QStringLiteral("TS")), QStringLiteral("123"));
    EXPECT_EQ(catalogue.findByDescription(QStringLiteral("BONE")), QStringLiteral("101"));
    EXPECT_EQ(catalogue.findByDescription(QStringLiteral("SCAN")), QString());
    // The search text is pasted into the statement as a prefix followed by %.
    EXPECT_EQ(takeCalls().last(),
              QStringLiteral("select Top 1 NucExamID From BUILD_FILE..tbCoNucExam Where NucExam "
                             "Like 'SCAN%'"));
}

namespace {

// The number of exams each workstation adds; the parent test expects twice this many distinct
// codes.
constexpr int Adds = 40;

} // namespace

// One workstation adding exams, run in a child process by the test below (skipped when run directly).
TEST(CatalogueWorkstation, addsExams)
{
    // dataFolder is empty unless ChildProcesses::run started this process, so a direct run skips.
    const QString folder = ChildProcesses::dataFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by ExamCatalogueConcurrency.twoWorkstationsNeverGetTheSameCode";
    }
    db::Connection connection(folder);
    ExamCatalogue catalogue(connection, QStringLiteral("NU"));
    QStringList codes;
    for (int i = 0; i < Adds; ++i) {
        // A refused add (nullopt) is recorded as an empty text, which the parent checks never
        // appears.
        codes << catalogue.add(entryFor(QStringLiteral("EXAM %1").arg(i))).value_or(QString());
    }
    // The codes go back to the parent through ChildProcesses; if writing them fails, this child
    // does not succeed.
    ASSERT_TRUE(ChildProcesses::writeResults(codes));
}

TEST(ExamCatalogueConcurrency, twoWorkstationsNeverGetTheSameCode)
{
    TestDataFolder folder;
    QSet<QString> codes;
    // Two children run the addsExams test at once against one shared folder.
    for (const ChildProcesses::Child &workstation :
         ChildProcesses::run(QStringLiteral("CatalogueWorkstation.addsExams"), folder.path(), 2)) {
        ASSERT_TRUE(workstation.succeeded());
        for (const QString &code : workstation.results) {
            codes.insert(code);
        }
    }
    // 80 distinct codes, 80 rows and a highest code of 80 together mean that neither workstation
    // got a code the other had, and that codes 1 to 80 were used without a gap.
    EXPECT_EQ(codes.size(), 2 * Adds);
    EXPECT_FALSE(codes.contains(QString()));
    EXPECT_EQ(folder.count(QStringLiteral("BUILD_FILE..tbCoNucExam")), 2 * Adds);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT MAX(CAST(NucExamID AS INTEGER)) FROM BUILD_FILE..tbCoNucExam")),
              Value(qint64(2 * Adds)));
}
