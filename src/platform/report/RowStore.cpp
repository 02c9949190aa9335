// Appending rows to the store, moving them to a temporary file, and reading a range back.
#include "platform/report/RowStore.h"

#include "platform/report/ReportError.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstring>

namespace report {

namespace {

// The write buffer of a spilled store.
constexpr qsizetype FileBuffer = 1024 * 1024;

} // namespace

// Starts empty and in memory. The first row that takes the buffer past memoryLimit bytes moves
// everything to a file.
RowStore::RowStore(int columns, qint64 memoryLimit)
    : m_columns(columns)
    , m_memoryLimit(memoryLimit)
{ }

RowStore::~RowStore() = default;

void RowStore::append(const QString *cells)
{
    const qsizetype start = m_buffer.size();
    // An offset counts from the start of the whole stream: bytes already flushed to the file plus
    // the position in the buffer. Offsets therefore stay valid across flushes.
    m_offsets.push_back(m_flushed + start);
    // The row's bytes are written in place after one resize (which grows the buffer geometrically).
    qsizetype size = 0;
    for (int c = 0; c < m_columns; ++c) {
        // Each cell takes a 2-byte length plus 2 bytes per UTF-16 unit, capped at 65535 units.
        // Cells "ab" and "" take (2+4) + 2 = 8 bytes.
        size += qsizetype(sizeof(quint16)) + std::min<qsizetype>(cells[c].size(), 0xFFFF) * 2;
    }
    m_buffer.resize(start + size);
    char *at = m_buffer.data() + start;
    for (int c = 0; c < m_columns; ++c) {
        const quint16 length = quint16(std::min<qsizetype>(cells[c].size(), 0xFFFF));
        std::memcpy(at, &length, sizeof length);
        at += sizeof length;
        if (length > 0) {
            std::memcpy(at, cells[c].constData(), size_t(length) * 2);
            at += qsizetype(length) * 2;
        }
    }
    // Before a spill, the buffer grows up to the memory limit. After it, the buffer is written out
    // whenever it reaches 1 MiB.
    if (m_file) {
        if (m_buffer.size() >= FileBuffer) {
            flush();
        }
    } else if (m_buffer.size() > m_memoryLimit) {
        spill();
    }
}

void RowStore::spill()
{
    // QTemporaryFile replaces the XXXXXX with a unique name in the system's temporary folder.
    m_file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vintrel-report-XXXXXX")));
    if (!m_file->open()) {
        throw ReportError(
            QStringLiteral("The report's rows cannot be kept in a temporary file: %1.").arg(m_file->errorString()));
    }
    // The first flush moves every row buffered so far into the file.
    flush();
}

void RowStore::flush()
{
    if (m_file->write(m_buffer) != m_buffer.size()) {
        throw ReportError(
            QStringLiteral("The report's rows cannot be kept in a temporary file: %1.").arg(m_file->errorString()));
    }
    // m_flushed stays equal to the number of bytes in the file. The reserve gives the emptied
    // buffer room for the next full write buffer.
    m_flushed += m_buffer.size();
    m_buffer.clear();
    m_buffer.squeeze();
    m_buffer.reserve(FileBuffer + 4096);
}

QByteArray RowStore::bytes(qint64 from, qint64 to) const
{
    // Ranges that lie wholly in the buffer are cut from it. Otherwise the file part is read and
    // the buffer's start is appended: with 100 bytes flushed, 80..130 reads 20 bytes from the file
    // and 30 from the buffer.
    if (from >= m_flushed) {
        return m_buffer.mid(from - m_flushed, to - from);
    }
    QByteArray data;
    const qint64 inFile = std::min(to, m_flushed) - from;
    if (!m_file->seek(from) || (data = m_file->read(inFile)).size() != inFile) {
        throw ReportError(QStringLiteral("The report's rows cannot be read back from their temporary file: %1.")
                              .arg(m_file->errorString()));
    }
    if (to > m_flushed) {
        data += m_buffer.left(to - m_flushed);
    }
    return data;
}

std::vector<QStringList> RowStore::rows(qint64 begin, qint64 end) const
{
    // Clamps the range to the stored rows with end never before begin: rows(-5, 2) reads rows 0
    // and 1.
    begin = std::clamp<qint64>(begin, 0, rowCount());
    end = std::clamp<qint64>(end, begin, rowCount());
    std::vector<QStringList> rows;
    if (begin == end) {
        return rows;
    }
    const qint64 from = m_offsets[size_t(begin)];
    // The end row's start offset bounds the range. For the last row, the bound is the end of the
    // whole stream.
    const qint64 to = end < rowCount() ? m_offsets[size_t(end)] : m_flushed + m_buffer.size();
    const QByteArray data = bytes(from, to);
    rows.reserve(size_t(end - begin));
    const char *at = data.constData();
    for (qint64 r = begin; r < end; ++r) {
        QStringList cells;
        cells.reserve(m_columns);
        for (int c = 0; c < m_columns; ++c) {
            quint16 length;
            // memcpy reads the length because cells in the byte stream are not aligned.
            std::memcpy(&length, at, sizeof length);
            at += sizeof length;
            // The text is created uninitialized and then filled with exactly length units from the
            // stream.
            QString text(length, Qt::Uninitialized);
            std::memcpy(text.data(), at, size_t(length) * 2);
            at += qsizetype(length) * 2;
            cells << text;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace report
