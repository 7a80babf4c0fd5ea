# Runs PROGRAM (no arguments) and compares its standard output byte for byte
# with EXPECTED; the program must exit with status 0 and write nothing to
# standard error.
#   cmake -DPROGRAM=... -DEXPECTED=... -DACTUAL=... -P RunAndCompare.cmake

execute_process(COMMAND ${PROGRAM}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with '${status}': ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote to standard error: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED}
  RESULT_VARIABLE different)
if(different)
  file(READ ${ACTUAL} actual)
  message(FATAL_ERROR "standard output differs from ${EXPECTED}:\n${actual}")
endif()
