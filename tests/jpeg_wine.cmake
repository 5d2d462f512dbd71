# QuillJpeg.dll under Wine: the win32 build's quilljpeg_check.exe decodes the JPEG seed files
# (and a larger picture) through the DLL; every answer must equal the native library's, and
# without the DLL the read must fail with 3 (QuillJpeg/check/check_wine.sh). Skips when
# there is no win32 build. Shares the Wine tests' prefix (tests/wine.cmake).
set(VD_WIN32_DIR ${CMAKE_SOURCE_DIR}/build/win32/bin CACHE PATH
  "Folder of the plug-in build (Vellumdrifter.dll, vdhost.exe, PREMINFO.dll) that the Wine tests load")
add_test(NAME JpegDllUnderWine
  COMMAND bash ${CMAKE_SOURCE_DIR}/QuillJpeg/check/check_wine.sh $<TARGET_FILE:quilljpeg_check>
    ${VD_WIN32_DIR} ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/jpeg-wine)
set_tests_properties(JpegDllUnderWine PROPERTIES LABELS wine SKIP_RETURN_CODE 77 TIMEOUT 300
  RESOURCE_LOCK wineprefix FIXTURES_REQUIRED wineprefix)
