// The printed texts of a table's rows, kept compactly in memory and moved to a temporary file once
// they outgrow a limit, so a report of any length pages in bounded memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace report {

class RowStore
{
public:
    // Rows beyond this many bytes of text go to a temporary file.
    static constexpr qint64 DefaultMemoryLimit = 16 * 1024 * 1024;

    explicit RowStore(int columns, qint64 memoryLimit = DefaultMemoryLimit);
    ~RowStore();
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    int columnCount() const { return m_columns; }
    qint64 rowCount() const { return qint64(m_offsets.size()); }
    // Whether the rows are kept in a temporary file.
    bool isSpilled() const { return m_file != nullptr; }

    // Adds a row of `columnCount()` texts (a text longer than 65,535 characters is cut there).
    // Throws ReportError when the temporary file cannot be written.
    void append(const QString *cells);
    // Rows [begin, end), each a list of `columnCount()` texts.
    std::vector<QStringList> rows(qint64 begin, qint64 end) const;

private:
    void spill();
    void flush();
    QByteArray bytes(qint64 from, qint64 to) const;

    int m_columns;
    qint64 m_memoryLimit;
    // Each row: per cell a 16-bit length and that many UTF-16 code units.
    QByteArray m_buffer;
    // Where each row starts in the whole stream (file, then buffer).
    std::vector<qint64> m_offsets;
    qint64 m_flushed = 0;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace report
