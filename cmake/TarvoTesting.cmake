# tarvo_add_test(<name> SOURCES ... [LIBS ...] [DATABASE] [QT] [LABELS ...])
#   Builds one GoogleTest executable and registers its tests with CTest.
#   DATABASE links the private PostgreSQL cluster fixture (tests/support).
#   QT runs the tests on Qt's offscreen platform.
find_package(GTest REQUIRED)
include(GoogleTest)

function(tarvo_add_test name)
  cmake_parse_arguments(T "DATABASE;QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tarvo_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  set(env ${TARVO_SANITIZER_TEST_ENV})
  if(T_DATABASE)
    target_link_libraries(${name} PRIVATE tarvo_test_pg)
    list(APPEND T_LABELS database)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(T_QT)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
    list(APPEND T_LABELS gui)
  endif()
  # One process per test binary: a database binary starts its cluster once for all its tests.
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${env}"
    LABELS "${T_LABELS}"
    TIMEOUT 900)
endfunction()
