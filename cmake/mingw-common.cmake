# Shared body of the mingw-w64 cross toolchains. The including file sets MINGW_TRIPLET
# and MINGW_PROCESSOR before including this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_PROCESSOR})

set(CMAKE_C_COMPILER   ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Text in code is the product's code page at run time.
set(CMAKE_C_FLAGS_INIT   "-fexec-charset=CP1252")
set(CMAKE_CXX_FLAGS_INIT "-fexec-charset=CP1252")
# Resource scripts are UTF-8; their texts reach the program as code page 1252.
set(CMAKE_RC_FLAGS_INIT  "-c 65001")
# Every program stands alone: no mingw runtime DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
