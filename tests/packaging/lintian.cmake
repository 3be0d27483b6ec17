# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package afresh and runs lintian on it, with its notes shown:
#   cmake -DBUILD_DIR=<build> -DPACKAGE_DIR=<scratch folder> -P lintian.cmake
# The test fails on lintian's own verdict for errors and warnings, and CTest fails it
# on any error or warning line besides.
file(REMOVE_RECURSE ${PACKAGE_DIR})
execute_process(COMMAND cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB packages ${PACKAGE_DIR}/*.deb)
# Both packages: the programs, and their content for every architecture.
foreach(expected IN ITEMS miradole_[0-9.]*_amd64.deb miradole-data_[0-9.]*_all.deb)
    file(GLOB found ${PACKAGE_DIR}/${expected})
    if(NOT found)
        message(FATAL_ERROR "no ${expected} among ${packages}")
    endif()
endforeach()
execute_process(COMMAND lintian --fail-on error,warning --display-info ${packages}
                RESULT_VARIABLE verdict)
if(NOT verdict EQUAL 0)
    message(FATAL_ERROR "lintian failed ${packages}: ${verdict}")
endif()
