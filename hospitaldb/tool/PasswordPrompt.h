// Reading a new password twice: from the terminal without echo, or from standard input when it is not one.
#pragma once

#include <QString>

namespace hospitaldb {

// The fewest characters other than blanks and invisible format characters (zero-width spaces and
// joiners, direction marks) a new password may have (sign-in, department and user-settings passwords).
constexpr int MinimumPasswordLength = 10;

// Asks for the password and its confirmation (prompts go to standard error). The text is taken exactly
// as typed, blanks included; only the line end is dropped. Throws std::runtime_error when the two
// differ, when the password is empty or holds fewer than MinimumPasswordLength characters other than blanks,
// or when the input ends early.
QString readNewPassword(const QString &whose);

} // namespace hospitaldb
