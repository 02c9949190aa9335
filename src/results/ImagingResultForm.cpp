// What the general, renal study and radio-immunoassay result forms share.
#include "results/ImagingResultForm.h"

#include "platform/ui/FieldLayout.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// The boxes a saved result shows read-only, and Edit opens again, on every such form.
const QStringList technicalBoxes {
    QStringLiteral("txtAttendingDrCode"), QStringLiteral("txtRequestingDrCode"),    QStringLiteral("txtDose"),
    QStringLiteral("txtProjections"),     QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute"),
};

} // namespace

ResultFormSpec ImagingResultForm::imagingDesign()
{
    ResultFormSpec spec;
    spec.loadTexts = {{QStringLiteral("txtDose"), QStringLiteral(" mCi")}};
    spec.savedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucResult WHERE RequestNum = ?");
    spec.savedFields = {
        {QStringLiteral("Radiopharmaceutical"), QStringLiteral("txtRadiopharmaceutical")},
        {QStringLiteral("dose"), QStringLiteral("txtDose")},
        {QStringLiteral("Projections"), QStringLiteral("txtProjections")},
        {QStringLiteral("route"), QStringLiteral("txtRoute")},
        {QStringLiteral("Height"), QStringLiteral("txtHeight")},
        {QStringLiteral("Weight"), QStringLiteral("txtWeight")},
        {QStringLiteral("casenumber"), QStringLiteral("txtCaseNum")},
        {QStringLiteral("ResultDate"), QStringLiteral("DtResultDate")},
    };
    spec.viewingDisabled = technicalBoxes;
    spec.cancellationDisabled = QStringList {QStringLiteral("txtCaseNum")} + technicalBoxes;
    spec.editEnables = spec.cancellationDisabled;
    spec.clearBoxes = {QStringLiteral("txtDose"), QStringLiteral("txtProjections"),
                       QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute")};
    spec.symbolBoxes = {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtDose"), QStringLiteral("txtRoute"),
                        QStringLiteral("txtProjections")};
    spec.backquoteBoxes = QStringList {QStringLiteral("txtCaseNum"), QStringLiteral("txtAttendingDrCode"),
                                       QStringLiteral("txtRequestingDrCode")}
        + spec.symbolBoxes;
    spec.enterMoves = {{QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtDose")},
                       {QStringLiteral("txtDose"), QStringLiteral("txtRoute")},
                       {QStringLiteral("txtRoute"), QStringLiteral("txtProjections")}};
    spec.saveValues = ResultFormSpec::requestValues(spec.doctorCodeBox);
    spec.caseLogBook = ResultStore::CaseLogBook::Department;
    return spec;
}

QList<ResultFormSpec::SaveValue> ImagingResultForm::technicalValues()
{
    using SaveValue = ResultFormSpec::SaveValue;
    return {SaveValue::of(QStringLiteral("txtDose")),   SaveValue::of(QStringLiteral("txtRadiopharmaceutical")),
            SaveValue::of(QStringLiteral("txtRoute")),  SaveValue::of(QStringLiteral("txtProjections")),
            SaveValue::of(QStringLiteral("txtWeight")), SaveValue::of(QStringLiteral("txtHeight")),
            SaveValue::of(SaveValue::From::User, true), SaveValue::of(SaveValue::From::ResultDateTime)};
}

void ImagingResultForm::setupTechnicalReport(QGroupBox *frame)
{
    auto *grid = new QGridLayout(frame);
    ui::addField(grid, 0, 0, QStringLiteral("Radiopharmaceutical "),
                 txtRadiopharmaceutical.bind(new ui::TextBox(frame)));
    ui::addField(grid, 0, 2, QStringLiteral("Dose"), txtDose.bind(new ui::TextBox(frame)));
    ui::addField(grid, 1, 0, QStringLiteral("Route of Administration "), txtRoute.bind(new ui::TextBox(frame)));
    ui::addField(grid, 1, 2, QStringLiteral("Projections"), txtProjections.bind(new ui::TextBox(frame)));
    addTechnicalBoxes(grid, frame);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}
