# Helpers shared by every module and test folder.
set(GRAPPLE_WARNINGS -Wall -Wextra -Wpedantic)

# Where the two targets differ, a file is named for its platform: `*_desktop.cpp` is built only
# on the desktop, `*_web.cpp` only in the browser build.
if(EMSCRIPTEN)
  set(GRAPPLE_OTHER_PLATFORM_SOURCES "_desktop\\.cpp$")
else()
  set(GRAPPLE_OTHER_PLATFORM_SOURCES "_web\\.cpp$")
endif()

# grapple_module(<name> DEPS <targets...>): a static library of every .cpp in the calling folder
# (recursively), less the sub-folders that are modules of their own (have a CMakeLists.txt) and
# the other platform's files. Modules are small so a broken file in one never stops another from
# building.
function(grapple_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "${GRAPPLE_OTHER_PLATFORM_SOURCES}")
  file(GLOB_RECURSE nested_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested ${nested_lists})
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${GRAPPLE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# grapple_test(<name> DEPS <targets...>): one GoogleTest program of every .cpp in the calling folder.
function(grapple_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder whose first test is still being written
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${GRAPPLE_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GRAPPLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt.
function(grapple_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
