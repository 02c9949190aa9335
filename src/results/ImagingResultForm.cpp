// What the general, renal study and radio-immunoassay result forms share.
#include "results/ImagingResultForm.h"

#include "platform/ui/FieldLayout.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>

namespace {

// What a new result's dose box holds: the unit the dose is typed before.
const QString DoseUnit = QStringLiteral(" mCi");

// The dose box: entered from the keyboard or moved to by Enter, its caret stands before the unit the
// text ends with (at the start of a new result's " mCi"), so a dose typed reads "5 mCi". A click puts
// the caret where it points; the symbol picker still appends at the end.
class DoseBox : public ui::TextBox
{
public:
    using ui::TextBox::TextBox;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        ui::TextBox::focusInEvent(event);
        switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            return;
        default:
            break;
        }
        const QString held = text();
        if (held.endsWith(DoseUnit, Qt::CaseInsensitive)) {
            deselect();
            setCursorPosition(int(held.size() - DoseUnit.size()));
        }
    }
};

// The boxes a saved result shows read-only, and Edit opens again, on every such form.
const QStringList technicalBoxes {
    QStringLiteral("txtAttendingDrCode"), QStringLiteral("txtRequestingDrCode"),    QStringLiteral("txtDose"),
    QStringLiteral("txtProjections"),     QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute"),
};

} // namespace

ResultFormConfig ImagingResultForm::imagingDesign()
{
    ResultFormConfig config;
    config.loadTexts = {{QStringLiteral("txtDose"), DoseUnit}};
    config.savedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucResult WHERE RequestNum = ?");
    config.savedFields = {
        {QStringLiteral("Radiopharmaceutical"), QStringLiteral("txtRadiopharmaceutical")},
        {QStringLiteral("dose"), QStringLiteral("txtDose")},
        {QStringLiteral("Projections"), QStringLiteral("txtProjections")},
        {QStringLiteral("route"), QStringLiteral("txtRoute")},
        {QStringLiteral("Height"), QStringLiteral("txtHeight")},
        {QStringLiteral("Weight"), QStringLiteral("txtWeight")},
        {QStringLiteral("casenumber"), QStringLiteral("txtCaseNum")},
        {QStringLiteral("ResultDate"), QStringLiteral("DtResultDate")},
    };
    config.viewingDisabled = technicalBoxes;
    config.cancellationDisabled = QStringList {QStringLiteral("txtCaseNum")} + technicalBoxes;
    config.editEnables = config.cancellationDisabled;
    config.clearBoxes = {QStringLiteral("txtDose"), QStringLiteral("txtProjections"),
                         QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute")};
    config.symbolBoxes = {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtDose"),
                          QStringLiteral("txtRoute"), QStringLiteral("txtProjections")};
    config.backquoteBoxes = QStringList {QStringLiteral("txtCaseNum"), QStringLiteral("txtAttendingDrCode"),
                                         QStringLiteral("txtRequestingDrCode")}
        + config.symbolBoxes;
    config.enterMoves = {{QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtDose")},
                         {QStringLiteral("txtDose"), QStringLiteral("txtRoute")},
                         {QStringLiteral("txtRoute"), QStringLiteral("txtProjections")}};
    config.saveValues = ResultFormConfig::requestValues(config.doctorCodeBox);
    config.caseLogBook = ResultStore::CaseLogBook::Department;
    return config;
}

QList<ResultFormConfig::SaveValue> ImagingResultForm::technicalValues()
{
    using SaveValue = ResultFormConfig::SaveValue;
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
    ui::addField(grid, 0, 2, QStringLiteral("Dose"), txtDose.bind(new DoseBox(frame)));
    ui::addField(grid, 1, 0, QStringLiteral("Route of Administration "), txtRoute.bind(new ui::TextBox(frame)));
    ui::addField(grid, 1, 2, QStringLiteral("Projections"), txtProjections.bind(new ui::TextBox(frame)));
    addTechnicalBoxes(grid, frame);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}
