# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack once it has made the packages: says what each one depends on. CPack's
# own line "the package will have no dependencies" is said of miradole-data alone,
# which needs no other package, and is easily read as said of the course.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb --field ${package} Package OUTPUT_VARIABLE name
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-deb --field ${package} Depends OUTPUT_VARIABLE depends
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(depends)
        message(STATUS "${name} depends on: ${depends}")
    else()
        message(STATUS "${name} depends on no other package")
    endif()
endforeach()
