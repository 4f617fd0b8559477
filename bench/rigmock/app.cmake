# End-to-end timing of the serial worker over pseudo-terminals: round trip, pacing and flood.
add_executable(bench_rigmock_serial bench_serial.cpp ${PROJECT_SOURCE_DIR}/tests/support/pty_pair.cpp)
target_link_libraries(bench_rigmock_serial PRIVATE rigmock_window Qt6::Widgets)
kavrel_warnings(bench_rigmock_serial)
