# SPDX-License-Identifier: MIT
# The release, as one graph that the generator runs with the jobs that its
# caller gives it (cmake --build -j), reprotest's shape:
#
#   source ── rebuilt/<workflow>: the workflow built and packed in the
#             │   varied world (cmake/vary), from the source tarball
#             └── checked/<workflow>: the same workflow, its checks judged,
#                 once every workflow is rebuilt
#   same/<workflow>: every file that both made, byte for byte
#   record, SHA256SUMS, signature, README's table: then build/release/
#
# Each step is one call of cmake/release, which says what it does. A
# workflow is a preset, or preset:CPU; each runs with one job of its own, as
# the generator's job slots are not handed to a nested build. A step that
# fails stops the release in the generator's way (what runs may finish),
# with its log. Every step runs each time the release is built: its first,
# the source, is never up to date.
set(ASCII_CHART_RELEASE_DIR "${PROJECT_BINARY_DIR}/release" CACHE PATH "Where the release goes")
include(${PROJECT_SOURCE_DIR}/cmake/linux-cpus.cmake)
# The longest first, as the generator starts ready steps in the order they
# are defined, so that no core waits at the end: the page's browsers
# (wasi), the CPUs whose unit tests run, Windows and DOS under their
# emulators, then the rest.
set(workflows wasi)
set(others "")
linux_cpu_names(cpus)
foreach(cpu IN LISTS cpus)
    linux_cpu(${cpu})
    if(cpu_unit STREQUAL "unit")
        list(APPEND workflows linux:${cpu})
    else()
        list(APPEND others linux:${cpu})
    endif()
    if("deb" IN_LIST cpu_packages)
        list(APPEND others package:${cpu})
    endif()
endforeach()
list(APPEND workflows windows:x86_64 windows:i686 dos ${others})

set(work ${PROJECT_BINARY_DIR}/work)
set(release ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            bash ${PROJECT_SOURCE_DIR}/cmake/release)
# release_step(<step> <arguments> DEPENDS <stamp>...): the step as a
# command of the graph, whose stamp, step_stamp, is made when it passes.
# The generator starts ready steps in the order of their stamps' names,
# which begin with the order in which they are added here.
set(stamps ${PROJECT_BINARY_DIR}/stamps)
set(order 100)
function(release_step step)
    cmake_parse_arguments(PARSE_ARGV 1 step "" "COMMENT" "ARGUMENTS;DEPENDS")
    math(EXPR order "${order} + 1")
    set(order ${order} PARENT_SCOPE)
    string(REGEX REPLACE "[^A-Za-z0-9_.-]+" "-" name "${step_COMMENT}")
    set(stamp ${stamps}/${order}-${name})
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${release} ${step} ${work} ${PROJECT_VERSION} ${step_ARGUMENTS}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${step_DEPENDS} COMMENT "${step_COMMENT}" VERBATIM)
    set(step_stamp ${stamp} PARENT_SCOPE)
endfunction()

# Never up to date, as it also makes a name that no step makes.
set(always ${stamps}/always)
set_source_files_properties(${always} PROPERTIES SYMBOLIC TRUE)
add_custom_command(OUTPUT ${stamps}/100-source ${always}
    COMMAND ${release} source ${work} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamps}/100-source
    COMMENT "source" VERBATIM)
set(source ${stamps}/100-source)
# The checked source tarball alone, and what the release would refuse.
add_custom_target(source-tarball DEPENDS ${source})
# Every workflow is built, in the varied world, before any is checked, so
# that a download that does not build stops the release before its long
# checks run.
set(rebuilt "")
foreach(workflow IN LISTS workflows)
    release_step(rebuilt ARGUMENTS ${workflow} COMMENT rebuilt/${workflow} DEPENDS ${source})
    list(APPEND rebuilt ${step_stamp})
endforeach()
set(compared "")
foreach(workflow rebuilt_stamp IN ZIP_LISTS workflows rebuilt)
    release_step(checked ARGUMENTS ${workflow} COMMENT checked/${workflow} DEPENDS ${rebuilt})
    release_step(same ARGUMENTS ${workflow} COMMENT same/${workflow} DEPENDS ${step_stamp} ${rebuilt_stamp})
    list(APPEND compared ${step_stamp})
endforeach()
release_step(record ARGUMENTS ${workflows} COMMENT "the build record" DEPENDS ${compared})
release_step(sums COMMENT "SHA256SUMS" DEPENDS ${step_stamp})
release_step(sign COMMENT "the signature" DEPENDS ${step_stamp})
release_step(publish ARGUMENTS ${ASCII_CHART_RELEASE_DIR} COMMENT "README's table, then the release"
             DEPENDS ${step_stamp})
add_custom_target(release ALL DEPENDS ${step_stamp})
