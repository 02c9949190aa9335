// The exam catalogue's reads and writes.
#include "catalogue/ExamCatalogue.h"

#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

ExamCatalogue::ExamCatalogue(const db::Connection &connection, const QString &revenueId)
    : m_connection(connection)
    , m_revenueId(revenueId)
{ }

db::Recordset ExamCatalogue::list()
{
    return m_connection.call(QStringLiteral("build_file..sp_Bui_Find_Revenue_Center_Items"), {m_revenueId});
}

std::optional<ExamDetails> ExamCatalogue::details(const QString &code)
{
    db::Recordset row
        = m_connection.call(QStringLiteral("build_file..sp_Bui_Show_Item_Details"), {m_revenueId, code.trimmed()});
    // A recordset with State 0 or with no row gives no details.
    if (row.State() == 0 || row.Eof()) {
        return std::nullopt;
    }
    ExamDetails exam;
    exam.code = row[QStringLiteral("NucExamID")].toString();
    exam.description = row[QStringLiteral("NucExam")].toString();
    for (const char *rate : {"RateA", "RateB", "RateC", "RateD", "RateE"}) {
        exam.rates << row[QString::fromLatin1(rate)].toString();
    }
    // Anything other than "N", an empty value included, counts as common; active needs exactly "A"
    // and a fixed rate exactly "Y".
    exam.common = row[QStringLiteral("common")].toString() != QLatin1String("N");
    exam.active = row[QStringLiteral("Status")].toString() == QLatin1String("A");
    exam.fixedRate = row[QStringLiteral("Fixrate")].toString() == QLatin1String("Y");
    exam.section = row[QStringLiteral("NucSectionID")].toString();
    return exam;
}

QString ExamCatalogue::findByDescription(const QString &text)
{
    db::Recordset row
        = m_connection.open(QStringLiteral("select Top 1 NucExamID From BUILD_FILE..tbCoNucExam Where NucExam Like ?"),
                            {text + QLatin1Char('%')});
    return row.Eof() ? QString() : row[QStringLiteral("NucExamID")].toString();
}

std::optional<QString> ExamCatalogue::add(const ExamEntry &entry)
{
    db::Transaction transaction(m_connection);
    db::Recordset last = m_connection.call(QStringLiteral("sp_Bui_Find_Last_Item_Number"), {m_revenueId});
    // When the last-number query returns no row, an empty Value is passed on.
    const std::optional<QString> code = codeAfter(last.Eof() ? Value() : last[QStringLiteral("lastnumber")]);
    if (!code) {
        // Returning before commit leaves the transaction uncommitted, so no insert happens when no
        // code can be made.
        return std::nullopt;
    }
    m_connection.call(QStringLiteral("sp_Bui_Insert_Item"), saveValues(entry, *code));
    // The section is written by its own statement inside the same transaction as the insert.
    updateSection(*code, entry.section);
    transaction.commit();
    return code;
}

bool ExamCatalogue::update(const ExamEntry &entry)
{
    const QString code = entry.code.trimmed();
    db::Transaction transaction(m_connection);
    db::Recordset changed
        = m_connection.call(QStringLiteral("build_File..sp_Bui_Update_Item_Details"), saveValues(entry, code));
    // No row, or an Updated count of 0, returns false before the section is written or anything is
    // committed.
    if (changed.Eof() || changed[QStringLiteral("Updated")].toInteger() == 0) {
        return false;
    }
    updateSection(code, entry.section);
    transaction.commit();
    return true;
}

std::optional<QString> ExamCatalogue::codeAfter(const Value &lastNumber)
{
    // The last number is parsed, rounded to a whole number, and brought back to an integer by
    // dividing its micros by Money::Scale; a last number of 41 yields code "42", while one at
    // HighestCode or above yields nothing.
    const qint64 last = format::val(lastNumber.toString()).rounded(0).micros() / Money::Scale;
    if (last >= HighestCode) {
        return std::nullopt;
    }
    return QString::number(last + 1);
}

QList<Value> ExamCatalogue::saveValues(const ExamEntry &entry, const QString &code) const
{
    // The order is revenue id, trimmed code, description, five rates, fixed flag, status,
    // non-Medicare flag, then common.
    QList<Value> values {m_revenueId, code.trimmed(), entry.description};
    for (int rate = 0; rate < 5; ++rate) {
        // Rates past the end of the list give value()'s default, so an entry with three rates
        // still sends five values.
        values << entry.rates.value(rate).plainText();
    }
    values << QString(entry.fixedRate ? QStringLiteral("Y") : QStringLiteral("N"))
           << QString(entry.active ? QStringLiteral("A") : QStringLiteral("I"))
           << QString(entry.nonMedicare ? QStringLiteral("N") : QString())
           << QString(entry.common ? QStringLiteral("Y") : QStringLiteral("N"));
    return values;
}

QString ExamCatalogue::sectionCode(int listIndex)
{
    // List position 1 is "M", 2 is "T", and any other position gives an empty section.
    switch (listIndex) {
    case 1:
        return QStringLiteral("M");
    case 2:
        return QStringLiteral("T");
    default:
        return QString();
    }
}

int ExamCatalogue::sectionListIndex(const QString &section)
{
    if (section == QLatin1String("M")) {
        return 1;
    }
    if (section == QLatin1String("T")) {
        return 2;
    }
    // This is the inverse of sectionCode, except that an unknown code such as "X" maps to 0, which
    // maps back to an empty section.
    return 0;
}

void ExamCatalogue::updateSection(const QString &code, const QString &section)
{
    m_connection.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoNucExam SET NucSectionID = ? WHERE NucExamID = ?"),
                         {section, code.trimmed()});
}
