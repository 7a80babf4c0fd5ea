# Third-party libraries, each found with a message that names the Debian
# package to install when it is missing.

find_path(UTF8PROC_INCLUDE_DIR utf8proc.h)
find_library(UTF8PROC_LIBRARY utf8proc)
if(NOT UTF8PROC_INCLUDE_DIR OR NOT UTF8PROC_LIBRARY)
  message(FATAL_ERROR "utf8proc not found: install Debian's libutf8proc-dev")
endif()
add_library(fam::utf8proc UNKNOWN IMPORTED)
set_target_properties(fam::utf8proc PROPERTIES
  IMPORTED_LOCATION "${UTF8PROC_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${UTF8PROC_INCLUDE_DIR}")

find_path(BUDDY_INCLUDE_DIR bdd.h)
find_library(BUDDY_LIBRARY bdd)
if(NOT BUDDY_INCLUDE_DIR OR NOT BUDDY_LIBRARY)
  message(FATAL_ERROR "BuDDy not found: install Debian's libbdd-dev")
endif()
add_library(fam::buddy UNKNOWN IMPORTED)
set_target_properties(fam::buddy PROPERTIES
  IMPORTED_LOCATION "${BUDDY_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${BUDDY_INCLUDE_DIR}")

if(FAM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FAM_BUILD_BENCH)
  find_package(benchmark QUIET)
endif()
