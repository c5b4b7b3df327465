# wf_discover_suites(<target> [EACH_TEST <regex>] [ENVIRONMENT <var=value>...]): the GoogleTest executable's
# tests as ctest tests, one per test suite: each ctest test is a process of its own, and under the
# sanitizers a process's start-up (relocating and registering a test executable's globals, the leak check
# at its exit) costs about a second, far more than most tests. The suites matching EACH_TEST (those whose
# tests each run the game in a child process, for seconds) get one ctest test per test, so that ctest can
# spread them over the cores. Tests of one suite sharing a process is what the shuffled runs
# (scripts/shuffle.sh) check every test for.
#
# The tests are listed when ctest runs (as gtest_discover_tests' PRE_TEST mode does), so a one-line change
# relinks without running the executable. A failing ctest test's output names the failing test; run one
# test by itself with the executable's --gtest_filter.
function(wf_discover_suites target)
  cmake_parse_arguments(S "" "EACH_TEST" "ENVIRONMENT" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  set(include_file "${base}_include.cmake")
  set(tests_file "${base}_tests.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(WF_SUITES_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(WF_SUITES_TARGET [==[${target}]==])
set(WF_SUITES_EACH_TEST [==[${S_EACH_TEST}]==])
set(WF_SUITES_ENVIRONMENT [==[${S_ENVIRONMENT}]==])
set(WF_SUITES_TESTS_FILE [==[${tests_file}]==])
if(EXISTS \"\${WF_SUITES_EXECUTABLE}\")
  if(NOT EXISTS \"\${WF_SUITES_TESTS_FILE}\" OR
     NOT \"\${WF_SUITES_TESTS_FILE}\" IS_NEWER_THAN \"\${WF_SUITES_EXECUTABLE}\" OR
     NOT \"\${WF_SUITES_TESTS_FILE}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"\${WF_SUITES_TESTS_FILE}\" IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/SuiteTestsList.cmake]==])
    include([==[${CMAKE_SOURCE_DIR}/cmake/SuiteTestsList.cmake]==])
  endif()
  include(\"\${WF_SUITES_TESTS_FILE}\")
else()
  add_test(\${WF_SUITES_TARGET}_NOT_BUILT \${WF_SUITES_TARGET}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
