// Demonstration of the flex grid with its floating cell editors: type into the lines, Enter moves on,
// Up and Down change lines, the editor stays over its cell while the grid scrolls or the window resizes.
// With --screenshot FILE it opens the Type editor on the third line, scrolls, saves the window as a
// PNG and ends.
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

void layOutChargeGrid(ui::FlexGrid &grid, ui::CellEditorHost &host)
{
    grid.setRows(2);
    grid.setFormatString(" |Department|<Code|<Particular|Type|Price|Quantity|Amount");
    const int widths[] = {200, 1000, 1000, 4000, 1500, 1000, 1000, 1000};
    for (int col = 0; col < 8; ++col) {
        grid.setColWidth(col, widths[col]);
    }
    host.setColumnCount(grid.Cols());
    for (int col : {3, 5, 7}) {
        host.setLocked(col, true);
    }
    host.column(1).keyRules = ui::KeyRule::UpperCase;
    host.column(2).keyRules = ui::KeyRule::UpperCase;
    host.column(4).editor = ui::CellEditorHost::Editor::List;
    host.column(6).keyRules = ui::KeyRule::Numeric;
    const QStringList lines[] = {
        {"NU", "BS01", "BONE SCAN, WHOLE BODY", "ROUTINE", "4500.00", "1", "4500.00"},
        {"NU", "TH02", "THYROID SCAN WITH UPTAKE", "STAT", "3125.00", "1", "3125.00"},
        {"MD", "DR014", "(PF) DR. REYES", "ROUTINE", "1500.00", "1", "1500.00"},
        {"UR", "TC99", "TECHNETIUM-99M KIT", "ROUTINE", "850.00", "2", "1700.00"},
        {"NU", "RS03", "RENAL SCAN (DTPA)", "ROUTINE", "3800.00", "1", "3800.00"},
    };
    int row = 1;
    for (const QStringList &line : lines) {
        if (row == grid.Rows()) {
            grid.AddItem(QString());
        }
        for (int col = 0; col < line.size(); ++col) {
            grid.setTextMatrix(row, col + 1, line[col]);
        }
        ++row;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int shot = arguments.indexOf(QStringLiteral("--screenshot"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Exams Requested"));
    window.resize(640, 300);
    auto *help = new QLabel(QStringLiteral("F3 - Delete Line    Enter - next cell    Up/Down - change line"), &window);
    ui::setTwipsGeometry(help, 120, 60, 7000, 300);
    auto *txtEntry = new ui::TextBox(&window);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    auto *cboEntry = new ui::ComboBox(&window);
    cboEntry->setObjectName(QStringLiteral("cboEntry"));
    cboEntry->setEditable(true);
    cboEntry->addItems({QStringLiteral("ROUTINE"), QStringLiteral("STAT")});
    auto *grdPackage = new ui::FlexGrid(&window);
    grdPackage->setObjectName(QStringLiteral("grdPackage"));
    ui::setTwipsGeometry(grdPackage, 120, 420, 9000, 3300);
    ui::CellEditorHost host(grdPackage, txtEntry, cboEntry);
    layOutChargeGrid(*grdPackage, host);

    QObject::connect(grdPackage, &ui::FlexGrid::EnterCell, &host, [&] { host.enterCell(); });
    QObject::connect(grdPackage, &ui::FlexGrid::Click, &host, [&] { host.enterCell(); });
    QObject::connect(grdPackage, &ui::FlexGrid::LeaveCell, &host, [&] { host.leaveCell(); });
    const auto keyDown = [&](int &keyCode, int) {
        if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown) {
            // The grid's LeaveCell and EnterCell move the editor with the current cell.
            const int target = grdPackage->Row() + (keyCode == ui::vbKeyUp ? -1 : 1);
            if (target >= grdPackage->FixedRows() && target < grdPackage->Rows()) {
                grdPackage->setRow(target);
            }
            keyCode = 0;
        } else if (keyCode == ui::vbKeyF3 && grdPackage->Rows() > 2) {
            grdPackage->RemoveItem(grdPackage->Row());
        }
    };
    const auto keyPress = [&](int &keyAscii) {
        if (keyAscii == ui::vbKeyReturn) {
            // Enter: the next editable cell of the line, else the first of the next line (one is added
            // after the last); the grid's cell events carry the editor there.
            int row = grdPackage->Row();
            int col = grdPackage->Col() + 1;
            while (col < grdPackage->Cols() && host.isLocked(col)) {
                ++col;
            }
            if (col == grdPackage->Cols()) {
                col = 1;
                if (row == grdPackage->Rows() - 1) {
                    grdPackage->AddItem(QString());
                }
                ++row;
            }
            grdPackage->setCurrentCell(row, col);
            keyAscii = 0;
        } else if (keyAscii == ui::vbKeyEscape) {
            host.leaveCell();
            keyAscii = 0;
        } else {
            keyAscii = host.filterKey(keyAscii);
        }
    };
    QObject::connect(txtEntry, &ui::TextBox::KeyDown, &host, keyDown);
    QObject::connect(txtEntry, &ui::TextBox::KeyPress, &host, keyPress);
    QObject::connect(cboEntry, &ui::ComboBox::KeyDown, &host, keyDown);
    QObject::connect(cboEntry, &ui::ComboBox::KeyPress, &host, keyPress);

    window.show();
    grdPackage->setCurrentCell(1, 1);
    host.enterCell();
    if (shot < 0 || shot + 1 >= arguments.size()) {
        return app.exec();
    }
    // The screenshot: the Type editor on the third line, the grid scrolled one column right.
    QTimer::singleShot(200, &window, [&] {
        grdPackage->setCurrentCell(3, 4);
        grdPackage->horizontalScrollBar()->setValue(1);
        QTimer::singleShot(200, &window, [&] {
            window.grab().save(arguments.at(shot + 1));
            const QRect cell = grdPackage->cellRect(grdPackage->Row(), grdPackage->Col());
            qInfo("cell %d,%d at (%d,%d %dx%d); editor at (%d,%d %dx%d)", grdPackage->Row(), grdPackage->Col(),
                  grdPackage->mapTo(&window, cell.topLeft()).x(), grdPackage->mapTo(&window, cell.topLeft()).y(),
                  cell.width(), cell.height(), cboEntry->x(), cboEntry->y(), cboEntry->width(), cboEntry->height());
            app.quit();
        });
    });
    return app.exec();
}
