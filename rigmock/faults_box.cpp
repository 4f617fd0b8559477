// The "Faults" group's fields, their captions, and the check made on Connect.
#include "rigmock/faults_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <charconv>
#include <string>

#include "rigmock/fault_switches.h"

namespace rigmock {

namespace {

// Turns the two text fields into a WorkerFaults value and back. faults() trims each field, leaves
// the default in place for an empty one, gives the rest to the command line's parsers and returns
// the first refusal it meets, the list's before the silence's. show_faults() goes the other way
// through fault_list_text(), whose output has to stay within the parser's syntax because faults()
// reads the same field again.
constexpr char GROUP_TITLE[] = "Faults / 故障注入";
constexpr char LIST_CAPTION[] = "Faults / 故障:";
constexpr char LIST_HINT[] = "drop=P,delay=MS,delay-p=P,corrupt=P,refuse=P,seed=N";
constexpr char SILENT_CAPTION[] = "Silent after connecting (s) / 接続後の無応答（秒）:";
// The limits are spelled out in this text, so a change to MAX_SILENT_SECONDS needs a change here
// too. The line break at the end puts the parser's own reason on a second line.
constexpr char REFUSAL_PREFIX[] =
    "Faults: P from 0 to 1, delay up to 60000 ms, silence up to 86400 s / "
    "故障注入: 確率は0〜1、遅延は60000 ms、無応答は86400秒まで\n";
constexpr int LIST_CHARS = 56;
constexpr int SILENT_CHARS = 8;

// The label starts without a parent; adding it to the grid gives it one, which then owns it. The
// caption doubles as the field's accessible name for screen readers.
QLabel* caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    buddy->setAccessibleName(label->text());
    return label;
}

void width_in_chars(QLineEdit* entry, int chars) {
    entry->setMinimumWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars);
}

// The shortest fixed-point text that reads back as the same value: the list takes no exponents.
std::string item(const char* name, double value) {
    // Fixed notation can run long: 5e-324 takes 326 characters and the largest double 309 digits,
    // so 400 hold any finite value.
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the text's end comes from result.ptr.
    return std::string(name) + '=' + std::string(digits, result.ptr);
}

}  // namespace

FaultsBox::FaultsBox(QWidget* parent) : QGroupBox(QString::fromUtf8(GROUP_TITLE), parent) {
    setObjectName(QStringLiteral("faults_group"));
    list_ = new QLineEdit;
    list_->setObjectName(QStringLiteral("faults_list"));
    // The hint is plain ASCII, so Latin-1 reads it correctly; the captions hold Japanese and need
    // fromUtf8.
    list_->setPlaceholderText(QLatin1String(LIST_HINT));
    width_in_chars(list_, LIST_CHARS);
    silent_ = new QLineEdit;
    silent_->setObjectName(QStringLiteral("faults_silent"));
    width_in_chars(silent_, SILENT_CHARS);
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption(LIST_CAPTION, list_), 0, 0);
    grid->addWidget(list_, 0, 1);
    grid->addWidget(caption(SILENT_CAPTION, silent_), 1, 0);
    grid->addWidget(silent_, 1, 1, Qt::AlignLeft);
    // The empty third column takes the spare width, which keeps the fields beside their captions.
    grid->setColumnStretch(2, 1);
}

std::variant<WorkerFaults, QString> FaultsBox::faults() const {
    WorkerFaults faults;
    const std::string list = list_->text().trimmed().toStdString();
    if (!list.empty()) {
        auto parsed = parse_fault_list(list);
        if (const auto* refusal = std::get_if<std::string>(&parsed)) {
            return QString::fromUtf8(REFUSAL_PREFIX) + QString::fromStdString(*refusal);
        }
        faults.plan = std::get<FaultSettings>(parsed);
    }
    const std::string silent = silent_->text().trimmed().toStdString();
    if (!silent.empty()) {
        auto parsed = parse_silent_seconds(silent);
        if (const auto* refusal = std::get_if<std::string>(&parsed)) {
            return QString::fromUtf8(REFUSAL_PREFIX) + QString::fromStdString(*refusal);
        }
        faults.silent_for_seconds = std::get<double>(parsed);
    }
    return faults;
}

void FaultsBox::show_faults(const WorkerFaults& faults) {
    list_->setText(QString::fromStdString(fault_list_text(faults.plan)));
    // A silence of 0 leaves the field empty, and faults() then keeps the default.
    silent_->setText(faults.silent_for_seconds > 0.0 ? QString::number(faults.silent_for_seconds)
                                                     : QString());
}

void FaultsBox::set_fields_enabled(bool enabled) {
    list_->setEnabled(enabled);
    silent_->setEnabled(enabled);
}

std::string fault_list_text(const FaultSettings& settings) {
    if (!settings.any()) {
        return {};
    }
    std::string text;
    const auto add = [&text](const std::string& piece) {
        text += (text.empty() ? "" : ",") + piece;
    };
    if (settings.drop > 0.0) {
        add(item("drop", settings.drop));
    }
    // The two delay items are written together or not at all: 200 ms with a probability of 0 gives
    // neither.
    if (settings.delay_ms > 0 && settings.delay_p > 0.0) {
        add("delay=" + std::to_string(settings.delay_ms));
        add(item("delay-p", settings.delay_p));
    }
    if (settings.corrupt > 0.0) {
        add(item("corrupt", settings.corrupt));
    }
    if (settings.refuse > 0.0) {
        add(item("refuse", settings.refuse));
    }
    // The seed is written even when it is 0, as long as something is injected.
    add("seed=" + std::to_string(settings.seed));
    return text;
}

}  // namespace rigmock
