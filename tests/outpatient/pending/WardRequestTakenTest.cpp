// A ward's request is charged once, on two workstations: one processes (or revokes) a request after the
// other opened it or listed it; the other's Save, Revoke or Process then writes nothing in any table and
// names the request taken elsewhere, its window staying open.
#include "PendingFixture.h"
#include "inpatient/frmRequest.h"
#include "outpatient/PendingWork.h"
#include "outpatient/frmNurseCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "support/SaveWorkstations.h"

namespace {

constexpr int ColRequestNum = 10;
const QString Thyroid = QStringLiteral("THYROID SCAN (TC-99M PERTECHNETATE)");
const QString Perfusion = QStringLiteral("MYOCARDIAL PERFUSION SPECT (PHARMACOLOGIC STRESS/REST)");

// A ward's pending request as the list and the windows know it.
struct WardRequest
{
    QString number;
    QString idNum;
    QString hospNum;
    QString type; // "I" or "O"
    QString exam;
    QString description;
};

const WardRequest InPatientThyroid {"WR-000102", "100102", "0000102", "I", "102", Thyroid};
const WardRequest OutPatientThyroid {"WR-O1", "500101B", "0000109", "O", "102", Thyroid};
const WardRequest InPatientPerfusion {"WR-000103", "100105", "0000105", "I", "110", Perfusion};

class WardRequestTaken : public PendingWorkTest
{
protected:
    void SetUp() override
    {
        addOutPatientWardRequest();
        signIn();
    }

    // The other workstation, a connection of its own, charges the request in its ward mode.
    void processElsewhere(const WardRequest &request)
    {
        RequestSave::Request save;
        save.mode = request.type == QLatin1String("I") ? RequestSave::Mode::WardRequest
                                                       : RequestSave::Mode::OutPatientWardRequest;
        save.hospNum = request.hospNum;
        save.idNum = save.patIdNum = request.idNum;
        save.employeeCode = QStringLiteral("1201");
        ChargeLine line;
        line.origin = ChargeLine::Origin::Ward;
        line.department = QStringLiteral("NU");
        line.code = request.exam;
        line.particular = request.description;
        line.quantity = 1;
        line.amount = Money::fromInteger(3500);
        line.wardRequestNumber = request.number;
        save.lines = {line};
        ASSERT_EQ(workstations::saveRepeatedly(data.path(), save, 1).size(), 1);
        ASSERT_EQ(status(request.number), "X");
    }

    // The other workstation revokes the request from its list.
    void revokeElsewhere(const WardRequest &request)
    {
        db::Connection other(data.path());
        ASSERT_GT(PendingWork(other).revokeWardRequest(request.idNum, request.number), 0);
    }

    QString status(const QString &requestNum)
    {
        return data
            .scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                    {requestNum})
            .toString();
    }

    // Chooses the request in the list and presses Process: its request window opens modeless.
    void processInTheList(const WardRequest &request)
    {
        ui.onModal<frmNurseCommunication>([&request](frmNurseCommunication &list) {
            list.grdTable->setRow(rowOf(*list.grdTable, ColRequestNum, request.number));
            list.btnProcess->click();
        });
        MainMenuTargets::open(MainMenuTargets::program().frmNurseCommunication);
    }
};

// The request window of either kind loaded the request; meanwhile the other workstation processed or
// revoked it. Save writes nothing anywhere, names the request, and the window keeps its line.
TEST_F(WardRequestTaken, aSaveOfARequestTakenSinceItWasLoadedWritesNothing)
{
    struct Case
    {
        const WardRequest &request;
        bool revoked; // else processed
        const char *happened;
    };
    for (const Case &c : {Case {OutPatientThyroid, false, "processed"}, Case {InPatientThyroid, false, "processed"},
                          Case {OutPatientThyroid, true, "revoked"}, Case {InPatientThyroid, true, "revoked"}}) {
        SCOPED_TRACE(c.request.number.toStdString() + " " + c.happened);
        data.connection().execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = '' "
                                                 "WHERE RequestNum = ?"),
                                  {c.request.number});
        processInTheList(c.request);
        RequestWindow &window = c.request.type == QLatin1String("I")
            ? static_cast<RequestWindow &>(ui::DefaultInstance<frmRequest>())
            : static_cast<RequestWindow &>(ui::DefaultInstance<frmOutRequest>());
        ASSERT_TRUE(window.isOpenModeless());
        ASSERT_EQ(window.grdPackage->TextMatrix(1, ChargeGrid::ColCode), c.request.exam);

        if (c.revoked) {
            revokeElsewhere(c.request);
        } else {
            processElsewhere(c.request);
        }
        const QString before = data.contents();
        ui.expectMessage(QStringLiteral("Request %1 (%2) was %3 on another workstation. Nothing was saved: close this "
                                        "window and open the list again.")
                             .arg(c.request.number, c.request.description, QString::fromLatin1(c.happened)))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Message"));
        window.cmdSave->click();
        ui.verify();
        EXPECT_EQ(data.contents(), before);
        EXPECT_TRUE(window.isOpenModeless());
        EXPECT_EQ(window.grdPackage->TextMatrix(1, ChargeGrid::ColCode), c.request.exam);
        window.forceUnload();
    }
}

// The list was read before the other workstation processed a request (then this list's Revoke of it)
// or revoked one (then this list's Process of it): refused, naming the request, nothing written, and the
// list is read again.
TEST_F(WardRequestTaken, revokeAfterProcessAndProcessAfterRevokeAreRefused)
{
    struct Case
    {
        const WardRequest &request;
        bool processedElsewhere; // else revoked elsewhere
        QString says;
    };
    const Case cases[] {
        {InPatientThyroid, true,
         QStringLiteral("Request WR-000102 (%1) was processed on another workstation. Nothing was revoked.")
             .arg(Thyroid)},
        {InPatientPerfusion, false,
         QStringLiteral("Request WR-000103 (%1) was revoked on another workstation. Nothing was opened: the list "
                        "shows the requests still pending.")
             .arg(Perfusion)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        ui.onModal<frmNurseCommunication>([this, &c](frmNurseCommunication &list) {
            const int row = rowOf(*list.grdTable, ColRequestNum, c.request.number);
            ASSERT_GT(row, 0);
            list.grdTable->setRow(row);
            if (c.processedElsewhere) {
                processElsewhere(c.request);
            } else {
                revokeElsewhere(c.request);
            }
            const QString before = data.contents();
            ui.expectMessage(c.says).withIcon(ui::Icon::Exclamation).withTitle(QStringLiteral("Message"));
            (c.processedElsewhere ? list.btnCancel : list.btnProcess)->click();
            ui.verify();
            EXPECT_EQ(data.contents(), before);
            EXPECT_TRUE(list.isLoaded());
            EXPECT_EQ(rowOf(*list.grdTable, ColRequestNum, c.request.number), -1) << "the list is read again";
            list.btnClose->click();
        });
        MainMenuTargets::open(MainMenuTargets::program().frmNurseCommunication);
        ui.verify();
        EXPECT_EQ(status(c.request.number), c.processedElsewhere ? "X" : "R");
        EXPECT_FALSE(ui::DefaultInstance<frmRequest>().isLoaded());
        EXPECT_FALSE(ui::DefaultInstance<frmOutRequest>().isLoaded());
    }
}

} // namespace
