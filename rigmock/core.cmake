# The simulated radio and the CAT frame splitter: standard library only, no Qt.
kavrel_library(rigmock_core SOURCES radio.cpp frames.cpp)
# Nothing here needs Qt's moc; keep the core free of Qt's build steps as well as its libraries.
set_target_properties(rigmock_core PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
