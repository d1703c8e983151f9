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

private:
    QString m_message;
    std::string m_utf8;
};
