// The one rights gate.
#include "core/RightsGate.h"

#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"

const QList<RightsGate::GatedWindow> &RightsGate::gatedWindows()
{
    // The rights ids are those of the side-bar items that open the windows. The lists of cash
    // receipts and of admitted patients lead straight into the request windows, so they ask the same.
    static const QList<GatedWindow> table {
        {QStringLiteral("frmAssessment"), QString(), QStringLiteral("1")},
        {QStringLiteral("frmListCashComm"), QString(), QStringLiteral("2")},
        {QStringLiteral("frmOutRequest"), QString(), QStringLiteral("2")},
        {QStringLiteral("frmListPatient"), QString(), QStringLiteral("3")},
        {QStringLiteral("frmRequest"), QString(), QStringLiteral("3")},
        {QStringLiteral("frmCSEntry"), QString(), QStringLiteral("18")},
        {QStringLiteral("frmPHEntry"), QString(), QStringLiteral("18")},
        {QStringLiteral("frmResultMaster"), QStringLiteral("C"), QStringLiteral("6")},
        {QStringLiteral("frmCancelRequest"), QString(), QStringLiteral("7")},
        {QStringLiteral("frmAssessmentStatus"), QString(), QStringLiteral("9")},
    };
    return table;
}

QString RightsGate::rightsIdOf(const QString &window, const QString &mode)
{
    for (const GatedWindow &gated : gatedWindows()) {
        if (gated.window == window && (gated.mode.isEmpty() || gated.mode == mode)) {
            return gated.rightsId;
        }
    }
    return QString();
}

bool RightsGate::admits(const QString &rightsId)
{
    if (rightsId.isEmpty() || gCheckAccess().WithRights(gSession->employeecode(), rightsId)) {
        return true;
    }
    ui::message(QStringLiteral("Access denied"), ui::Buttons::OK, ui::Icon::Critical);
    return false;
}

bool RightsGate::admitsWindow(const QString &window, const QString &mode)
{
    return admits(rightsIdOf(window, mode));
}
