// Random passwords people can read aloud and type: syllable groups and two digits.
#pragma once

#include <QString>

namespace hospitaldb {

// For example "tumabe-kiruda-resavi-47": about 60 bits from libsodium's random source.
QString readablePassword();

} // namespace hospitaldb
