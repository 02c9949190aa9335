// The procedures a request save calls, as the call log names them, and its counters put where a
// test wants them: what the in-patient, late-charge and out-patient save tests compare against.
#pragma once

#include <QString>

class TestDataFolder;

namespace savecalls {

inline const QString SlipCounter = QStringLiteral("sp_Nuclear_IncRefNum");
inline const QString RequestCounter = QStringLiteral("sp_Nuclear_IncRequestNum");
inline const QString AddRequest = QStringLiteral("sp_Nuclear_AddRequest");
inline const QString LogBook = QStringLiteral("sp_addnurselogbook");
inline const QString Bill = QStringLiteral("sp_addbill");
inline const QString StockCard = QStringLiteral("INVENTORY..spMedItem_AppendStockCard");
inline const QString CheckRequest = QStringLiteral("sp_checknursecommunicationfile");
inline const QString CheckLogBook = QStringLiteral("sp_checknurselogbook");
inline const QString WardStatus = QStringLiteral("sp_Nuclear_WardRequestStatus");
inline const QString UnusedItems = QStringLiteral("STATION..sp_Save_PackageItems_Unused");

// The next charge slip and request numbers drawn are these; the call log starts empty.
void setCounters(TestDataFolder &data, qint64 chargeSlip, qint64 requestNum);

} // namespace savecalls
