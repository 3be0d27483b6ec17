# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by `cmake --install`: installs the desktop entries in miradole_entries into
# <prefix>/share/applications. Under /usr their Exec= names the program alone, as
# the menu finds it on every PATH; under any other prefix it names the program by
# its full path, so that the entry starts it before the session's PATH holds the
# prefix's bin/ (Debian's ~/.profile adds a new ~/.local/bin only at the next login).
# The entries are made by a function, so that its names stay out of the install
# script, which compares the part being installed with names such as "program"; they
# are installed here, in the script's own scope, where file(INSTALL) adds them to
# install_manifest.txt, so that removing an install by its manifest removes them too.
function(miradole_make_desktop_entries out)
    file(MAKE_DIRECTORY "${miradole_entries_dir}")
    set(entries)
    foreach(entry IN LISTS miradole_entries)
        file(READ "${entry}" text)
        if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
            string(REGEX MATCH "\nExec=([^\n ]*)" exec "${text}")
            set(path "${CMAKE_INSTALL_PREFIX}/bin/${CMAKE_MATCH_1}")
            string(REPLACE "%" "%%" path "${path}")
            # A path with a character that the entry's command line reserves is
            # quoted, and within the quotes ", `, $ and \ are escaped; the entry's own
            # string escaping doubles each backslash again.
            if(path MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
                string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
                string(REPLACE "\\" "\\\\" path "${path}")
                set(path "\"${path}\"")
            endif()
            string(REPLACE "${exec}" "\nExec=${path}" text "${text}")
        endif()
        get_filename_component(name "${entry}" NAME)
        file(WRITE "${miradole_entries_dir}/${name}" "${text}")
        list(APPEND entries "${miradole_entries_dir}/${name}")
    endforeach()
    set(${out} ${entries} PARENT_SCOPE)
endfunction()
miradole_make_desktop_entries(miradole_made_entries)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES ${miradole_made_entries})
