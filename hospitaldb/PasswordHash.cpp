// Password hashing for sign-in and department passwords: Argon2id strings (libsodium).
#include "PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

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

} // namespace hospitaldb
