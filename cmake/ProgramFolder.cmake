# The program folder: Stick Pad, its two shared libraries, its three control
# libraries, the push-pin icon files and the help file in one folder of their
# own, which is where the program also keeps its notes and stickpad.ini.
#
# Every file finds the libraries it needs beside itself (RUNPATH $ORIGIN), so
# the folder works wherever it is copied. Installing copies only these files
# (the component "stickpad"): it never removes anything, so notes (files named
# by digits) and stickpad.ini already in the folder stay as they are.
#
#   cmake --install build                 into CMAKE_INSTALL_PREFIX, by default
#                                         ~/.local/share/stickpad (the notes are
#                                         written there, so a folder its user
#                                         cannot write would not do)
#   cmake --build build --target stickpad_app
#                                         builds only what the program needs and
#                                         refreshes STICKPAD_APP_DIR (app/ in the
#                                         checkout by default)

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local/share/stickpad"
      CACHE PATH "The program folder that cmake --install fills" FORCE)
endif()
set(STICKPAD_APP_DIR "${PROJECT_SOURCE_DIR}/app"
    CACHE PATH "The program folder that the target stickpad_app refreshes")

set(stickpad_folder_libraries engine platform rowpick msgtap threed)
set_target_properties(stickpad ${stickpad_folder_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS stickpad RUNTIME DESTINATION . COMPONENT stickpad)
install(TARGETS ${stickpad_folder_libraries} LIBRARY DESTINATION . COMPONENT stickpad)
install(FILES ${CMAKE_BINARY_DIR}/bin/tackin.ico ${CMAKE_BINARY_DIR}/bin/tackout.ico
              ${CMAKE_BINARY_DIR}/bin/stickpad.hlp
        DESTINATION . COMPONENT stickpad)

# The start command's target: the program and what it loads, nothing else,
# installed into the checkout's own program folder.
add_custom_target(stickpad_app
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${STICKPAD_APP_DIR} --component stickpad
  COMMENT "Refreshing the program folder ${STICKPAD_APP_DIR}"
  VERBATIM)
add_dependencies(stickpad_app stickpad stickpad_data ${stickpad_folder_libraries})
