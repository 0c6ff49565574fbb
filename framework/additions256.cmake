# What only the 256-slot build's products use: the common AfterRender.
list(APPEND QV_FRAMEWORK_SOURCES after_render.cpp)
