// The generic code picker: the rows of its caller's query template, searched again as the user types.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickList.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// Valid and ResultCode (column 2 of the chosen row) are read after the window closes.
class frmSearch : public ui::PickList
{
    Q_OBJECT

public:
    frmSearch();

    // The window caption.
    QString SearchCaption;
    // The query template: a procedure call whose values hold "##" where the search text goes.
    QString Query;
    // The first search text; afterwards the text last typed.
    QString Criteria;
    // When true no first search runs and the search box is disabled.
    bool DisableSearch = false;

    ui::Control<QLabel> lblHospital {this, "lblHospital"};
    ui::Control<ui::TextBox> txtSearchStr {this, "txtSearchStr"};
    ui::Control<ui::FlexGrid> grdDispWindow {this, "grdDispWindow"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdCancel {this, "cmdCancel"};
    ui::Control<QCheckBox> chkAutoSearch {this, "chkAutoSearch"};

    // Runs the query template with Criteria in place of every "##" and shows its rows.
    void RunSearch();

    void txtSearchStr_KeyDown(int &keyCode, int shift);
    void txtSearchStr_KeyPress(int &keyAscii);
    void txtSearchStr_Change();
    void grdDispWindow_EnterCell();
    void grdDispWindow_DblClick();
    void grdDispWindow_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key was typed into the search box and its change has not been searched yet.
    bool m_typed = false;
    bool m_searching = false;
};
