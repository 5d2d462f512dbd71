# "cmake --install" of the native tree into a scratch prefix, and the installed tool, help page
# and frei0r source used from there.
add_test(NAME install_tree
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/install_tree.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-tree-test)
