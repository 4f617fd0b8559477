# Install rules shared by every program the project ships.
include(GNUInstallDirs)

# Manual pages are for Linux and the other Unix systems; macOS gets app bundles.
set(KAVREL_MAN_PAGES OFF)
if(UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING)
    set(KAVREL_MAN_PAGES ON)
    find_program(KAVREL_GZIP gzip REQUIRED)
endif()
set(KAVREL_MAN_FOLDER ${PROJECT_SOURCE_DIR}/packaging/man)

# kavrel_install_program(<target>)
# Installs the program to bin. On Linux it also installs its manual page, written by hand as
# packaging/man/<target>.1 and configured with the project's version and release date, compressed.
function(kavrel_install_program target)
    if(ARGN)
        message(FATAL_ERROR "kavrel_install_program(${target}): unexpected arguments ${ARGN}")
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
    if(NOT KAVREL_MAN_PAGES)
        return()
    endif()
    set(source ${KAVREL_MAN_FOLDER}/${target}.1)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "kavrel_install_program(${target}): no manual page ${source}")
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${target}.1)
    configure_file(${source} ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${KAVREL_GZIP} -9nkf ${page}
        DEPENDS ${page}
        VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# kavrel_app_icon(<target> <application id>): builds the program's icon, drawn in packaging/icons,
# into it as the resource ":/icons/<application id>.png" for its windows.
function(kavrel_app_icon target app_id)
    set(folder ${PROJECT_SOURCE_DIR}/packaging/icons/256x256)
    qt_add_resources(${target} ${target}_icon PREFIX /icons BASE ${folder}
                     FILES ${folder}/${app_id}.png)
endfunction()
