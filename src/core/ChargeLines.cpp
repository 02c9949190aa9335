// The charge lines of one request or assessment.
#include "core/ChargeLines.h"

#include <algorithm>

int ChargeLines::add(const ChargeLine &line)
{
    // Only the first line is tested: it is reused only when its department is blank and it has no
    // code, as on a new request's single empty line, and then the answer is 0. Otherwise the line
    // is appended and the answer is the new last index: with one coded line, add answers 1. A
    // blank line further down is never reused.
    if (!m_lines.isEmpty() && m_lines.first().department.trimmed().isEmpty() && !m_lines.first().isCoded()) {
        m_lines.first() = line;
        return 0;
    }
    m_lines.append(line);
    return size() - 1;
}

QList<ChargeLine> ChargeLines::coded() const
{
    QList<ChargeLine> lines;
    // The result holds copies, so editing it leaves m_lines unchanged.
    std::copy_if(m_lines.begin(), m_lines.end(), std::back_inserter(lines),
                 [](const ChargeLine &line) { return line.isCoded(); });
    return lines;
}

int ChargeLines::firstEmptyTypedAmount() const
{
    for (int index = 0; index < size(); ++index) {
        const ChargeLine &line = m_lines.at(index);
        // A zero price counts as no price, so a typable exam priced at 0 still waits for a typed
        // amount.
        const bool noPrice = !line.price || line.price->isZero();
        // A fee line qualifies whatever its price. A typable exam qualifies only without a nonzero
        // price: one priced 150 is skipped even when its amount is empty.
        if (line.isCoded() && line.amountOpen() && !line.amount && (line.isFee() || noPrice)) {
            return index;
        }
    }
    return -1;
}

Money ChargeLines::gross() const
{
    // Starts from Money(), the same value that a line without an amount adds.
    Money sum;
    for (const ChargeLine &line : m_lines) {
        sum += line.amountOrZero();
    }
    return sum;
}

bool ChargeLines::carriesCode(int except, const QString &department, const QString &code, bool anyDepartment) const
{
    for (int index = 0; index < size(); ++index) {
        const ChargeLine &line = m_lines.at(index);
        // Department and code compare exactly, with no trimming, and uncoded lines count too. An
        // `except` of -1 checks every line.
        if (index != except && line.code == code && (anyDepartment || line.department == department)) {
            return true;
        }
    }
    return false;
}

bool ChargeLines::carriesAssessedCode(int except, const QString &department, const QString &code) const
{
    const QString lineClass = ChargeLine::assessmentClass(department);
    for (int index = 0; index < size(); ++index) {
        const ChargeLine &line = m_lines.at(index);
        // Unlike carriesCode, only coded lines count, and departments compare by class. Code X on
        // an "FN" line clashes with X on an "MD" line, since both file under "MD", but not with X
        // on an "NU" line.
        if (index != except && line.isCoded() && line.code == code
            && ChargeLine::assessmentClass(line.department) == lineClass) {
            return true;
        }
    }
    return false;
}

QString ChargeLines::StockLocation(const QString &current) const
{
    QString location = current;
    // The loop never stops early, so the last matching line decides: lines "MN" then "UR" give
    // "224".
    for (const ChargeLine &line : m_lines) {
        if (line.department == QLatin1String("MN")) {
            location = QStringLiteral("179");
        } else if (line.department == QLatin1String("UR")) {
            location = QStringLiteral("224");
        }
    }
    return location;
}
