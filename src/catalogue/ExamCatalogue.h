// The exam catalogue's reads and writes: the list of a revenue centre, one exam, the description
// search, and saving an exam, new under the next code or changed, together with its section.
#pragma once

#include "platform/db/Connection.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One exam as the details call gives it.
struct ExamDetails
{
    QString code;
    QString description;
    // Rates A to E as stored, in plain number text.
    QStringList rates;
    bool common = true;
    bool active = false;
    bool fixedRate = false;
    // "" others, "M" MPI, "T" therapy.
    QString section;
};

// What the window saves: its boxes, check boxes and lists.
struct ExamEntry
{
    // The exam's code when editing; adding draws a new one.
    QString code;
    QString description;
    // Rates A to E.
    QList<Money> rates;
    bool fixedRate = false;
    bool active = false;
    bool common = false;
    // "N = Non-Medicare" chosen in the Medicare-type list.
    bool nonMedicare = true;
    // "" others, "M" MPI, "T" therapy.
    QString section;
};

class ExamCatalogue
{
public:
    // Exam codes are 16-bit whole numbers: none follows this one.
    static constexpr qint64 HighestCode = 32767;

    ExamCatalogue(const db::Connection &connection, const QString &revenueId);

    // Every exam of the revenue centre, in the list's column order.
    db::Recordset list();
    // The exam of a code (trimmed); nullopt when the revenue centre has none.
    std::optional<ExamDetails> details(const QString &code);
    // The code of an exam whose description begins with the text (which one is the database's
    // choice); "" when none does. The text is matched as typed.
    QString findByDescription(const QString &text);

    // Adds the exam under the code after the last one, drawn and used inside one transaction with
    // the insert and the section, so two workstations never get the same code. Answers the new
    // code; nullopt when the last code is HighestCode or more (nothing is written).
    std::optional<QString> add(const ExamEntry &entry);
    // Changes the exam of entry.code and its section in one transaction. False when the revenue
    // centre has no exam of that code (nothing is written).
    bool update(const ExamEntry &entry);

    // The code after a last number (its numeric value; empty or null counts as 0); nullopt when it
    // would pass HighestCode.
    static std::optional<QString> codeAfter(const Value &lastNumber);
    // The twelve values of the insert and update calls, in their order, for the given code.
    QList<Value> saveValues(const ExamEntry &entry, const QString &code) const;
    // The section list's items: 0 "O = Others" (""), 1 "M = MPI" ("M"), 2 "T = Therapy" ("T").
    static QString sectionCode(int listIndex);
    static int sectionListIndex(const QString &section);

private:
    void updateSection(const QString &code, const QString &section);

    db::Connection m_connection;
    QString m_revenueId;
};
