// The report viewer widget: tool bar, group tree and the page canvas in a scroll area.
#include "platform/report/ReportView.h"

#include "hospitaldb/PrivateFiles.h"
#include "platform/report/PageArea.h"
#include "platform/report/PrintSink.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace report {

namespace {

// The zoom box offers these levels in this order. FitWidth is stored as item data just like a
// percentage, so setZoom and zoomChosen handle "Page Width" and "125%" the same way. The first
// entry becomes the box's current item, which matches m_zoom's default.
const int ZoomLevels[] = {ReportView::FitWidth, 50, 75, 85, 100, 125, 150, 200};

// The button belongs to parent. The object name lets findChild locate it.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Lays out the tool bar above a splitter holding the group tree and the page area. Every user
// action goes through ui::guarded. The view starts with the tree hidden and disabled. Because
// there are no pages yet, the label starts empty and every page, print and export button starts
// disabled.
ReportView::ReportView(QWidget *parent)
    : QWidget(parent)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);

    m_treeToggle = toolButton(bar, "btnGroupTree", tr("Groups"), tr("Show or hide the group tree"));
    m_treeToggle->setCheckable(true);
    m_first = toolButton(bar, "btnFirstPage", QStringLiteral("|<"), tr("First page"));
    m_previous = toolButton(bar, "btnPreviousPage", QStringLiteral("<"), tr("Previous page"));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_next = toolButton(bar, "btnNextPage", QStringLiteral(">"), tr("Next page"));
    m_last = toolButton(bar, "btnLastPage", QStringLiteral(">|"), tr("Last page"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int level : ZoomLevels) {
        // The level itself is the item's data, so zoomChosen reads it back with itemData; for
        // example, 125 is shown as "125%".
        m_zoomBox->addItem(level == FitWidth ? tr("Page Width") : QStringLiteral("%1%").arg(level), level);
    }
    m_print = toolButton(bar, "btnPrint", tr("Print"), tr("Print the report"));
    m_export = toolButton(bar, "btnExport", tr("Export"), tr("Save the report as a PDF file"));

    barLayout->addWidget(m_treeToggle);
    barLayout->addSpacing(8);
    barLayout->addWidget(m_first);
    barLayout->addWidget(m_previous);
    barLayout->addWidget(m_pageLabel);
    barLayout->addWidget(m_next);
    barLayout->addWidget(m_last);
    barLayout->addSpacing(8);
    barLayout->addWidget(m_zoomBox);
    barLayout->addStretch();
    barLayout->addWidget(m_print);
    barLayout->addWidget(m_export);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(m_splitter);
    m_tree->setObjectName(QStringLiteral("grpTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_pages = new PageArea(m_splitter);
    m_pages->setObjectName(QStringLiteral("pageArea"));
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_pages);
    // Index 1 is the page area, so any width gained when the window grows goes to the pages. The
    // tree keeps its starting 180.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 800});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_splitter, 1);

    // These lambdas pass 1-based page numbers. Each end's buttons are disabled by
    // updatePageControls when there is no page further that way.
    connect(m_first, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(1); }));
    connect(m_previous, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(currentPage() - 1); }));
    connect(m_next, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(currentPage() + 1); }));
    connect(m_last, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(pageCount()); }));
    // activated is emitted only when the user picks an entry, not when setZoom calls
    // setCurrentIndex, so setZoom does not come back through here.
    connect(m_zoomBox, &QComboBox::activated, this, ui::guarded(this, &ReportView::zoomChosen));
    connect(m_print, &QToolButton::clicked, this, ui::guarded(this, &ReportView::printReport));
    connect(m_export, &QToolButton::clicked, this, ui::guarded(this, &ReportView::exportReport));
    // When setDisplayGroupTree changes the check itself, it blocks this signal and sets the same
    // state directly.
    connect(m_treeToggle, &QToolButton::toggled, this, ui::guarded(this, [this](bool on) {
                m_displayGroupTree = on;
                m_tree->setVisible(on);
            }));
    // addGroups stores a group's page as the page area's 0-based index. Adding 1 gives the number
    // showPage expects, which subtracts it again. For example, stored index 2 becomes showPage(3),
    // which calls m_pages->showPage(2).
    connect(m_tree, &QTreeWidget::itemClicked, this,
            ui::guarded(this, [this](QTreeWidgetItem *item) { showPage(item->data(0, Qt::UserRole).toInt() + 1); }));
    // Keeps the page label and buttons in step whenever the page area reports that its page
    // changed.
    connect(m_pages, &PageArea::pageChanged, this, [this] { updatePageControls(); });

    // Page Down, Page Up, Home and End turn the pages wherever the focus is in the viewer; the group
    // tree keeps them for its own items.
    const auto pageKey = [this](Qt::Key key, const std::function<int()> &page) {
        // With WidgetWithChildrenShortcut, the key fires while the focus is anywhere inside this
        // viewer, and not in the rest of the window.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, ui::guarded(this, [this, key, page] {
                    // The shortcut would take these keys away from the tree. So while the tree has
                    // focus, a new key press is sent to the tree instead, and no page is turned.
                    if (m_tree->hasFocus()) {
                        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                        QCoreApplication::sendEvent(m_tree, &press);
                        return;
                    }
                    // page() is called when the key is pressed, so it sees the page shown at that
                    // moment.
                    showPage(page());
                }));
    };
    // For example, on page 3 of 5, Page Down shows page 4, Page Up shows page 2, Home shows page 1
    // and End shows page 5.
    pageKey(Qt::Key_PageDown, [this] { return currentPage() + 1; });
    pageKey(Qt::Key_PageUp, [this] { return currentPage() - 1; });
    pageKey(Qt::Key_Home, [] { return 1; });
    pageKey(Qt::Key_End, [this] { return pageCount(); });

    // The host shows and enables the tree through these setters. Until then, the tree toggle does
    // nothing.
    setDisplayGroupTree(false);
    setEnableGroupTree(false);
    updatePageControls();
}

ReportView::~ReportView() = default;

void ReportView::setReportSource(const std::shared_ptr<Report> &report)
{
    // The page area holds a pointer into the rendering of the old report. It is cleared before
    // m_report lets go of that report.
    m_pages->setReport(nullptr);
    m_report = report;
    m_tree->clear();
    // With the new report not yet rendered, isShowing is false, so the controls fall back to their
    // empty, disabled state.
    updatePageControls();
}

void ReportView::viewReport()
{
    if (!m_report) {
        return;
    }
    // render() returns a reference kept by the report. fillGroupTree calls it again and relies on
    // getting the same rendering back.
    const RenderedReport &rendered = m_report->render();
    m_pages->setReport(&rendered);
    // This call has to follow setReport, because fillGroupTree does nothing unless the page area
    // already has pages.
    fillGroupTree();
    showPage(1);
    // The pages take the keys first: arrows scroll, page keys turn pages.
    m_pages->setFocus();
}

bool ReportView::isShowing() const
{
    // A rendered report with no pages counts as not showing. In that case pageCount and
    // currentPage are both 0 and every page control is disabled.
    return m_report && m_report->isRendered() && m_pages->pageCount() > 0;
}

void ReportView::setZoom(int level)
{
    // A zero or negative level falls back to page width. A level missing from the list is appended
    // and selected: setZoom(90) adds "90%" once, and a second setZoom(90) finds that entry.
    m_zoom = level > 0 ? level : FitWidth;
    const int index = m_zoomBox->findData(m_zoom);
    if (index >= 0) {
        m_zoomBox->setCurrentIndex(index);
    } else {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(m_zoom), m_zoom);
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
    m_pages->setZoom(m_zoom);
}

void ReportView::zoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toInt());
}

void ReportView::setDisplayGroupTree(bool display)
{
    m_displayGroupTree = display;
    // Without the blocker, setChecked would emit toggled and run the constructor's lambda on top
    // of the direct updates below.
    const QSignalBlocker blocker(m_treeToggle);
    m_treeToggle->setChecked(display);
    m_tree->setVisible(display);
}

void ReportView::setEnableGroupTree(bool enable)
{
    // Display and enable are independent: a disabled tree stays visible if it is displayed, but
    // the user cannot toggle or click it.
    m_enableGroupTree = enable;
    m_treeToggle->setEnabled(enable);
    m_tree->setEnabled(enable);
}

int ReportView::pageCount() const
{
    return isShowing() ? m_pages->pageCount() : 0;
}

int ReportView::currentPage() const
{
    // Converts the page area's 0-based index: index 0 is page 1.
    return isShowing() ? m_pages->currentPage() + 1 : 0;
}

void ReportView::showPage(int page)
{
    if (isShowing()) {
        // Subtracting 1 turns the 1-based number into the page area's index. When nothing is
        // showing, only the controls are refreshed.
        m_pages->showPage(page - 1);
    }
    updatePageControls();
}

void ReportView::updatePageControls()
{
    const int pages = pageCount();
    const int page = currentPage();
    m_pageLabel->setText(pages ? tr("Page %1 of %2").arg(page).arg(pages) : QString());
    // For example, on page 1 of 5 First and Previous are off and Next and Last are on; page 5 of 5
    // is the reverse; a single page turns all four off. Print and export need at least one page.
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
    m_last->setEnabled(page < pages);
    m_print->setEnabled(pages > 0);
    m_export->setEnabled(pages > 0);
}

void ReportView::fillGroupTree()
{
    // Clearing first means that viewing the report again does not duplicate the items.
    m_tree->clear();
    if (!isShowing()) {
        return;
    }
    addGroups(m_tree->invisibleRootItem(), m_report->render().groupTree());
}

void ReportView::addGroups(QTreeWidgetItem *parent, const std::vector<PagedGroup> &groups)
{
    // Recurses so that each group's children sit under its item, and the tree nests the way the
    // groups do. The tool tip repeats the label for when the column is too narrow to show all of
    // it.
    for (const PagedGroup &group : groups) {
        auto *item = new QTreeWidgetItem(parent, {group.label});
        item->setData(0, Qt::UserRole, group.page);
        item->setToolTip(0, group.label);
        addGroups(item, group.children);
    }
}

// With a printer, the print dialog chooses the printer, the pages and the copies; the pages go on the
// report's own paper and orientation whatever the dialog's printer settings say. Without one, the
// report prints as a direct print would: to a new PDF in the print folder, and the user is told where.
void ReportView::printReport()
{
    // A page count above 0 also guarantees that m_report is set before it is dereferenced below.
    if (pageCount() == 0) {
        return;
    }
    const RenderedReport &rendered = m_report->render();
    const QString printing = tr("Printing \"%1\"").arg(m_report->title());
    try {
        PrintSink &sink = PrintSink::current();
        PrintOptions options;
        if (sink.hasPrinter()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(m_report->printName());
            // A false result means the user closed the dialog, and nothing is printed.
            if (!ui::FileDialogs::current().choosePrinter(this, printer, rendered.pageCount())) {
                return;
            }
            options = chosenOptions(printer);
            // In this case the pages are written by exportTo and do not go through the sink.
            if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
                // The dialog's "print to file": the pages asked for, as a PDF of that name.
                exportTo(printer.outputFileName(), options.pages);
                return;
            }
        }
        // The sink removes the file, or drops the job, of a print the user stopped.
        PrintResult printed;
        {
            // The progress lives only in this block, so it is gone before the message below
            // appears.
            RenderProgress progress(m_report->showProgress(), m_report->title());
            // Without ranges, the whole report is printed. With ranges, only the report's own
            // pages that fall in them are counted: ranges 2-4 and 9 on a 5-page report give 3.
            const int pages = options.pages.isEmpty() ? rendered.pageCount() : printedPageCount(options.pages);
            progress.start(pages, RenderProgress::PageThreshold, printing + QStringLiteral("..."), pages);
            printed = sink.print(
                m_report->printName(),
                [&](QPagedPaintDevice &device) {
                    // Each page printed steps the progress.
                    rendered.printTo(device, [&](int) { progress.stepOrStop(printing); });
                },
                options);
        }
        const QString where = printed.sentence(documentName());
        // An empty sentence means there is nothing to tell, so no message box appears.
        if (!where.isEmpty()) {
            ui::message(where, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        }
    } catch (const ReportCancelled &cancelled) {
        ui::message(cancelled.message(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
    }
}

PrintOptions ReportView::chosenOptions(const QPrinter &printer) const
{
    PrintOptions options;
    options.printer = printer.printerName();
    // A copy count below 1 is raised to 1.
    options.copies = std::max(printer.copyCount(), 1);
    // For "all pages" or any other range choice, pages stays empty, which means the whole report.
    if (printer.printRange() == QPrinter::PageRange) {
        options.pages = printer.pageRanges();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // currentPage is 1-based, matching the numbering QPageRanges uses.
        options.pages.addPage(currentPage());
    }
    return options;
}

QString ReportView::documentName() const
{
    const QString title = m_report->title().trimmed();
    // For example, "Charge Slip" gives "the charge slip", and a blank title gives "the report".
    return title.isEmpty() ? tr("the report") : tr("the %1").arg(title.toLower());
}

int ReportView::printedPageCount(const QPageRanges &pages) const
{
    int count = 0;
    // Only page numbers inside the report are tested, so parts of the ranges beyond its last page
    // add nothing.
    for (int page = 1; page <= pageCount(); ++page) {
        count += pages.contains(page) ? 1 : 0;
    }
    return count;
}

// The file dialog opens in the print folder, on the name a print of the report would get there.
void ReportView::exportReport()
{
    if (pageCount() == 0) {
        return;
    }
    const QString folder = printFolder();
    // The folder is made before the dialog so that the dialog can open in it.
    makePrintFolder(folder);
    const QString path = ui::FileDialogs::current().saveFileName(
        this, tr("Export Report"), QDir(folder).filePath(printFileName(m_report->printName())),
        tr("PDF files (*.pdf)"));
    if (!path.isEmpty()) {
        exportTo(path);
    }
}

// The file is made private before the report's data goes into it.
void ReportView::exportTo(const QString &path, const QPageRanges &pages)
{
    if (!isShowing()) {
        return;
    }
    // When the file cannot be created as a private file, the file at that path is made private
    // instead, before any page is written.
    if (!hospitaldb::createPrivateFile(path)) {
        hospitaldb::makePrivateFile(path);
    }
    const RenderedReport &rendered = m_report->render();
    const QString saving = tr("Saving \"%1\" as PDF").arg(m_report->title());
    try {
        RenderProgress progress(m_report->showProgress(), m_report->title());
        // Each page written steps the progress.
        progress.start(rendered.pageCount(), RenderProgress::PageThreshold, saving + QStringLiteral("..."),
                       rendered.pageCount());
        // Empty pages means the whole report is written.
        rendered.exportPdf(
            path, [&](int) { progress.stepOrStop(saving); }, pages);
    } catch (const ReportCancelled &cancelled) {
        // A stopped export shows the cancellation's message and nothing more.
        ui::message(cancelled.message(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
    }
}

} // namespace report
