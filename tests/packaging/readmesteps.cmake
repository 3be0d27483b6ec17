# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's steps in its order, on a fresh build tree: the build that
# `./course start` makes, with only the pkg-config files of what `./course start`
# installs, then `cmake --install` into a scratch prefix and the package target:
#   cmake -DSOURCE_DIR=<source> -DWORK_DIR=<scratch folder> -P readmesteps.cmake
# The start build is the course's build preset "start", here in a folder of its own
# rather than the project's build/.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pkgconfig)
string(TIMESTAMP began %s)

function(packages_of command out)
    execute_process(COMMAND bash ${SOURCE_DIR}/course packages ${command}
                    OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" listed "${listed}")
    string(REPLACE "\n" ";" listed "${listed}")
    set(${out} ${listed} PARENT_SCOPE)
endfunction()
packages_of(start start_packages)
packages_of(test test_packages)

# What `start` brings, dependencies and all, less what only the tests ask for; the
# configure step sees the pkg-config files of these packages and no other.
execute_process(
    COMMAND apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts
            --no-breaks --no-replaces --no-enhances ${start_packages}
    OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[^ \n<][^\n]*" closure "${depends}")
list(TRANSFORM closure STRIP)
list(REMOVE_ITEM test_packages ${start_packages})
list(REMOVE_ITEM closure ${test_packages})
execute_process(COMMAND dpkg-query -L ${closure} OUTPUT_VARIABLE owned ERROR_QUIET)
string(REGEX MATCHALL "[^\n]*/pkgconfig/[^/\n]+\\.pc" pc_files "${owned}")
foreach(pc IN LISTS pc_files)
    get_filename_component(name ${pc} NAME)
    file(CREATE_LINK ${pc} ${WORK_DIR}/pkgconfig/${name} SYMBOLIC)
endforeach()

# The configure preset and the target options of one of the course's build presets.
function(build_preset name configure_out targets_out)
    file(READ ${SOURCE_DIR}/CMakePresets.json presets)
    string(JSON count LENGTH "${presets}" buildPresets)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON found GET "${presets}" buildPresets ${index} name)
        if(found STREQUAL name)
            string(JSON configure GET "${presets}" buildPresets ${index} configurePreset)
            string(JSON targets ERROR_VARIABLE no_targets GET "${presets}" buildPresets ${index}
                   targets)
        endif()
    endforeach()
    set(options)
    if(NOT no_targets)
        string(JSON count LENGTH "${targets}")
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON target GET "${targets}" ${index})
            list(APPEND options --target ${target})
        endforeach()
    endif()
    set(${configure_out} ${configure} PARENT_SCOPE)
    set(${targets_out} ${options} PARENT_SCOPE)
endfunction()
build_preset(start configure_preset target_options)
set(build ${WORK_DIR}/build)

function(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "failed (${status}): ${command}")
    endif()
endfunction()
step(${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${WORK_DIR}/pkgconfig PKG_CONFIG_PATH=
     ${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset ${configure_preset} -B ${build})
step(${CMAKE_COMMAND} --build ${build} ${target_options})
string(TIMESTAMP built %s)
math(EXPR seconds "${built} - ${began}")
message(STATUS "The start build took ${seconds} s")

# The tests are left for `./course test`.
file(GLOB tests ${build}/bin/tst_*)
if(tests)
    message(FATAL_ERROR "the start build made tests: ${tests}")
endif()

step(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
foreach(file IN ITEMS bin/miradole bin/miradole-recorder libexec/miradole/miradole-audio
                      share/miradole/content/tamil.ico share/man/man1/miradole.1.gz
                      share/man/man1/miradole-recorder.1.gz share/doc/miradole/readme.htm
                      share/applications/org.miradole.miradole.desktop
                      share/icons/hicolor/scalable/apps/org.miradole.miradole.svg)
    if(NOT EXISTS ${WORK_DIR}/prefix/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# Removing an install by its manifest, as `xargs rm < install_manifest.txt` does,
# leaves no file behind: every file installed is in it.
file(STRINGS ${build}/install_manifest.txt manifest)
file(GLOB_RECURSE installed LIST_DIRECTORIES false ${WORK_DIR}/prefix/*)
list(REMOVE_ITEM installed ${manifest})
if(installed)
    message(FATAL_ERROR "installed but not in install_manifest.txt: ${installed}")
endif()

# The package target says what each package depends on, the course's own included,
# after CPack's line that one of them has no dependencies.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target package
                RESULT_VARIABLE status OUTPUT_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): the package target\n${said}")
endif()
foreach(line IN ITEMS "-- miradole depends on: miradole-data (= "
                      "-- miradole-data depends on no other package")
    string(FIND "${said}" "${line}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the package target did not say \"${line}\":\n${said}")
    endif()
endforeach()
foreach(deb IN ITEMS miradole_*_amd64.deb miradole-data_*_all.deb)
    file(GLOB made ${build}/${deb})
    if(NOT made)
        message(FATAL_ERROR "the package target made no ${deb}")
    endif()
endforeach()

# `./course test` after `./course start` configures the same tree with its own
# preset: the tests are to be back.
build_preset(default test_preset test_targets)
step(${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset ${test_preset} -B ${build})
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} -N OUTPUT_VARIABLE listed)
if(NOT listed MATCHES "Total Tests: [1-9]")
    message(FATAL_ERROR "no tests after configuring with ${test_preset}: ${listed}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
