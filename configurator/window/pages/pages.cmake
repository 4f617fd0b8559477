# The five pages of the main window and the settings form LOAD and SAVE read and fill.
kavrel_library(kavrel_window_pages
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/entry_rows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/general_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_page.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_page.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pages_form.cpp
    LIBS kavrel_window kavrel_records kavrel_i18n kavrel_i18n_widgets Qt6::Widgets)
