// The suite's chart component: its own connection and its admission object.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Chart {

class clsAdmission;

class clsChart
{
public:
    clsChart();
    ~clsChart();
    clsChart(const clsChart &) = delete;
    clsChart &operator=(const clsChart &) = delete;

    // Opens the chart's connection from a connection string (the program's own when the string is the
    // program's, else one of its own, which sees committed data only) and makes a fresh admission object
    // on it. Throws the connection's error when it cannot open.
    void OpenConnection(const QString &connectionString);
    // The admission object; null before OpenConnection.
    std::shared_ptr<clsAdmission> Admission() const { return m_admission; }
    std::shared_ptr<db::Connection> connection() const { return m_connection; }

private:
    std::shared_ptr<db::Connection> m_connection;
    std::shared_ptr<clsAdmission> m_admission;
};

} // namespace Corvane_Chart
