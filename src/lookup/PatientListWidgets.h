// Widget helpers the patient pickers and the in-patient list share: the list frame, the search box,
// Select and Close, the wiring of their handlers and Enter taken as a command.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextBox.h"

#include <QObject>
#include <QPushButton>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// Binds grdTable in a "Patient List" frame that takes the spare height of layout; returns the grid.
ui::FlexGrid *addPatientListFrame(ui::Control<ui::FlexGrid> &grdTable, QWidget *content, QVBoxLayout *layout);

// Adds "Search", the search kind and the search box (typed in capitals) to row; returns the search box.
ui::TextBox *addSearchBox(ui::Control<ui::ComboBox> &cmbSearch, ui::Control<ui::TextBox> &txtSearch, QWidget *content,
                          QHBoxLayout *row);

// Binds Select and Close and adds them to row in that order.
void addSelectClose(ui::Control<QPushButton> &cmdSelect, ui::Control<QPushButton> &cmdClose, QWidget *content,
                    QHBoxLayout *row);

// Enter: the key is taken and true answered.
bool takeEnter(int &keyAscii);

// Connects the search box, the grid, Select and Close of a window to its handlers of the same names.
template<class Window> void connectPatientList(Window *window)
{
    ui::TextBox *search = window->txtSearch.peek();
    ui::FlexGrid *grid = window->grdTable.peek();
    QObject::connect(search, &ui::TextBox::KeyPress, window, ui::guarded(window, &Window::txtSearch_KeyPress));
    QObject::connect(search, &ui::TextBox::KeyDown, window, ui::guarded(window, &Window::txtSearch_KeyDown));
    QObject::connect(grid, &ui::FlexGrid::DblClick, window, ui::guarded(window, &Window::grdTable_DblClick));
    QObject::connect(grid, &ui::FlexGrid::KeyPress, window, ui::guarded(window, &Window::grdTable_KeyPress));
    QObject::connect(window->cmdSelect.peek(), &QPushButton::clicked, window,
                     ui::guarded(window, &Window::cmdSelect_Click));
    QObject::connect(window->cmdClose.peek(), &QPushButton::clicked, window,
                     ui::guarded(window, &Window::cmdClose_Click));
}
