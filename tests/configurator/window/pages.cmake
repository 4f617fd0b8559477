# The five pages and their settings form, through the real widgets of a started window.
kavrel_test(window_pages_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/general_pages_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_page_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_page_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pages_keyboard_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/wrapped_labels_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/qt_environment.cpp
    LIBS kavrel_window_pages kavrel_window kavrel_test_support Qt6::Test Qt6::Widgets)

target_link_libraries(kavrel_window_screenshot PRIVATE kavrel_window_pages)
