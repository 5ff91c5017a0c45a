# Copies the bundled CJK font into the app folder of the build tree (fonts/), where
# engine::device::Fonts registers it at start.
set(QX_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(QX_FONT_TARGET ${QX_APP_DIR}/fonts/wqy-microhei.ttc)
add_custom_command(OUTPUT ${QX_FONT_TARGET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QX_APP_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QX_FONT_SOURCE} ${QX_FONT_TARGET}
  DEPENDS ${QX_FONT_SOURCE}
  COMMENT "Bundling the CJK font")
add_custom_target(qxfont ALL DEPENDS ${QX_FONT_TARGET})
add_dependencies(qxengine qxfont)
