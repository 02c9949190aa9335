// The cancellation search's reads: what each search kind finds (never a cancelled line or one without
// an amount), the header of one line by its request number, and the line with its description.
#include "administration/CancelRequestSearch.h"

#include "CancellationFixture.h"
#include "platform/value/Format.h"

#include <QSet>

namespace {

// Builds eight request lines: five charged through the fixture's helpers, and three written as
// bare request rows that every search must skip: one marked cancelled, one with amount "0" and one
// with an empty item code.
class SearchTest : public CancellationTest
{
protected:
    // Each helper takes the fixture's next request number, so the eight numbers rise in the order
    // of these calls.
    SearchTest()
    {
        exam = inPatientExam();
        supply = inPatientSupply();
        walkIn = walkInExam();
        visitExam = outPatientExam();
        visitFee = outPatientFee();
        cancelled = addRequestRow({"H0001", OpenAdmission, "C105J", "NU", "0002", 1, "2500.00", {}});
        db::Connection helper(data.path());
        // Setting RequestStatus to 'R' is what makes this line the cancelled one. The helper
        // connection is closed at once, before any search runs on the signed-in connection.
        helper.execute(QStringLiteral("UPDATE tbNucMaster SET RequestStatus = 'R' WHERE RequestNum = ?"), {cancelled});
        helper.Close();
        // Both lines share reference C106J, so the search and line cases for "C106J" come back
        // empty only because neither line qualifies.
        free = addRequestRow({"H0001", OpenAdmission, "C106J", "NU", "0001", 1, "0", {}});
        uncoded = addRequestRow({"H0001", OpenAdmission, "C106J", "NU", "", 1, "100.00", {}});
    }

    // The request numbers of the lines found, read from grid column 15 (the procedure's 15th).
    QSet<qint64> found(int kind, const QString &text)
    {
        // A new search is built for each call, on the signed-in connection, so one case's query
        // cannot affect the next.
        db::Recordset rows = CancelRequestSearch(connection()).find(kind, text);
        QSet<qint64> numbers;
        for (; !rows.Eof(); rows.MoveNext()) {
            EXPECT_EQ(rows.fieldCount(), 15);
            // RequestNumColumn counts from one while field() counts from zero, hence the minus
            // one.
            numbers.insert(rows.field(CancelRequestSearch::RequestNumColumn - 1).toInteger());
        }
        return numbers;
    }

    qint64 exam = 0, supply = 0, walkIn = 0, visitExam = 0, visitFee = 0, cancelled = 0, free = 0, uncoded = 0;
};

TEST_F(SearchTest, eachKindFindsTheOpenChargedLines)
{
    // Kind 0 matches the last name regardless of case and outer spaces, and "last, first" also
    // narrows by first name. Kind -1 acts as a last-name search. Kind 1 needs the whole hospital
    // number, kind 2 takes the admission or visit number, and kind 3 a reference or request
    // number. 9223372036854775808 is one past the largest qint64.
    const QList<std::tuple<int, QString, QSet<qint64>>> cases {
        {0, "DELA PAZ", {exam, supply}},
        {0, " dela paz, ro ", {exam, supply}},
        {0, "DELA PAZ, X", {}},
        {0, "O'BRIEN", {visitExam, visitFee}},
        {0, "CRUZ", {walkIn}},
        {0, "", {}},
        {-1, "DELA", {exam, supply}},
        {1, "H0001", {exam, supply}},
        {1, "H000", {}},
        {2, "500001B", {visitExam, visitFee}},
        {2, "260001", {exam, supply}},
        {3, "C104J", {visitExam, visitFee}},
        {3, "OR5001", {walkIn}},
        {3, QString::number(supply), {supply}},
        {3, QString::number(cancelled), {}},
        {3, "C106J", {}},
        // A request number with leading zeros is still the number; one too long for any is none.
        {3, QStringLiteral("0000000000000000000000") + QString::number(supply), {supply}},
        {3, "9223372036854775808", {}},
        {3, "123456789012345678901234567890123456789", {}},
    };
    for (const auto &[kind, text, expected] : cases) {
        // The failure message names the kind and the text, so a failing row of the table can be
        // told apart.
        EXPECT_EQ(found(kind, text), expected) << "kind " << kind << " \"" << text.toStdString() << '"';
    }
}

TEST_F(SearchTest, headerOfALineByItsRequestNumber)
{
    CancelRequestSearch search(connection());
    const std::optional<CancelRequestHeader> header = search.header(QString::number(exam));
    ASSERT_TRUE(header.has_value());
    const QString when = format::generalDate(TestDataFolder::serverTime());
    // The request number repeats as the nurse request number because inPatientCharge gives the
    // line the number addRequestRow is about to take.
    EXPECT_EQ(QStringList({header->admNo, header->lastName, header->firstName, header->middleName, header->hospNo,
                           header->refNum, header->roomId, header->revenueId, header->requestNum,
                           header->nurseRequestNum, header->itemId, header->transDate}),
              QStringList({"260001", "DELA PAZ", "ROSA", "MANALO", "H0001", "C100J", "301", "NU", QString::number(exam),
                           QString::number(exam), "0001", when}));

    const std::optional<CancelRequestHeader> walkInHeader = search.header(QString::number(walkIn));
    ASSERT_TRUE(walkInHeader.has_value());
    EXPECT_EQ(walkInHeader->lastName, "CRUZ");
    // A walk-in line has no room and reports "OPD", as the visit's fee does below.
    EXPECT_EQ(walkInHeader->roomId, "OPD");
    EXPECT_EQ(search.header(QString::number(visitFee))->roomId, "OPD");

    EXPECT_FALSE(search.header(QString::number(cancelled)).has_value()) << "a cancelled line has none";
    EXPECT_FALSE(search.header(QStringLiteral("99999")).has_value());
    EXPECT_FALSE(search.header(QStringLiteral("123456789012345678901234567890123456789")).has_value());
    EXPECT_FALSE(search.header(QStringLiteral("C100J")).has_value()) << "a reference is no request number";
}

// The line query: the description by revenue (doctor for "MD", exam for "NU", item for "MN", none
// otherwise); a line without an amount or item code, or of another reference, is not listed.
TEST_F(SearchTest, theLineWithItsDescription)
{
    const qint64 urLine = addRequestRow({"H0001", OpenAdmission, "C107J", "UR", "PH100", 1, "5.50", {}});
    CancelRequestSearch search(connection());
    // Flattens every field of every row into one list, so an extra row would show up as extra
    // cells.
    const auto line = [&](const QString &ref, qint64 number) {
        db::Recordset rows = search.lines(ref, QString::number(number));
        QStringList cells;
        for (; !rows.Eof(); rows.MoveNext()) {
            for (int field = 0; field < rows.fieldCount(); ++field) {
                cells << rows.field(field).toString();
            }
        }
        return cells;
    };
    EXPECT_EQ(line("C100J", exam), QStringList({"0001", "BONE SCAN (WHOLE BODY)", "1", "1500", "NU"}));
    EXPECT_EQ(line("C104J", visitFee), QStringList({"D01", "SANTOS, ANA LIM", "1", "500", "MD"}));
    // The amount is the line's stored "11.00" for quantity 2, read back as "11"; likewise "5.50"
    // reads back below as "5.5".
    EXPECT_EQ(line("C102J", supply), QStringList({"PH100", "PARACETAMOL 500MG TAB", "2", "11", "MN"}));
    // A UR line gets an empty description, since the revenue is none of MD, NU or MN.
    EXPECT_EQ(line("C107J", urLine), QStringList({"PH100", "", "1", "5.5", "UR"}));
    EXPECT_TRUE(line("C106J", free).isEmpty());
    EXPECT_TRUE(line("C106J", uncoded).isEmpty());
    EXPECT_TRUE(line("C104J", exam).isEmpty()) << "the reference and the number must both match";
}

} // namespace
