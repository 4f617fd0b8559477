# The exchange overhead benchmarks' shared harness, and the fake device served over a pty.
find_package(Threads REQUIRED)
add_library(kavrel_bench_exchange_harness STATIC
    ${CMAKE_CURRENT_LIST_DIR}/exchange_harness.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/pty_pair.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/fake_kavrel.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/fake_kavrel_settings.cpp)
target_include_directories(kavrel_bench_exchange_harness PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kavrel_bench_exchange_harness PUBLIC kavrel_link Threads::Threads Qt6::Core)
kavrel_warnings(kavrel_bench_exchange_harness)
