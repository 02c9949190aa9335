// The general result form.
#include "results/frmResultEntry.h"

#include <QVBoxLayout>

ResultFormSpec frmResultEntry::design()
{
    using SaveValue = ResultFormSpec::SaveValue;
    ResultFormSpec spec = imagingDesign();
    spec.caption = QStringLiteral("Nuclear Medicine Result Entry");
    spec.savedFields += QList<ResultFormSpec::SavedField> {
        {QStringLiteral("conclusion"), QStringLiteral("txtConclusion")},
        {QStringLiteral("Interpretation"), QStringLiteral("txtConsultation")},
        {QStringLiteral("clinicalhistory"), QStringLiteral("txtClinicalHistory")},
        {QStringLiteral("Remarks"), QStringLiteral("txtRemarks")},
    };
    // A saved result shows every box of the report read-only, the case number too.
    const QStringList reportBoxes {QStringLiteral("txtConclusion"), QStringLiteral("txtConsultation"),
                                   QStringLiteral("txtClinicalHistory"), QStringLiteral("txtRemarks")};
    spec.viewingDisabled = spec.cancellationDisabled + reportBoxes;
    spec.cancellationDisabled = spec.viewingDisabled;
    spec.editEnables = spec.viewingDisabled;
    spec.clearBoxes += QStringList {QStringLiteral("txtConclusion"), QStringLiteral("txtConsultation")};
    const QStringList textBoxes {QStringLiteral("txtClinicalHistory"), QStringLiteral("txtConsultation"),
                                 QStringLiteral("txtConclusion")};
    spec.symbolBoxes += textBoxes;
    spec.backquoteBoxes += textBoxes;
    spec.enterMoves.append({QStringLiteral("txtProjections"), QStringLiteral("txtConsultation")});
    spec.saveProcedure = QStringLiteral("sp_Nuclear_SaveResult");
    spec.saveValues += QList<SaveValue> {SaveValue::of(QStringLiteral("txtDose")),
                                         SaveValue::of(QStringLiteral("txtRadiopharmaceutical")),
                                         SaveValue::of(QStringLiteral("txtRoute")),
                                         SaveValue::of(QStringLiteral("txtProjections")),
                                         SaveValue::of(QStringLiteral("txtConsultation")),
                                         SaveValue::of(QStringLiteral("txtConclusion")),
                                         SaveValue::of(QStringLiteral("txtClinicalHistory")),
                                         SaveValue::of(QStringLiteral("txtWeight")),
                                         SaveValue::of(QStringLiteral("txtHeight")),
                                         SaveValue::of(SaveValue::From::User, true),
                                         SaveValue::of(SaveValue::From::ResultDateTime),
                                         SaveValue::of(QStringLiteral("txtRemarks"))};
    spec.reportFile = QStringLiteral("NucResult.rpt");
    return spec;
}

frmResultEntry::frmResultEntry()
    : ImagingResultForm(design())
{ }

void frmResultEntry::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    ui::TabControl *tabs = SSTab1.bind(new ui::TabControl(content));
    addTextPage(tabs, QStringLiteral(" Clinical History"), txtClinicalHistory);
    addTextPage(tabs, QStringLiteral("&Consultation Report"), txtConsultation);
    addTextPage(tabs, QStringLiteral("Conclusion"), txtConclusion);
    addTextPage(tabs, QStringLiteral("Interpretation"), txtRemarks);
    tabs->setMinimumHeight(200);
    layout->addWidget(tabs, 1);
}
