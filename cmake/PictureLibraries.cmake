# The picture libraries behind the PNG reader and the TIFF reader's library path, as one
# interface target: Debian's libpng, zlib and libtiff natively; for the plug-in the same
# libraries built for i686 by scripts/setup.sh and linked in statically, so the DLL still
# needs nothing beyond the system at run time.
add_library(vd_picture_libraries INTERFACE)
if(VD_BACKEND STREQUAL native)
  find_package(PNG REQUIRED)
  find_package(TIFF REQUIRED)
  target_link_libraries(vd_picture_libraries INTERFACE PNG::PNG TIFF::TIFF)
else()
  set(VD_IMAGING_I686 ${CMAKE_SOURCE_DIR}/build/third_party/imaging-i686 CACHE PATH
    "zlib, libpng and libtiff built for i686 by scripts/setup.sh")
  foreach(lib tiff png z)
    if(NOT EXISTS ${VD_IMAGING_I686}/lib/lib${lib}.a)
      message(FATAL_ERROR "No i686 lib${lib} in ${VD_IMAGING_I686}: run scripts/setup.sh")
    endif()
  endforeach()
  target_include_directories(vd_picture_libraries SYSTEM INTERFACE ${VD_IMAGING_I686}/include)
  # libtiff needs libpng's zlib too: the order is that of their dependencies.
  target_link_libraries(vd_picture_libraries INTERFACE
    ${VD_IMAGING_I686}/lib/libtiff.a ${VD_IMAGING_I686}/lib/libpng.a ${VD_IMAGING_I686}/lib/libz.a)
endif()
