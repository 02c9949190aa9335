// Walk-in registration: the next walk-in hospital number, the age from a birth date, and the save of
// a new walk-in patient under a fresh number in one transaction.
#pragma once

#include "lookup/WalkInPatient.h"
#include "platform/value/Value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

class WalkInRegistry
{
public:
    // A walk-in hospital number: a prefix (one character, or none) and a sequence.
    struct Number
    {
        QString prefix;
        qint64 sequence = 0;

        // The prefix followed by the sequence's digits ("W124").
        QString text() const { return prefix + digits(); }
        // The sequence's digits alone ("124"), as the counter's transnum holds them.
        QString digits() const { return QString::number(sequence); }
    };

    explicit WalkInRegistry(db::Connection &connection);

    // The number after the last one given: the first character (trimmed) is the prefix, the rest is
    // read as a leading decimal number (leading zeros dropped, no number = 0) and increased by one.
    static Number nextNumber(const QString &lastNumber);

    // The age for a birth date text: this year minus the year of birth (whether the birthday has come
    // yet does not count); 0 when the text is not a date.
    static qint16 CalcAge(const QString &birthDate, const QDate &today);

    // An entry of the walk-in windows that stops a save, with the message that says why.
    struct Refusal
    {
        enum Field { FirstName, LastName, MiddleName, BirthDate, Age } field;
        QString message;
    };
    // Checks the entries in this order: first, last and middle name (empty, or nothing but blanks
    // and invisible characters), a birth date after today, then the age as the box holds it: empty,
    // not a number, or below 0. Nothing: fit to save.
    static std::optional<Refusal> check(const WalkInPatient &patient, const QDate &today);
    // The age a birth date fills the age box with: the one computed from the birth date when there
    // is one, otherwise the age as typed.
    static QString ageOf(const WalkInPatient &patient, const QDate &today);

    // The values of spNuclearaddcashpatient, in its order: flag, hospital number, last, first and
    // middle name, house and street, barangay, zip code, sex, birth date (short date), civil status
    // code, age. Texts go as entered; an unknown birth date goes as null.
    static QList<Value> addCashPatientValues(const QString &flag, const QString &hospNum, const WalkInPatient &patient);

    // Registers a new walk-in patient and returns the hospital number given. The counter is read and
    // advanced in the same transaction as the patient is written; a number some patient already has
    // is skipped, never reused. Throws the database's error and leaves nothing behind when any step fails.
    QString registerPatient(const WalkInPatient &patient);

private:
    bool isTaken(const QString &hospNum);

    db::Connection &m_connection;
};
