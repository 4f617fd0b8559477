# Radio records: model tables, profiles and their settings.ini sections, the Radio page's rules,
# the device's radio values and the RADIOLOAD/RADIOSAVE reply readers.
kavrel_library(kavrel_records_radio
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/radio_models.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_profiles.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_view.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_values.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_replies.cpp
    LIBS kavrel_common kavrel_link kavrel_store Qt6::Core)
