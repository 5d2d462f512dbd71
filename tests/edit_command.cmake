# The command-line tool's "edit" command: what it refuses before it starts Wine
# (tests/Tools/edit_command.sh).
add_test(NAME vellumdrifter_edit
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/Tools/edit_command.sh $<TARGET_FILE:vellumdrifter>
    ${CMAKE_BINARY_DIR}/edit-command-test)
