// The charge grid of the request windows: the 17-column line grid with its floating text and type
// editors, line entry by keyboard, the look-ups and prices of each line, and the gross total. One
// component, configured per window by its Rules.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QTableWidgetItem;

namespace ui {
class CellEditorHost;
class ComboBox;
class FlexGrid;
class Form;
class TextBox;
} // namespace ui

class ChargeGrid : public QObject
{
    Q_OBJECT

public:
    // The columns every request window, its save, its print and the package pickers share.
    enum Column {
        ColLineNumber = 0,
        ColDepartment = 1,
        ColCode = 2,
        ColParticular = 3,
        ColType = 4,
        ColPrice = 5,
        ColQuantity = 6,
        ColAmount = 7,
        ColWithItems = 8,
        ColTypable = 9, // in-patient layout: "Y" when the amount may be typed
        ColInventory = 10, // in-patient layout: "Y"/"N" inventory search, or a stock item's price
        ColLocation = 11, // in-patient layout: stock location (ward lines: the ward's request number)
        ColInventoryCode = 12,
        ColRoutinePrice = 13,
        ColPackage = 15,
        ColumnCount = 17,
    };

    // Where a line came from: typed by the clerk, copied from a package, or loaded from a ward request.
    enum class Origin { Entered, Package, Ward };

    // What differs between the windows that use the grid.
    struct Rules
    {
        QStringList titles; // per column
        QList<int> widths; // twips per column; -1 keeps the grid's default
        QList<int> lockedColumns; // no editor opens on them
        int locationColumn = ColLocation; // where a line keeps its stock location
        // In-patient layout: a department fills 9 "N", 10 "Y"/"N" and 11 its location, and an exam
        // fills 9 (amount typable) and 13 (routine price). Otherwise a department fills 9 its location.
        bool inPatientColumns = true;
        bool typeSetsPrice = true; // the Type re-prices a line from its routine price
        bool sellingPriceFixed = false; // stock prices "0.00" (else plain number text)
        bool deleteFromGrid = true; // F3 on the grid itself removes a line
        bool duplicatesAcrossDepartments = false; // an exam code may appear once whatever the department
        // The room class that prices exams ("A" to "E"; any other gives 0).
        std::function<QString()> roomClass;

        // The in-patient request and the late-charge entry.
        static Rules inPatient(std::function<QString()> roomClass);
        // The out-patient request: exams at RateA, stock location in column 9, type without price.
        static Rules outPatient();
    };

    // A line that counts: one whose code a look-up accepted (or that a package or ward request gave).
    struct CodedLine
    {
        int row = 0;
        QString department;
        QString code;
    };

    // The editors and the total box live in the window; the grid keeps no ownership. Handlers run
    // guarded as handlers of `form`.
    ChargeGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, ui::ComboBox *cboEntry, QLineEdit *txtGross,
               Rules rules, QObject *parent = nullptr);
    ~ChargeGrid() override;

    // Called when line entry first allows a save (a quantity or a typed amount committed).
    std::function<void()> onSaveAllowed;

    // Lays the grid out: 17 columns, the title row and one empty line, the column tables and the Type list.
    void InitPackageGrid();
    // The next editable cell after the current one, adding a line after the last.
    void MoveToNextCell();
    // Amount of the current line := Price × Quantity.
    void ComputeLineAmount();
    // The gross total box := the sum of the Amounts.
    void ComputeGrossTotal();
    // The stock location from the lines: the last "MN" line gives "179", the last "UR" line "224".
    void SetStockLocation();
    // Another line than `row` carries the exam code (in the same department, unless the rules say any).
    bool IsDuplicateLine(int row, const QString &department, const QString &code) const;

    // Enter on the Code cell: the look-up of the line's department, moving on when it accepts.
    void ValidateEntryCell(const QString &code, const QString &department);
    bool LookupNuclearExam(const QString &code);
    bool LookupProfessionalFee(const QString &code);
    bool LookupDrugOrSupply(const QString &code, QString &location);

    // Handlers of the grid and its editors.
    void grdPackage_EnterCell();
    void grdPackage_LeaveCell();
    void grdPackage_Click();
    void grdPackage_KeyDown(int &keyCode, int shift);
    void grdPackage_KeyPress(int &keyAscii);
    void txtEntry_KeyDown(int &keyCode, int shift);
    void txtEntry_KeyPress(int &keyAscii);
    void cboEntry_KeyDown(int &keyCode, int shift);
    void cboEntry_KeyPress(int &keyAscii);
    void cboEntry_Change();
    void cboEntry_Click();

    // Takes a line written from outside (ward request, package picker): its Department and Code become
    // its accepted values, and walking through it leaves its price, quantity and type as they are.
    void loadLine(int row, Origin origin);
    Origin origin(int row) const;
    // The values the look-ups accepted for a line ("" when none).
    QString acceptedDepartment(int row) const;
    QString acceptedCode(int row) const;
    // The lines with an accepted code, in grid order: what a save numbers and posts.
    QList<CodedLine> codedLines() const;
    // Closes the editor; a Department or Code typed over and not accepted goes back to its accepted value.
    void closeEditor();

    // The stock location of the request's stock items.
    QString StockLocation() const { return m_stockLocation; }

    ui::FlexGrid *grid() const { return m_grid; }
    ui::CellEditorHost &editors() const { return *m_host; }

private:
    QTableWidgetItem *lineItem(int row) const;
    void setAccepted(int row, const QString &department, const QString &code);
    bool isFeeLine(int row) const;
    bool amountTypable(int row) const;
    bool lockedAt(int row, int col) const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // The current cell's editor, reopened over it (or none on a locked cell).
    void enterCurrent();
    void revertUnaccepted(int row, int col);
    void moveLine(int lines);
    void deleteLine();
    void commitDepartment();
    bool commitQuantity();
    // False, with the refusal shown and the cell open again, when the typed amount is no amount.
    bool commitAmount();
    void clearCodedColumns(int row);
    void computeAmount(int row);
    // Re-prices a line by its type; true when its price changed.
    bool priceByType(int row);
    void allowSave();

    ui::Form *m_form;
    QPointer<ui::FlexGrid> m_grid;
    QPointer<ui::TextBox> m_text;
    QPointer<ui::ComboBox> m_list;
    QPointer<QLineEdit> m_gross;
    ui::CellEditorHost *m_host;
    Rules m_rules;
    QString m_stockLocation;
    // The current cell's text when its editor opened.
    QString m_textAtEntry;
};
