// The charge grid of the request windows: the typed charge lines, drawn into a flex grid with floating
// text and type editors, edited by keyboard through the look-ups and prices of each line, and their
// gross total. One component, configured per window by its Rules: ChargeGridLayout.cpp holds the
// layouts and what a line shows, ChargeGridEntry.cpp the look-ups and pricing of an entry. The editor's
// placement, the delete and numbering, refusing a code another line carries and committing the open
// editor are the line-entry mechanics the ward's grid shares (ui::LineEntry, with the request lines'
// declared differences, ui::LineEntryRules::requestLines).
#pragma once

#include "core/ChargeLines.h"
#include "inpatient/LineLookup.h"
#include "platform/ui/LineEntry.h"
#include "platform/ui/LineTable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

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
    // The columns the clerk edits, the same in every layout.
    enum Column {
        ColLineNumber = 0,
        ColDepartment = 1,
        ColCode = 2,
        ColParticular = 3,
        ColType = 4,
        ColPrice = 5,
        ColQuantity = 6,
        ColAmount = 7,
    };

    // What a column shows of its line.
    enum class Field {
        None,
        LineNumber, // " n" on a line copied from a package
        Department,
        Code,
        Particular,
        Type,
        Price,
        Quantity,
        Amount, // "0.00"
        WithItems, // the department's "Y"/"N"
        AmountTypable, // "Y" when the Amount may be typed, "N"; empty before a department
        InventoryOrPrice, // the item's selling price once found, else the department's inventory flag
        SellingPrice, // a stock or package item's unit price
        Location, // the stock location
        LocationOrWardRequest, // a ward line's request number, else the stock location
        WardRequest, // the ward's request number
        RoutinePrice, // "0.00"
        PackageCode,
    };

    struct GridColumn
    {
        QString title;
        int width = -1; // twips; 0 hides the column, -1 keeps the grid's default
        Field field = Field::None;
        bool locked = true; // no editor opens on it
    };

    // What differs between the windows that use the grid.
    struct Rules
    {
        QList<GridColumn> columns;
        bool typeSetsPrice = true; // the Type re-prices a line from its routine price
        bool fixedPriceDecimals = false; // prices show "0.00" (else plain number text)
        bool examAmountTypable = true; // an exam whose rate is not fixed opens its Amount
        bool deleteFromGrid = true; // F3 on the grid itself removes a line
        bool duplicatesAcrossDepartments = false; // an exam code may appear once whatever the department
        // Exams and fees alike: a code may appear once per assessment class ("NU", or "MD" for the fees).
        bool duplicatesByAssessmentClass = false;
        // Enter walks a line's cells up to this column (Quantity, or Amount where an exam's may be typed).
        int lastWalkedColumn = ColQuantity;
        // When given, the only departments a line may take; any other is refused at entry.
        QStringList departments;
        // The room class that prices exams ("A" to "E"; any other gives 0).
        std::function<QString()> roomClass;

        // The in-patient request: 17 columns.
        static Rules inPatient(std::function<QString()> roomClass);
        // The late-charge entry: the in-patient layout, an exam code allowed once whatever the department.
        static Rules lateCharge(std::function<QString()> roomClass);
        // The out-patient request: exams at RateA, the stock location in column 9, the selling price
        // shown in column 10, the ward's request number in column 12, type without price.
        static Rules outPatient();
        // The cash assessment: 14 columns, procedure ("NU") and fee ("MD", "FN") lines only, exams
        // priced by the patient's room class, the Type re-pricing, Enter reaching a typable Amount.
        static Rules assessment(std::function<QString()> roomClass);
    };

    // The editors and the total box live in the window; the grid keeps no ownership. Handlers run
    // guarded as handlers of `form`. The lines' departments and codes are looked up through `lookup`.
    ChargeGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, ui::ComboBox *cboEntry, QLineEdit *txtGross,
               Rules rules, LineLookup lookup, QObject *parent = nullptr);
    ~ChargeGrid() override;

    // Called when line entry first allows a save (a quantity or a typed amount committed).
    std::function<void()> onSaveAllowed;

    // Lays the grid out: its columns, the title row and one empty line, the column tables and the Type list.
    void InitPackageGrid();
    // The next editable cell after the current one, adding a line after the last.
    void MoveToNextCell();
    // Amount of the current line := Price × Quantity.
    void ComputeLineAmount();
    // The gross total box := the sum of the Amounts, in the box's format ("0.00" unless set).
    void ComputeGrossTotal();
    // The format the gross total keeps from now on: a cash mode shows the receipt's total in
    // "##,###.00" and its sum of lines stays in that format while the clerk works.
    void setGrossFormat(QString (*format)(Money amount)) { m_grossFormat = format; }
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
    void txtEntry_Change();
    void txtEntry_KeyDown(int &keyCode, int shift);
    void txtEntry_KeyPress(int &keyAscii);
    void cboEntry_KeyDown(int &keyCode, int shift);
    void cboEntry_KeyPress(int &keyAscii);
    void cboEntry_Change();
    void cboEntry_Click();

    // The lines, line 1 first; the line shown in a grid row (1 to Rows - 1).
    const ChargeLines &lines() const { return m_table.lines(); }
    const ChargeLine &line(int row) const { return m_table.at(row); }
    // The lines with an accepted code, in grid order: what a save numbers and posts.
    QList<ChargeLine> codedLines() const { return m_lines.coded(); }
    // Takes a line from a package or a ward request (into the first line while it is blank, else after
    // the last) and draws it; walking through it leaves its price, quantity and type as they are.
    // Answers its grid row.
    int addLine(const ChargeLine &line);
    // Closes the editor; a Department or Code typed over and not accepted goes back to its accepted value.
    void closeEditor();
    // Settles the coded lines for a save and its slip: an empty quantity becomes 1 (what its editor
    // opens with) and the amount price × quantity, except a typed amount where the line takes one;
    // fee lines (a typed amount, no quantity) and ward lines (the ward's own amount) stay as they
    // are. Then the gross total.
    void settleLines();
    // Before a save: a line whose amount the clerk must type and left empty is refused, naming the
    // line, with its Amount cell current. False when one was refused.
    bool refuseEmptyAmounts();

    // A line's text in a column of the layout, as the grid draws it.
    static QString text(const ChargeLine &line, int row, Field field, const Rules &rules);

    // The stock location of the request's stock items.
    QString StockLocation() const { return m_stockLocation; }

    ui::FlexGrid *grid() const;
    const LineLookup &lookup() const { return m_lookup; }

private:
    // Widens the gross total box to show every digit of a large request.
    static void fitGrossBox(QLineEdit *txtGross);
    ChargeLine &lineAt(int row) { return m_table.at(row); }
    bool validRow(int row) const { return m_table.isLine(row); }
    bool lockedAt(int row, int col) const;
    QString cell(int row, int col) const;
    // Draws the columns showing one field of a line.
    void drawField(int row, Field field);
    // The current cell's editor, reopened over it (or none on a locked cell).
    void enterCurrent();
    void deleteLine();
    void commitDepartment();
    bool commitQuantity();
    // False, with the refusal shown and the cell open again, when the typed amount is no amount.
    bool commitAmount();
    // Computes a line's amount when it has a quantity and is no fee line.
    void computeAmount(int row);
    // Re-prices a line by its type; true when its price changed.
    bool priceByType(int row);
    void allowSave();
    // Whether the rules let a line take the department, and the refusal when they do not.
    bool takesDepartment(const QString &department) const;
    QString departmentRefusal() const;

    ui::Form *m_form;
    QPointer<ui::FlexGrid> m_grid;
    QPointer<ui::TextBox> m_text;
    QPointer<ui::ComboBox> m_list;
    QPointer<QLineEdit> m_gross;
    ui::CellEditorHost *m_host;
    Rules m_rules;
    LineLookup m_lookup;
    // The lines in step with the grid's rows, drawn through the layout's columns.
    ui::LineTable<ChargeLines> m_table;
    ChargeLines &m_lines = m_table.lines();
    ui::LineEntry<ChargeLines> m_entry;
    QString (*m_grossFormat)(Money amount) = nullptr;
    QString m_stockLocation;
    // The current line's quantity when the editor opened on it.
    std::optional<int> m_quantityAtEntry;
};
