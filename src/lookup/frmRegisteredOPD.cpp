// The registered out-patient picker.
#include "lookup/frmRegisteredOPD.h"

#include "core/Globals.h"
#include "lookup/RegisteredVisits.h"
#include "platform/ui/WaitCursor.h"

namespace {
const QString Caption = QStringLiteral("Registered OPD");
} // namespace

frmRegisteredOPD::frmRegisteredOPD()
{
    setWindowTitle(Caption);
}

void frmRegisteredOPD::setupUi(QWidget *content)
{
    // The base builds the picker first, and the headings are then set to the fixed caption, since
    // this list takes no caption from its caller.
    PatientPicker::setupUi(content);
    lblCaption_0->setText(Caption);
    lblCaption_1->setText(Caption);
}

void frmRegisteredOPD::Form_Load()
{
    PatientPicker::Form_Load();
    // The search box starts with PatientRecord, and the list fills at once with it.
    txtSearch->setText(PatientRecord);
    LoadRegisteredList();
}

QString frmRegisteredOPD::spOutpatient(const QString &first, const QString &second, const QString &third)
{
    return QStringLiteral("spGlobal_RegisteredOPD '") + first + QStringLiteral("','") + second + QStringLiteral("', '")
        + third + QStringLiteral("'");
}

void frmRegisteredOPD::LoadRegisteredList()
{
    ui::WaitCursor wait;
    // The search kind chosen is sent, so "Admission #" searches by registration number.
    db::Recordset rows = RegisteredVisits(*gConnection).find(currentOnly(), searchKind(), searchText());
    // The five titles replace the procedure's field names on the list's columns.
    showRows(rows,
             {QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
              QStringLiteral("Middle Name"), QStringLiteral("Adm. Date")});
}
