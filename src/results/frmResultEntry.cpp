// The general result form.
#include "results/frmResultEntry.h"

#include <QVBoxLayout>

ResultFormConfig frmResultEntry::design()
{
    using SaveValue = ResultFormConfig::SaveValue;
    // The form starts from the imaging frame's shared configuration; the lines below extend or
    // replace its lists.
    ResultFormConfig config = imagingDesign();
    config.caption = QStringLiteral("Nuclear Medicine Result Entry");
    // Each pair is a column of the saved result and the box that column fills when the result is
    // opened.
    config.savedFields += QList<ResultFormConfig::SavedField> {
        {QStringLiteral("conclusion"), QStringLiteral("txtConclusion")},
        {QStringLiteral("Interpretation"), QStringLiteral("txtConsultation")},
        {QStringLiteral("clinicalhistory"), QStringLiteral("txtClinicalHistory")},
        {QStringLiteral("Remarks"), QStringLiteral("txtRemarks")},
    };
    // A saved result shows every box of the report read-only, the case number too.
    const QStringList reportBoxes {QStringLiteral("txtConclusion"), QStringLiteral("txtConsultation"),
                                   QStringLiteral("txtClinicalHistory"), QStringLiteral("txtRemarks")};
    // The order matters: viewingDisabled is built from the frame's cancellationDisabled before
    // that list is overwritten, so viewing, cancellation and Edit all end with the frame's list
    // plus the four report boxes.
    config.viewingDisabled = config.cancellationDisabled + reportBoxes;
    config.cancellationDisabled = config.viewingDisabled;
    config.editEnables = config.viewingDisabled;
    // Clear also empties the conclusion and consultation boxes, in addition to the boxes the frame
    // already lists.
    config.clearBoxes += QStringList {QStringLiteral("txtConclusion"), QStringLiteral("txtConsultation")};
    const QStringList textBoxes {QStringLiteral("txtClinicalHistory"), QStringLiteral("txtConsultation"),
                                 QStringLiteral("txtConclusion")};
    // The same three narrative boxes join both the symbol list and the backquote list.
    config.symbolBoxes += textBoxes;
    config.backquoteBoxes += textBoxes;
    // This is appended to the frame's Enter moves: Enter in the projections box goes on to the
    // consultation report.
    config.enterMoves.append({QStringLiteral("txtProjections"), QStringLiteral("txtConsultation")});
    config.saveProcedure = QStringLiteral("sp_Nuclear_SaveResult");
    // These values are appended after the ones imagingDesign already lists; the report boxes go in
    // the order consultation, conclusion, clinical history, with remarks last, after the user and
    // the result's date and time.
    config.saveValues += QList<SaveValue> {SaveValue::of(QStringLiteral("txtDose")),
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
    config.reportFile = QStringLiteral("NucResult.rpt");
    return config;
}

frmResultEntry::frmResultEntry()
    : ImagingResultForm(design())
{ }

void frmResultEntry::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    // There are four pages, each holding one multi-line box; the page titled Interpretation holds
    // txtRemarks, which is saved under the column Remarks.
    ui::TabControl *tabs = SSTab1.bind(new ui::TabControl(content));
    addTextPage(tabs, QStringLiteral(" Clinical History"), txtClinicalHistory);
    addTextPage(tabs, QStringLiteral("&Consultation Report"), txtConsultation);
    addTextPage(tabs, QStringLiteral("Conclusion"), txtConclusion);
    addTextPage(tabs, QStringLiteral("Interpretation"), txtRemarks);
    tabs->setMinimumHeight(200);
    layout->addWidget(tabs, 1);
}
