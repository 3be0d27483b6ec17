# SPDX-FileCopyrightText: 2026 The Miradole developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The home that the tests with an audio server of their own run in: made empty
# before them (-DHOME=<folder> -DSTEP=make), and afterwards (-DSTEP=check) it must
# hold nothing that the server, its tools or the audio library write into a home.
if(STEP STREQUAL "make")
    file(REMOVE_RECURSE "${HOME}")
    file(MAKE_DIRECTORY "${HOME}")
    return()
endif()
set(written "")
foreach(place .config/pulse .pulse .pulse-cookie)
    if(EXISTS "${HOME}/${place}")
        list(APPEND written "${HOME}/${place}")
    endif()
endforeach()
if(written)
    message(FATAL_ERROR "the audio server's files were written into the home: ${written}")
endif()
