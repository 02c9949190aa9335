// Reading a new password twice: from the terminal without echo, or from standard input when it is not one.
#include "PasswordPrompt.h"

#include <QList>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sodium.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace hospitaldb {

namespace {

termios savedTerminal;
volatile std::sig_atomic_t echoIsOff = 0;

void restoreEchoAndQuit(int signal)
{
    if (echoIsOff) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Turns echo off for its lifetime; an interrupt (Ctrl-C) turns it back on before the program ends.
class NoEcho
{
public:
    NoEcho()
    {
        if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
            throw std::runtime_error("cannot read the terminal settings");
        }
        std::signal(SIGINT, restoreEchoAndQuit);
        std::signal(SIGTERM, restoreEchoAndQuit);
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) {
            throw std::runtime_error("cannot turn off the terminal echo");
        }
        echoIsOff = 1;
    }
    ~NoEcho()
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoIsOff = 0;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;
};

// One line without its line end; false at the end of the input.
bool readLine(std::string &line)
{
    line.clear();
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        line.push_back(char(c));
    }
    if (c == EOF && line.empty()) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

void wipe(std::string &text)
{
    if (!text.empty()) {
        sodium_memzero(text.data(), text.size());
    }
}

} // namespace

QString readNewPassword(const QString &whose)
{
    const bool terminal = isatty(STDIN_FILENO);
    std::string first;
    std::string second;
    bool complete = false;
    {
        std::unique_ptr<NoEcho> quiet;
        if (terminal) {
            quiet = std::make_unique<NoEcho>();
            std::fprintf(stderr, "New password for %s: ", qPrintable(whose));
            std::fflush(stderr);
        }
        if (readLine(first)) {
            if (terminal) {
                std::fprintf(stderr, "Retype the new password: ");
                std::fflush(stderr);
            }
            complete = readLine(second);
        }
    }
    const bool same = first == second;
    const QString password = QString::fromUtf8(first.data(), qsizetype(first.size()));
    wipe(first);
    wipe(second);
    if (!complete) {
        throw std::runtime_error(terminal ? "no password given"
                                          : "standard input must hold the new password twice, on two lines");
    }
    if (!same) {
        throw std::runtime_error("the two passwords differ; nothing was changed");
    }
    if (password.isEmpty()) {
        throw std::runtime_error("an empty password is not allowed; nothing was changed");
    }
    const QList<uint> characters = password.toUcs4();
    // Blanks and the invisible format characters (zero-width spaces and joiners, direction marks) add
    // nothing a person could tell apart, so they do not count.
    const auto nonBlank = std::count_if(characters.begin(), characters.end(), [](uint character) {
        return !QChar::isSpace(char32_t(character)) && QChar::category(char32_t(character)) != QChar::Other_Format;
    });
    if (nonBlank < MinimumPasswordLength) {
        throw std::runtime_error(
            QStringLiteral(
                "a password needs at least %1 characters other than blanks and invisible characters; nothing "
                "was changed")
                .arg(MinimumPasswordLength)
                .toStdString());
    }
    return password;
}

} // namespace hospitaldb
