// The exam loader: one exam of the department's catalogue by its code.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// Kept as a named service of the lookups; nothing in this program creates it.
class clsLoadExam
{
public:
    // Takes the program's connection for every load of this instance.
    clsLoadExam();
    ~clsLoadExam();

    // Loads the exam with that code. Found tells whether there was one; when there was none the
    // other properties keep what an earlier load put there.
    void LoadExam(const QString &code);

    bool Found() const { return m_found; }
    QString ExamID() const { return m_examID; }
    QString Exam() const { return m_exam; }
    // The room-class rates; 0 when none is stored. Kept exact, as every amount of the program is.
    Money RateA() const { return m_rates[0]; }
    Money RateB() const { return m_rates[1]; }
    Money RateC() const { return m_rates[2]; }
    Money RateD() const { return m_rates[3]; }
    Money RateE() const { return m_rates[4]; }
    QString Status() const { return m_status; }
    // "A" when none is stored.
    QString Classification() const { return m_classification; }

private:
    std::shared_ptr<db::Connection> m_connection;
    bool m_found = false;
    QString m_examID;
    QString m_exam;
    Money m_rates[5];
    QString m_status;
    QString m_classification;
};
