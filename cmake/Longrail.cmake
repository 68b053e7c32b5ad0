# longrail_library(NAME DEPS... [EXCLUDE SUBFOLDER...]): one library from every source below the
# calling folder, leaving out the subfolders named after EXCLUDE (each builds a library of its own;
# EXCLUDE comes last, as everything after it names a subfolder).
function(longrail_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
  # The game's libraries and the kits call each other, so a symbol can lead round the cycle more
  # than twice (a kit weapon reads the use ray, which calls the world pickup in the inventory): the
  # linker is given the cycle often enough to resolve any such chain.
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# longrail_tests(NAME DIR DEPS...): one test program from every test source below DIR, with the
# listener that resets class-wide state before each test.
function(longrail_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/ResetBetweenTests.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
