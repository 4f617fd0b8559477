# Install rules shared by every program the project ships.
include(GNUInstallDirs)

# Manual pages are for Linux and the other Unix systems; macOS gets app bundles.
set(KAVREL_MAN_PAGES OFF)
if(UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING)
    set(KAVREL_MAN_PAGES ON)
    find_program(KAVREL_HELP2MAN help2man REQUIRED)
    find_program(KAVREL_GZIP gzip REQUIRED)
endif()

# kavrel_install_program(<target> [HELP2MAN <one-line summary>] [MAN_PAGE <file.1>])
# Installs the program to bin. On Linux it also installs its manual page: generated at build time
# from the program's own --help (HELP2MAN, for programs that print one), or a written page
# (MAN_PAGE, configured with the project's version). Pages are installed compressed.
function(kavrel_install_program target)
    cmake_parse_arguments(ARG "" "HELP2MAN;MAN_PAGE" "" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR (ARG_HELP2MAN AND ARG_MAN_PAGE))
        message(FATAL_ERROR "kavrel_install_program(${target}): give HELP2MAN or MAN_PAGE once")
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
    if(NOT KAVREL_MAN_PAGES OR NOT (ARG_HELP2MAN OR ARG_MAN_PAGE))
        return()
    endif()

    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
    if(ARG_HELP2MAN)
        add_custom_command(OUTPUT ${page}.gz
            # A UTF-8 locale, or help2man turns the Japanese half of a help text into "?".
            COMMAND ${KAVREL_HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section=1
                    --version-string=${PROJECT_VERSION} --name=${ARG_HELP2MAN}
                    --output=${page} $<TARGET_FILE:${target}>
            COMMAND ${KAVREL_GZIP} -9nf ${page}
            DEPENDS ${target}
            COMMENT "Writing the manual page of ${target} from its --help"
            VERBATIM)
    else()
        configure_file(${ARG_MAN_PAGE} ${page} @ONLY)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${KAVREL_GZIP} -9nkf ${page}
            DEPENDS ${page}
            VERBATIM)
    endif()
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
