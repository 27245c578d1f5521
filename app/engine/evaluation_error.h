#pragma once

#include <QString>
#include <exception>

namespace velkor {

// The one failure type of the engine: every failure carries a one-line Turkish message.
class EvaluationError : public std::exception {
public:
    explicit EvaluationError(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace velkor
