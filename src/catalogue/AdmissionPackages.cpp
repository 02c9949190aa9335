// The admission packages a request can copy.
#include "catalogue/AdmissionPackages.h"

AdmissionPackages::AdmissionPackages(const db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset AdmissionPackages::list()
{
    return m_connection.call(QStringLiteral("STATION..sp_Get_AdmPackages"), {Value(NuclearMedicine)});
}

QList<PackageItem> AdmissionPackages::items(const QString &packageCode)
{
    db::Recordset rows = m_connection.call(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed()});
    QList<PackageItem> items;
    for (; !rows.Eof(); rows.MoveNext()) {
        // Columns by position: row id, code, revenue, description, quantity, amount, location, flag.
        items << PackageItem {rows[0].toString(), rows[1].toString(), rows[2].toString(), rows[3].toString(),
                              rows[4].toMoney(),  rows[5].toMoney(),  rows[6].toString(), rows[7].toString()};
    }
    rows.Close();
    return items;
}
