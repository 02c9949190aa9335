// Two workstations saving requests at once on one data folder, each a child process (ChildProcesses):
// what a child does and what the parent gathers. Header-only: only tests that link the request save
// include it.
#pragma once

#include "core/StockCardPosting.h"
#include "inpatient/RequestSave.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsMedItem.h"
#include "support/ChildProcesses.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace workstations {

// In a child: saves `request` `saves` times on a connection of its own to the folder, posting stock
// as the request's clerk; the charge slip numbers drawn, in order.
inline QStringList saveRepeatedly(const QString &folder, const RequestSave::Request &request, int saves)
{
    db::Connection connection(folder);
    Corvane_MedItem::clsMedItem medItem;
    medItem.InitConnect(std::make_shared<db::Connection>(connection));
    const StockCardPosting stockCard(medItem, request.employeeCode);
    QStringList slips;
    for (int i = 0; i < saves; ++i) {
        slips << RequestSave(connection, stockCard).save(request).chargeSlipNumber;
    }
    return slips;
}

// Runs the test `role` on two workstations at once on the folder; every slip number they drew, each
// once (so a number drawn twice shows as a smaller set). A child that failed fails the test.
inline QSet<QString> slipsOfTwo(const QString &role, const QString &folder)
{
    QSet<QString> slips;
    for (const ChildProcesses::Child &workstation : ChildProcesses::run(role, folder, 2)) {
        EXPECT_TRUE(workstation.succeeded());
        for (const QString &slip : workstation.results) {
            slips.insert(slip);
        }
    }
    return slips;
}

} // namespace workstations
