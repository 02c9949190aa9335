// Random passwords people can read aloud and type: syllable groups and two digits.
#include "ReadablePassword.h"

#include <sodium.h>
#include <stdexcept>

namespace hospitaldb {

QString readablePassword()
{
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
    // No letters that are easily confused when read from paper (c/k, q, x, l/1, o/0 are left out).
    static const char consonants[] = "bdfghjkmnprstvwz";
    static const char vowels[] = "aeiu";
    QString password;
    for (int group = 0; group < 3; ++group) {
        for (int syllable = 0; syllable < 3; ++syllable) {
            password += QLatin1Char(consonants[randombytes_uniform(sizeof consonants - 1)]);
            password += QLatin1Char(vowels[randombytes_uniform(sizeof vowels - 1)]);
        }
        password += QLatin1Char('-');
    }
    password += QString::number(10 + randombytes_uniform(90));
    return password;
}

} // namespace hospitaldb
