// The radio-immunoassay result form.
#include "results/frmResultRadioImmuno.h"

#include "platform/ui/FieldLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The list's order fixes each assay's place: its row on the tabs, its index in txtLeft and
// txtNormal, and its save values. Indexes 0 to 10 fill PART 1 and 11 to 21 fill PART 2, because
// SecondTabFirst is 11.
const QList<frmResultRadioImmuno::Assay> frmResultRadioImmuno::Assays {
    {"Calcitonin", "Calcitonin"},
    {"Anti-TG", "AntiTG"},
    {"TG (Thyroglobulin)", "TG"},
    {"Anti-TPO (Thyroid Peroxidas)", "AntiTPO"},
    {"TSH (Thyroid Stimulating Hormone)", "TSH"},
    {"Free T4", "FreeT4"},
    {"Free T3", "FreeT3"},
    {"T4", "T4"},
    {"T3", "T3"},
    {"Progesterone", "Progesterone"},
    {"Cortisol", "Cortisol"},
    {"DHEA-S04 (Dehydroepiadrosterone)", "DHEA"},
    {"hGH (Growth Hormone)", "HGH"},
    {"hLH (Luteinizing Hormone)", "HLH"},
    {"hFSH (Follicle Stimulating Hormone)", "HFSH"},
    {"AFP (Alpha Fetoprotein", "AFP"},
    {"bHCG (Beta Human Chorionic Gonadotropin)", "BHCG"},
    {"PSA (Prostate Specific Antigen", "PSA"},
    {"Osteocalcin", "Osteocalcin"},
    {"C-Peptide", "CPeptide"},
    {"SHBG (Sex Hormone Binding Globulin)", "SHBG"},
    {"Insulin", "Insulin"},
};

ResultFormConfig frmResultRadioImmuno::design()
{
    using SaveValue = ResultFormConfig::SaveValue;
    // The form starts from the imaging design and changes only caption, statements, saved fields,
    // save procedure, save values and report.
    ResultFormConfig config = imagingDesign();
    config.caption = QStringLiteral("Result Entry");
    // Both statements select the saved row by request number. Viewing and editing use the first,
    // and cancellation uses the second.
    config.savedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucRadioResult WHERE RequestNum = ?");
    config.cancellationSavedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucResultRadio WHERE RequestNum = ?");
    // The assays and the technologist come back for viewing and editing; cancellation shows the
    // technical report only.
    for (int i = 0; i < Assays.size(); ++i) {
        const QString column = QString::fromLatin1(Assays[i].column);
        // Each assay maps two saved columns to its two boxes. For example, assay 2 maps TG to
        // txtLeft_2 and TGNormal to txtNormal_2.
        config.savedFields.append({column, QStringLiteral("txtLeft_%1").arg(i), false});
        config.savedFields.append({column + QStringLiteral("Normal"), QStringLiteral("txtNormal_%1").arg(i), false});
    }
    config.savedFields.append({QStringLiteral("Technologist"), QStringLiteral("txtTechnologist"), false});
    config.saveProcedure = QStringLiteral("sp_Nuclear_SaveResultRadio");
    // The technical values come first, so the assay values that follow keep fixed positions after
    // them.
    config.saveValues += technicalValues();
    // All 22 results go in before any normal value: txtLeft_0 to txtLeft_21, then txtNormal_0 to
    // txtNormal_21, then the technologist last.
    for (const char *array : {"txtLeft", "txtNormal"}) {
        for (int i = 0; i < Assays.size(); ++i) {
            config.saveValues.append(SaveValue::of(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(i)));
        }
    }
    config.saveValues.append(SaveValue::of(QStringLiteral("txtTechnologist")));
    config.reportFile = QStringLiteral("NucResultRadio.rpt");
    return config;
}

frmResultRadioImmuno::frmResultRadioImmuno()
    : ImagingResultForm(design())
{ }

void frmResultRadioImmuno::addTechnicalBoxes(QGridLayout *grid, QWidget *frame)
{
    // The technologist takes row 2, column 0, of the technical report's grid.
    ui::addField(grid, 2, 0, QStringLiteral("Technologist"), txtTechnologist.bind(new ui::TextBox(frame)));
}

// Each assay one row of its tab: its name, its normal value, its result. A tab's rows scroll where the
// screen is too low for all eleven, so the window fits a 1280 by 800 screen with its buttons.
void frmResultRadioImmuno::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    ui::TabControl *tabs = SSTab1.bind(new ui::TabControl(content));
    QGridLayout *grid = nullptr;
    QWidget *page = nullptr;
    QList<QScrollArea *> scrolls;
    int row = 0;
    for (int i = 0; i < Assays.size(); ++i) {
        // A new tab starts at assay 0 and again at assay 11 (DHEA). Each tab gets its own scroll
        // area, page, grid and title row, and its rows count from 1 again.
        if (i == 0 || i == SecondTabFirst) {
            QWidget *tab = tabs->addTab(i == 0 ? QStringLiteral("PART 1") : QStringLiteral("PART 2"));
            auto *tabLayout = new QVBoxLayout(tab);
            tabLayout->setContentsMargins(0, 0, 0, 0);
            auto *scroll = new QScrollArea(tab);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            page = new QWidget(scroll);
            scroll->setWidget(page);
            tabLayout->addWidget(scroll);
            scrolls << scroll;
            grid = new QGridLayout(page);
            // Row 0 is the title row, with "RESULT" over both the normal column (1) and the result
            // column (2). The two columns stretch equally.
            for (int column : {1, 2}) {
                auto *title = new QLabel(QStringLiteral("RESULT"), page);
                title->setAlignment(Qt::AlignCenter);
                grid->addWidget(title, 0, column);
            }
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(2, 1);
            row = 1;
        }
        grid->addWidget(new QLabel(QString::fromLatin1(Assays[i].label), page), row, 0);
        // The normal box goes left of the result box. Both are adopted at the assay's index, so
        // txtNormal(i) and txtLeft(i) match Assays[i].
        grid->addWidget(txtNormal.adopt(i, new ui::TextBox(page)), row, 1);
        grid->addWidget(txtLeft.adopt(i, new ui::TextBox(page)), row, 2);
        ++row;
    }
    // The rows scroll up and down only: each tab is as wide as its rows need.
    for (QScrollArea *scroll : scrolls) {
        // This runs after every row exists, so the page's size hint includes its widest label. The
        // vertical bar's width is added so that, when the bar appears, it takes its own room
        // rather than covering the boxes, since horizontal scrolling is off.
        scroll->setMinimumWidth(scroll->widget()->minimumSizeHint().width()
                                + scroll->verticalScrollBar()->sizeHint().width());
    }
    // Stretch 1 gives the tabs whatever height the result area has left.
    layout->addWidget(tabs, 1);
}
