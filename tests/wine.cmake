# The Wine tests of the plug-in: the DLL built by the win32 preset, loaded by vdhost.exe
# under Wine, its frames compared byte for byte with the native build's, its export,
# imports and resources checked. Without a plug-in build they skip, saying why (with CI=true
# they fail: tests/wine/wine-test.sh).
set(VD_WIN32_DIR ${CMAKE_SOURCE_DIR}/build/win32/bin CACHE PATH
  "Folder of the plug-in build (Vellumdrifter.dll, vdhost.exe, PREMINFO.dll) that the Wine tests load")
set(VD_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
find_program(VD_WINE_PROGRAM wine)
find_program(VD_MINGW_OBJDUMP i686-w64-mingw32-objdump)
if(NOT EXISTS ${VD_WIN32_DIR}/Vellumdrifter.dll)
  message(STATUS "Wine tests: no plug-in in ${VD_WIN32_DIR} yet; they skip until the win32 preset is built")
endif()

file(GLOB VD_WINE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wine/*.cpp)
add_executable(vd_wine_tests ${VD_WINE_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/TestSupport.cpp)
target_include_directories(vd_wine_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/wine)
target_link_libraries(vd_wine_tests PRIVATE vdcore GTest::gtest GTest::gtest_main)
target_compile_definitions(vd_wine_tests PRIVATE
  VD_BINARY_DIR="${CMAKE_BINARY_DIR}"
  VD_WIN32_DIR="${VD_WIN32_DIR}"
  VD_WINEPREFIX="${VD_WINEPREFIX}"
  VD_WINE="$<$<BOOL:${VD_WINE_PROGRAM}>:${VD_WINE_PROGRAM}>"
  VD_OBJDUMP="$<$<BOOL:${VD_MINGW_OBJDUMP}>:${VD_MINGW_OBJDUMP}>")

add_test(NAME WinePrefix COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/wine/make-prefix.sh ${VD_WINEPREFIX})
set_tests_properties(WinePrefix PROPERTIES FIXTURES_SETUP wineprefix RESOURCE_LOCK wineprefix
  LABELS wine SKIP_RETURN_CODE 77 TIMEOUT 300)
# Once the tests of the prefix are done, its Wine server goes and takes its socket folder along.
add_test(NAME WinePrefixEnd COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/wine/end-prefix.sh ${VD_WINEPREFIX})
set_tests_properties(WinePrefixEnd PROPERTIES FIXTURES_CLEANUP wineprefix RESOURCE_LOCK wineprefix
  LABELS wine TIMEOUT 60)
# One prefix, one settings file: the Wine tests run one at a time (beside the unit tests).
gtest_discover_tests(vd_wine_tests TEST_PREFIX "Wine."
  DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS wine RESOURCE_LOCK wineprefix FIXTURES_REQUIRED wineprefix TIMEOUT 120
             SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
