// The logging settings editor: thirteen entries bound to the shared values, SAVE INI and CLOSE.
#include "configurator/window/logging_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <optional>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/layout_helpers.h"
#include "configurator/window/logging_fields.h"
#include "configurator/window/program_state.h"
#include "core/common/failures.h"
#include "core/store/ini_keys.h"
#include "core/store/window_position.h"

namespace kavrel::window {
namespace {

// Shows the logging values in a window of their own, one entry per row of LOGGING_FIELDS, and
// keeps them in step with the shared copy in ProgramState. Typing goes from the entry to the
// shared value, whose change signal then reaches that row's entry in every open editor. Saving and
// closing both run write_settings, which records the position and then calls the callback that
// writes the file. A close that the user asks for goes through only after that write has
// succeeded.
constexpr int ENTRY_CHARACTERS = 58;
constexpr int BUTTON_CHARACTERS = 14;
constexpr int ROW_PAD = 3;
constexpr int CAPTION_RIGHT_PAD = 8;
constexpr int SHOW_LEFT_PAD = 5;
constexpr int EDGE_PAD = 10;
// The group keeps 5 pixels below it and the button row 5 above it: 10 between them.
constexpr int GROUP_BOTTOM_PAD = 5;
constexpr int BUTTON_ROW_TOP_PAD = 5;
constexpr int BUTTON_SIDE_PAD = 5;
const QString GROUP_STYLE =
    QStringLiteral("QGroupBox { font: bold 9pt \"Arial\"; } QGroupBox::title { color: #006600; }");

}  // namespace

LoggingEditor::LoggingEditor(QWidget* main_window, ProgramState& state, WindowDialogs& dialogs,
                             std::function<void()> write_settings_ini)
    : QWidget(main_window, Qt::Window),
      state_(state),
      dialogs_(dialogs),
      write_settings_ini_(std::move(write_settings_ini)) {
    // Qt deletes the editor after an accepted close, so a pointer to it must not be used beyond
    // that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("logging_editor"));
    build();
    // The captions are translated before the layout is measured, because their widths go into the
    // size hint that becomes the minimum size.
    apply_language(state_.display_language);
    layout()->activate();
    adjustSize();
    setMinimumSize(sizeHint());
    place(main_window);
}

void LoggingEditor::build() {
    auto* outer = new QVBoxLayout(this);
    // The button row brings its own bottom space, so the window adds none below it.
    outer->setContentsMargins(EDGE_PAD, EDGE_PAD, EDGE_PAD, 0);
    outer->setSpacing(GROUP_BOTTOM_PAD);
    auto* group = new QGroupBox(store::SECTION_LOGGING, this);
    group->setStyleSheet(GROUP_STYLE);
    outer->addWidget(group, 1);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(2 * ROW_PAD);

    // The index is at once the grid row, the row in logging_vars and the position in entries_ and
    // show_boxes_. Row 7, for example, is eqsl_password: a masked entry named
    // logging_eqsl_password.
    for (std::size_t index = 0; index < LOGGING_FIELDS.size(); ++index) {
        const int row = static_cast<int>(index);
        const auto& field = LOGGING_FIELDS[index];
        auto* caption = new QLabel(QString::fromLatin1(field.caption), group);
        caption->setContentsMargins(0, 0, CAPTION_RIGHT_PAD, 0);
        grid->addWidget(caption, row, 0, Qt::AlignLeft);

        auto* entry = new QLineEdit(state_.logging_vars.value(row), group);
        entry->setObjectName(QStringLiteral("logging_%1").arg(QString::fromLatin1(field.key)));
        entry->setMinimumWidth(characters_wide(entry, ENTRY_CHARACTERS));
        i18n::mark_live_value(entry);
        caption->setBuddy(entry);
        grid->addWidget(entry, row, 1);
        entries_.append(entry);
        // textEdited fires for the user's typing but not for setText, so a text arriving from
        // another editor is not sent back.
        connect(entry, &QLineEdit::textEdited, &state_.logging_vars,
                [this, row](const QString& text) { state_.logging_vars.set_value(row, text); });
        connect(&state_.logging_vars, &LoggingValues::value_changed, entry,
                [entry, row](int changed, const QString& text) {
                    // The entry being typed in already holds the new text when the signal returns;
                    // calling setText on it would throw its cursor to the end.
                    if (changed == row && entry->text() != text) {
                        entry->setText(text);
                    }
                });

        if (!field.masked) {
            // The null keeps the list aligned with the rows: show_box(2) is null, show_box(7) is a
            // check box.
            show_boxes_.append(nullptr);
            continue;
        }
        entry->setEchoMode(QLineEdit::Password);
        entry->setStyleSheet(MASKED_ENTRY_STYLE);
        auto* show = new QCheckBox(QStringLiteral("Show"), group);
        show->setContentsMargins(SHOW_LEFT_PAD, 0, 0, 0);
        grid->addWidget(show, row, 2, Qt::AlignLeft);
        show_boxes_.append(show);
        connect(show, &QCheckBox::toggled, entry, [entry](bool clear) {
            entry->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
        });
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, BUTTON_ROW_TOP_PAD, 0, EDGE_PAD);
    buttons->setSpacing(2 * BUTTON_SIDE_PAD);
    buttons->addStretch();
    auto* save_button = new QPushButton(QStringLiteral("SAVE INI"), this);
    auto* close_button = new QPushButton(QStringLiteral("CLOSE"), this);
    save_button->setObjectName(QStringLiteral("logging_save"));
    close_button->setObjectName(QStringLiteral("logging_close"));
    for (auto* button : {save_button, close_button}) {
        button->setMinimumWidth(characters_wide(button, BUTTON_CHARACTERS));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(save_button, &QPushButton::clicked, this, &LoggingEditor::save_logging);
    connect(close_button, &QPushButton::clicked, this, [this] { close_logging(); });
}

void LoggingEditor::apply_language(const QString& display_language) {
    i18n::translate_widgets(this, display_language, state_.first_texts);
    setWindowTitle(i18n::window_translate(LOGGING_EDITOR_TITLE, display_language));
}

// Without a stored position the editor opens 40 pixels right of and below the main window: (140,
// 120) for a main window at (100, 80).
void LoggingEditor::place(QWidget* main_window) {
    const auto stored = store::read_position(state_.config, store::SECTION_WINDOW_LOGGING);
    if (stored) {
        move(*stored);
        return;
    }
    move(main_window->pos() + QPoint(LOGGING_EDITOR_OFFSET, LOGGING_EDITOR_OFFSET));
}

// The position must enter the config before the callback runs, since the callback writes that
// config out. A std::exception from either step comes back as text for the caller to show.
std::optional<QString> LoggingEditor::write_settings() {
    try {
        store::write_position(state_.config, store::SECTION_WINDOW_LOGGING, pos());
        write_settings_ini_();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return failure_text(failure);
    }
}

// Nothing is collected from the entries here, because each edit has already reached the shared
// values. The editor stays open whether the write succeeds or fails.
void LoggingEditor::save_logging() {
    if (const auto failure = write_settings()) {
        dialogs_.error(QStringLiteral("ERROR"), LOGGING_SAVE_FAILED + u'\n' + *failure, this);
        return;
    }
    dialogs_.information(LOGGING_DIALOG_TITLE, LOGGING_SAVED_MESSAGE, this);
}

bool LoggingEditor::write_before_closing() {
    if (const auto failure = write_settings()) {
        dialogs_.error(QStringLiteral("ERROR"), LOGGING_POSITION_FAILED + u'\n' + *failure, this);
        return false;
    }
    // Tells closeEvent that the write is done, so the close() that follows in close_logging does
    // not write a second time.
    closing_ = true;
    return true;
}

bool LoggingEditor::close_logging() {
    if (!write_before_closing()) {
        return false;
    }
    close();
    return true;
}

// The title bar's close arrives with closing_ still false and does its write here; if that fails,
// the event is ignored and the editor stays open.
void LoggingEditor::closeEvent(QCloseEvent* event) {
    if (closing_ || write_before_closing()) {
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace kavrel::window
