# The fake Kavrel device: a library for tests that serve it on a thread, and a program to try
# the configurator against by hand.
find_package(Threads REQUIRED)
kavrel_library(kavrel_fake_kavrel
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fake_kavrel.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_kavrel_settings.cpp
    LIBS Threads::Threads)
add_executable(fake_kavrel ${CMAKE_CURRENT_LIST_DIR}/fake_kavrel_main.cpp)
target_link_libraries(fake_kavrel PRIVATE kavrel_fake_kavrel)
kavrel_warnings(fake_kavrel)
