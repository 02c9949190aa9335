// The renal study result form.
#include "results/frmResultEntryGFR.h"

#include "platform/ui/FieldLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

const QStringList frmResultEntryGFR::KidneyRows {
    QStringLiteral("KIDNEY AREA (cm^2)"),
    QStringLiteral("KIDNEY DEPTH (cm)"),
    QStringLiteral("PERFUSION INDEX"),
    QStringLiteral("PERFUSION %  (Int) "),
    QStringLiteral("PERFUSION % (Slo)"),
    QStringLiteral("UPTAKE % (Int)"),
    QStringLiteral("GFR"),
};

ResultFormConfig frmResultEntryGFR::design()
{
    using SaveValue = ResultFormConfig::SaveValue;
    ResultFormConfig config = imagingDesign();
    config.caption = QStringLiteral("Form1");
    // The isotope and the kidney table come back for viewing and editing; cancellation shows the
    // technical report only.
    config.savedFields.append({QStringLiteral("Isotope"), QStringLiteral("txtIsotope"), false});
    // This adds fourteen fields, seven per kidney: side Left with row 0 gives the column Left1 and
    // the box txtLeft_0, and row 6 gives Left7 and txtLeft_6.
    for (const char *side : {"Left", "Right"}) {
        for (int row = 0; row < KidneyRows.size(); ++row) {
            config.savedFields.append({QStringLiteral("%1%2").arg(QLatin1String(side)).arg(row + 1),
                                       QStringLiteral("txt%1_%2").arg(QLatin1String(side)).arg(row), false});
        }
    }
    config.savedFields.append({QStringLiteral("Scale"), QStringLiteral("txtScale"), false});
    // The focus starts on the left kidney's area box, the first box of the table.
    config.firstFocus = QStringLiteral("txtLeft_0");
    config.saveProcedure = QStringLiteral("sp_Nuclear_SaveResultGFR");
    // After the frame's technical values come the isotope, the seven left values, the seven right
    // values and the scaled GFR: sixteen in all, in the same row order as the saved columns.
    config.saveValues += technicalValues();
    config.saveValues.append(SaveValue::of(QStringLiteral("txtIsotope")));
    for (const char *side : {"Left", "Right"}) {
        for (int row = 0; row < KidneyRows.size(); ++row) {
            config.saveValues.append(SaveValue::of(QStringLiteral("txt%1_%2").arg(QLatin1String(side)).arg(row)));
        }
    }
    config.saveValues.append(SaveValue::of(QStringLiteral("txtScale")));
    config.reportFile = QStringLiteral("NucResultGFR.rpt");
    return config;
}

frmResultEntryGFR::frmResultEntryGFR()
    : ImagingResultForm(design())
{ }

void frmResultEntryGFR::addTechnicalBoxes(QGridLayout *grid, QWidget *frame)
{
    // The isotope box takes row 2, column 0 of the technical frame's grid.
    ui::addField(grid, 2, 0, QStringLiteral("Isotope"), txtIsotope.bind(new ui::TextBox(frame)));
}

void frmResultEntryGFR::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    auto *table = new QWidget(content);
    auto *grid = new QGridLayout(table);
    // These are the headings over the two value columns; column 0 holds the row captions.
    for (const auto &[column, caption] : {std::pair {1, "LEFT"}, std::pair {2, "RIGHT"}}) {
        auto *title = new QLabel(QString::fromLatin1(caption), table);
        title->setAlignment(Qt::AlignCenter);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        grid->addWidget(title, 0, column);
    }
    // The tab order runs row by row, the left kidney's box before the right's, then the scaled GFR.
    QWidget *previous = nullptr;
    // The lambda links each box after the one before it; the first box has no predecessor, so it
    // only becomes previous.
    const auto chain = [&previous](QWidget *box) {
        if (previous) {
            QWidget::setTabOrder(previous, box);
        }
        previous = box;
    };
    // Kidney row i goes on grid row i + 1, under the headings.
    for (int row = 0; row < KidneyRows.size(); ++row) {
        grid->addWidget(new QLabel(KidneyRows[row], table), row + 1, 0);
        for (auto *side : {&txtLeft, &txtRight}) {
            // The new box becomes element row of its side's array.
            ui::TextBox *box = side->adopt(row, new ui::TextBox(table));
            grid->addWidget(box, row + 1, side == &txtLeft ? 1 : 2);
            chain(box);
        }
    }
    // With seven kidney rows, the scaled GFR sits on grid row 8, with its box under LEFT in column
    // 1.
    grid->addWidget(new QLabel(QStringLiteral("SCALED GFR (ml/min)"), table), KidneyRows.size() + 1, 0);
    ui::TextBox *scale = txtScale.bind(new ui::TextBox(table));
    grid->addWidget(scale, KidneyRows.size() + 1, 1);
    chain(scale);
    // The two value columns share the extra width evenly, while the caption column keeps its
    // natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(table, 1);
}
