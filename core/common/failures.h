// The three kinds of failure an exchange can meet; each carries the source text to show.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kavrel {

class Failure : public std::exception {
  public:
    explicit Failure(QString message)
        : message_(std::move(message)), utf8_(message_.toStdString()) {}
    // The message in its source language; the localized dialogs translate it when shown.
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
};

// A value the user typed, or one the device reported, breaks a rule. A check of one field of the
// form names that field (its wire key or selector name), so the window can lead the user to it.
class ValueError : public Failure {
  public:
    explicit ValueError(QString message, QString field = {})
        : Failure(std::move(message)), field_(std::move(field)) {}
    // The refused field's name; empty when the rule is about no single field.
    const QString& field() const noexcept { return field_; }

  private:
    QString field_;
};

// The device refused (an error word), or the port failed (cannot open, vanished, write failed).
class DeviceError : public Failure {
  public:
    using Failure::Failure;
};

// The device did not answer within the limit.
class TimeoutError : public Failure {
  public:
    using Failure::Failure;
};

// SAVE stored the general settings, but a later stage (radio or control) was not confirmed; the
// message says which and asks for a reload before retrying.
class PartialSaveError : public Failure {
  public:
    using Failure::Failure;
};

// The field a failed check names, or an empty text.
inline QString refused_field(const std::exception& failure) {
    const auto* value = dynamic_cast<const ValueError*>(&failure);
    return value != nullptr ? value->field() : QString();
}

// The text to show for any failure: a Failure's own message, or what another exception says.
inline QString failure_text(const std::exception& failure) {
    if (const auto* known = dynamic_cast<const Failure*>(&failure)) {
        return known->message();
    }
    return QString::fromUtf8(failure.what());
}

}  // namespace kavrel
