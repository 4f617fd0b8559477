// The five pages of the main window and the hooks through which each page's builder plugs in.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "core/operations/exchange.h"

class QWidget;

namespace kavrel::store {
class IniStore;
}

namespace kavrel::window {

class MainWindow;
class ScrollableTab;

enum class PageKey { Station, Network, Control, Mail, Radio };

struct TabLabel {
    PageKey key;
    const char* name;     // the page key as the rest of the program names it
    const char* caption;  // source text; the translator renders it
};

// Notebook order; also the order in which the pages are filled at start-up.
inline constexpr std::array<TabLabel, 5> TAB_LABELS{{
    {PageKey::Station, "station", "Station"},
    {PageKey::Network, "network", "Network"},
    {PageKey::Control, "control", "Control Settings"},
    {PageKey::Mail, "mail", "Mail Settings"},
    {PageKey::Radio, "radio", "Radio"},
}};

inline constexpr std::size_t PAGE_COUNT = TAB_LABELS.size();

// What a filled page offers the window. Every hook has a do-nothing default, so a page
// implements only what it needs (the Radio page uses all of them).
class PagePart {
  public:
    virtual ~PagePart() = default;
    // Start-up step: put the form's defaults into the page's fields.
    virtual void set_default_values() {}
    // The busy state changed; `enabled` is true when idle. The Radio page locks its lists here.
    virtual void set_exchange_controls_enabled(bool /*enabled*/) {}
    // Part of every settings.ini write: take the page's PC-side values into the store.
    virtual void store_settings(store::IniStore& /*config*/) {}
    // After the caption walk of a language change: re-render texts the walk cannot reach.
    virtual void apply_language(const QString& /*display_language*/) {}
    // An exchange is about to open the port, its local checks passed.
    virtual void exchange_started(operations::Exchange /*exchange*/) {}
    // An exchange ended (before its busy state is left): the form's baseline may follow it.
    virtual void exchange_result(const operations::ExchangeResult& /*result*/) {}
    // A local check refused `field`; the page that holds it leads the user to it.
    virtual void field_refused(const QString& /*field*/) {}
};

// Fills one page (widgets go into page.content(), captions in column 0, fields in column 1) and
// returns the page's hooks, or nullptr when it needs none.
using PageBuilder =
    std::function<std::unique_ptr<PagePart>(ScrollableTab& page, MainWindow& window)>;
using PageBuilders = std::array<PageBuilder, PAGE_COUNT>;

}  // namespace kavrel::window
