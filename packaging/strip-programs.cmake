# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on its staging folder before it makes the package: strips the
# programs as Debian's own packages are stripped (dh_strip), without the symbols
# and also without the compiler's .comment and .note sections.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*
     ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/libexec/miradole/*)
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_MIRADOLE_STRIP} --remove-section=.comment --remove-section=.note
                --strip-unneeded ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
