// Password hashing for sign-in and department passwords: Argon2id strings (libsodium).
#include "PasswordHash.h"

#include <QRegularExpression>
#include <map>
#include <sodium.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace hospitaldb {

namespace {

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

// Wipes the UTF-8 copy of a password once it has been used.
struct SecretBytes
{
    explicit SecretBytes(const QString &text)
        : bytes(text.toUtf8())
    { }
    ~SecretBytes() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

// The limits an Argon2id hash string records ("$argon2id$v=19$m=65536,t=2,p=1$..."): operations and
// memory in bytes; the interactive limits when it records none that libsodium takes.
std::pair<unsigned long long, size_t> limitsOf(const QString &hash)
{
    static const QRegularExpression limits(
        QStringLiteral("^\\$argon2id\\$v=\\d+\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1\\$"));
    const QRegularExpressionMatch match = limits.match(hash);
    if (match.hasMatch()) {
        const unsigned long long ops = match.captured(2).toULongLong();
        const unsigned long long memory = match.captured(1).toULongLong() * 1024;
        if (ops >= crypto_pwhash_OPSLIMIT_MIN && ops <= crypto_pwhash_OPSLIMIT_SENSITIVE
            && memory >= crypto_pwhash_MEMLIMIT_MIN && memory <= crypto_pwhash_MEMLIMIT_SENSITIVE) {
            return {ops, size_t(memory)};
        }
    }
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

} // namespace

QString hashPassword(const QString &password, Strength strength)
{
    ensureSodium();
    const bool minimum = strength == Strength::Minimum;
    const unsigned long long ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.bytes.constData(), size_t(secret.bytes.size()), ops, memory,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        throw std::runtime_error("password hashing failed (out of memory)");
    }
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    if (hash.isEmpty()) {
        return false;
    }
    ensureSodium();
    const QByteArray stored = hash.toLatin1();
    if (stored.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    SecretBytes secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.bytes.constData(), size_t(secret.bytes.size())) == 0;
}

void spendVerification(const QString &modelHash, const QString &password)
{
    ensureSodium();
    // One hash of a random secret per set of limits, made the first time instead of a verification.
    static std::map<std::pair<unsigned long long, size_t>, std::string> dummies;
    const auto limits = limitsOf(modelHash);
    const auto known = dummies.find(limits);
    if (known == dummies.end()) {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char out[crypto_pwhash_STRBYTES];
        const int failed = crypto_pwhash_str_alg(out, reinterpret_cast<const char *>(secret), sizeof secret,
                                                 limits.first, limits.second, crypto_pwhash_ALG_ARGON2ID13);
        sodium_memzero(secret, sizeof secret);
        if (failed != 0) {
            throw std::runtime_error("password hashing failed (out of memory)");
        }
        dummies.emplace(limits, std::string(out));
        return;
    }
    SecretBytes secret(password);
    // The answer does not matter: the secret hashed is random, so nothing matches it.
    [[maybe_unused]] const int matched
        = crypto_pwhash_str_verify(known->second.c_str(), secret.bytes.constData(), size_t(secret.bytes.size()));
}

} // namespace hospitaldb
