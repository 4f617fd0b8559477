# LOAD and SAVE: the two exchanges that carry every device setting between form and device.
kavrel_library(kavrel_operations_load_save
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/form_updates.cpp
        ${CMAKE_CURRENT_LIST_DIR}/load_settings.cpp
        ${CMAKE_CURRENT_LIST_DIR}/save_settings.cpp
    LIBS kavrel_operations_test_mail kavrel_records kavrel_link kavrel_common Qt6::Core)
