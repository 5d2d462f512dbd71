# "cmake --install" of the native tree into a scratch prefix, and the installed tool, help page
# and frei0r source used from there (the source only outside the sanitizer tree: ffmpeg is not
# built with the sanitizers' runtime).
if(VD_SANITIZE)
  set(VD_INSTALL_CHECK_FREI0R no)
else()
  set(VD_INSTALL_CHECK_FREI0R yes)
endif()
add_test(NAME install_tree
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/install_tree.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-tree-test
    ${VD_INSTALL_CHECK_FREI0R})
