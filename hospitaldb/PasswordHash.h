// Password hashing for sign-in and department passwords: Argon2id strings (libsodium).
#pragma once

#include <QString>

namespace hospitaldb {

enum class Strength {
    Interactive, // production: libsodium's interactive limits
    Minimum, // test fixtures: the smallest limits, so hashing stays fast
};

// An Argon2id hash string of the exact text (blanks included); it records its own limits.
// Throws std::runtime_error when hashing fails (out of memory).
QString hashPassword(const QString &password, Strength strength = Strength::Interactive);

// True when the password matches the stored hash. An empty or malformed stored value grants nothing.
bool verifyPassword(const QString &hash, const QString &password);

// Spends what verifying the password against a hash with the limits of modelHash spends (the
// interactive limits when it is empty or malformed), and grants nothing: a refusal that has no hash
// to check then takes as long as one that has.
void spendVerification(const QString &modelHash, const QString &password);

} // namespace hospitaldb
