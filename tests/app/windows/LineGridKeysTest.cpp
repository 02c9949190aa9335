// Keys typed on the line grids of the request, late-charge, cash, assessment and ward windows: a key
// typed on the grid itself while its current cell shows no editor opens that cell's editor with the
// key in it (Enter opens it with nothing typed), so nothing the clerk types is lost and the next entry
// lands in the cell after it.
#include "ProgramWindows.h"
#include "platform/ui/CellEditorHost.h"
#include "support/Keyboard.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace windows;

// A window's line grid and its editors, as the window left them after loading.
struct LineGrid
{
    ui::FlexGrid *grid = nullptr;
    ui::CellEditorHost *editors = nullptr;
};

struct GridKeyCase
{
    const char *name;
    std::function<ui::Form &()> open;
    std::function<LineGrid(ui::Form &)> lineGrid;
    // What the clerk did before typing on the grid (nothing: the window as it opened).
    std::function<void(ui::Form &, LineGrid)> before;
    QString typed; // typed on the grid; "\r" presses Enter
    std::pair<int, int> cell; // where the editor opens
    QString editorText;
};

// Each of these windows keeps one editor host, for its one line grid.
LineGrid linesOf(ui::Form &form, ui::FlexGrid *grid)
{
    return {grid, form.findChild<ui::CellEditorHost *>()};
}

QString editorText(QWidget *editor)
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        return list->currentText();
    }
    return static_cast<QLineEdit *>(editor)->text();
}

template<class T> std::function<ui::Form &()> opened(std::function<void(T &)> inputs = {})
{
    return loadedWith<T>(inputs ? inputs : [](T &) {});
}

const auto inPatient = opened<frmRequest>([](frmRequest &form) {
    form.PatIdNum = QStringLiteral("100101");
    form.PatientType = QStringLiteral("I");
});
const auto lateCharge = opened<frmReceivableEntry>([](frmReceivableEntry &form) {
    form.PatIdNum = QStringLiteral("100101");
    form.PatientType = QStringLiteral("I");
});
const auto outPatient = opened<frmOutRequest>([](frmOutRequest &form) { form.IdNumber = QStringLiteral("500101B"); });
const auto cashEntry = opened<frmOutRequest>([](frmOutRequest &form) {
    form.CashBasis = true;
    form.CashOrNum = QStringLiteral("OR0012345");
});

LineGrid requestLines(ui::Form &form)
{
    return linesOf(form, static_cast<RequestWindow &>(form).grdPackage.get());
}

LineGrid assessmentLines(ui::Form &form)
{
    return linesOf(form, static_cast<frmAssessment &>(form).grdTable.get());
}

template<class T> LineGrid wardLines(ui::Form &form)
{
    return linesOf(form, static_cast<T &>(form).mshflexEntry.get());
}

// The assessment's lines open once a patient is taken.
void patientTaken(ui::Form &form, LineGrid)
{
    static_cast<frmAssessment &>(form).fraExams->setEnabled(true);
}

// The ward's grid opens once a patient is accepted; the clerk then tabs onto the grid itself.
template<class T> void wardPatientAccepted(ui::Form &form, LineGrid)
{
    auto &window = static_cast<T &>(form);
    if (QWidget *frame = window.fmeItemList.peek()) {
        frame->setEnabled(true);
    }
    window.mshflexEntry->setEnabled(true);
    window.txtEntry->setEnabled(true);
}

// The in-patient window opens the first Department's editor; Esc closes it and the grid keeps the focus.
void editorLeft(ui::Form &, LineGrid lines)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(lines.editors->openEditor(), nullptr);
}

void onTypeCell(ui::Form &, LineGrid lines)
{
    lines.grid->setCurrentCell(1, 4);
    lines.editors->leaveCell();
}

class LineGridKeysTest
    : public DemoProgramTest
    , public ::testing::WithParamInterface<GridKeyCase>
{
protected:
    LineGridKeysTest()
        : DemoProgramTest(QStringLiteral("1201"))
    { }
};

TEST_P(LineGridKeysTest, aKeyOnTheGridGoesIntoItsCurrentCell)
{
    const GridKeyCase &c = GetParam();
    signIn();
    ui::Form &form = c.open();
    ASSERT_TRUE(form.isLoaded());
    form.show();
    QApplication::setActiveWindow(&form);
    settle(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const LineGrid lines = c.lineGrid(form);
    ASSERT_NE(lines.editors, nullptr);
    if (c.before) {
        c.before(form, lines);
    }
    lines.grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lines.grid);

    for (const QChar key : c.typed) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        if (key == u'\r') {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            QTest::keyClicks(target, QString(key));
        }
    }

    QWidget *editor = lines.editors->openEditor();
    ASSERT_NE(editor, nullptr) << "an editor is open";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(std::pair(lines.grid->Row(), lines.grid->Col()), c.cell);
    const QRect cell = lines.grid->cellRect(c.cell.first, c.cell.second);
    EXPECT_TRUE(QRect(lines.grid->mapToGlobal(cell.topLeft()), cell.size()).contains(editor->mapToGlobal(QPoint())))
        << "the editor lies on that cell";
    EXPECT_EQ(editorText(editor), c.editorText);
    form.forceUnload();
}

const GridKeyCase gridKeyCases[] = {
    {"InPatientAfterEsc", inPatient, requestLines, editorLeft, "nu", {1, 1}, "NU"},
    {"LateCharge", lateCharge, requestLines, nullptr, "nu", {1, 1}, "NU"},
    {"OutPatient", outPatient, requestLines, nullptr, "nu", {1, 1}, "NU"},
    {"CashEntry", cashEntry, requestLines, nullptr, "nu", {1, 1}, "NU"},
    {"CashEntryEnter", cashEntry, requestLines, nullptr, "\r", {1, 1}, ""},
    {"Assessment", loaded<frmAssessment>, assessmentLines, patientTaken, "fn", {1, 1}, "FN"},
    {"AssessmentEnterThenTyped", loaded<frmAssessment>, assessmentLines, patientTaken, "\rmd", {1, 1}, "MD"},
    {"TypeListTakesItsLetter", lateCharge, requestLines, onTypeCell, "s", {1, 4}, "STAT"},
    {"PharmacyWard", loaded<frmPHEntry>, wardLines<frmPHEntry>, wardPatientAccepted<frmPHEntry>, "12", {1, 1}, "12"},
    {"SupplyWard", loaded<frmCSEntry>, wardLines<frmCSEntry>, wardPatientAccepted<frmCSEntry>, "ab", {1, 1}, "AB"},
};

INSTANTIATE_TEST_SUITE_P(LineGrids, LineGridKeysTest, ::testing::ValuesIn(gridKeyCases),
                         [](const ::testing::TestParamInfo<GridKeyCase> &info) { return info.param.name; });

} // namespace
