// The suite's medicine list component: set up with the operator's connection, it shows the item pick list.
#pragma once

#include <QString>
#include <memory>

class QLineEdit;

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

    // True: the pick list holds one kind of item, chosen by ShowList's `medicines`. False: it holds
    // medicines and central-supply items alike (the request windows, whose department decides).
    bool DrugsORCSR() const { return m_drugsOrCsr; }
    void setDrugsORCSR(bool drugs) { m_drugsOrCsr = drugs; }
    // The pick list's title; a title naming the kind listed when empty.
    QString ListTitle() const { return m_listTitle; }
    void setListTitle(const QString &title) { m_listTitle = title; }

    // Shows the modal pick list (frmCatalogList) of the active items whose name starts with `text`,
    // stocked at `location` when one is given; `medicines` picks medicines (true) or central-supply
    // items (false) while DrugsORCSR is true. Returns the chosen item's code; `text` then holds
    // what the search box held and `location` the stock location the item is issued from (the one
    // given, else the one holding most of it). Closed without a choice: "" and both left as they
    // were. Throws std::logic_error before InitConnection and the connection's error when a read fails.
    QString ShowList(QString &text, bool medicines, QString &location);
    // The ward request entry's form: the pick list of one kind of active item, wherever stocked,
    // searched by what the cell editor holds. The kind is the selector's list when one is given
    // ("20" medicines, "21" central-supply items), else medicines or central-supply items as
    // `medicines` says; DrugsORCSR does not apply. Returns the chosen item's code, "" when the list
    // was closed without a choice; the editor is left as it is.
    QString ShowList(const QLineEdit &editor, bool medicines = true, const QString &selector = QString());

private:
    // Shows the pick list; "" when closed without a choice, else the code and `text` what was searched.
    QString pick(QString &text, const QString &itemType, const QString &location, const QString &caption);

    std::shared_ptr<db::Connection> m_connection;
    bool m_drugsOrCsr = true;
    QString m_listTitle;
};

} // namespace Corvane_Meds
