// The report viewer widget: tool bar, group tree and the page canvas in a scroll area.
#include "platform/report/ReportView.h"

#include "platform/report/PageCanvas.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

const int ZoomLevels[] = {ReportView::FitWidth, 50, 75, 85, 100, 125, 150, 200};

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
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new PageCanvas;
    m_canvas->setObjectName(QStringLiteral("pageCanvas"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_scroll);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 800});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_splitter, 1);

    connect(m_first, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(1); }));
    connect(m_previous, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(currentPage() - 1); }));
    connect(m_next, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(currentPage() + 1); }));
    connect(m_last, &QToolButton::clicked, this, ui::guarded(this, [this] { showPage(pageCount()); }));
    connect(m_zoomBox, &QComboBox::activated, this, ui::guarded(this, &ReportView::zoomChosen));
    connect(m_print, &QToolButton::clicked, this, ui::guarded(this, &ReportView::printReport));
    connect(m_export, &QToolButton::clicked, this, ui::guarded(this, &ReportView::exportReport));
    connect(m_treeToggle, &QToolButton::toggled, this, ui::guarded(this, [this](bool on) {
                m_displayGroupTree = on;
                m_tree->setVisible(on);
            }));
    connect(m_tree, &QTreeWidget::itemClicked, this,
            ui::guarded(this, [this](QTreeWidgetItem *item) { showPage(item->data(0, Qt::UserRole).toInt() + 1); }));
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageControls(); });

    setDisplayGroupTree(false);
    setEnableGroupTree(false);
    updatePageControls();
}

ReportView::~ReportView() = default;

void ReportView::setReportSource(const std::shared_ptr<Report> &report)
{
    m_report = report;
    m_canvas->setReport(nullptr);
    m_tree->clear();
    updatePageControls();
}

void ReportView::viewReport()
{
    if (!m_report) {
        return;
    }
    const RenderedReport &rendered = m_report->render();
    m_canvas->setReport(&rendered);
    fillGroupTree();
    applyZoom();
    showPage(1);
}

void ReportView::setZoom(int level)
{
    m_zoom = level > 0 ? level : FitWidth;
    const int index = m_zoomBox->findData(m_zoom);
    if (index >= 0) {
        m_zoomBox->setCurrentIndex(index);
    } else {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(m_zoom), m_zoom);
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
    applyZoom();
}

void ReportView::zoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toInt());
}

void ReportView::applyZoom()
{
    if (!m_report || !m_report->isRendered()) {
        return;
    }
    const int page = currentPage();
    const double paperWidth = m_report->render().paperSize().width();
    double scale = m_zoom / 100.0;
    if (m_zoom == FitWidth) {
        const int room = m_scroll->viewport()->width() - 2 * PageCanvas::Gap;
        scale = std::max(room, 50) / paperWidth;
    }
    m_canvas->setScale(scale);
    showPage(page);
}

void ReportView::setDisplayGroupTree(bool display)
{
    m_displayGroupTree = display;
    const QSignalBlocker blocker(m_treeToggle);
    m_treeToggle->setChecked(display);
    m_tree->setVisible(display);
}

void ReportView::setEnableGroupTree(bool enable)
{
    m_enableGroupTree = enable;
    m_treeToggle->setEnabled(enable);
    m_tree->setEnabled(enable);
}

int ReportView::pageCount() const
{
    return m_report && m_report->isRendered() ? m_report->render().pageCount() : 0;
}

int ReportView::currentPage() const
{
    if (pageCount() == 0) {
        return 0;
    }
    return m_canvas->pageAt(m_scroll->verticalScrollBar()->value()) + 1;
}

void ReportView::showPage(int page)
{
    if (pageCount() == 0) {
        updatePageControls();
        return;
    }
    page = std::clamp(page, 1, pageCount());
    m_scroll->verticalScrollBar()->setValue(m_canvas->pageTop(page - 1) - PageCanvas::Gap / 2);
    updatePageControls();
}

void ReportView::updatePageControls()
{
    const int pages = pageCount();
    const int page = currentPage();
    m_pageLabel->setText(pages ? tr("Page %1 of %2").arg(page).arg(pages) : QString());
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
    m_last->setEnabled(page < pages);
    m_print->setEnabled(pages > 0);
    m_export->setEnabled(pages > 0);
}

void ReportView::fillGroupTree()
{
    m_tree->clear();
    if (!m_report || !m_report->isRendered()) {
        return;
    }
    addGroups(m_tree->invisibleRootItem(), m_report->render().groupTree());
}

void ReportView::addGroups(QTreeWidgetItem *parent, const std::vector<PagedGroup> &groups)
{
    for (const PagedGroup &group : groups) {
        auto *item = new QTreeWidgetItem(parent, {group.label});
        item->setData(0, Qt::UserRole, group.page);
        item->setToolTip(0, group.label);
        addGroups(item, group.children);
    }
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoom == FitWidth) {
        applyZoom();
    }
}

void ReportView::printReport()
{
    if (pageCount() == 0) {
        return;
    }
    const RenderedReport &rendered = m_report->render();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report->title());
    printer.setPageLayout(
        QPageLayout(rendered.pageLayout().pageSize(), rendered.pageLayout().orientation(), QMarginsF(0, 0, 0, 0)));
    if (!ui::FileDialogs::current().choosePrinter(this, printer)) {
        return;
    }
    RenderProgress progress(m_report->showProgress(), m_report->title());
    progress.start(rendered.pageCount(), RenderProgress::PageThreshold, tr("Printing \"%1\"...").arg(m_report->title()),
                   rendered.pageCount());
    rendered.printTo(printer, [&progress](int) { return progress.step(); });
}

void ReportView::exportReport()
{
    if (pageCount() == 0) {
        return;
    }
    QString suggested = m_report->title().isEmpty() ? m_report->fileName() : m_report->title();
    suggested.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = ui::FileDialogs::current().saveFileName(
        this, tr("Export Report"), suggested + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (!path.isEmpty()) {
        exportTo(path);
    }
}

void ReportView::exportTo(const QString &path)
{
    if (m_report) {
        m_report->render().exportPdf(path);
    }
}

} // namespace report
