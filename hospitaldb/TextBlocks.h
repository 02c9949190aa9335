// Texts decoded from an engine's UTF-8 into blocks that many strings share: the text fields of an answer
// take one heap block per few kilobytes instead of one each, allocated, and later freed, one by one.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace hospitaldb {

class TextBlocks
{
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks &) = delete;
    TextBlocks &operator=(const TextBlocks &) = delete;

    // The text of `utf8` (as QString::fromUtf8 reads it). A short one lies in the current block and holds
    // a reference to it: the block lives while any of its texts does, and a text changed later is
    // copied out first unless it is the last of its block. A long one has a block of its own.
    QString text(QByteArrayView utf8);
    // Lets go of the current block: the texts made stay, and the next text starts a new block.
    void release() { m_block = QString::DataPointer(); }

private:
    QString::DataPointer m_block;
    char16_t *m_free = nullptr;
    qsizetype m_left = 0;
};

} // namespace hospitaldb
