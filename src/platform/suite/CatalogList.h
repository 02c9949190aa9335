// The catalog lookup's own pick list: the records that match a search, searched again as the user types.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickList.h"
#include "platform/ui/TextBox.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace Corvane_Catalog {

// Lists code and description of the records a search returns. Select (or Enter, or a double-click)
// chooses the current row, whose code is the ResultCode; Cancel, Esc or the close box leave without a
// choice.
class frmCatalogList : public ui::PickList
{
    Q_OBJECT

public:
    frmCatalogList();

    // Inputs, set before each showing.
    QString ListCaption;
    QString Hospital;
    QString SearchText;
    // Runs the list search for a text; its rows give the code in column 1 and the description in 2.
    std::function<db::Recordset(const QString &text)> Search;

    ui::Control<QLabel> lblHospital {this, "lblHospital"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::FlexGrid> grdList {this, "grdList"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdCancel {this, "cmdCancel"};

    void txtSearch_Change();
    void txtSearch_KeyDown(int &keyCode, int shift);
    void txtSearch_KeyPress(int &keyAscii);
    void grdList_DblClick();
    void grdList_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void loadList();

    bool m_loading = false;
};

} // namespace Corvane_Catalog
