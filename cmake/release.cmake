# SPDX-License-Identifier: MIT
# The release, as one graph that the generator runs with the jobs that its
# caller gives it (cmake --build -j), reprotest's shape. Each step is a
# target, whose command, as build.ninja holds it, is what runs:
#
#   source ─┬─ varied ── rebuilt-<download>: its workflow built and packed
#           │                │   again in the varied world (cmake/vary)
#           └────────── checked-<download>: its workflow, every check judged
#                            │
#           <download>: the two made the same files, byte for byte
#   every <download> ── record ── sums ── signature ── release
#
# A download's target, linux-x86_64 say, makes, checks, rebuilds and
# compares that download alone, from the source tarball, as the release
# does. Each workflow runs with one job of its own, as the generator's job
# slots are not handed to a nested build; each step's log is in work/logs/,
# printed whole when it fails (cmake/release-step), which stops the release
# in the generator's way (what runs may finish). Every step runs each time
# the release is built: its first, the source, is never up to date.
set(ASCII_CHART_RELEASE_DIR "${PROJECT_BINARY_DIR}/release" CACHE PATH "Where the release goes")
# The downloads' workflows, in the order of their first rows in
# downloads.cmake, each its preset and CPU. The generator starts the steps
# that are ready in the order in which they are added below, which is this
# list's, each kind of step after the one before: so no check starts while
# a second build, in the varied world, waits to start, and a download that
# does not build stops the release before most checks begin.
include(${PROJECT_SOURCE_DIR}/cmake/downloads.cmake)
set(workflows "")
foreach(row IN LISTS downloads)
    download_row("${row}")
    if(NOT row_workflow IN_LIST workflows)
        list(APPEND workflows ${row_workflow})
        set(${row_workflow}_preset ${row_preset})
        set(${row_workflow}_cpu ${row_cpu})
    endif()
endforeach()

set(work ${PROJECT_BINARY_DIR}/work)
set(logs ${work}/logs)
set(steps ${PROJECT_BINARY_DIR}/steps)
set(name ascii-chart-${PROJECT_VERSION})
set(tarball ${work}/source/${name}.tar.gz)
set(tree ${work}/tree/${name})
set(varied ${work}/varied)
set(cmake_dir ${PROJECT_SOURCE_DIR}/cmake)
# A nested build takes no jobs from a make that runs the graph, and every
# time stamp is the one that the source tarball gives its files.
set(clean_env ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
              --unset=SOURCE_DATE_EPOCH)
set(step bash ${cmake_dir}/release-step)

# Never up to date, as it also makes a name that no step makes.
set_source_files_properties(${steps}/always PROPERTIES SYMBOLIC TRUE)
add_custom_command(OUTPUT ${steps}/source ${steps}/always
    COMMAND ${clean_env} bash ${cmake_dir}/release-source ${PROJECT_SOURCE_DIR} ${work} ${PROJECT_VERSION}
    COMMAND ${CMAKE_COMMAND} -E touch ${steps}/source
    COMMENT "source" VERBATIM)
# The checked source tarball alone, and what the release would refuse.
add_custom_target(source-tarball DEPENDS ${steps}/source)
add_custom_command(OUTPUT ${steps}/varied
    COMMAND ${clean_env} bash ${cmake_dir}/vary prepare ${varied} ${tarball}
    COMMAND ${CMAKE_COMMAND} -E touch ${steps}/varied
    DEPENDS ${steps}/source COMMENT "the varied world" VERBATIM)

# The workflow's environment: its CPU, where it packs, one job of its own.
macro(workflow_env download packed)
    if(${download}_cpu)
        set(cpu_env CPU=${${download}_cpu})
    else()
        set(cpu_env --unset=CPU)
    endif()
    set(workflow_env ${cpu_env} ASCII_CHART_PACKAGE_DIR=${packed} CMAKE_BUILD_PARALLEL_LEVEL=1)
endmacro()

# Each download's second build, without its checks, which the first runs,
# on half of the CPUs: the halves alternate down the list, so that the
# builds that start together take both.
set(half 0)
foreach(download IN LISTS workflows)
    workflow_env(${download} ${varied}/packed/${download})
    add_custom_command(OUTPUT ${steps}/rebuilt-${download}
        COMMAND ${clean_env} ${step} ${logs}/rebuilt-${download}.log
                bash ${cmake_dir}/vary run ${varied} ${download} ${half} env ${workflow_env}
                sh -c "cmake --preset \"$1\" -DBUILD_TESTING=OFF && cmake --build --preset \"$1\""
                sh ${${download}_preset}
        COMMAND ${CMAKE_COMMAND} -E touch ${steps}/rebuilt-${download}
        DEPENDS ${steps}/varied COMMENT "rebuilt-${download}" VERBATIM)
    add_custom_target(rebuilt-${download} DEPENDS ${steps}/rebuilt-${download})
    math(EXPR half "1 - ${half}")
endforeach()
# Each download's workflow in the unpacked tree, every check of it judged
# (a check that cannot run fails: tests/lib.sh's skip), once its second
# build has passed.
foreach(download IN LISTS workflows)
    workflow_env(${download} ${work}/checked/${download})
    add_custom_command(OUTPUT ${steps}/checked-${download}
        COMMAND ${clean_env} ${workflow_env} ASCII_CHART_RELEASE_CHECK=1
                ${step} ${logs}/checked-${download}.log cmake --workflow --preset ${${download}_preset}
        COMMAND ${CMAKE_COMMAND} -E touch ${steps}/checked-${download}
        DEPENDS ${steps}/rebuilt-${download} WORKING_DIRECTORY ${tree}
        COMMENT "checked-${download}" VERBATIM)
    add_custom_target(checked-${download} DEPENDS ${steps}/checked-${download})
endforeach()
set(compared "")
foreach(download IN LISTS workflows)
    add_custom_command(OUTPUT ${steps}/same-${download}
        COMMAND ${step} ${logs}/same-${download}.log
                bash ${cmake_dir}/compare-builds ${work}/checked/${download} ${varied}/packed/${download}
        COMMAND ${CMAKE_COMMAND} -E touch ${steps}/same-${download}
        DEPENDS ${steps}/checked-${download} COMMENT "same-${download}" VERBATIM)
    add_custom_target(${download} DEPENDS ${steps}/same-${download})
    list(APPEND compared ${steps}/same-${download})
endforeach()

set(out ${work}/out)
add_custom_command(OUTPUT ${steps}/record
    COMMAND ${step} ${logs}/record.log
            bash ${cmake_dir}/release-record ${PROJECT_VERSION} ${tarball} ${tree} ${work}/checked ${out} ${workflows}
    COMMAND ${CMAKE_COMMAND} -E touch ${steps}/record
    DEPENDS ${compared} COMMENT "the build record" VERBATIM)
add_custom_command(OUTPUT ${steps}/sums
    COMMAND ${step} ${logs}/sums.log bash ${cmake_dir}/release-sums ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${steps}/sums
    DEPENDS ${steps}/record COMMENT "SHA256SUMS" VERBATIM)
# Signed where ASCII_CHART_GPG_KEY names a key, which the source step
# checked before anything was built.
add_custom_command(OUTPUT ${steps}/signature
    COMMAND bash ${cmake_dir}/release-sign ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${steps}/signature
    DEPENDS ${steps}/sums COMMENT "the signature" VERBATIM)
add_custom_target(release ALL
    COMMAND bash ${cmake_dir}/release-publish ${tree}/README.md ${out} ${PROJECT_VERSION}
            ${ASCII_CHART_RELEASE_DIR}
    DEPENDS ${steps}/signature COMMENT "README's table, then the release" VERBATIM)
