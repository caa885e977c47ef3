# A room is one folder of src/ built as one static library from every source
# file in it. Files are globbed so that adding a file needs no edit here.
# EXTRA_DIRS are subfolders that belong to the room in this build (the
# drawing technology of gfx, say).
function(pv_room target dir)
  cmake_parse_arguments(ROOM "" "" "DEPS;PRIVATE_DEPS;EXTRA_DIRS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(extra IN LISTS ROOM_EXTRA_DIRS)
    file(GLOB extra_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${extra}/*.cpp)
    list(APPEND sources ${extra_sources})
  endforeach()
  # Headers are named from src/ (room/File.h), but a room's include root
  # holds its own folder only: a room sees its headers and, through DEPS,
  # those of the rooms below it, so an include that points up fails to build.
  set(include_root ${CMAKE_BINARY_DIR}/rooms/${target})
  get_filename_component(room_parent ${include_root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${room_parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${include_root}/${dir} SYMBOLIC)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${include_root})
    target_link_libraries(${target} PUBLIC ${ROOM_DEPS} PRIVATE ${ROOM_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_root})
    target_link_libraries(${target} INTERFACE ${ROOM_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest. A test
# that takes longer than TIMEOUT seconds (120 unless given) counts as hung.
function(pv_test_room name dir)
  cmake_parse_arguments(T "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
