# What the web build takes from a desktop build, whose tools run where the web build's do not
# (scripts/web-build builds this target, then hands the folder to the web build as
# XE_WEB_CONTENT): <build>/web-content/
#   content/   the build's content folder, as the page ships it: its fonts cut down to the
#              characters the game can show (web/subset_fonts.py, HarfBuzz's hb-subset)
#   icons/     the game's icon as PNG (icon-192.png, icon-512.png) for home screens
# Not part of a desktop build's default targets.
set(XE_WEB_CONTENT_OUT ${PROJECT_BINARY_DIR}/web-content)
set(XE_APP_ICON ${XE_BUILD_CONTENT}/Sprites/UI/app_icon.svg)
add_custom_target(web-content
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${XE_WEB_CONTENT_OUT}/content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${XE_BUILD_CONTENT} ${XE_WEB_CONTENT_OUT}/content
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${XE_WEB_CONTENT_OUT}/content
  COMMAND ${CMAKE_COMMAND} -E make_directory ${XE_WEB_CONTENT_OUT}/icons
  COMMAND xe-icon ${XE_APP_ICON} ${XE_WEB_CONTENT_OUT}/icons/icon-192.png 192
  COMMAND xe-icon ${XE_APP_ICON} ${XE_WEB_CONTENT_OUT}/icons/icon-512.png 512
  DEPENDS content xe-icon
  COMMENT "Assembling the web build's content"
  VERBATIM)
