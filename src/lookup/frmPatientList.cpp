// The general patient picker.
#include "lookup/frmPatientList.h"

#include "core/Globals.h"
#include "lookup/QueryTemplate.h"
#include "lookup/frmAddWalkIn.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>

frmPatientList::frmPatientList()
{
    setWindowTitle(QStringLiteral("Patient List"));
}

void frmPatientList::addButtons(QWidget *content, QHBoxLayout *row)
{
    QPushButton *addWalkIn = cmdAddWalkIn.bind(new QPushButton(QStringLiteral("&Add Cash Patient"), content));
    row->addWidget(addWalkIn);
    connect(addWalkIn, &QPushButton::clicked, this, ui::guarded(this, &frmPatientList::cmdAddWalkIn_Click));
}

void frmPatientList::cmdAddWalkIn_Click()
{
    // The registration window is the shared default instance, so NewEntry reports only the showing
    // just closed. The list reloads only when that showing saved a patient.
    frmAddWalkIn &registration = ui::DefaultInstance<frmAddWalkIn>();
    ui::showModal(registration);
    if (registration.NewEntry()) {
        LoadPatientList();
    }
}

void frmPatientList::Form_Load()
{
    // The base load runs first; the caption, check box, button and search text set after it
    // override whatever it left.
    PatientPicker::Form_Load();
    setWindowTitle(ListCaption);
    // Both heading labels get the caption followed by four spaces.
    lblCaption_0->setText(ListCaption + QStringLiteral("    "));
    lblCaption_1->setText(ListCaption + QStringLiteral("    "));
    // An empty CurrentCaption hides the current-only box and leaves its text as it was.
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    if (!CurrentCaption.isEmpty()) {
        chkCurrent->setText(CurrentCaption);
    }
    // The button is built for every list and shown only when the caller set EnableAddPatient.
    cmdAddWalkIn->setVisible(EnableAddPatient);
    // The search box starts with PatientRecord, so the first fill is already filtered by it.
    txtSearch->setText(PatientRecord);
    LoadPatientList();
}

QString frmPatientList::spPatientList(const QString &first, const QString &second, const QString &third) const
{
    return QueryTemplate(PatientQuery)
        .text({{QStringLiteral("#1"), first}, {QStringLiteral("#2"), second}, {QStringLiteral("#3"), third}});
}

void frmPatientList::LoadPatientList()
{
    ui::WaitCursor wait;
    // The three values are read from the controls at each call, so a reload after registering a
    // walk-in uses the search on screen at that moment.
    db::Recordset rows = QueryTemplate(PatientQuery)
                             .run(*gConnection,
                                  {{QStringLiteral("#1"), currentOnly()},
                                   {QStringLiteral("#2"), searchKind()},
                                   {QStringLiteral("#3"), searchText()}},
                                  QStringLiteral("patient list"));
    showRows(rows);
}
