# Rigmock worker (over pseudo-terminals, also under ThreadSanitizer), window and command line.
kavrel_test(rigmock_worker_test
    SOURCES worker_test.cpp worker_harness.cpp
    LIBS rigmock_worker kavrel_test_support
    LABELS threads)
