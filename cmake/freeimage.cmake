# FreeImage.dll, the outside image library the programs load by name: scripts/setup builds it into
# the cache and names its folder in <cache>/wendric-update/freeimage.path (PROJECT_FREEIMAGE_DIR
# overrides it); that folder holds x86_64/FreeImage.dll and i686/FreeImage.dll.

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_freeimage_path_file "$ENV{XDG_CACHE_HOME}/wendric-update/freeimage.path")
else()
  set(_freeimage_path_file "$ENV{HOME}/.cache/wendric-update/freeimage.path")
endif()
set(PROJECT_FREEIMAGE_DIR "" CACHE PATH
    "Folder of the FreeImage.dll builds (empty: the one scripts/setup names)")

# project_freeimage_dll(TARGET DESTINATION SOURCE): a target that copies this architecture's
# FreeImage.dll into DESTINATION after checking that it exports every entry SOURCE declares
# ("_FreeImage_Name@n": decorated in the 32-bit DLL, undecorated in the 64-bit one). Without a
# built DLL it warns at configure time and copies nothing.
function(project_freeimage_dll target destination source)
  set(folder "${PROJECT_FREEIMAGE_DIR}")
  if(folder STREQUAL "" AND EXISTS "${_freeimage_path_file}")
    file(STRINGS "${_freeimage_path_file}" folder LIMIT_COUNT 1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_freeimage_path_file}")
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(arch i686)
    set(decorated ON)
  else()
    set(arch x86_64)
    set(decorated OFF)
  endif()
  set(dll "${folder}/${arch}/FreeImage.dll")
  if(folder STREQUAL "" OR NOT EXISTS "${dll}")
    message(WARNING "FreeImage.dll (${arch}) is not built: run scripts/setup.")
    # The x86-64 tests that load it then fail; the 32-bit build, whose only use of it is this
    # check, fails here.
    set(fail)
    if(decorated)
      set(fail COMMAND ${CMAKE_COMMAND} -E false)
    endif()
    add_custom_target(${target} COMMAND ${CMAKE_COMMAND} -E echo
                      "FreeImage.dll (${arch}) is not built: run scripts/setup" ${fail} VERBATIM)
    return()
  endif()
  add_custom_command(
    OUTPUT ${destination}/FreeImage.dll
    COMMAND ${CMAKE_COMMAND} -DDLL=${dll} -DSOURCE=${source} -DDECORATED=${decorated}
            -DOBJDUMP=${CMAKE_OBJDUMP} -P ${PROJECT_SOURCE_DIR}/cmake/check-dll-exports.cmake
    COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${destination}/FreeImage.dll
    DEPENDS ${dll} ${source} ${PROJECT_SOURCE_DIR}/cmake/check-dll-exports.cmake
    COMMENT "FreeImage.dll (${arch}): entries checked, copied"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${destination}/FreeImage.dll)
endfunction()
