// A charge line from plain values as the clerk sees them, for save and slip tests. Header-only: only
// tests that link the application core include it.
#pragma once

#include "core/ChargeLine.h"
#include "platform/value/Format.h"

#include <optional>

// Prices and amounts as numbers, "" for none; the quantity "" for none; the seventh value is the
// line's stock location.
inline ChargeLine chargeLine(const char *department, const char *code, const char *particular, const char *price,
                             const char *quantity, const char *amount, const char *location = "",
                             const char *type = "ROUTINE")
{
    const auto money = [](const char *text) {
        const QString value = QString::fromUtf8(text);
        return value.trimmed().isEmpty() ? std::optional<Money>() : std::optional<Money>(format::val(value));
    };
    ChargeLine line;
    line.department = QString::fromUtf8(department);
    line.code = QString::fromUtf8(code);
    line.particular = QString::fromUtf8(particular);
    line.type = QString::fromUtf8(type);
    line.price = money(price);
    line.quantity = *quantity ? std::optional<int>(QString::fromUtf8(quantity).toInt()) : std::nullopt;
    line.amount = money(amount);
    line.location = QString::fromUtf8(location);
    return line;
}
