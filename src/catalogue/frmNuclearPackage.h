// The package picker "NUCLEAR PACKAGE": lists the admission packages, shows the items of the one
// chosen, lets the clerk mark items un-used, and copies the package into the calling request window.
#pragma once

#include "catalogue/PackageCopy.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>

class PackageTarget;

class frmNuclearPackage : public ui::Form
{
    Q_OBJECT

public:
    frmNuclearPackage();

    // The request window whose grids receive the package; set by the caller before each show.
    PackageTarget *Target = nullptr;

    // The pictures of the image list: 2 a selected (used) item, 3 an un-used item.
    static QPixmap ImageList1(int index);

    ui::Control<QLabel> lblPSI {this, "lblPSI"};
    // 0 "LIST OF PACKAGES", 1 the chosen package's description, 2 its gross amount.
    ui::ControlArray<QLabel> lblInfo {this, QStringLiteral("lblInfo")};
    ui::Control<ui::FlexGrid> mshflexPackage {this, "mshflexPackage"};
    ui::Control<ui::FlexGrid> mshflexPackageItems {this, "mshflexPackageItems"};
    // 0 "Exit", 1 "Accept ".
    ui::ControlArray<QPushButton> cmdOption {this, QStringLiteral("cmdOption")};
    // 1 the exit icon; 2 and 0 the legend icons of a selected and an un-used item. Each closes.
    ui::ControlArray<ui::FlatButton> imgLegend {this, QStringLiteral("imgLegend")};
    ui::ControlArray<QLabel> lblMessage {this, QStringLiteral("lblMessage")};

    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void mshflexPackage_KeyPress(int &keyAscii);
    void mshflexPackageItems_KeyPress(int &keyAscii);
    void cmdOption_Click(int Index);
    void imgLegend_Click(int Index);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    void LoadPackageItems(const QString &packageCode);
    // Named by the screen; nothing in the program calls it (the copy's own check refuses a package
    // with no item chosen).
    bool NoItemSelected();
    // The items of the package chosen; none while no package with items is chosen.
    QList<PackageItem> listedItems() const;
    // Shows an item's used or un-used picture and flag in its row of the item grid.
    void drawItemFlag(int row);
    void accept();
    // Enables the open request windows' save buttons, raises gIsPackage and closes.
    void closeAndEnableSaves();
    // Colours columns 1 to the last of a row; the current cell moves along.
    void formatRow(ui::FlexGrid *grid, int row, bool bold, quint32 color);

    // The items of the package last clicked, one per row of the item grid from row 1.
    QList<PackageItem> m_items;
    // The last query returned rows.
    bool m_hasRows = false;
    // The row of the package list last clicked.
    int m_selectedPackage = 0;
};
