// The entry grid of the ward request windows: typed lines (WardRequestLine) drawn through the ward's
// nine-column layout and typed through one floating cell editor, on the line-entry mechanics the
// request windows' grid shares (ui::LineEntry over ui::LineTable and ui::CellEditorHost, with the
// ward's declared differences, ui::LineEntryRules::wardLines); with the item, dosage and quantity
// look-ups, the checks against duplicates and earlier requests, the ward's keys and Enter walk, and
// the row procedures the window's save and Delete button use.
#pragma once

#include "platform/ui/LineEntry.h"
#include "platform/ui/LineTable.h"
#include "platform/value/Money.h"
#include "ward/WardItemLookup.h"
#include "ward/WardRequestLine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QLabel;

namespace ui {
class CellEditorHost;
class FlexGrid;
class Form;
class TextBox;
} // namespace ui

struct WardRequestKind;

class WardEntryGrid : public QObject
{
    Q_OBJECT

public:
    enum Column {
        ColNumber = 0,
        ColCode = 1,
        ColDescription = 2,
        ColFreq = 3,
        ColQuantity = 4,
        ColAmount = 5,
        ColRemarks = 6,
        ColSpare = 7, // "0" after an item look-up
        ColUnitPrice = 8, // the item's selling price the window shows for it
        ColumnCount = 9,
    };

    // The width in twips the window gives the grid; the Quantity column takes an eleventh of it.
    static constexpr int GridWidth = 10500;

    // What the grid reads of the window: the chosen patient's admission or visit number, and
    // whether that patient is an out-patient.
    struct Patient
    {
        std::function<QString()> idNum;
        std::function<bool()> outPatient;
    };

    // A line the save writes.
    using Line = WardRequestLine;

    // A line with entries that is not complete: its number and the titles of the cells it lacks.
    struct IncompleteLine
    {
        int number = 0;
        QStringList missing;
    };

    // The editor and the prompt lie beside the grid in the window; the grid keeps no ownership.
    // Handlers run guarded as handlers of `form`.
    WardEntryGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, QLabel *lblMessage,
                  const WardRequestKind &kind, Patient patient, QObject *parent = nullptr);
    ~WardEntryGrid() override;

    // Lays the grid out as the window loads, once the grid has its width: columns, titles and
    // widths, one numbered line, the column tables, the first prompt and the editor over the first
    // Code cell.
    void layOut();

    // The editor over a cell, holding the cell's text; nothing over a column the editor skips.
    void PutTextBox(int col, int row);
    // Whether the editor skips a column on the current line: the exempt columns (unless the line's
    // Code is "00") and the columns too narrow to type in.
    bool ExcemptCol(int col) const;
    // Code, Freq. (where the window has it), Quantity and Amount all hold something.
    bool CompleteRow(int row) const;
    // Appends a numbered empty line when `row` (and the last line) are complete.
    void AddRow(int row);
    // F3: the first line is emptied, another removed; the lines are numbered again and the editor
    // goes to the Code of the last line.
    void DeleteRow(int row);
    // Another line already holds the item code.
    bool Check_Code(const QString &code) const;
    // Some cell of the line holds an entry.
    bool QualifiedRow(int row) const;

    // The Delete button: asks, then removes the current line (or empties it when it is the only
    // one) and numbers the lines again; a line without entries is refused.
    void deleteCurrentLineAsked();
    // Every line's amount again, after the patient changed (the price may depend on the patient).
    void repriceLines();

    // The complete lines in grid order, and the lines with entries that are not complete.
    QList<Line> completeLines() const;
    QList<IncompleteLine> incompleteLines() const;

    // The line shown in a grid row (1 to Rows - 1).
    const Line &line(int row) const { return m_lines.at(row); }
    // The cell editor over the current cell, when it may open there (as entering the cell does).
    void enterCurrentCell();
    ui::CellEditorHost &editors() const { return *m_host; }

    // Handlers of the grid and its editor.
    void mshflexEntry_EnterCell();
    void mshflexEntry_LeaveCell();
    void txtEntry_Change();
    void txtEntry_KeyPress(int &keyAscii);
    void txtEntry_KeyDown(int &keyCode, int shift);

    // A typed quantity: a number of digits with at most one decimal point, above zero; none otherwise.
    static std::optional<Money> quantityOf(const QString &text);

    // What a column shows of its line in a row.
    QString text(const Line &line, int row, int col) const;

private:
    QString cell(int row, int col) const;
    Line &lineAt(int row) { return m_lines.at(row); }
    // Enter in column col; false when the entry was refused or abandoned (the cell stays current).
    bool enterColumn(int col);
    bool enterCode();
    void enterFreeLine();
    bool enterFreq();
    bool enterQuantity();
    // Enter that was not refused: a new line when this one is complete, then the next cell.
    void moveOnAfterEnter(int col);
    void afterMove();
    void blankLine(int row);
    Money unitPrice(const Line &line) const;
    // Amount := unit price x quantity, when the line holds a quantity.
    void computeAmount(int row);

    ui::Form *m_form;
    QPointer<ui::FlexGrid> m_grid;
    QPointer<ui::TextBox> m_text;
    QPointer<QLabel> m_prompt;
    ui::CellEditorHost *m_host;
    const WardRequestKind &m_kind;
    Patient m_patient;
    WardItemLookup m_lookup;
    ui::LineTable<QList<Line>> m_lines;
    ui::LineEntry<QList<Line>> m_entry;
    // Columns the editor skips (entries never set are 0). The first item look-up adds Item
    // Description (and on a window without Freq., Freq.).
    std::array<int, 6> m_exemptColumns {0, 0, ColAmount, 0, 0, 0};
};
