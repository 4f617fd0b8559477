// The status bar's texts for each stage and each ending of an exchange.
#include "configurator/window/status_line.h"

#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QProgressBar>

#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/translator.h"

namespace kavrel::window {
namespace {

using operations::Exchange;
using operations::ExchangeOutcome;
using operations::ExchangeStage;

constexpr int PROGRESS_WIDTH = 80;
constexpr int PROGRESS_HEIGHT = 12;
constexpr int STATUS_SIDE_PAD = 10;
constexpr int STATUS_BOTTOM_PAD = 2;

// Built on the first call and kept. A stage missing from this map would show an empty line,
// because value() returns an empty string for an unknown key, so a new stage needs an entry here.
const QMap<ExchangeStage, QString>& stage_texts() {
    static const QMap<ExchangeStage, QString> texts = {
        {ExchangeStage::Opening, STATUS_OPENING},
        {ExchangeStage::Settling, STATUS_SETTLING},
        {ExchangeStage::ReadingSettings, STATUS_READING},
        {ExchangeStage::CheckingRadioSupport, STATUS_CHECKING_RADIO_SUPPORT},
        {ExchangeStage::CheckingControlSupport, STATUS_CHECKING_CONTROL_SUPPORT},
        {ExchangeStage::SavingGeneral, STATUS_SAVING_GENERAL},
        {ExchangeStage::SavingRadio, STATUS_SAVING_RADIO},
        {ExchangeStage::CheckingRadio, STATUS_CHECKING_RADIO},
        {ExchangeStage::SavingControl, STATUS_SAVING_CONTROL},
        {ExchangeStage::CheckingControl, STATUS_CHECKING_CONTROL},
        {ExchangeStage::SendingTestMail, STATUS_SENDING_TEST_MAIL},
    };
    return texts;
}

struct ResultTexts {
    QString succeeded;
    QString failed;
};

// An exchange without an entry would give two empty texts, for success and failure alike.
const QMap<Exchange, ResultTexts>& result_texts() {
    static const QMap<Exchange, ResultTexts> texts = {
        {Exchange::Load, {STATUS_LOADED, STATUS_LOAD_FAILED}},
        {Exchange::Save, {STATUS_SAVED, STATUS_SAVE_FAILED}},
        {Exchange::TestMail, {STATUS_TEST_MAIL_SENT, STATUS_TEST_MAIL_FAILED}},
    };
    return texts;
}

// The stage's count, in the form its text wants.
QString stage_count(const operations::StageReport& report) {
    // Stages outside these three have no count and return an empty string.
    switch (report.stage) {
        case ExchangeStage::Opening:
            return report.port;
        case ExchangeStage::Settling:
            // The C locale keeps the number's form the same whatever the PC's regional settings
            // are.
            return QLocale::c().toString(report.seconds);
        case ExchangeStage::ReadingSettings:
            return QString::number(report.lines);
        default:
            return {};
    }
}

}  // namespace

// An empty clock is replaced by the system time; passing one fixes the time shown in results. The
// language is English until apply_language is called.
StatusLine::StatusLine(QWidget* parent, TimeOfDay now)
    : QStatusBar(parent),
      now_(now ? std::move(now) : TimeOfDay{[] { return QTime::currentTime(); }}),
      language_(i18n::ENGLISH),
      text_(new QLabel(this)),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("status_line"));
    setSizeGripEnabled(false);
    // In line with the pages' edges above it.
    setContentsMargins(STATUS_SIDE_PAD, 0, STATUS_SIDE_PAD, STATUS_BOTTOM_PAD);
    text_->setObjectName(QStringLiteral("status_text"));
    progress_->setObjectName(QStringLiteral("status_progress"));
    // No known length: the indicator only says that the exchange is alive.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(PROGRESS_WIDTH, PROGRESS_HEIGHT);
    progress_->hide();
    addWidget(text_, 1);
    addPermanentWidget(progress_);
    show({STATUS_NOTHING_LOADED, {}, {}, false});
}

// The indicator appears with the first stage and stays through the later ones; showing a result
// does not hide it, exchange_over does.
void StatusLine::show_stage(const operations::StageReport& report) {
    progress_->show();
    show({stage_texts().value(report.stage), stage_count(report), {}, false});
}

// Success fills the text with the port and the time of this call. Failure fills it with the
// message, marked for translation, and gives no time.
void StatusLine::show_result(const operations::ExchangeResult& result) {
    const ResultTexts texts = result_texts().value(result.exchange);
    if (result.outcome == ExchangeOutcome::Succeeded) {
        show({texts.succeeded, result.port, now_().toString(STATUS_TIME_FORMAT), false});
        return;
    }
    show({texts.failed, result.failure, {}, true});
}

void StatusLine::show_note(const QString& source, const QString& argument) {
    show({source, argument, {}, false});
}

// Only the indicator goes; the last text stays readable.
void StatusLine::exchange_over() {
    progress_->hide();
}

// The line is kept as untranslated source, so it can be rendered again in the new language. A
// result's time was turned into text when it was shown and does not move on.
void StatusLine::apply_language(const QString& display_language) {
    language_ = display_language;
    show(line_);
}

QString StatusLine::shown_text() const {
    return text_->text();
}

// Each text passes through here, which keeps line_ equal to what is on screen.
void StatusLine::show(const Line& line) {
    line_ = line;
    const QString text = rendered(line);
    text_->setText(text);
    text_->setAccessibleName(text);
    // Drawn at once: while the port opens and while lines arrive without a pause, no events run.
    text_->repaint();
}

// Ports, counts and notes' arguments go in as they are; only a failure message is translated. It
// is translated whole before being cut, so the lookup sees the full source text.
QString StatusLine::rendered(const Line& line) const {
    QString first = line.first;
    if (line.translate_first) {
        // A failure's message in the display language, its first line only.
        first = i18n::window_translate(line.first, language_).section(QLatin1Char('\n'), 0, 0);
    }
    QString text = i18n::window_translate(line.text, language_);
    // The marks are looked for after translation, so a translation has to keep them. "%1 at %2"
    // with COM3 and 10:15 gives "COM3 at 10:15". Both are filled in one call, so a "%2" inside the
    // first value is not replaced by the second.
    if (text.contains(QStringLiteral("%2"))) {
        return text.arg(first, line.second);
    }
    // A text without a mark is returned as it is, since arg() would log a warning for it.
    return text.contains(QStringLiteral("%1")) ? text.arg(first) : text;
}

}  // namespace kavrel::window
