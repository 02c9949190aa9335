// The report viewer widget: pages at a zoom, page buttons, print, export to PDF and a group tree
// built from the template's groups. It can stand alone in a window or sit inside another one.
#pragma once

#include "platform/report/PrintSink.h"

#include <QPageRanges>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PageArea;
class Report;
struct PagedGroup;

class ReportView : public QWidget
{
    Q_OBJECT

public:
    // Zoom level 1 fits the page width; any other level is a percentage.
    static constexpr int FitWidth = 1;

    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    // The report to show; it is read and paged by viewReport, not here. Setting another report
    // (or none) clears the view.
    void setReportSource(const std::shared_ptr<Report> &report);
    const std::shared_ptr<Report> &reportSource() const { return m_report; }
    // Reads and pages the report when that has not been done yet and shows its first page.
    // Throws ReportError when a dataset cannot be read.
    void viewReport();

    void setZoom(int level);
    int zoom() const { return m_zoom; }
    // Whether the group tree is shown, and whether the user may show or hide it.
    void setDisplayGroupTree(bool display);
    bool displayGroupTree() const { return m_displayGroupTree; }
    void setEnableGroupTree(bool enable);
    bool enableGroupTree() const { return m_enableGroupTree; }

    int pageCount() const;
    // 1-based.
    int currentPage() const;
    void showPage(int page);
    // The area the pages are shown in.
    PageArea *pageArea() const { return m_pages; }

    // Where the print sink has a printer: asks for one, the pages and the copies (print dialog, the
    // default printer chosen) and prints them through the sink on the report's own paper, nothing when
    // cancelled. Without one: prints into a new PDF in the print folder through the sink. The user is
    // told where a print went that did not reach a printer.
    void printReport();
    // Asks for a file name (file dialog, opened in the print folder on the name a print would get)
    // and writes the report there as PDF; nothing when cancelled.
    void exportReport();
    // Writes the report (or the pages asked for) as PDF to path, the file private (0600).
    void exportTo(const QString &path, const QPageRanges &pages = {});

private:
    // The printer, copies and pages the print dialog left in printer.
    PrintOptions chosenOptions(const QPrinter &printer) const;
    // How many of the report's pages the ranges name.
    int printedPageCount(const QPageRanges &pages) const;
    // How the messages name the document: its title in running text ("the charge slip").
    QString documentName() const;
    bool isShowing() const;
    void updatePageControls();
    void fillGroupTree();
    void addGroups(QTreeWidgetItem *parent, const std::vector<PagedGroup> &groups);
    void zoomChosen(int index);

    std::shared_ptr<Report> m_report;
    int m_zoom = FitWidth;
    bool m_displayGroupTree = false;
    bool m_enableGroupTree = false;

    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_export = nullptr;
    QToolButton *m_treeToggle = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_tree = nullptr;
    PageArea *m_pages = nullptr;
};

} // namespace report
