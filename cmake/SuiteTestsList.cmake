# Lists a GoogleTest executable's tests and writes its ctest tests, one per suite (one per test for the
# suites matching WF_SUITES_EACH_TEST): included by the include file wf_discover_suites writes
# (cmake/SuiteTests.cmake), when ctest runs and the executable is newer than the list.
execute_process(
  COMMAND "${WF_SUITES_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed
  TIMEOUT 60)
if(NOT listed EQUAL 0)
  # A broken executable is one failing test, with why, rather than no tests at all.
  string(REPLACE "\n" " " listing_errors "${listing_errors}")
  file(WRITE "${WF_SUITES_TESTS_FILE}"
       "add_test([==[${WF_SUITES_TARGET}_LISTING_FAILED]==] [==[${WF_SUITES_EXECUTABLE}]==] --gtest_list_tests)\n")
  message(WARNING "${WF_SUITES_TARGET} --gtest_list_tests failed (${listed}): ${listing_errors}")
  return()
endif()

set(lines "")
set(suite "")
set(suite_listed FALSE)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
foreach(line IN LISTS listing)
  # "Suite." or "Prefix/Suite/0.  # TypeParam = int"; then "  Test" or "  Test/0  # GetParam() = 1".
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    set(suite_listed FALSE)
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    set(test "${CMAKE_MATCH_1}")
    if(test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    if(NOT WF_SUITES_EACH_TEST STREQUAL "" AND suite MATCHES "${WF_SUITES_EACH_TEST}")
      set(name "${suite}.${test}")
      set(filter "${suite}.${test}")
    elseif(suite_listed)
      continue()
    else()
      set(suite_listed TRUE)
      set(name "${suite}")
      set(filter "${suite}.*")
    endif()
    string(APPEND lines "add_test([==[${name}]==] [==[${WF_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
    set(properties "")
    if(NOT WF_SUITES_ENVIRONMENT STREQUAL "")
      string(APPEND properties " ENVIRONMENT [==[${WF_SUITES_ENVIRONMENT}]==]")
    endif()
    if(filter STREQUAL name)
      # The long tests start first (without the times of an earlier run, ctest goes by this cost), so
      # that the short ones fill the cores beside them instead of waiting for them at the end.
      string(APPEND properties " COST 1000")
    endif()
    if(NOT properties STREQUAL "")
      string(APPEND lines "set_tests_properties([==[${name}]==] PROPERTIES${properties})\n")
    endif()
  endif()
endforeach()
file(WRITE "${WF_SUITES_TESTS_FILE}" "${lines}")
