# Builds famcalc with famcalc-build from a specification and a queries file,
# runs it and compares its standard output byte for byte with EXPECTED. With
# FAIL_REGEX set instead, the build must fail, leave no program behind and
# report on standard error what matches FAIL_REGEX.
#   cmake -DBUILD_SCRIPT=... -DFAMPARSE=... -DFAMGEN=... -DSOURCE=... -DCXX=...
#         -DCXXFLAGS=... -DSPEC=... -DQUERIES=... -DMODEL=... -DBITS=...
#         -DWORK=... (-DEXPECTED=... | -DFAIL_REGEX=...) -P Chain.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(program ${WORK}/famcalc)
set(build_command ${BUILD_SCRIPT} -m ${MODEL} -b ${BITS} -o ${program})
if(FAMPARSE)
  list(APPEND build_command --famparse ${FAMPARSE} --famgen ${FAMGEN}
    --source ${SOURCE})
endif()
list(APPEND build_command --cxx ${CXX} --cxxflags "${CXXFLAGS}" ${SPEC} ${QUERIES})

execute_process(COMMAND ${build_command}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE build_output ERROR_VARIABLE build_errors
  RESULT_VARIABLE build_status)

if(DEFINED FAIL_REGEX)
  if(build_status EQUAL 0)
    message(FATAL_ERROR "the build succeeded, expected it to fail")
  endif()
  if(NOT build_errors MATCHES "${FAIL_REGEX}")
    message(FATAL_ERROR "the build's errors do not match '${FAIL_REGEX}':\n${build_errors}")
  endif()
  if(EXISTS ${program})
    message(FATAL_ERROR "a failed build left ${program}")
  endif()
  return()
endif()

if(NOT build_status EQUAL 0)
  message(FATAL_ERROR "the build failed (${build_status}):\n${build_errors}")
endif()
if(NOT build_output STREQUAL "")
  message(FATAL_ERROR "the build wrote to standard output:\n${build_output}")
endif()
# Each build starts afresh: a second build of the same specification in the
# same place must succeed too (the generators only append).
if(TWICE)
  execute_process(COMMAND ${build_command} WORKING_DIRECTORY ${WORK}
    ERROR_VARIABLE build_errors RESULT_VARIABLE build_status)
  if(NOT build_status EQUAL 0)
    message(FATAL_ERROR "the second build failed:\n${build_errors}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program}
  -DEXPECTED=${EXPECTED} -DACTUAL=${WORK}/actual.txt
  -P ${CMAKE_CURRENT_LIST_DIR}/../../famcalc/RunAndCompare.cmake
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${errors}")
endif()
