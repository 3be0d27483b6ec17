# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by `cmake --install` (and so by CPack) after the programs are installed:
# strips them as Debian's own packages are stripped (dh_strip), without the symbols
# and also without the compiler's .comment and .note sections. Only the programs
# named in miradole_programs, under the prefix, are touched: a prefix such as
# ~/.local holds other programs too.
# A function, so that its names stay out of the install script, which compares the
# part being installed with names such as "program".
function(miradole_strip_programs)
    if(NOT miradole_strip)
        return()
    endif()
    foreach(relative IN LISTS miradole_programs)
        set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${relative}")
        if(EXISTS "${installed}")
            execute_process(
                COMMAND "${miradole_strip}" --remove-section=.comment --remove-section=.note
                        --strip-unneeded "${installed}"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
endfunction()
miradole_strip_programs()
