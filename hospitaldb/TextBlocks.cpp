// Texts decoded into shared blocks.
#include "hospitaldb/TextBlocks.h"

#include <QStringDecoder>
#include <cstring>

namespace hospitaldb {

namespace {

// A block holds a few kilobytes of text; a text longer than a sixteenth of that has a block of its own,
// so a short text kept long after its answer keeps little else alive.
constexpr qsizetype BlockCharacters = 2048;
constexpr qsizetype LongestShared = BlockCharacters / 16;

} // namespace

QString TextBlocks::text(QByteArrayView utf8)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes code units; each text ends in a NUL, as QString's own do.
    const qsizetype most = utf8.size();
    if (most == 0 || most > LongestShared) {
        return QString::fromUtf8(utf8);
    }
    if (m_left < most + 1) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(BlockCharacters);
        Q_CHECK_PTR(header);
        m_block = QString::DataPointer(header, data, 0);
        m_free = data;
        m_left = BlockCharacters;
    }
    char16_t *start = m_free;
    // ASCII, what nearly every field holds, is widened eight bytes at a time; the decoder takes over at the
    // first byte beyond it.
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.data());
    qsizetype ascii = 0;
    for (quint64 eight = 0; most - ascii >= 8; ascii += 8) {
        std::memcpy(&eight, bytes + ascii, sizeof eight);
        if (eight & 0x8080808080808080ULL) {
            break;
        }
        for (int i = 0; i < 8; ++i) {
            start[ascii + i] = bytes[ascii + i];
        }
    }
    for (; ascii < most && bytes[ascii] < 0x80; ++ascii) {
        start[ascii] = bytes[ascii];
    }
    char16_t *end = start + ascii;
    if (ascii < most) {
        // Stateless: a sequence cut short at the text's end reads as a replacement character, and a
        // byte-order mark is dropped only at the text's start, as fromUtf8 reads them.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               ascii == 0
                                   ? QStringConverter::Flag::Stateless
                                   : QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        end = reinterpret_cast<char16_t *>(decoder.appendToBuffer(reinterpret_cast<QChar *>(end), utf8.sliced(ascii)));
    }
    *end = u'\0';
    const qsizetype length = end - start;
    m_free = end + 1;
    m_left -= length + 1;
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), start, length));
}

} // namespace hospitaldb
