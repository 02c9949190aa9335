// The suite's medicine list component: set up with the operator's connection.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Meds {

class clsMedList
{
public:
    clsMedList();
    ~clsMedList();
    clsMedList(const clsMedList &) = delete;
    clsMedList &operator=(const clsMedList &) = delete;

    // Takes the connection the lists are read through: true when the inventory can be read on it.
    bool InitConnection(std::shared_ptr<db::Connection> connection);
    std::shared_ptr<db::Connection> connection() const { return m_connection; }

    // Medicines (true) or central-supply items (false) in the pick list.
    bool DrugsORCSR() const { return m_drugsOrCsr; }
    void setDrugsORCSR(bool drugs) { m_drugsOrCsr = drugs; }
    // The pick list's title.
    QString ListTitle() const { return m_listTitle; }
    void setListTitle(const QString &title) { m_listTitle = title; }

private:
    std::shared_ptr<db::Connection> m_connection;
    bool m_drugsOrCsr = true;
    QString m_listTitle;
};

} // namespace Corvane_Meds
