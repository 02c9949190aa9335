// The symbol picker.
#include "results/frmSymbols.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr quint32 Navy = 0x800000; // &HBBGGRR: blue 128
constexpr quint32 White = 0xFFFFFF;

} // namespace

// Each character's index is the index of the label that shows it. Seventeen entries give labels 0
// to 16.
const QStringList frmSymbols::Symbols {
    QStringLiteral("\u00BA"), QStringLiteral("\u00BC"), QStringLiteral("\u00BD"), QStringLiteral("\u00BE"),
    QStringLiteral("\u00B9"), QStringLiteral("\u00B2"), QStringLiteral("\u00B3"), QStringLiteral("\u00A7"),
    QStringLiteral("\u00D8"), QStringLiteral("\u00DF"), QStringLiteral("\u00A9"), QStringLiteral("\u00A3"),
    QStringLiteral("\u00D2"), QStringLiteral("\u00D1"), QStringLiteral("\u00F1"), QStringLiteral("\u00E6"),
    QStringLiteral("\u00AE"),
};

frmSymbols::frmSymbols()
{
    setWindowTitle(QStringLiteral("Commonly Used Symbols "));
    resetOnLoad(Symbol);
    // Each label event is routed through ui::runHandler with this form, the way the buttons are
    // routed through ui::guarded.
    Label1.on(&ui::Label::MouseMove, [this](int index, int button, int shift, int x, int y) {
        ui::runHandler(this, [&] { Label1_MouseMove(index, button, shift, x, y); });
    });
    Label1.on(&ui::Label::DblClick, [this](int index) { ui::runHandler(this, [&] { Label1_DblClick(index); }); });
}

void frmSymbols::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("Select Symbol"), content);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QFont symbolFont(QStringLiteral("Arial"));
    symbolFont.setPointSizeF(14.25);
    // Each label shows its character with a space on either side.
    for (int index = 0; index < Symbols.size(); ++index) {
        auto *label = Label1.adopt(index, new ui::Label(content));
        label->setText(QLatin1Char(' ') + Symbols.at(index) + QLatin1Char(' '));
        label->setFont(symbolFont);
        label->setAlignment(Qt::AlignCenter);
        // The font is set before measuring, so " W " is measured in the 14.25-point Arial. Every
        // label is then at least that wide, and narrow characters take as much room as wide ones.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral(" W ")));
        // At first only label 0 is drawn highlighted, in white on navy. The rest use the system
        // window colours.
        ui::setBackColor(label, index == 0 ? Navy : ui::SystemWindowBackground);
        ui::setForeColor(label, index == 0 ? White : ui::SystemWindowText);
        row->addWidget(label);
    }
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Double-Click the symbol to insert. "), content));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *select = cmdSelect.bind(new QPushButton(QStringLiteral("&Select "), content));
    QPushButton *close = Command1.bind(new QPushButton(QStringLiteral("&Close"), content));
    buttons->addWidget(select);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Select closes and keeps Symbol. Close empties Symbol first.
    connect(select, &QPushButton::clicked, this, ui::guarded(this, &frmSymbols::cmdSelect_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmSymbols::Command1_Click));
}

// The label under the pointer is highlighted and chosen at once; no click is needed.
void frmSymbols::Label1_MouseMove(int index, int button, int shift, int x, int y)
{
    Q_UNUSED(button)
    Q_UNUSED(shift)
    Q_UNUSED(x)
    Q_UNUSED(y)
    for (int other : Label1.indexes()) {
        ui::Label *label = Label1(other);
        if (other == index) {
            ui::setBackColor(label, Navy);
            ui::setForeColor(label, White);
            label->setCursor(Qt::PointingHandCursor);
        } else {
            ui::setBackColor(label, White);
            ui::setForeColor(label, ui::SystemWindowText);
        }
    }
    // Trimming drops the padding spaces added in setupUi, so Symbol holds only the character
    // itself.
    Symbol = Label1(index)->text().trimmed();
}

void frmSymbols::Label1_DblClick(int index)
{
    // The double-clicked label sets Symbol directly, so the choice holds even when no pointer move
    // came first.
    Symbol = Label1(index)->text().trimmed();
    unload();
}

void frmSymbols::cmdSelect_Click()
{
    // Select keeps whatever character was pointed at last, or nothing if no label was reached.
    unload();
}

void frmSymbols::Command1_Click()
{
    // Symbol is emptied before closing, so a caller reading it afterwards gets "" and inserts
    // nothing.
    Symbol.clear();
    unload();
}
