# The program folder: Stick Pad, its two shared libraries, its three control
# libraries, the push-pin icon files and the help file in one folder of their
# own, which is where the program also keeps its notes and stickpad.ini.
#
# Every file finds the libraries it needs beside itself (RUNPATH $ORIGIN), so
# the folder works wherever it is copied. Installing copies only these files
# (the component "stickpad"): it never removes anything, so notes (files named
# by digits) and stickpad.ini already in the folder stay as they are.
#
#   cmake --install build                 into CMAKE_INSTALL_PREFIX (and the
#                                         launcher beside it, see below), by default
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

# The launcher (the component "launcher", part of a plain cmake --install): a
# desktop entry stickpad.desktop that starts the installed program from its
# folder, and the program's icon in the sizes of the hicolor theme. They go to
# the data folder of the desktop, never into the program folder: by default
# the folder above it, so that ~/.local/share/stickpad gets its launcher in
# ~/.local/share/applications and ~/.local/share/icons/hicolor. A program
# folder elsewhere names the data folder with STICKPAD_LAUNCHER_DATA_DIR
# (absolute, or relative to the program folder).
set(STICKPAD_LAUNCHER_DATA_DIR ".."
    CACHE STRING "The data folder that gets applications/stickpad.desktop and icons/hicolor/, relative to the program folder or absolute")
set(stickpad_desktop_file ${CMAKE_BINARY_DIR}/launcher/stickpad.desktop)
install(CODE "set(STICKPAD_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/stickpad/res/stickpad.desktop.in\")
              set(STICKPAD_DESKTOP_OUTPUT \"${stickpad_desktop_file}\")"
        COMPONENT launcher)
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/LauncherEntry.cmake COMPONENT launcher)
install(FILES ${stickpad_desktop_file} DESTINATION ${STICKPAD_LAUNCHER_DATA_DIR}/applications COMPONENT launcher)
foreach(size ${STICKPAD_ICON_SIZES})
  install(FILES ${STICKPAD_ICON_THEME_DIR}/${size}x${size}/apps/stickpad.png
          DESTINATION ${STICKPAD_LAUNCHER_DATA_DIR}/icons/hicolor/${size}x${size}/apps COMPONENT launcher)
endforeach()
