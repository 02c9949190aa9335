// The ward-request checks of the pharmacy and supply entry (request type "PH" or "CS"): an item already
// requested, or already processed today. Each may ask the user; true means the caller abandons the item.
#pragma once

#include <QString>

bool CheckExamAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &requestType);
bool CheckExamPostedToday(const QString &idNum, const QString &itemCode, const QString &requestType);
