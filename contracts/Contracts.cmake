# Contract units are generated at build time from their data files
# (tools/contractgen/README.md); a folder calls orbelan_contract_units().

if(NOT TARGET contractgen)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/contractgen ${CMAKE_BINARY_DIR}/tools/contractgen)
endif()

# orbelan_contract_units(TARGET [SOURCES hand-written...]): a static library of
# every <unit>.contract below the current folder, plus the sources given.
function(orbelan_contract_units target)
  cmake_parse_arguments(C "" "" "SOURCES" ${ARGN})
  file(GLOB_RECURSE units CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.contract)
  file(GLOB_RECURSE includes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.types)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(sources ${C_SOURCES})
  foreach(file IN LISTS units)
    get_filename_component(unit ${file} NAME_WE)
    file(STRINGS ${file} head REGEX "^unit " LIMIT_COUNT 1)
    set(parts 1)
    if(head MATCHES "parts=([0-9]+)")
      set(parts ${CMAKE_MATCH_1})
    endif()
    set(outputs ${out}/${unit}.h ${out}/${unit}_register.cpp)
    math(EXPR last "${parts} - 1")
    foreach(i RANGE ${last})
      list(APPEND outputs ${out}/${unit}_types${i}.cpp)
    endforeach()
    add_custom_command(OUTPUT ${outputs}
      COMMAND contractgen generate ${file} ${out}
      DEPENDS contractgen ${file} ${includes}
      COMMENT "Generating contract unit ${unit}" VERBATIM)
    list(APPEND sources ${outputs})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ORBELAN_CONTRACT_FILES ${units} ${includes})
  if(sources)
    add_library(${target} STATIC ${sources})
    # Library parts do not link one another (each goes whole into the
    # library); tests link what they use.
    target_link_libraries(${target} PUBLIC Qt6::Core)
    target_include_directories(${target} PUBLIC ${out})
    # Generated registration tables: under the sanitizers, optimising them
    # costs minutes and a gigabyte per file and finds nothing more.
    if(ORBELAN_SANITIZE)
      target_compile_options(${target} PRIVATE -O0 -g1)
    endif()
    add_dependencies(${target} orbelan_soap orbelan_frame_settings)
    set_property(GLOBAL APPEND PROPERTY ORBELAN_CONTRACT_TARGETS ${target})
    orbelan_library_part(${target})
  endif()
endfunction()

# orbelan_contract_loader(TARGET): the load-order table and the driver that
# initializes every unit when the library is loaded. Called last; the global
# property ORBELAN_CONTRACT_LINK then lists what a test links, in link order.
function(orbelan_contract_loader target)
  get_property(files GLOBAL PROPERTY ORBELAN_CONTRACT_FILES)
  get_property(targets GLOBAL PROPERTY ORBELAN_CONTRACT_TARGETS)
  set(units ${files})
  list(FILTER units INCLUDE REGEX "\\.contract$")
  set(order ${CMAKE_SOURCE_DIR}/contracts/LoadOrder.units)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/generated/ContractUnits.cpp)
  add_custom_command(OUTPUT ${table}
    COMMAND contractgen loadorder ${order} ${table} ${units}
    DEPENDS contractgen ${order} ${files}
    COMMENT "Generating the contract load order" VERBATIM)
  add_library(${target} STATIC ${table}
    ${CMAKE_SOURCE_DIR}/contracts/ContractUnits.h ${CMAKE_SOURCE_DIR}/contracts/LoadDriver.cpp)
  target_link_libraries(${target} PUBLIC Qt6::Core)
  set_property(GLOBAL PROPERTY ORBELAN_CONTRACT_LINK ${target} ${targets} orbelan_soap orbelan_frame_settings)
  orbelan_library_part(${target})
endfunction()
