# One line declares a room, its tests or a benchmark: the sources are the .cpp files of its folders.

include(GoogleTest)

# Sets OUT to the sources of each folder given (not of its subfolders).
function(vantrel_sources out)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vantrel_library(NAME STATIC|SHARED|OBJECT FOLDERS ... [PUBLIC ...] [PRIVATE ...])
function(vantrel_library name kind)
  cmake_parse_arguments(arg "" "" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  vantrel_sources(sources ${arg_FOLDERS})
  add_library(${name} ${kind} ${sources})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# vantrel_test(NAME FOLDERS ... LINK ... [QT | OWN_MAIN]); with QT the tests run inside a QApplication, with
# OWN_MAIN one of the sources has the main.
function(vantrel_test name)
  cmake_parse_arguments(arg "QT;OWN_MAIN" "" "FOLDERS;LINK" ${ARGN})
  vantrel_sources(sources ${arg_FOLDERS})
  add_executable(${name} ${sources})
  if(arg_QT)
    set(main test_qt_main)
  elseif(NOT arg_OWN_MAIN)
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LINK} test_support GTest::gmock ${main})
  gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# vantrel_benchmark(NAME LINK ...) builds NAME.cpp, which brings its own main.
function(vantrel_benchmark name)
  cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LINK} benchmark::benchmark)
endfunction()
