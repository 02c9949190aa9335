// The renal study, radio-immunoassay and myocardial perfusion forms as the exam list opens them: the
// state of each mode × status × saved row, every field saved, read back and kept by an edit and a
// second save, the revoke and its rollback, the places of the values in each save call, the
// functional-parameter grid, and case numbers shared by every form.
#include "ResultFixture.h"
#include "ResultStates.h"
#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "results/ResultTexts.h"
#include "results/frmResultEntry.h"
#include "results/frmResultEntryGFR.h"
#include "results/frmResultEntryMPI.h"
#include "results/frmResultRadioImmuno.h"
#include "results/frmSymbols.h"
#include "support/DiscardQuestion.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

// One entry field of a form: the text typed into it, the saved result's column that keeps it, and
// whether the box turns a typed apostrophe into a backquote. A "grdTable(n)" field is row n of the
// functional-parameter grid, typed as "resting|stress" through the cell editor.
struct Field
{
    // The object name of the box, looked up on the form; "grdTable(n)" names row n of the grid
    // instead.
    QString control;
    QString typed;
    QString column;
    // True for boxes that store a typed apostrophe as a backquote; stored() applies the same swap,
    // so expectations match what the box keeps.
    bool backquote = false;
    bool inCancellation = true; // shown when the result is opened for cancellation

    // What the box shows and the column holds: "10.5 mCi (2'nd vial)" becomes "10.5 mCi (2`nd
    // vial)" when backquote is set; otherwise it is the typed text unchanged.
    QString stored() const { return backquote ? QString(typed).replace(QLatin1Char('\''), QLatin1Char('`')) : typed; }
    int gridRow() const
    {
        // Only a single digit is matched, so rows 1 to 9 are recognised. Any other name,
        // "grdTable(10)" included, yields 0, which callers treat as "not a grid field"; no grid
        // field uses row 0.
        static const QRegularExpression pattern(QStringLiteral("^grdTable\\((\\d)\\)$"));
        const QRegularExpressionMatch match = pattern.match(control);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
};

// One result form under test: the exam code that opens it, the table and procedure its save
// writes, and its expected states and values.
struct FormCase
{
    const char *name;
    const char *exam;
    const char *table; // where the saved result lies
    const char *saveProcedure;
    // The exact number of values in the last call of saveProcedure;
    // EachValueInItsOwnPlaceOfTheCall reads that list by 1-based position.
    int saveValueCount;
    // Opens the next modal show of this form's class with a script on the frame.
    void (*expect)(ScriptedUi &, std::function<void(ResultForm &)>);
    QList<Field> fields = {};
    QStringList viewingDisabled = {}; // a saved result opened for viewing (the case number is locked too)
    QStringList cancellationDisabled = {};
    QString revokeFailure = {}; // "" for the failure's own text (critical)
    int saveStatements = 6; // the case-number check, the call, the two ward rows read and marked
};

// Instantiated once per form class and kept as FormCase::expect, so each case picks its class
// without the tests naming it.
template<class T> void expectForm(ScriptedUi &ui, std::function<void(ResultForm &)> script)
{
    ui.onModal<T>([script](T &form) { script(form); });
}

// When the name is absent, records a test failure without aborting and returns null to the caller.
QWidget *widget(ResultForm &form, const QString &name)
{
    QWidget *found = form.findChild<QWidget *>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name.toStdString();
    }
    return found;
}

ui::FlexGrid *grid(ResultForm &form)
{
    return qobject_cast<ui::FlexGrid *>(widget(form, QStringLiteral("grdTable")));
}

// What a field shows: a box's text, or a grid row as "resting|stress".
QString shown(ResultForm &form, const Field &field)
{
    // A grid field reads columns 1 and 2 of its row joined by a bar, the same shape as
    // Field::typed, so an empty row reads "|".
    if (const int row = field.gridRow()) {
        return grid(form)->TextMatrix(row, 1) + QLatin1Char('|') + grid(form)->TextMatrix(row, 2);
    }
    QWidget *box = widget(form, field.control);
    if (auto *line = qobject_cast<ui::TextBox *>(box)) {
        return line->text();
    }
    // Any box that is not a single-line TextBox is taken to be a MultiLineTextBox.
    return qobject_cast<ui::MultiLineTextBox *>(box)->text();
}

// Keys as typed, symbols beyond ASCII too (as a keyboard layout or an input method gives them).
void typeKeys(QWidget *box, const QString &text)
{
    for (const QChar ch : text) {
        // ASCII characters go through keyClick as ordinary keys. Others are sent with Key_unknown
        // and the character as event text, so symbols such as "µ" or "≤" still arrive as typed
        // input.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(box, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

void typeInto(QWidget *box, const QString &text)
{
    // Focus comes first, so the key events reach the box the way a user's typing would.
    box->setFocus();
    typeKeys(box, text);
}

// Types a field as a user would: a box emptied first, a grid row cell by cell through the editor.
void type(ResultForm &form, const Field &field)
{
    if (const int row = field.gridRow()) {
        // The grid lies on the inner tab "Functional Parameters" of the tab "Visual Analysis (Spect)".
        for (const char *tabs : {"SSTab1", "SSTab2"}) {
            // Both tab controls switch to index 3 before the grid is clicked, so the grid is on
            // screen when its editor's visibility is checked.
            qobject_cast<ui::TabControl *>(widget(form, QString::fromLatin1(tabs)))->setTab(3);
        }
        // Each half of "resting|stress" goes into its own cell. value() returns an empty string
        // for a missing half, so "92 mL|" leaves the stress cell empty and "|" empties both.
        const QStringList cells = field.typed.split(QLatin1Char('|'));
        for (int col : {1, 2}) {
            grid(form)->setCurrentCell(row, col);
            grid(form)->Click();
            auto *editor = qobject_cast<ui::TextBox *>(widget(form, QStringLiteral("txtEntry")));
            EXPECT_TRUE(editor->isVisible()) << "the editor opens over the cell";
            // Select-all and Delete clear what the cell editor already holds before the new text
            // is typed, as clear() does for plain boxes.
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            typeKeys(editor, cells.value(col - 1));
        }
        return;
    }
    QWidget *box = widget(form, field.control);
    if (auto *line = qobject_cast<ui::TextBox *>(box)) {
        // The box is emptied first so defaults such as " mCi" or "26-" do not stay around the
        // typed text.
        line->clear();
    } else {
        qobject_cast<ui::MultiLineTextBox *>(box)->clear();
    }
    typeInto(box, field.typed);
}

// Every box a test looks at, and the grid.
QStringList controlsOf(const FormCase &c)
{
    // Grid fields collapse into the single name "grdTable", and removeDuplicates keeps each
    // control once, so its enabled state is checked once.
    QStringList controls = c.viewingDisabled + c.cancellationDisabled;
    for (const Field &field : c.fields) {
        controls << (field.gridRow() ? QStringLiteral("grdTable") : field.control);
    }
    controls.removeDuplicates();
    return controls;
}

QList<Field> kidneyFields()
{
    QList<Field> fields;
    const char *const left[] = {"38.5 (est.)", "5.2", "0.92", "51%", "49", "2.8", "52.1"};
    const char *const right[] = {"36.0", "5.6", "0.88", "49%", "51", "2.6", "n/a"};
    // Seven rows give fourteen fields. Control suffixes start at 0 but columns at 1, so txtLeft_0
    // saves into Left1 and txtRight_6 into Right7. None of them backquotes, and none is shown when
    // the result is opened for cancellation.
    for (int row = 0; row < 7; ++row) {
        fields << Field {QStringLiteral("txtLeft_%1").arg(row), QString::fromLatin1(left[row]),
                         QStringLiteral("Left%1").arg(row + 1), false, false}
               << Field {QStringLiteral("txtRight_%1").arg(row), QString::fromLatin1(right[row]),
                         QStringLiteral("Right%1").arg(row + 1), false, false};
    }
    return fields;
}

QList<Field> assayFields()
{
    QList<Field> fields;
    // Each assay gets two fields, a value box and a normal-range box; the range's column is the
    // assay's column with "Normal" appended. At i = 3 they are txtLeft_3, typed "4.3", and
    // txtNormal_3, typed "0.3 – 6 µg/dL".
    for (int i = 0; i < frmResultRadioImmuno::Assays.size(); ++i) {
        const QString column = QString::fromLatin1(frmResultRadioImmuno::Assays[i].column);
        fields << Field {QStringLiteral("txtLeft_%1").arg(i), QStringLiteral("%1.%2").arg(i + 1).arg(i), column, false,
                         false}
               << Field {QStringLiteral("txtNormal_%1").arg(i), QStringLiteral("0.%1 – %2 µg/dL").arg(i).arg(i + 3),
                         column + QStringLiteral("Normal"), false, false};
    }
    // Index 42 is the even entry for i = 21, the value box txtLeft_21, here given an apostrophe
    // and symbols; this needs at least 22 assays.
    fields[42].typed = QStringLiteral("< 2.0 ng/mL (men's)");
    return fields;
}

// The technical report of the renal and radio-immunoassay forms.
QList<Field> technicalFields()
{
    // The first five boxes store apostrophes as backquotes, while weight and height keep them. All
    // seven keep inCancellation true, so a cancellation still shows them.
    return {
        {QStringLiteral("txtCaseNum"), QStringLiteral("26-0301"), QStringLiteral("CaseNumber"), true},
        {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("Tc-99m DTPA 'ß'"),
         QStringLiteral("Radiopharmaceutical"), true},
        {QStringLiteral("txtDose"), QStringLiteral("10.5 mCi (2'nd vial)"), QStringLiteral("Dose"), true},
        {QStringLiteral("txtRoute"), QStringLiteral("IV (rt. arm's vein)"), QStringLiteral("Route"), true},
        {QStringLiteral("txtProjections"), QStringLiteral("POST 30°"), QStringLiteral("Projections"), true},
        {QStringLiteral("txtWeight"), QStringLiteral("55 kg (121 lb)"), QStringLiteral("Weight")},
        {QStringLiteral("txtHeight"), QStringLiteral("5'2\" tall"), QStringLiteral("Height")},
    };
}

// Boxes locked when a saved renal or radio-immunoassay result is opened for viewing; the
// cancellation lists add txtCaseNum to these.
const QStringList imagingViewingDisabled {
    QStringLiteral("txtAttendingDrCode"), QStringLiteral("txtRequestingDrCode"),    QStringLiteral("txtDose"),
    QStringLiteral("txtProjections"),     QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtRoute")};

QList<FormCase> formCases()
{
    // Fields are the technical report, fourteen kidney boxes, the isotope and the scale. The save
    // call carries 32 values and runs 6 statements by the FormCase default.
    FormCase renal {
        "renal study", "105", "tbNucResult", "sp_Nuclear_SaveResultGFR", 32, &expectForm<frmResultEntryGFR>};
    renal.fields = technicalFields() + kidneyFields();
    renal.fields << Field {QStringLiteral("txtIsotope"), QStringLiteral("Tc-99m 'µ'"), QStringLiteral("Isotope"), false,
                           false}
                 << Field {QStringLiteral("txtScale"), QStringLiteral("98.25 ml/min"), QStringLiteral("Scale"), false,
                           false};
    renal.viewingDisabled = imagingViewingDisabled;
    renal.cancellationDisabled = QStringList {QStringLiteral("txtCaseNum")} + imagingViewingDisabled;

    // Shares the renal form's locked-control lists, so both forms lock the same boxes when viewing
    // and when cancelling.
    FormCase radio {"radio-immunoassay",          "121", "tbNucRadioResult",
                    "sp_Nuclear_SaveResultRadio", 61,    &expectForm<frmResultRadioImmuno>};
    radio.fields = technicalFields() + assayFields();
    radio.fields << Field {QStringLiteral("txtTechnologist"), QStringLiteral("Ma. Lourdes D'Souza, RMT"),
                           QStringLiteral("Technologist"), false, false};
    radio.viewingDisabled = renal.viewingDisabled;
    radio.cancellationDisabled = renal.cancellationDisabled;

    FormCase perfusion {"myocardial perfusion",     "109", "tbNucResult",
                        "sp_Nuclear_SaveResultMPI", 27,    &expectForm<frmResultEntryMPI>};
    // The grid fields cover all five rows, some with an empty half or both halves empty, so the
    // save must send empty resting or stress values. The weight "6o" is plain text, not a number.
    perfusion.fields = {
        {QStringLiteral("txtCaseNum"), QStringLiteral("26-0301"), QStringLiteral("CaseNumber"), true},
        {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("Tc-99m sestamibi 'µ'"),
         QStringLiteral("Radiopharmaceutical"), true},
        {QStringLiteral("txtProtocol"), QStringLiteral("1-day rest/stress, Bruce's"), QStringLiteral("Protocol"), true},
        {QStringLiteral("txtClinicalHistory"), QStringLiteral("Chest pain; father's MI at 50."),
         QStringLiteral("ClinicalHistory"), true},
        {QStringLiteral("txtTechnique"), QStringLiteral("Gated SPECT, 64×64"), QStringLiteral("Technique"), true},
        {QStringLiteral("txtStressDetails"), QStringLiteral("Reached 92% of age's max HR"),
         QStringLiteral("StressDetails"), true},
        {QStringLiteral("txtStressImages"), QStringLiteral("Normal uptake"), QStringLiteral("StressImages"), true},
        {QStringLiteral("txtRestingImages"), QStringLiteral("Normal uptake at rest"), QStringLiteral("RestingImages"),
         true},
        {QStringLiteral("txtQuantitativeData"), QStringLiteral("TID 1.02 ≤ 1.2"), QStringLiteral("QuantitativeData"),
         true},
        {QStringLiteral("txtConclusion"), QStringLiteral("NORMAL MYOCARDIAL PERFUSION 'SPECT'"),
         QStringLiteral("Conclusion"), true},
        {QStringLiteral("txtRemarks"), QStringLiteral("Reader's note: compare 2025 study"), QStringLiteral("Remarks")},
        {QStringLiteral("txtWeight"), QStringLiteral("6o"), QStringLiteral("Weight")},
        {QStringLiteral("txtHeight"), QStringLiteral("170.2 cm"), QStringLiteral("Height")},
        {QStringLiteral("grdTable(1)"), QStringLiteral("58|64.5"), QStringLiteral("Fraction"), true, false},
        {QStringLiteral("grdTable(2)"), QStringLiteral("92 mL|"), QStringLiteral("EDV"), true, false},
        {QStringLiteral("grdTable(3)"), QStringLiteral("|n/a"), QStringLiteral("ESV"), true, false},
        {QStringLiteral("grdTable(4)"), QStringLiteral("|"), QStringLiteral("SV"), true, false},
        {QStringLiteral("grdTable(5)"), QStringLiteral("normal|pt's apex hypokinetic"), QStringLiteral("WallMotion"),
         true, false},
    };
    // When viewing, the perfusion form also locks the grid and the report boxes. Cancellation
    // leaves the protocol, technique, image, data and grid controls enabled.
    perfusion.viewingDisabled = {QStringLiteral("txtCaseNum"),
                                 QStringLiteral("txtCardiologistCode"),
                                 QStringLiteral("txtRequestingDrCode"),
                                 QStringLiteral("txtConclusion"),
                                 QStringLiteral("txtRadiopharmaceutical"),
                                 QStringLiteral("txtProtocol"),
                                 QStringLiteral("txtRemarks"),
                                 QStringLiteral("txtClinicalHistory"),
                                 QStringLiteral("txtTechnique"),
                                 QStringLiteral("txtStressDetails"),
                                 QStringLiteral("txtStressImages"),
                                 QStringLiteral("txtRestingImages"),
                                 QStringLiteral("txtQuantitativeData"),
                                 QStringLiteral("grdTable")};
    perfusion.cancellationDisabled = {
        QStringLiteral("txtClinicalHistory"),    QStringLiteral("txtCaseNum"),          QStringLiteral("txtRemarks"),
        QStringLiteral("txtCardiologistCode"),   QStringLiteral("txtRequestingDrCode"), QStringLiteral("txtConclusion"),
        QStringLiteral("txtRadiopharmaceutical")};
    // A failed revoke on this form shows this exact text as a warning, not a critical message
    // carrying the fault's own text.
    perfusion.revokeFailure = QStringLiteral("Data Not Successfully Saved.");
    perfusion.saveStatements = 7; // the case number checked in both log books
    return {renal, radio, perfusion};
}

class FormKindsTest : public ResultTest
{
protected:
    // A saved result row of a request holding every field of the form.
    void addSaved(const FormCase &c, qint64 request)
    {
        // The saved row uses the fixture's patient numbers, doctor codes D02 and D03, and a result
        // date one day before the new-entry date checked later. Each field adds its column,
        // holding the text as the box would have stored it.
        TestDataFolder::Row row {{"RequestNum", request},     {"HospNum", HospitalNumber},
                                 {"IdNum", AdmissionNumber},  {"PatientType", "I"},
                                 {"AttendingDocCode", "D02"}, {"RequestDocCode", "D03"},
                                 {"ItemID", c.exam},          {"ResultDate", "2026-12-04 16:20:05"}};
        for (const Field &field : c.fields) {
            row.append({field.column, field.stored()});
        }
        data.insert(QString::fromLatin1(c.table), row);
    }

    void open(const FormCase &c, const QString &mode, qint64 request, std::function<void(ResultForm &)> script)
    {
        // The script is registered before chooseExam because chooseExam shows the form modally;
        // verify then checks the scripted interface's expectations.
        c.expect(ui, std::move(script));
        chooseExam(mode, request, QString::fromLatin1(c.exam));
        ui.verify();
    }

    QString column(const FormCase &c, const QString &name, qint64 request)
    {
        // Reads one column, as text, from the request's result row in the form's own table.
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RequestNum = ?").arg(name, QString::fromLatin1(c.table)),
                      {request})
            .toString();
    }

    // The values of the last call of a procedure.
    static QStringList lastCall(const QString &procedure)
    {
        QStringList values;
        // Walks the whole log and starts over at each match, so only the last call of the
        // procedure remains. Names match without case, and a procedure never called gives an empty
        // list.
        for (const db::CallLogEntry &entry : db::CallLog::instance().calls()) {
            if (entry.name.compare(procedure, Qt::CaseInsensitive) == 0) {
                values.clear();
                for (const Value &value : entry.values) {
                    values << value.toString();
                }
            }
        }
        return values;
    }
};

// Every form is checked against every mode, request status and saved-row combination from
// resultstates::cases(), each on a new request.
TEST_F(FormKindsTest, StateByModeStatusAndSavedRow)
{
    using resultstates::Opens;
    for (const FormCase &f : formCases()) {
        for (const resultstates::Case &c : resultstates::cases()) {
            SCOPED_TRACE(std::string(f.name) + ", " + c.name);
            const qint64 request = addRequest(QString::fromLatin1(f.exam), QString::fromLatin1(c.status));
            if (c.savedRow) {
                addSaved(f, request);
            }
            // When nothing can be cancelled, only the message is expected and no form opens, so
            // the loop moves to the next case.
            if (c.opens == Opens::NothingToCancel) {
                ui.expectMessage(QStringLiteral("There is no saved result to cancel."));
                chooseExam(QString::fromLatin1(c.mode), request, QString::fromLatin1(f.exam));
                ui.verify();
                continue;
            }
            open(f, QString::fromLatin1(c.mode), request, [&](ResultForm &form) {
                const bool viewing = c.opens == Opens::Viewing;
                const bool cancelling = c.opens == Opens::Cancellation;
                // Edit and Print show only when viewing; Save, Save and Print and Clear are hidden
                // only when cancelling; Revoke shows only when cancelling; Clear stays visible but
                // disabled when viewing.
                EXPECT_EQ(!form.btnEdit->isHidden(), viewing);
                EXPECT_EQ(!form.btnPrint->isHidden(), viewing);
                EXPECT_EQ(!form.btnSave->isHidden(), !cancelling);
                EXPECT_EQ(!form.btnSavePrint->isHidden(), !cancelling);
                EXPECT_EQ(!form.btnClear->isHidden(), !cancelling);
                EXPECT_EQ(form.btnClear->isEnabled(), !viewing);
                EXPECT_EQ(!form.btnRevoke->isHidden(), cancelling);
                // The case number can be edited only on a new entry.
                EXPECT_EQ(form.txtCaseNum->isReadOnly(), c.opens != Opens::NewEntry);
                const QStringList disabled = viewing ? f.viewingDisabled
                    : cancelling                     ? f.cancellationDisabled
                                                     : QStringList();
                for (const QString &name : controlsOf(f)) {
                    EXPECT_EQ(widget(form, name)->isEnabled(), !disabled.contains(name)) << name.toStdString();
                }
                for (const Field &field : f.fields) {
                    QString expected = field.stored();
                    // A new entry shows the form's defaults instead of saved text: "|" for an
                    // empty grid row, " mCi" in the dose box, "26-" in the case number and empty
                    // text elsewhere. A cancellation shows the same defaults for fields whose
                    // inCancellation is false.
                    if (c.opens == Opens::NewEntry || (cancelling && !field.inCancellation)) {
                        expected = field.gridRow()                         ? QStringLiteral("|")
                            : field.control == QLatin1String("txtDose")    ? QStringLiteral(" mCi")
                            : field.control == QLatin1String("txtCaseNum") ? QStringLiteral("26-")
                                                                           : QString();
                    }
                    EXPECT_EQ(shown(form, field), expected) << field.control.toStdString();
                }
                // A new entry starts on 2026-12-05, while a saved result shows the 2026-12-04 of
                // the row that addSaved wrote.
                EXPECT_EQ(form.DtResultDate->Value(),
                          c.opens == Opens::NewEntry ? QDate(2026, 12, 5) : QDate(2026, 12, 4));
                // The procedure label begins with the three-character exam code.
                EXPECT_EQ(form.lblProcedure->text().left(3), QString::fromLatin1(f.exam));
                form.btnClose->click();
            });
        }
    }
}

// Every field typed (apostrophes and symbols included) is saved, shown again, kept by Edit and a
// second Save, and revoked; a fault at any statement of the save or the revoke leaves every table
// as it was and the window open.
TEST_F(FormKindsTest, SaveReopenEditSaveAgainAndRevoke)
{
    for (const FormCase &f : formCases()) {
        SCOPED_TRACE(f.name);
        // The ward reference "WR-" plus the exam code ties the request to the ward rows added
        // next, which the save reads and marks.
        const qint64 request = addRequest(QString::fromLatin1(f.exam), QString(), QStringLiteral("WR-%1").arg(f.exam));
        addWardRows(QStringLiteral("WR-%1").arg(f.exam), QString::fromLatin1(f.exam), ChargeSlip);
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            // Scripted before cmdBrowse1 is clicked: the catalog list opens modally, searches for
            // "VILLA" and selects.
            ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
                list.txtSearch->setText(QStringLiteral("VILLA"));
                list.cmdSelect->click();
            });
            form.cmdBrowse1->click();
            for (const Field &field : f.fields) {
                type(form, field);
            }
            form.DtResultDate->setValue(QDate(2026, 12, 3));
            // A fault at any statement of the save writes nothing and keeps every typed field.
            const QString before = data.contents();
            // Each pass fails one numbered statement of the save, from the first up to
            // saveStatements. The fault is cleared right after the click, so the next pass and the
            // final save run without it.
            for (int statement = 1; statement <= f.saveStatements; ++statement) {
                SCOPED_TRACE(statement);
                ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
                db::failNthStatement(statement);
                form.btnSave->click();
                db::clearStatementFault();
                ASSERT_TRUE(form.isLoaded());
                EXPECT_FALSE(form.IsSaved);
                // The whole store is compared as text with the snapshot taken before the first
                // attempt, so any partial write shows.
                EXPECT_EQ(data.contents(), before);
            }
            for (const Field &field : f.fields) {
                EXPECT_EQ(shown(form, field), field.stored()) << field.control.toStdString();
            }
            // With no fault set, the same typed fields now save.
            ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
            form.btnSave->click();
            form.btnClose->click();
        });
        // The call log keeps the procedure's values; their count is checked here, and their
        // positions in a later test.
        EXPECT_EQ(lastCall(QString::fromLatin1(f.saveProcedure)).size(), f.saveValueCount);
        for (const Field &field : f.fields) {
            EXPECT_EQ(column(f, field.column, request), field.stored()) << field.column.toStdString();
        }
        EXPECT_EQ(column(f, QStringLiteral("AttendingDocCode"), request), QStringLiteral("D02"))
            << "the attending doctor, or the cardiologist";
        // The stored result date is the day picked, 2026-12-03, with the time of day 14:07:09.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT ResultDate FROM %1 WHERE RequestNum = ?").arg(QString::fromLatin1(f.table)),
                   {request})
                .toDateTime(),
            QDateTime(QDate(2026, 12, 3), QTime(14, 7, 9)));

        // The save also marks this exam's row in the nurse log book with "W".
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE ItemID = ?"), {f.exam})
                      .toString(),
                  QStringLiteral("W"));

        // A snapshot after the first save; editing and saving again must leave the store exactly
        // like this.
        const QString saved = data.contents();
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            for (const Field &field : f.fields) {
                EXPECT_EQ(shown(form, field), field.stored()) << field.control.toStdString();
            }
            EXPECT_EQ(form.DtResultDate->Value(), QDate(2026, 12, 3));
            // The form's config names the doctor code box, so one check covers both the attending
            // doctor box and the cardiologist box.
            EXPECT_EQ(qobject_cast<ui::TextBox *>(widget(form, form.config().doctorCodeBox))->text(),
                      QStringLiteral("D02"));
            form.btnEdit->click();
            ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
            form.btnSave->click();
            form.btnClose->click();
        });
        EXPECT_EQ(data.contents(), saved) << "an edit saved again keeps every field";

        open(f, QStringLiteral("C"), request, [&](ResultForm &form) {
            // Five revoke statements are failed in turn, and each must leave the store as saved.
            // Perfusion reports its fixed warning; the others show a critical message.
            for (int statement = 1; statement <= 5; ++statement) {
                SCOPED_TRACE(statement);
                if (f.revokeFailure.isEmpty()) {
                    ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
                } else {
                    ui.expectMessage(f.revokeFailure).withIcon(ui::Icon::None).withTitle(QStringLiteral("Warning"));
                }
                db::failNthStatement(statement);
                form.btnRevoke->click();
                db::clearStatementFault();
                ASSERT_TRUE(form.isLoaded());
                EXPECT_EQ(data.contents(), saved);
            }
            ui.expectMessage(QStringLiteral("Result successfully revoked!"));
            form.btnRevoke->click();
        });
        // After the revoke, the request's status in tbNucMaster is empty, its log-book status is
        // "R", and the nurse log book row is marked "X".
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {request}).toString(),
            QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM tbNucLogBook WHERE RequestNum = ?"), {request}).toString(),
                  QStringLiteral("R"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE ItemID = ?"), {f.exam})
                      .toString(),
                  QStringLiteral("X"));
    }
}

// Where one typed value lands in each save call: its own position and no other; an empty box sends
// an empty value and no value carries a blank that was not typed.
TEST_F(FormKindsTest, EachValueInItsOwnPlaceOfTheCall)
{
    struct Case
    {
        int form; // index in formCases()
        const char *control;
        const char *typed;
        int position; // 1-based
    };
    // The renal call puts the isotope at 17, left values at 18 to 24, right values at 25 to 31 and
    // the scale at 32. The radio-immunoassay call puts value boxes at 17 to 38, ranges at 39 to 60
    // and the technologist at 61. The same "45" in two renal cases checks two places separately.
    const Case cases[] = {
        {0, "txtIsotope", "Tc-99m", 17},    {0, "txtLeft_0", "45", 18},        {0, "txtRight_1", "45", 26},
        {0, "txtRight_6", "47.9", 31},      {0, "txtScale", "98", 32},         {1, "txtLeft_21", "12.5", 38},
        {1, "txtLeft_20", "3.1", 37},       {1, "txtLeft_0", "0.4", 17},       {1, "txtNormal_0", "0.5 - 2.0", 39},
        {1, "txtNormal_21", "2 - 25", 60},  {1, "txtTechnologist", "MLD", 61}, {2, "txtProtocol", "REST", 10},
        {2, "txtConclusion", "NORMAL", 22}, {2, "txtRemarks", "SEEN", 27},
    };
    const QList<FormCase> forms = formCases();
    for (const Case &c : cases) {
        const FormCase &f = forms[c.form];
        SCOPED_TRACE(std::string(f.name) + " " + c.control);
        const qint64 request = addRequest(QString::fromLatin1(f.exam));
        QStringList blank;
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            // Every value of the call but the first eight and the user and date: empty, then this one.
            for (const Field &field : f.fields) {
                if (field.control != QLatin1String("txtCaseNum")) {
                    // A Field with empty typed text clears the box; for a grid row it clears both
                    // cells.
                    type(form, Field {field.control, QString(), field.column});
                }
            }
            // A case number built from the request number keeps each saved case distinct, so the
            // check for numbers already used passes.
            form.txtCaseNum->setText(QStringLiteral("26-%1").arg(request));
            type(form, Field {QString::fromLatin1(c.control), QString::fromLatin1(c.typed), QString()});
            ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
            form.btnSave->click();
            form.btnClose->click();
        });
        const QStringList values = lastCall(QString::fromLatin1(f.saveProcedure));
        ASSERT_EQ(values.size(), f.saveValueCount);
        EXPECT_EQ(values[c.position - 1], QString::fromLatin1(c.typed));
        for (int i = 0; i < values.size(); ++i) {
            // The typed text must appear nowhere else, so a value copied into a second place is
            // caught.
            if (i + 1 != c.position && values[i] == QString::fromLatin1(c.typed)) {
                ADD_FAILURE() << "also at " << i + 1;
            }
        }
        if (c.form == 2) {
            // Perfusion values 17 to 21 are the five grid rows, each sent as a bare bar when both
            // cells were emptied.
            EXPECT_EQ(values.mid(16, 5), QStringList(5, QStringLiteral("|"))) << "an empty grid sends \"|\" per row";
        }
    }
}

TEST_F(FormKindsTest, FunctionalParametersSplitAtTheBar)
{
    struct Case
    {
        const char *column;
        Value saved;
        const char *resting;
        const char *stress;
    };
    // A bar splits resting from stress, and anything after a second bar is dropped. Text without a
    // bar is all resting, and a null or "|" gives two empty halves.
    const Case cases[] = {
        {"Fraction", QStringLiteral("a|b"), "a", "b"},
        {"EDV", QStringLiteral("|"), "", ""},
        {"ESV", Value(), "", ""},
        {"SV", QStringLiteral("a|b|c"), "a", "b"},
        {"WallMotion", QStringLiteral("abc"), "abc", ""},
    };
    for (const Case &c : cases) {
        const auto [resting, stress] = ResultTexts::functionalParameterValues(c.saved.toString());
        EXPECT_EQ(resting, QString::fromLatin1(c.resting)) << c.column;
        EXPECT_EQ(stress, QString::fromLatin1(c.stress)) << c.column;
    }
    const qint64 request = addRequest(QStringLiteral("109"), QStringLiteral("W"));
    TestDataFolder::Row row {{"RequestNum", request},
                             {"HospNum", HospitalNumber},
                             {"IdNum", AdmissionNumber},
                             {"CaseNumber", "26-0401"},
                             {"ItemID", "109"}};
    for (const Case &c : cases) {
        row.append({QString::fromLatin1(c.column), c.saved});
    }
    data.insert(QStringLiteral("tbNucResult"), row);
    open(formCases()[2], QStringLiteral("R"), request, [&](ResultForm &form) {
        for (int i = 0; i < 5; ++i) {
            // Column 0 holds the row titles from frmResultEntryMPI::ParameterRows, and rows 1 to 5
            // follow the order of cases.
            EXPECT_EQ(grid(form)->TextMatrix(i + 1, 0), frmResultEntryMPI::ParameterRows[i]);
            EXPECT_EQ(grid(form)->TextMatrix(i + 1, 1), QString::fromLatin1(cases[i].resting)) << cases[i].column;
            EXPECT_EQ(grid(form)->TextMatrix(i + 1, 2), QString::fromLatin1(cases[i].stress)) << cases[i].column;
        }
        form.btnClose->click();
    });
}

// The cell editor walks the grid with Enter in reading order and with the arrow keys, never onto
// the titles; what it holds is in its cell at once.
TEST_F(FormKindsTest, PerfusionGridEditor)
{
    const qint64 request = addRequest(QStringLiteral("109"));
    ui.onModal<frmResultEntryMPI>([&](frmResultEntryMPI &form) {
        ui::FlexGrid *table = form.grdTable.get();
        form.SSTab1->setTab(3);
        form.SSTab2->setTab(3);
        // The editor opens over the current cell when the grid's click handler runs; it starts
        // here on the resting value of the first row.
        table->setCurrentCell(1, 1);
        form.grdTable_Click();
        ASSERT_TRUE(form.txtEntry->isVisible());
        // Typed keys reach the cell at once, and the apostrophe becomes a backquote.
        QTest::keyClicks(form.txtEntry.get(), QStringLiteral("6'0.5%"));
        EXPECT_EQ(table->TextMatrix(1, 1), QStringLiteral("6`0.5%")) << "in the cell at once, every key kept";
        // Enter moves in reading order: right within a row, then to column 1 of the next row.
        const std::pair<int, int> walk[] = {{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};
        for (const auto &[row, col] : walk) {
            QTest::keyClick(form.txtEntry.get(), Qt::Key_Return);
            EXPECT_EQ(std::pair(table->Row(), table->Col()), std::pair(row, col));
        }
        QTest::keyClick(form.txtEntry.get(), Qt::Key_Return);
        EXPECT_EQ(std::pair(table->Row(), table->Col()), std::pair(5, 2)) << "Enter stops at the last cell";
        QTest::keyClicks(form.txtEntry.get(), QStringLiteral("pt's apex"));
        EXPECT_EQ(table->TextMatrix(5, 2), QStringLiteral("pt`s apex"))
            << "the wall motion in words, apostrophe as backquote";
        const struct
        {
            Qt::Key key;
            int row, col;
        } arrows[] = {{Qt::Key_Right, 5, 2}, {Qt::Key_Down, 5, 2}, {Qt::Key_Left, 5, 1},
                      {Qt::Key_Left, 5, 1},  {Qt::Key_Up, 4, 1},   {Qt::Key_Up, 3, 1},
                      {Qt::Key_Up, 2, 1},    {Qt::Key_Up, 1, 1},   {Qt::Key_Up, 1, 1}};
        // At an edge an arrow leaves the cell unchanged: Right at column 2, Down at row 5, Left at
        // column 1 and Up at row 1. The titles in row 0 and column 0 are never reached.
        for (const auto &a : arrows) {
            QTest::keyClick(form.txtEntry.get(), a.key);
            EXPECT_EQ(std::pair(table->Row(), table->Col()), std::pair(a.row, a.col));
        }
        EXPECT_TRUE(form.txtEntry->isVisible());
        // The grid now holds typed text, so closing asks to discard it.
        expectDiscard();
        form.btnClose->click();
    });
    chooseExam(QStringLiteral("R"), request, QStringLiteral("109"));
    ui.verify();
}

// The free-entry boxes keep every key typed or pasted, up to their width (weight and height: 15);
// only the backquote rule of the boxes that have it changes a key; what they hold is saved as shown.
TEST_F(FormKindsTest, FreeEntryBoxesKeepEveryKeyUpToTheirWidth)
{
    struct Case
    {
        int form; // index in formCases()
        Field field; // typed, and the column it is saved in
        QString kept; // what the box holds and the column stores
        bool pasted = false;
    };
    // Heights longer than 15 characters are cut, so "5'6\" TALL PATIENT" keeps "5'6\" TALL PATIE".
    // The dose swaps its apostrophe for a backquote, while the isotope, range and technologist
    // boxes keep theirs. Pasted text is kept key for key too.
    const Case cases[] = {
        {0, {"txtWeight", "55 kg (121 lb)", "Weight"}, "55 kg (121 lb)"},
        {0, {"txtHeight", "5'6\" TALL PATIENT", "Height"}, "5'6\" TALL PATIE"},
        {0, {"txtDose", "5 mCi (2'nd)", "Dose"}, "5 mCi (2`nd)"},
        {0, {"txtIsotope", "Tc-99m 'fresh'", "Isotope"}, "Tc-99m 'fresh'"},
        {0, {"txtLeft_0", "45 (approx.)", "Left1"}, "45 (approx.)", true},
        {0, {"txtRight_6", "-3e5", "Right7"}, "-3e5"},
        {0, {"txtScale", "n/a", "Scale"}, "n/a"},
        {1, {"txtWeight", "6o", "Weight"}, "6o"},
        {1, {"txtHeight", "160 cm", "Height"}, "160 cm", true},
        {1, {"txtLeft_21", "<0.2 uIU/mL", "Insulin"}, "<0.2 uIU/mL"},
        {1, {"txtNormal_4", "0.4-4.0 (adult's)", "TSHNormal"}, "0.4-4.0 (adult's)"},
        {1, {"txtTechnologist", "R. O'Neil, RMT", "Technologist"}, "R. O'Neil, RMT"},
        {2, {"txtWeight", "72 kg", "Weight"}, "72 kg"},
        {2, {"grdTable(1)", "55-60%|>= 65", "Fraction"}, "55-60%|>= 65"},
        {2, {"grdTable(4)", "n/a|-", "SV"}, "n/a|-"},
    };
    const QList<FormCase> forms = formCases();
    // Each form opens once: its cases are typed together, one save writes them, and each column is
    // compared after the form closes.
    for (int index = 0; index < forms.size(); ++index) {
        const FormCase &f = forms[index];
        SCOPED_TRACE(f.name);
        const qint64 request = addRequest(QString::fromLatin1(f.exam));
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            form.txtCaseNum->setText(QStringLiteral("26-%1").arg(request));
            for (const Case &c : cases) {
                if (c.form != index) {
                    continue;
                }
                SCOPED_TRACE(c.field.control.toStdString());
                if (c.pasted) {
                    auto *box = qobject_cast<ui::TextBox *>(widget(form, c.field.control));
                    box->clear();
                    box->pasteText(c.field.typed);
                } else {
                    type(form, c.field);
                }
                EXPECT_EQ(shown(form, c.field), c.kept);
            }
            ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
            form.btnSave->click();
            form.btnClose->click();
        });
        for (const Case &c : cases) {
            if (c.form == index) {
                EXPECT_EQ(column(f, c.field.column, request), c.kept) << c.field.column.toStdString();
            }
        }
    }
}

// Entered from the keyboard, the dose box puts its caret before the unit, so the dose typed reads
// "5 mCi"; F5's symbol still goes to the end.
TEST_F(FormKindsTest, TheDoseIsTypedBeforeItsUnit)
{
    // The general form joins the renal and radio-immunoassay forms; perfusion is left out.
    FormCase general {"general", "101", "tbNucResult", "sp_Nuclear_SaveResult", 20, &expectForm<frmResultEntry>};
    const QList<FormCase> forms = formCases();
    for (const FormCase &f : {general, forms[0], forms[1]}) {
        SCOPED_TRACE(f.name);
        open(f, QStringLiteral("R"), addRequest(QString::fromLatin1(f.exam)), [&](ResultForm &form) {
            auto *dose = qobject_cast<ui::TextBox *>(widget(form, QStringLiteral("txtDose")));
            auto *radiopharmaceutical = widget(form, QStringLiteral("txtRadiopharmaceutical"));
            radiopharmaceutical->setFocus();
            // Enter in the radiopharmaceutical box must move focus to the dose box, where the
            // default " mCi" already waits.
            QTest::keyClick(radiopharmaceutical, Qt::Key_Return);
            ASSERT_TRUE(dose->hasFocus());
            QTest::keyClicks(dose, QStringLiteral("5"));
            EXPECT_EQ(dose->text(), QStringLiteral("5 mCi")) << "Enter moved to the dose";
            radiopharmaceutical->setFocus();
            // Focus moves away and comes back with a Tab reason, to check that this way in also
            // puts the caret before the unit and selects nothing.
            dose->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(dose, QStringLiteral("0"));
            EXPECT_EQ(dose->text(), QStringLiteral("50 mCi")) << "reached by Tab: before the unit, nothing selected";
            // frmSymbols is scripted to hover Label1(6) and select it, so F5 in the dose box
            // inserts that symbol after the unit.
            ui.onModal<frmSymbols>([](frmSymbols &symbols) {
                QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), symbols.Label1(6)->mapToGlobal(QPointF(3, 3)),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(symbols.Label1(6), &move);
                symbols.cmdSelect->click();
            });
            QTest::keyClick(dose, Qt::Key_F5);
            EXPECT_EQ(dose->text(), QStringLiteral("50 mCi\u00B3"));
            expectDiscard();
            form.btnClose->click();
        });
    }
}

// Close, Esc and the close box on a result form holding typed text not yet saved ask first, No the
// default: No keeps the window and the text, Yes closes it and saves nothing. An untouched form, or
// one just saved, closes without a question.
TEST_F(FormKindsTest, ClosingAResultNotSavedAsksFirst)
{
    const QString question = QStringLiteral("The result is not saved. Close and discard it?");
    const FormCase general {"general", "101", "tbNucResult", "sp_Nuclear_SaveResult", 20, &expectForm<frmResultEntry>};
    const Field weight {QStringLiteral("txtWeight"), QStringLiteral("55 kg"), QStringLiteral("Weight")};
    // The general form joins the three listed forms, and all four must ask and behave alike.
    for (const FormCase &f : QList<FormCase> {general} + formCases()) {
        SCOPED_TRACE(f.name);
        const qint64 request = addRequest(QString::fromLatin1(f.exam));
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            form.btnClose->click();
            EXPECT_FALSE(form.isLoaded()) << "untouched";
        });
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            type(form, weight);
            QWidget *box = widget(form, weight.control);
            // Each way of closing from discard::closings gets the question answered No, and the
            // form must stay loaded with the typed weight intact.
            for (const auto &[name, close] : discard::closings(form.btnClose.get(), box, &form)) {
                SCOPED_TRACE(name);
                discard::expectQuestion(ui, question, ui::Answer::No);
                close();
                ASSERT_TRUE(form.isLoaded());
                EXPECT_EQ(shown(form, weight), weight.typed);
            }
            form.txtCaseNum->setText(QStringLiteral("26-%1").arg(request));
            ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
            form.btnSave->click();
            // Right after a save, Esc closes the form without a question.
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_FALSE(form.isLoaded()) << "just saved";
        });
        open(f, QStringLiteral("R"), request, [&](ResultForm &form) {
            type(form, Field {weight.control, QStringLiteral("60 kg"), weight.column});
            ui.expectMessage(question, ui::Answer::Yes);
            form.btnClose->click();
            EXPECT_FALSE(form.isLoaded());
        });
        // The column still holds the 55 kg saved earlier, so the 60 kg discarded with Yes was
        // never written.
        EXPECT_EQ(column(f, weight.column, request), weight.typed) << "discarded, not saved";
    }
}

// One log book of case numbers for every form: a number the general form gave is refused by the
// perfusion form and the other way round; a number held only by the station's book is refused too.
TEST_F(FormKindsTest, CaseNumbersAreSharedByEveryForm)
{
    const FormCase perfusion = formCases()[2];
    // A general result holds 26-0500, and the station's log book holds 26-0501 for another
    // request, so both numbers are taken before the perfusion form tries them.
    const qint64 general = addRequest(QStringLiteral("101"), QStringLiteral("W"));
    addSavedResult(general, QStringLiteral("26-0500"));
    data.insert(QStringLiteral("STATION..tbNucLogBook"),
                {{"CaseNumber", "26-0501"}, {"Status", ""}, {"RequestNum", 9999}, {"ItemID", "109"}});
    const qint64 request = addRequest(QStringLiteral("109"));
    open(perfusion, QStringLiteral("R"), request, [&](ResultForm &form) {
        for (const char *used : {"26-0500", "26-0501"}) {
            form.txtCaseNum->setText(QString::fromLatin1(used));
            ui.expectMessage(QStringLiteral("The Case Number you entered is already used."));
            form.btnSave->click();
        }
        form.txtCaseNum->setText(QStringLiteral("26-0502"));
        ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
        form.btnSave->click();
        form.btnClose->click();
    });
    // The general form also refuses the number perfusion just saved. The typed number stays
    // unsaved, so closing asks to discard it.
    const qint64 second = addRequest(QStringLiteral("101"));
    openGeneral(QStringLiteral("R"), second, [&](frmResultEntry &form) {
        form.txtCaseNum->setText(QStringLiteral("26-0502"));
        ui.expectMessage(QStringLiteral("The Case Number you entered is already used."));
        form.btnSave->click();
        expectDiscard();
        form.btnClose->click();
    });
}

} // namespace
