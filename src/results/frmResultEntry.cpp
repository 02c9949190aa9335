// The general result form.
#include "results/frmResultEntry.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using SaveValue = ResultFormSpec::SaveValue;
using From = SaveValue::From;

SaveValue box(const char *name, bool trimmed = false)
{
    return SaveValue {From::Box, QString::fromLatin1(name), trimmed};
}

SaveValue member(From from, bool trimmed = false)
{
    return SaveValue {from, QString(), trimmed};
}

// The boxes a saved result shows read-only, and Edit opens again.
const QStringList resultBoxes {
    QStringLiteral("txtCaseNum"),    QStringLiteral("txtAttendingDrCode"), QStringLiteral("txtRequestingDrCode"),
    QStringLiteral("txtConclusion"), QStringLiteral("txtConsultation"),    QStringLiteral("txtClinicalHistory"),
    QStringLiteral("txtDose"),       QStringLiteral("txtProjections"),     QStringLiteral("txtRadiopharmaceutical"),
    QStringLiteral("txtRoute"),      QStringLiteral("txtRemarks"),
};

} // namespace

ResultFormSpec frmResultEntry::design()
{
    ResultFormSpec spec;
    spec.caption = QStringLiteral("Nuclear Medicine Result Entry");
    spec.loadTexts = {{QStringLiteral("txtDose"), QStringLiteral(" mCi")}};
    spec.savedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucResult WHERE RequestNum = ?");
    spec.savedFields = {
        {QStringLiteral("Radiopharmaceutical"), QStringLiteral("txtRadiopharmaceutical")},
        {QStringLiteral("dose"), QStringLiteral("txtDose")},
        {QStringLiteral("Projections"), QStringLiteral("txtProjections")},
        {QStringLiteral("route"), QStringLiteral("txtRoute")},
        {QStringLiteral("conclusion"), QStringLiteral("txtConclusion")},
        {QStringLiteral("Interpretation"), QStringLiteral("txtConsultation")},
        {QStringLiteral("Height"), QStringLiteral("txtHeight")},
        {QStringLiteral("Weight"), QStringLiteral("txtWeight")},
        {QStringLiteral("casenumber"), QStringLiteral("txtCaseNum")},
        {QStringLiteral("clinicalhistory"), QStringLiteral("txtClinicalHistory")},
        {QStringLiteral("Remarks"), QStringLiteral("txtRemarks")},
        {QStringLiteral("ResultDate"), QStringLiteral("DtResultDate")},
    };
    spec.viewingDisabled = resultBoxes;
    spec.cancellationDisabled = resultBoxes;
    spec.editEnables = resultBoxes;
    spec.clearBoxes
        = {QStringLiteral("txtConclusion"),  QStringLiteral("txtConsultation"),        QStringLiteral("txtDose"),
           QStringLiteral("txtProjections"), QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute")};
    spec.symbolBoxes = {QStringLiteral("txtRadiopharmaceutical"),
                        QStringLiteral("txtDose"),
                        QStringLiteral("txtRoute"),
                        QStringLiteral("txtProjections"),
                        QStringLiteral("txtClinicalHistory"),
                        QStringLiteral("txtConsultation"),
                        QStringLiteral("txtConclusion")};
    spec.backquoteBoxes = QStringList {QStringLiteral("txtCaseNum"), QStringLiteral("txtAttendingDrCode"),
                                       QStringLiteral("txtRequestingDrCode")}
        + spec.symbolBoxes;
    spec.enterMoves = {{QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtDose")},
                       {QStringLiteral("txtDose"), QStringLiteral("txtRoute")},
                       {QStringLiteral("txtRoute"), QStringLiteral("txtProjections")},
                       {QStringLiteral("txtProjections"), QStringLiteral("txtConsultation")}};
    spec.saveProcedure = QStringLiteral("sp_Nuclear_SaveResult");
    spec.saveValues = {box("txtHospNum", true),
                       box("txtIdNum", true),
                       member(From::RequestNum, true),
                       box("txtCaseNum", true),
                       member(From::PatientType, true),
                       box("txtAttendingDrCode", true),
                       box("txtRequestingDrCode", true),
                       member(From::ItemCode),
                       box("txtDose"),
                       box("txtRadiopharmaceutical"),
                       box("txtRoute"),
                       box("txtProjections"),
                       box("txtConsultation"),
                       box("txtConclusion"),
                       box("txtClinicalHistory"),
                       box("txtWeight"),
                       box("txtHeight"),
                       member(From::User, true),
                       member(From::ResultDateTime),
                       box("txtRemarks")};
    spec.caseLogBook = ResultStore::CaseLogBook::Department;
    spec.reportFile = QStringLiteral("NucResult.rpt");
    return spec;
}

frmResultEntry::frmResultEntry()
    : ResultForm(design())
{ }

void frmResultEntry::setupTechnicalReport(QGroupBox *frame)
{
    auto *grid = new QGridLayout(frame);
    const auto add = [&](int row, int column, const QString &caption, ui::Control<ui::TextBox> &control) {
        ui::TextBox *box = control.bind(new ui::TextBox(frame));
        auto *label = new QLabel(caption, frame);
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
    };
    add(0, 0, QStringLiteral("Radiopharmaceutical "), txtRadiopharmaceutical);
    add(0, 2, QStringLiteral("Dose"), txtDose);
    add(1, 0, QStringLiteral("Route of Administration "), txtRoute);
    add(1, 2, QStringLiteral("Projections"), txtProjections);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void frmResultEntry::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    ui::TabControl *tabs = SSTab1.bind(new ui::TabControl(content));
    const QFont courier(QStringLiteral("Courier New"), 10);
    const auto add = [&](const QString &caption, ui::Control<ui::MultiLineTextBox> &control) {
        QWidget *page = tabs->addTab(caption);
        auto *pageLayout = new QVBoxLayout(page);
        ui::MultiLineTextBox *box = control.bind(new ui::MultiLineTextBox(page));
        box->setFont(courier);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pageLayout->addWidget(box);
    };
    add(QStringLiteral(" Clinical History"), txtClinicalHistory);
    add(QStringLiteral("&Consultation Report"), txtConsultation);
    add(QStringLiteral("Conclusion"), txtConclusion);
    add(QStringLiteral("Interpretation"), txtRemarks);
    tabs->setMinimumHeight(200);
    layout->addWidget(tabs, 1);
}
