# Installs the build into PREFIX, then builds and runs the delivered example
# with the installed famcalc-build alone, from a directory of its own: once
# as installed, once through a symbolic link to it in another directory.
file(REMOVE_RECURSE ${PREFIX} ${WORK})
file(MAKE_DIRECTORY ${WORK} ${WORK}/bin)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${errors}")
endif()
file(COPY ${EXAMPLES}/mobile.spec ${EXAMPLES}/mobile.queries DESTINATION ${WORK})
file(CREATE_LINK ${PREFIX}/bin/famcalc-build ${WORK}/bin/famcalc-build SYMBOLIC)
foreach(build_command ${PREFIX}/bin/famcalc-build ${WORK}/bin/famcalc-build)
  file(REMOVE ${WORK}/famcalc)
  execute_process(COMMAND ${build_command} mobile.spec mobile.queries
    WORKING_DIRECTORY ${WORK} ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed build (${build_command}) failed: ${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${WORK}/famcalc
    -DEXPECTED=${EXPECTED} -DACTUAL=${WORK}/actual.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/../../famcalc/RunAndCompare.cmake
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${build_command}: ${errors}")
  endif()
endforeach()
