# Rigmock's serial worker, window and program.
kavrel_library(rigmock_worker
    SOURCES serial_worker.cpp
    LIBS rigmock_core kavrel_serial Qt6::Core Qt6::SerialPort)

kavrel_library(rigmock_window
    SOURCES simulator_window.cpp window_texts.cpp window_dialogs.cpp timing_box.cpp log_file.cpp
            command_line.cpp
    LIBS rigmock_worker kavrel_widgets Qt6::Widgets)

qt_add_executable(Rigmock main.cpp)
set_target_properties(Rigmock PROPERTIES WIN32_EXECUTABLE TRUE MACOSX_BUNDLE TRUE)
target_link_libraries(Rigmock PRIVATE rigmock_window)
kavrel_warnings(Rigmock)
