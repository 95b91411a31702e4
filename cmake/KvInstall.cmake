# Installing the programs. Each executable goes into one program folder with the shipped
# resources beside it, where it looks for them, and a link in the folder of commands lets the
# desktop entry and the shell start it by name. The librarian finds the editor beside its own
# executable there. The build tree lays them out the same way: both executables at its top,
# beside its resources folder, so that a program started from the build tree finds the other.
include(GNUInstallDirs)
set(KV_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/kv)

# kv_install_program(<target>): the executable into the program folder, its link into bin.
function(kv_install_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${KV_PROGRAM_DIR})
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  file(RELATIVE_PATH relative ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KV_PROGRAM_DIR}/${name})
  set(link ${CMAKE_CURRENT_BINARY_DIR}/installed-links/${name})
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed-links)
  file(CREATE_LINK ${relative} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The install test builds what it installs.
  set_property(GLOBAL APPEND PROPERTY KV_INSTALLED_PROGRAMS ${target})
endfunction()
