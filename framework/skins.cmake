# Skins (400-slot build only; the sources compile to nothing with 256 slots): the colour
# schemes and ApplySkin, the skin painter and the skin file. Visual styles and tooltips live
# in visual_styles.cpp and control_texts.cpp.
list(APPEND QV_FRAMEWORK_SOURCES
  skin_file.cpp
  skin_paint.cpp
  skin_schemes.cpp)
