#pragma once
// The error type of the whole program: every failure travels as an AppError carrying the text
// the operator sees. Any thread may create one.
#include <QString>
#include <exception>
#include <string>

class AppError : public std::exception {
public:
    explicit AppError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

    // The text of any error: an AppError's own message, another exception's what().
    static QString messageOf(const std::exception &e) {
        const auto *error = dynamic_cast<const AppError *>(&e);
        return error ? error->message() : QString::fromUtf8(e.what());
    }

private:
    QString m_message;
    std::string m_utf8;
};
