# 32-bit Windows build: the field platform. Built, not run (these machines run no 32-bit programs).
set(MINGW_TRIPLET i686-w64-mingw32)
set(MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
