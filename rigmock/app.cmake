# Rigmock's serial worker, window and program.
kavrel_library(rigmock_worker
    SOURCES serial_worker.cpp ports.cpp
    LIBS rigmock_core Qt6::Core Qt6::SerialPort)

kavrel_library(rigmock_window
    SOURCES simulator_window.cpp window_texts.cpp window_dialogs.cpp timing_box.cpp log_file.cpp
            command_line.cpp
    LIBS rigmock_worker Qt6::Widgets)

qt_add_executable(Rigmock main.cpp)
set_target_properties(Rigmock PROPERTIES WIN32_EXECUTABLE TRUE MACOSX_BUNDLE TRUE)
target_link_libraries(Rigmock PRIVATE rigmock_window)
kavrel_warnings(Rigmock)
kavrel_app_icon(Rigmock org.kavrel.Rigmock)
kavrel_install_program(Rigmock HELP2MAN "plays the CAT port of a TS-2000 transceiver for testing Kavrel")
